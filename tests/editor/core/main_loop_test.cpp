// The editor on a terminal from its start to its end: files that cannot be edited at the start,
// and a terminal that goes away.
#include <gtest/gtest.h>

#include <string>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::ScratchDir;

TEST(MainLoop, AHangUpEndsTheEditorWithStatusOneAlsoInARunawayMacro) {
    // The macro tells it has started by making a file, then never ends by itself.
    for (const char* typed : {"", "rexx call lineout 'started', 'x'; call lineout 'started'; do forever; x = 1; end"}) {
        ScratchDir dir;
        dir.write("f", "first line\n");
        harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"f"}, .directory = dir.path()});
        ASSERT_TRUE(screen.wait_for("first line")) << screen.text();
        if (*typed) {
            screen.send(typed);
            screen.send(harness::keys::enter);
            ASSERT_TRUE(screen.wait_until([&dir](const harness::Screen&) { return dir.exists("started"); }))
                << screen.text();
        }
        screen.hang_up();
        EXPECT_EQ(screen.wait_exit(), 1) << typed;
        EXPECT_EQ(dir.read("f"), "first line\n") << typed;
    }
}

TEST(MainLoop, AStartUpFileThatCannotBeEditedIsShownAndEndsTheEditorWithStatus24) {
    ScratchDir dir;
    dir.write("long", std::string(20, 'x') + "\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 40, .args = {"-w", "10", "long"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    // The message is shown whole, over as many rows as it needs.
    std::string shown = screen.row(0) + screen.row(1) + screen.row(2) + screen.row(3);
    EXPECT_NE(shown.find("Line 1 exceeds max. width of 10. File: " + dir.path() + "/long"), std::string::npos)
        << screen.text();
    screen.send("x");
    EXPECT_EQ(screen.wait_exit(), 24);
    EXPECT_EQ(dir.read("long"), std::string(20, 'x') + "\n");
}

TEST(MainLoop, MessagesLeftWhenTheLastFileGoesStayUntilAKey) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    dir.write("prof", "/* */\n'set impos off'\n'frobnicate'\n'qquit'\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-p", "prof", "f"}, .directory = dir.path()});
    // The macro's trace of the failed command comes first, on the terminal handed back.
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("Error 0021: Invalid command: frobnicate")) << screen.text();
    EXPECT_TRUE(screen.contains("Hit any key to continue...")) << screen.text();
    screen.send("x");
    EXPECT_EQ(screen.wait_exit(), 0);
}

}  // namespace
