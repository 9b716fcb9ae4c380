// The editor on a terminal from its start to its end: files that cannot be edited at the start,
// and a terminal that goes away.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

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

// The profile runs for each file named at the start, but only its first run opens another file:
// the last file named stays the current one.
TEST(MainLoop, OnlyTheFirstRunOfTheProfileEditsFiles) {
    ScratchDir dir;
    dir.write("a", "first\n");
    dir.write("b", "second\n");
    dir.write("prof", "/* */\n'edit extra'\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-p", "prof", "a", "b"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("second")) << screen.text();
    EXPECT_TRUE(screen.wait_until([&](const harness::Screen& s) { return s.row(0).starts_with(dir.path() + "/b "); }))
        << screen.text();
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

TEST(MainLoop, AStartUpFileTooLargeForMemoryIsMemoryShortageAndEndsTheEditorWithStatus24) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit would leave";
#else
    ScratchDir dir;
    dir.write("small", "small file\n");
    std::string line(900, 'x');
    line += '\n';
    std::string text;
    for (int i = 0; i < 60000; ++i) text += line;
    dir.write("big", text);
    harness::Screen screen("pux", {.rows = 24,
                                   .cols = 80,
                                   .args = {"-n", "small", "big"},
                                   .directory = dir.path(),
                                   .address_space_limit = 100L << 20});
    ASSERT_TRUE(screen.wait_for("Error 0030: Memory shortage")) << screen.text();
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    screen.send("x");
    EXPECT_EQ(screen.wait_exit(), 24);
#endif
}

// SIGTERM, sent here by a command the editor runs, ends the editor as a hang-up does, with the
// status a shell shows for it, and the terminal is the shell's again.
TEST(MainLoop, SigtermEndsTheEditorAndGivesTheTerminalBack) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "f"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("first line")) << screen.text();
    for (const char* command : {":1", "c/first/changed/"}) {
        screen.send(command);
        screen.send(harness::keys::enter);
    }
    ASSERT_TRUE(screen.wait_for("changed line")) << screen.text();
    screen.send("osquiet kill -TERM $PPID");
    screen.send(harness::keys::enter);
    EXPECT_EQ(screen.wait_exit(), 128 + SIGTERM);
    EXPECT_FALSE(screen.contains("changed line")) << "the editor's own screen is left\n" << screen.text();
    EXPECT_EQ(dir.read("f"), "first line\n");
}

TEST(MainLoop, MessagesLeftWhenTheLastFileGoesStayUntilAKey) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    dir.write("prof", "/* */\n'set impos off'\n'set impmacro off'\n'frobnicate'\n'qquit'\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-p", "prof", "f"}, .directory = dir.path()});
    // The macro's trace of the failed command comes first, on the terminal handed back.
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("Error 0021: Invalid command: frobnicate")) << screen.text();
    EXPECT_TRUE(screen.contains("Hit any key to continue...")) << screen.text();
    screen.send("x");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(MainLoop, StartUpLineAndColumnPlaceTheCursorInEachFileNamedAtTheStart) {
    ScratchDir dir;
    std::string hundred;
    for (int i = 1; i <= 100; ++i) hundred += "line number " + std::to_string(i) + "\n";
    dir.write("a", hundred);
    dir.write("b", hundred);
    dir.write("short", "one\ntwo\n");
    struct Case {
        std::vector<std::string> args;
        harness::CursorPosition cursor;
        const char* message;
    };
    // The current line shows on the middle row (10); the file area starts after a prefix of six.
    const Case cases[] = {
        {{"-n", "-l", "50", "-c", "8", "a", "b"}, {10, 13}, nullptr},
        {{"-n", "-l", "50", "a"}, {10, 6}, nullptr},
        {{"-n", "-l", "50", "-c", "8", "a", "short"}, {22, 6}, "Error 0063: Invalid cursor line or column"},
        {{"-n", "-c", "2000", "a"}, {22, 6}, "Error 0063: Invalid cursor line or column"},
    };
    for (const Case& c : cases) {
        harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = c.args, .directory = dir.path()});
        ASSERT_TRUE(screen.wait_for("Alt=")) << screen.text();
        if (c.message) {
            ASSERT_TRUE(screen.wait_for(c.message)) << screen.text();
        }
        EXPECT_TRUE(screen.wait_until([&c](const harness::Screen& s) { return s.cursor() == c.cursor; }))
            << c.args.size() << " arguments, cursor at " << screen.cursor().row << "," << screen.cursor().col << "\n"
            << screen.text();
        if (!c.message) {
            EXPECT_FALSE(screen.contains("Error")) << screen.text();
        }
    }
}

}  // namespace
