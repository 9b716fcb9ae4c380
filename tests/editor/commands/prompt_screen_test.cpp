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

}  // namespace
}  // namespace pux
