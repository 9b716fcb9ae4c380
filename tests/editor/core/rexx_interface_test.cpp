// The editor's side of the interpreter: the functions it registers, the interpreter's version, and
// macro output collected in the REXX output file.
#include "editor/core/rexx_interface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/core/editor.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::run;
using harness::ScratchDir;

TEST(RexxInterface, FunctionNamesRegisterOnceAndAreLimitedInLength) {
    EXPECT_EQ(pux::register_rexx_function("test_fn.1"), 0);
    EXPECT_EQ(pux::register_rexx_function("test_fn.1"), 0) << "a name already registered counts as done";
    EXPECT_EQ(pux::register_rexx_function(std::string(255, 'f')), 0);
    EXPECT_EQ(pux::register_rexx_function(std::string(256, 'f')), pux::rexx_name_too_long);
}

TEST(RexxInterface, TheVersionFunctionAsksTheInterpreterEveryTime) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/* */\nparse version v\nsay rexx.1() = v\nsay rexx.1() = v\n");
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.out, "\n1\n1\n") << outcome.err;
}

TEST(RexxInterface, OutputToTheRexxOutputFileStopsAtItsLimit) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("sayer.pux", "/* */\ndo i = 1 to 4; say 'line' i; end\n");
    dir.write("prof", pux::testing::profile(
                          "set rexxoutput file 2\nmacro sayer\nset eolout lf\nssave out\n"
                          "edit f\nedit REXX.$$$\nset eolout lf\nssave again\nqquit\nedit REXX.$$$\nqquit\n"));
    auto outcome =
        run("pux",
            {.args = {"-b", "-q", "-p", "prof", "f"}, .env = {{"PUX_HOME_DIR", dir.path()}}, .directory = dir.path()});
    EXPECT_EQ(outcome.out, "") << "nothing reaches the terminal";
    const std::string shown = "line 1\nline 2\nPUX: REXX macro halted - line limit (2) exceeded\n";
    EXPECT_EQ(dir.read("out"), shown);
    EXPECT_EQ(dir.read("again"), shown) << "the name typed again shows the same list, in one view";
    EXPECT_NE(outcome.err.find("New file: " + dir.path() + "/REXX.$$$"), std::string::npos)
        << "once its view has gone, the name is an ordinary file\n"
        << outcome.err;
}

TEST(RexxInterface, AFileOnTheDiskWithAPseudoFileNameIsOrdinary) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("REXX.$$$", "real\n");
    dir.write("prof",
              pux::testing::profile("set rexxoutput file 10\nrexx say 'said'\nedit REXX.$$$\nbottom\nadd 1\nfile\n"));
    auto outcome =
        run("pux",
            {.args = {"-b", "-q", "-p", "prof", "f"}, .env = {{"PUX_HOME_DIR", dir.path()}}, .directory = dir.path()});
    EXPECT_EQ(dir.read("REXX.$$$"), "real\n\n") << outcome.err;
}

TEST(RexxInterface, OnTheScreenOutputAndReadsUsePlainLinesUntilAKey) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"f"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("first line")) << screen.text();
    screen.send("rexx say 'asked'; parse pull answer; say 'got' answer; say 'line B'");
    screen.send(harness::keys::enter);
    // The command line holds the same words: only a row of its own is the macro's output.
    ASSERT_TRUE(screen.wait_for("\nasked\n")) << screen.text();
    screen.send("yes");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    // What the macro says after the read follows it, line by line, with no editor row left
    // among them: not over the command or status line, nor the prompt at the foot.
    EXPECT_TRUE(screen.contains("\nasked\nyes\ngot yes\nline B\n\nHit any key to continue...\n")) << screen.text();
    EXPECT_FALSE(screen.contains("====>")) << screen.text();
    EXPECT_FALSE(screen.contains("Files=")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.text().find("first line") != std::string::npos && s.text().find("got yes") == std::string::npos;
    })) << screen.text();
}

// A program that a macro starts writes on the terminal as the macro's own output does: what it
// wrote stays until a key, and a program whose output and errors both go to files leaves the
// screen as it was.
TEST(RexxInterface, OnTheScreenAProgramsOutputWaitsForAKey) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    dir.write("shown.pux", "/* */\naddress system 'echo from a program'\n");
    dir.write("kept.pux",
              "/* */\naddress system 'echo kept' with output stream 'o.txt' error stream 'e.txt'\n"
              "':1'\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"f"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("first line")) << screen.text();
    screen.send("macro shown");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    EXPECT_TRUE(screen.contains("from a program\n")) << screen.text();
    EXPECT_FALSE(screen.contains("first line")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.contains("first line") && !s.contains("from a program");
    })) << screen.text();
    // The next run's output starts on a cleared screen, with nothing of the last one among it.
    screen.send("rexx say 'the next run'");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.row(1) == "the next run" && s.contains("Hit any key to continue...");
    })) << screen.text();
    EXPECT_FALSE(screen.contains("from a program")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.contains("first line") && !s.contains("the next run");
    })) << screen.text();
    // An OS command in a macro clears the screen for itself, and what the macro says after it
    // starts a line of its own.
    screen.send("rexx say 'before'; 'os echo from os'; say 'after'");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.row(1) == "from os" && s.contains("Hit any key to continue...");
    })) << screen.text();
    EXPECT_FALSE(screen.contains("before")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("\nafter\n")) << screen.text();
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        std::string text = s.text();
        auto prompt = text.rfind("Hit any key to continue...");
        return prompt != std::string::npos && prompt > text.find("\nafter\n");
    })) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.contains("first line") && !s.contains("after");
    })) << screen.text();
    screen.send("macro kept");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.row(0).find("Line=1 ") != std::string::npos;
    })) << screen.text();
    EXPECT_EQ(dir.read("o.txt"), "kept\n");
    EXPECT_FALSE(screen.contains("Hit any key")) << screen.text();
    EXPECT_TRUE(screen.contains("first line")) << screen.text();
}

// Interactive trace on the screen: each pause shows the trace lines and the output that led to
// it, what is typed at a pause runs and shows its output, and the screen comes back at the end.
TEST(RexxInterface, OnTheScreenEachTracePauseShowsTheLinesBeforeIt) {
    ScratchDir dir;
    dir.write("f", "first line\n");
    dir.write("t.pux", "/* */\ntrace ?r\nx = 1\nsay 'hello' x\ny = x + 1\nsay 'second' y\n");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "f"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("first line")) << screen.text();
    screen.send("macro t");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Interactive trace.")) << screen.text();
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("\nhello 1\n")) << screen.text();
    screen.send("say 'typed' x + 5");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("\ntyped 6\n")) << screen.text();
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("*-* y = x + 1")) << screen.text();
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("\nsecond 2\n")) << screen.text();
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.contains("first line") && !s.contains("second 2");
    })) << screen.text();
}

// A halt that a program run by a macro's REXX command does not trap stops the macro too: it is
// taken by the program running when it comes, nearly always the inner one. With REXXHALT COMMAND
// 3 the inner program's third command asks for the halt.
TEST(RexxInterface, AHaltThatEndsANestedProgramStopsTheMacroThatRanIt) {
    const std::string untrapped = "'rexx do i = 1 to 5; ''top''; end; say ''inner not reached'''";
    const std::string trapped =
        "'rexx signal on halt; do i = 1 to 5; ''top''; end; exit; halt: say ''inner'' condition(''d'')'";
    struct Case {
        const char* name;
        std::string macro;
        std::string said;
        int interrupted;  // how many programs ended with "Program interrupted"
    } cases[] = {
        {"untrapped in the inner program", "do n = 1 to 3\n" + untrapped + "\nsay 'outer' n\nend\nsay 'not reached'\n",
         "", 2},
        {"trapped by the inner program", "do n = 1 to 2\n" + trapped + "\nsay 'outer' n rc\nend\nsay 'done'\n",
         "inner SIGINT\nouter 1 0\ninner SIGINT\nouter 2 0\ndone\n", 0},
        {"trapped by the outer program",
         "signal on halt\ndo n = 1 to 3\n" + untrapped +
             "\nsay 'outer' n\nend\nexit\nhalt: say 'outer halted' condition('d') 'at' sigl\n",
         "outer halted SIGINT at 5\n", 1},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("f", "x\n");
        dir.write("m", "/* */\n'set rexxhalt command 3'\n" + c.macro);
        auto outcome = run("pux", {.args = {"-b", "-p", "m", "f"}, .directory = dir.path()});
        // Each run's output starts on a fresh line; the lines SAY wrote are the others.
        std::string said;
        for (size_t at = 0, end; at < outcome.out.size(); at = end + 1) {
            end = std::min(outcome.out.find('\n', at), outcome.out.size());
            if (end > at) said.append(outcome.out, at, end - at).append("\n");
        }
        EXPECT_EQ(said, c.said) << c.name << "\n" << outcome.err;
        int interrupted = 0;
        for (size_t at = 0; (at = outcome.err.find("Program interrupted", at)) != std::string::npos; ++at)
            ++interrupted;
        EXPECT_EQ(interrupted, c.interrupted) << c.name << "\n" << outcome.err;
    }
}

}  // namespace
