// The commands that ask for a key, on a terminal: CONTROLCHAR types the control character of the
// key pressed, FILLBOX without a character fills with the key pressed, and SCHANGE asks at each
// occurrence.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux {
namespace {

using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

Screen start(ScratchDir& dir, const std::string& contents) {
    dir.write("f.txt", contents);
    return Screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "f.txt"}, .directory = dir.path()});
}

void command(Screen& screen, std::string_view text) {
    screen.send(text);
    screen.send(keys::enter);
}

TEST(KeyPrompts, ControlcharTypesTheControlCharacterOfTheKey) {
    ScratchDir dir;
    Screen screen = start(dir, "abc\n");
    ASSERT_TRUE(screen.wait_for("abc")) << screen.text();
    command(screen, "cursor file 1 4");
    screen.send(keys::f11);
    ASSERT_TRUE(screen.wait_for("Press the character you require.")) << screen.text();
    screen.send("@");  // just below 'A': refused
    ASSERT_TRUE(screen.wait_for("Invalid character")) << screen.text();
    screen.send(keys::f11);
    ASSERT_TRUE(screen.wait_for("Press the character you require.")) << screen.text();
    screen.send("a");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("Press the character"); })) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(dir.read("f.txt"), "abc\x01\n");
}

TEST(KeyPrompts, FillboxWithoutACharacterAsksForOne) {
    ScratchDir dir;
    Screen screen = start(dir, "abcdef\nghijkl\n");
    ASSERT_TRUE(screen.wait_for("ghijkl")) << screen.text();
    command(screen, "mark box 1 2 2 3");
    command(screen, "cursor file 1 1");
    screen.send(
        "\x1b"
        "f");  // Alt-F, with the cursor in the file area
    ASSERT_TRUE(screen.wait_for("Enter fill character...")) << screen.text();
    screen.send("*");
    ASSERT_TRUE(screen.wait_for("a**def")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(dir.read("f.txt"), "a**def\ng**jkl\n");
}

TEST(KeyPrompts, SchangeAsksAtEachOccurrenceAndKeepsWhatIsLeftChanged) {
    ScratchDir dir;
    Screen screen = start(dir, "xax\nyay\nzaz\n");
    ASSERT_TRUE(screen.wait_for("zaz")) << screen.text();
    command(screen, "schange /a/bb/ * *");
    ASSERT_TRUE(screen.wait_for("Press 'N' for next,'C' to change 'Q' to quit")) << screen.text();
    // On the a of the first line, after the prefix area.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor().col == 7; })) << screen.cursor().col;
    screen.send("c");
    ASSERT_TRUE(screen.wait_for("xbbx")) << "the change shows while the question stands\n" << screen.text();
    ASSERT_TRUE(screen.wait_for("'C' to undo")) << screen.text();
    screen.send("n");  // keep it
    ASSERT_TRUE(screen.wait_for("'C' to change")) << screen.text();
    screen.send("cC");  // changed and changed back
    screen.send("N");
    screen.send("C");
    screen.send("q");
    ASSERT_TRUE(screen.wait_for("2 occurrence(s) changed on 2 line(s)")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(dir.read("f.txt"), "xbbx\nyay\nzbbz\n");
}

// Under SCOPE ALL a hidden line is still worked: with SHADOW OFF it is brought onto the screen,
// numbered as its own, while it is asked about; with SHADOW ON it would stand as its shadow row,
// so its occurrence is passed over rather than asked about unseen.
TEST(KeyPrompts, SchangeShowsTheLineItAsksAbout) {
    for (bool shadow : {false, true}) {
        ScratchDir dir;
        Screen screen = start(dir, "xax\nHaH\ncac\n");
        ASSERT_TRUE(screen.wait_for("cac")) << screen.text();
        command(screen, std::string("rexx ':2'; 'select 1'; 'set display 0 0'; 'set scope all'; 'set shadow ") +
                            (shadow ? "on" : "off") + "'; ':1'");
        ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("HaH"); })) << screen.text();
        command(screen, "schange /a/ZZ/ * *");
        ASSERT_TRUE(screen.wait_for("Press 'N' for next")) << screen.text();
        ASSERT_TRUE(screen.wait_for("000001xax")) << screen.text();
        screen.send("n");
        const char* next_row = shadow ? "000003cac" : "000002HaH";
        EXPECT_TRUE(screen.wait_until([&](const Screen& s) {
            return s.row(s.cursor().row).starts_with(next_row) && s.cursor().col == 7;
        })) << shadow
            << "\n"
            << screen.text();
        EXPECT_TRUE(screen.contains("000001xax")) << screen.text();
        screen.send("c");
        screen.send("q");
        ASSERT_TRUE(screen.wait_for("1 occurrence(s) changed on 1 line(s)")) << screen.text();
        command(screen, "ffile");
        EXPECT_EQ(screen.wait_exit(), 0);
        EXPECT_EQ(dir.read("f.txt"), shadow ? "xax\nHaH\ncZZc\n" : "xax\nHZZH\ncac\n");
    }
}

}  // namespace
}  // namespace pux
