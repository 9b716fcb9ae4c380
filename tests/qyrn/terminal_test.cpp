// The console on a terminal: interrupts, keys and colours.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::Screen;

TEST(Terminal, AnInterruptDropsTheLineAndPutsTheStreamsBack) {
    harness::ScratchDir dir;
    Screen screen("qyrn", {.args = {"/A:Q"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("QYRN "));
    screen.send("(for /l %%i in (1,0,2) do echo x) >out.txt\r");
    ASSERT_TRUE(
        screen.wait_until([&](const Screen&) { return dir.exists("out.txt") && !dir.read("out.txt").empty(); }));
    screen.send("\x03");
    // The caret keeps the typed line from holding the word that the output shows.
    screen.send("echo vis^ible\r");
    EXPECT_TRUE(screen.wait_for("visible")) << screen.text();
    EXPECT_EQ(dir.read("out.txt").find("visible"), std::string::npos);
    screen.send("exit\r");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, PauseWaitsForAKeyAndErrorsAreRed) {
    harness::ScratchDir dir;
    Screen screen("qyrn", {.args = {"/A:Q"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("QYRN "));
    screen.send("pause & echo went on\r");
    ASSERT_TRUE(screen.wait_for("Press any key to continue..."));
    auto went_on = [](const Screen& s) {
        for (int r = 0; r < s.rows(); ++r)
            if (s.row(r) == "went on") return true;
        return false;
    };
    // A key typed before PAUSE has the terminal would be discarded with its settings.
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.waits_for_key(); })) << screen.text();
    EXPECT_FALSE(went_on(screen));
    screen.send("k");
    ASSERT_TRUE(screen.wait_until(went_on)) << screen.text();
    screen.send("cd nodir\r");
    ASSERT_TRUE(screen.wait_for("Error : Unable to find folder"));
    for (int r = 0; r < screen.rows(); ++r) {
        if (screen.row(r).rfind("Error", 0) != 0) continue;
        harness::Cell cell = screen.cell(r, 0);
        EXPECT_TRUE(cell.bold);
        EXPECT_EQ(cell.foreground % 8, 1);
    }
    screen.send("exit\r");
    EXPECT_EQ(screen.wait_exit(), 0);
}

}  // namespace
