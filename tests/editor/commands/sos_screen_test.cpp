// The SOS subcommands behind the editing keys, pressed on a terminal as a user presses them.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux {
namespace {

using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

TEST(SosKeys, EditALineWithTheDefaultKeys) {
    ScratchDir dir;
    dir.write("f.txt", "one two three\nsecond\nthird\n");
    Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "f.txt"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("third")) << screen.text();
    screen.send("cursor file 1 1");
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor().col == 6; })) << screen.text();
    screen.send(keys::end);  // past the end of the text
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor().col == 19; })) << screen.cursor().col;
    screen.send("\x1b[1;5D");  // Control-Left: the word before
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor().col == 14; })) << screen.cursor().col;
    screen.send(
        "\x1b"
        "w");  // Alt-W deletes the word under the cursor
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("three"); })) << screen.text();
    screen.send(keys::f4);  // a new line after this one, the cursor on it
    screen.send("new");
    screen.send(keys::down);
    screen.send(keys::f9);  // the line "second" goes
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("second"); })) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(dir.read("f.txt"), "one two \nnew\nthird\n");
}

}  // namespace
}  // namespace pux
