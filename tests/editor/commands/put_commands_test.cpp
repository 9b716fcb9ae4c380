// PUT and PUTD: the lines written, where they go, and what PUTD leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/commands/session.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

TEST(PutCommands, WriteThroughThePutFileNamedFilesAndTheClipboard) {
    struct Case {
        const char* name;
        const char* profile;
        const char* after;
        // Left empty by the cases that name no output file, and the check on out is then skipped.
        const char* out = "";
    } cases[] = {
        {"PUT and GET copy lines through the PUT file", ":1\nput 2\n:4\nget", "a\nb\nc\nd\na\nb\n"},
        {"PUT to a name appends", ":1\nput 1 out\n:3\nput -2 out", "a\nb\nc\nd\n", "a\nc\nb\n"},
        {"PUTD removes what it wrote", ":2\nputd 2 out", "a\nd\n", "b\nc\n"},
        {"PUTD leaves the hidden lines it did not write", ":2\nset select 1 1\nset display 0 0\n:1\nputd 2 out",
         "b\nd\n", "a\nc\n"},
        {"PUT clip: fills the clipboard", ":3\nput 2 clip:\n:1\nclipboard paste", "c\nda\nb\nc\nd\n"},
        {"GET before any PUT finds nothing", "get", "a\nb\nc\nd\n"},
        {"GET clip: reads the clipboard's lines in after the current line",
         ":3\nput 2 clip:\n:1\nget clip:", "a\nc\nd\nb\nc\nd\n"},
        {"GET clip: STREAM takes the lines as well", ":1\nput 1 clip:\n:4\nget clip: stream", "a\nb\nc\nd\na\n"},
        {"GET clip: at the end of the file adds before its end", ":1\nput 1 clip:\nbottom\nnext\nget clip: BOX",
         "a\nb\nc\nd\na\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("f", "a\nb\nc\nd\n");
        dir.write("prof", testing::profile(std::string(c.profile) + "\nfile"));
        auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
        EXPECT_EQ(dir.read("f"), c.after) << c.name << "\n" << outcome.err;
        if (*c.out) {
            EXPECT_EQ(dir.read("out"), c.out) << c.name;
        }
    }
}

TEST(PutCommands, ThePutFileGoesAtExit) {
    ScratchDir dir;
    dir.write("f", "a\nb\n");
    // The file gives the run a temporary directory that already holds something, so the listing
    // below also shows that the clean-up at exit takes nothing else with it.
    dir.write("tmp/keep", "");
    dir.write("prof", testing::profile(":1\nput 1\nget\nfile"));
    auto outcome = run(
        "pux", {.args = {"-b", "-p", "prof", "f"}, .env = {{"TMPDIR", dir.path() + "/tmp"}}, .directory = dir.path()});
    // The doubled a shows that PUT and GET did pass a line through the PUT file. Without this
    // check, an empty result below could just mean that no file was ever made.
    EXPECT_EQ(dir.read("f"), "a\na\nb\n") << outcome.err;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/tmp"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"keep"});
}

TEST(PutCommands, GetClipRefusesAnEmptyClipboardAndOtherOperands) {
    testing::Session session({"a"});
    struct Case {
        const char* command;
        int result;
        const char* message;
    } cases[] = {
        {"get clip:", rc::cannot_edit, "Error 0187: No text in clipboard"},
        {"get clip: word", rc::refused, "Error 0001: Invalid operand: word"},
        {"get clip: line x", rc::refused, "Error 0002: Too many operands"},
    };
    for (const Case& c : cases) {
        // Only the empty clipboard case runs without text. The operand cases get some first, so
        // that error 0187 cannot stand in for the operand error they look for.
        if (c.result != rc::cannot_edit) session.editor.clipboard = "x\n";
        EXPECT_EQ(session.run(c.command), c.result) << c.command;
        // The message stream is read from its start each time and keeps the earlier cases'
        // messages, so each case needs a message of its own to look for.
        EXPECT_NE(session.messages().find(c.message), std::string::npos) << c.command << "\n" << session.messages();
        EXPECT_EQ(session.text(), "a\n") << c.command;
    }
    // The clipboard still holds the x set in the loop. The target and the option are both accepted
    // in mixed case.
    EXPECT_EQ(session.run("get CLIP: Line"), rc::ok);
    EXPECT_EQ(session.text(), "a\nx\n");
}

TEST(PutCommands, AFailedAppendLeavesTheFileAsItWas) {
    ScratchDir dir;
    // 1000 bytes under a limit of 1024 leave 24. A line takes 11 with its line end, so two lines
    // fill 22 and the third cannot fit, which makes the write fail after part of the text could go
    // out.
    std::string old(1000, 'x');
    dir.write("out", old);
    testing::Session session({"0123456789", "0123456789", "0123456789"});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary process may
    // raise the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;  // room for two of the three lines
    // The default action of SIGXFSZ ends the process, and the test program with it. While it is
    // ignored, the write past the limit fails with an error that PUT can report.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = session.run("put * " + dir.path() + "/out");
    // The limit holds for the whole process, so it is put back before any expectation can end or
    // report the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, rc::write_error);
    // Comparing the whole content catches both a lost old text and new lines left behind at its
    // end.
    EXPECT_EQ(dir.read("out"), old);
}

}  // namespace
}  // namespace pux
