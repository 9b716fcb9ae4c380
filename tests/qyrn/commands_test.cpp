// The start-up options, the console and the console commands.
#include <sys/stat.h>

#include "tests/qyrn/run_script.h"

namespace {

using harness::run;
using qyrn_test::check_scripts;
using qyrn_test::run_line;
using qyrn_test::run_script;

TEST(Startup, OptionsAndTheirErrors) {
    harness::ScratchDir dir;
    auto usage = run("qyrn", {.args = {"/?"}, .directory = dir.path()});
    EXPECT_EQ(usage.status, 0);
    // A position of 0 from rfind with a start of 0 means that the output begins with this text.
    EXPECT_EQ(usage.out.rfind("Qyrn [1.0.0]\nUsage:\tQYRN [/A[:]attr]", 0), 0u);
    // The three bad lines are /c without a command, /c together with /k, and an unknown option.
    // The first list names its type because the loop deduces the element type from it.
    for (std::vector<std::string> args : {std::vector<std::string>{"/c"}, {"/c", "echo", "/k", "x"}, {"/x"}}) {
        auto outcome = run("qyrn", {.args = args, .directory = dir.path()});
        EXPECT_EQ(outcome.status, 255) << args[0];
        EXPECT_EQ(outcome.err, "Error : Invalid command line for Qyrn.\n") << args[0];
        EXPECT_NE(outcome.out.find("Aborting current command, press any key to end Qyrn."), std::string::npos);
    }
}

TEST(Startup, TheScriptAndItsVariables) {
    harness::ScratchDir dir;
    dir.write("opt/x.bat", "@echo %QYRN_IS_SCRIPT% %QYRN_VERSION% %QYRN_OS_TYPE% %1\n");
    // Options end at the script: the /k after it is not taken as an option but becomes %1.
    auto outcome = run("qyrn", {.args = {dir / "opt/x.bat", "/k"}, .directory = dir.path()});
    EXPECT_EQ(outcome.out, "true 1.0.0 *NIX /k\n");
    // After // an argument that looks like an option is the script.
    auto literal = run("qyrn", {.args = {"//", "/no-such-script"}, .directory = dir.path()});
    EXPECT_EQ(literal.err, "Error : Unable to acces to file \"/no-such-script\".\n");
    auto missing = run("qyrn", {.args = {"none.bat"}, .directory = dir.path()});
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.err, "Error : Unable to acces to file \"none.bat\".\n");
}

TEST(Startup, TheStartUpScriptIsOptionalAndKeepsItsPath) {
    harness::ScratchDir dir;
    // There is no start-up script in the directory yet, and that must pass without a message.
    EXPECT_EQ(run_line(dir, "echo hi").err, "");
    // The script changes directory before its GOTO, so a relative name would no longer lead to it
    // by then. The empty error output below shows that the jump still works.
    dir.write("Qyrn_Auto.bat", "@echo off\nmd sub\ncd sub\necho auto\ngoto :eof\n");
    auto outcome = run_line(dir, "echo after");
    EXPECT_EQ(outcome.out, "auto\nafter\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(Console, ReadsCommandsUntilTheInputEnds) {
    harness::ScratchDir dir;
    auto quiet = run(
        "qyrn",
        {.args = {"/A:QE"}, .input = "set x=5\necho %x%\n(echo a\necho b)\nset /a y=2*3\n", .directory = dir.path()});
    // The block spread over two lines runs as one command. SET /a prints its result after six tabs
    // and without a newline. No prompt appears, unlike in the run below, whose option lacks the E.
    EXPECT_EQ(quiet.out, "5\na\nb\n\t\t\t\t\t\t6");
    EXPECT_EQ(quiet.status, 0);
    auto prompted = run("qyrn", {.args = {"/A:Q"}, .input = "echo one\nexit /b 3\n", .directory = dir.path()});
    std::string prompt = "\nQYRN " + dir.path() + ">";
    // The prompt comes before each command, so the second one belongs to EXIT, whose code becomes
    // the status of the whole run.
    EXPECT_EQ(prompted.out, prompt + "one\n" + prompt);
    EXPECT_EQ(prompted.status, 3);
}

TEST(Console, TheUnreadLinesOfARedirectedInputAreNotCommands) {
    harness::ScratchDir dir;
    dir.write("f", "first\necho WRONG\n");
    // SET /p takes only the first line of f. If the console went on reading from that file, its
    // second line would run and print WRONG.
    auto outcome = run("qyrn", {.args = {"/A:QE"}, .input = "set /p v=<f\necho [%v%]\n", .directory = dir.path()});
    EXPECT_EQ(outcome.out, "[first]\n");
}

TEST(Console, ClearsTheJumpFlagOfTheStartUpScript) {
    harness::ScratchDir dir;
    // The jump ends the start-up script. If it were still pending afterwards, the command given on
    // the command line would be skipped.
    dir.write("Qyrn_Auto.bat", "@goto :eof\n");
    EXPECT_EQ(run_line(dir, "echo still").out, "still\n");
}

TEST(ConsoleCommands, Echo) {
    // Each row holds a name, a script and the expected output. The first ECHO finds echoing off;
    // once it is on, the @ keeps the last line from being printed along with its answer.
    check_scripts({
        {"the state, off and on", "echo\necho on\n@echo\n", "Echo command disabled\nEcho command enabled\n"},
        {"text after OFF is printed", "echo OFF now\n", "OFF now\n"},
        {"punctuation after ECHO", "echo.\necho:x\necho /? x\n", "\nx\n/? x\n"},
        {"only one separator goes", "echo  two  blanks\n", " two  blanks\n"},
    });
    harness::ScratchDir dir;
    auto outcome = run_script(dir, "echox\necho %errorlevel%\n");
    // The name is looked up as a whole word, so this is an unknown command and not ECHO with the
    // text x. The failure sets the error level to -1 and the script goes on.
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err,
              "Error : \"echox\" is not recognized as an internal or external command, an operable program or a batch "
              "file.\n");
}

TEST(ConsoleCommands, ExitClsColorTitleBreakChcp) {
    harness::ScratchDir dir;
    EXPECT_EQ(run_script(dir, "exit /b 3\necho no\n").status, 3);
    // EXIT without /b ends the interpreter even from inside a called label, so the line after the
    // CALL is never reached.
    EXPECT_EQ(run_script(dir, "(call :s)\necho no\n:s\nexit\n").out, "");
    // EXIT /b needs a number: without one it is an error that sets the level to 1, and the script
    // continues.
    auto bare = run_script(dir, "exit /b\necho %errorlevel%\n");
    EXPECT_EQ(bare.out, "1\n");
    EXPECT_EQ(bare.err, "Error : \"/b\" was unexpected.\n");
    auto cls = run_script(dir, "cls junk\necho %errorlevel%\ncls\n");
    // A refused CLS clears nothing: the two escape sequences, cursor home and clear screen, come
    // from the second CLS alone.
    EXPECT_EQ(cls.out, "-1\n\33[H\33[2J");
    EXPECT_EQ(cls.err, "Error : \"jun\" was unexpected.\n");
    EXPECT_EQ(run_script(dir, "color 1e\ncolor\n").out,
              "\33[1m\33[41m\33[36m\33[H\33[2J\33[0m\33[49m\33[39m\33[H\33[2J");
    // The blank between TITLE and its text is kept in the title.
    EXPECT_EQ(run_script(dir, "title my title\n").out, "\33]0; my title\a");
    EXPECT_EQ(run_script(dir, "break on\necho %errorlevel%\n").out, "0\n");
    auto chcp = run_script(dir, "chcp 65001\necho %errorlevel%\n");
    EXPECT_EQ(chcp.out, "-1\n");
    EXPECT_EQ(chcp.err, "The CHCP command is not supported on platforms other than Windows\n");
}

TEST(ConsoleCommands, EveryCommandAnswersHelp) {
    const char* commands[] = {"echo",  "set",  "goto",  "if",       "cd",   "rd",   "md",    "del",  "copy",
                              "move",  "call", "for",   "setlocal", "dir",  "cls",  "title", "type", "pause",
                              "color", "exit", "alias", "shift",    "find", "more", "break"};
    for (const char* command : commands) {
        // A fresh directory for each command keeps whatever one leaves behind from reaching the
        // next.
        harness::ScratchDir dir;
        // The argument of GOTO is a label, so its request for help is written as one.
        std::string line = std::string(command) + (std::string(command) == "goto" ? " :/?" : " /?");
        auto outcome = run_line(dir, line);
        EXPECT_NE(outcome.out.find("Usage:"), std::string::npos) << command << ": " << outcome.out;
        EXPECT_NE(outcome.out.find("\tHELP command\n"), std::string::npos) << command;
    }
}

TEST(ConsoleCommands, HelpRunsTheInstalledScript) {
    harness::ScratchDir dir;
    auto list = run_line(dir, "help");
    EXPECT_NE(list.out.find("The commands of Qyrn are:"), std::string::npos) << list.err;
    auto one = run_line(dir, "help dir");
    EXPECT_NE(one.out.find("List files in a directory"), std::string::npos) << one.err;
    EXPECT_NE(run_line(dir, "help pause").out.find("Usage: PAUSE"), std::string::npos);
    // A word that is no command of ours is never started as a program.
    dir.write("probe", "#!/bin/sh\necho ran > ran\n");
    ::chmod((dir / "probe").c_str(), 0755);
    auto other = run_line(dir, "help probe");
    EXPECT_EQ(other.out, "There is no further help for probe: type HELP for the list of commands.\n");
    // The script would create this file in the working directory, so its absence shows that it
    // never ran.
    EXPECT_FALSE(dir.exists("ran"));
}

TEST(ConsoleCommands, Shift) {
    harness::ScratchDir dir;
    auto outcome = run_script(dir, "shift /2\necho %0 %1 %2 %3 [%9]\nshift /d:3\necho %0\nshift /s9\n",
                              {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // /2 starts the shift at %2, so %1 stays, %2 takes the old %3 and %9 becomes empty. /d:3 then
    // moves everything three places, and %0 receives the 4 that stood in %3.
    EXPECT_EQ(outcome.out, "t.bat 1 3 4 []\n4\n");
    auto bad = run_script(dir, "shift /x\nshift /s12\nshift word\n");
    // Each message quotes the offending part without its switch, such as 12 for /s12, and the
    // script carries on to the next line.
    EXPECT_EQ(bad.err,
              "Error : \"x\" was unexpected.\nError : \"12\" was unexpected.\nError : \"word\" was unexpected.\n");
}

}  // namespace
