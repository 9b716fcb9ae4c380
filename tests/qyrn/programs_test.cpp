// External programs, batch files run without CALL, and START: arguments, environment, status.
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/qyrn/run_script.h"

namespace {

using qyrn_test::check_scripts;
using qyrn_test::run_script;

// A program that prints each of its arguments in brackets.
void write_show(const harness::ScratchDir& dir) {
    // The quoted "$@" gives the loop each argument unsplit, so the brackets show where qyrn cut
    // the words. An empty argument prints as [], while an argument that was dropped leaves no
    // brackets.
    dir.write("show", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done; echo\n");
    ::chmod((dir / "show").c_str(), 0755);
}

// The cases share one directory, so show and value.txt are written once, while run_script replaces
// t.bat for each case.
TEST(Programs, OneWordIsOneArgumentAndNothingIsShellCode) {
    harness::ScratchDir dir;
    write_show(dir);
    dir.write("value.txt", "a%2b\n");
    struct Case {
        const char* name;
        // May hold several script lines. The loop adds the last line end, and %% is needed for a
        // literal % because the text runs from a batch file.
        std::string line;
        // What show prints, without its line end. Each case calls show once, so this one line is
        // the whole output.
        std::string out;
    } cases[] = {
        {"quoted words keep their blanks", "show \"a b\" c", "[a b][c]"},
        {"shell syntax is only text", "show $(id) a;b `x` '$HOME'", "[$(id)][a][b][`x`]['$HOME']"},
        {"an empty quoted word is an argument", "show \"\" after", "[][after]"},
        {"an unquoted word that expands to nothing is left out", "call :p \"\" x\ngoto :eof\n:p\nshow %1 %2 %3", "[x]"},
        {"quotes inside a word go", "show --name=\"a b\"", "[--name=a b]"},
        {"a value is expanded once", "setlocal enabledelayedexpansion\nset /p v=<value.txt\nshow !v!", "[a%2b]"},
        {"%* gives several arguments", "call :p one \"two three\"\ngoto :eof\n:p\nshow %*", "[:p][one][two three]"},
        {"a FOR item loses its quotes", "for %%f in (\"x y\") do show %%f", "[x y]"},
        {"a long argument arrives whole", "show " + std::string(1000, 'q'), "[" + std::string(1000, 'q') + "]"},
    };
    for (const Case& c : cases) {
        auto outcome = run_script(dir, c.line + "\n");
        EXPECT_EQ(outcome.out, c.out + "\n") << c.name;
        // A word mistaken for a command of its own would be reported on this stream, so it has to
        // stay empty.
        EXPECT_EQ(outcome.err, "") << c.name;
    }
}

// The four files separate the rules: a.c and b.c match in sorted order, .hidden.c is skipped
// because of its leading dot, and A.C is skipped because case counts.
TEST(Programs, WildcardsOfTheWordsOwnTextMatchAsShDoes) {
    harness::ScratchDir dir;
    write_show(dir);
    dir.write("b.c", "");
    dir.write("a.c", "");
    dir.write(".hidden.c", "");
    dir.write("A.C", "");
    // Quotes switch matching off, and a pattern without a match is passed on unchanged. The last
    // line shows that a pattern put in by %p% still counts as the word's own text.
    auto outcome = run_script(dir, "show *.c\nshow \"*.c\"\nshow *.none\nset p=*.c\nshow %p%\n");
    EXPECT_EQ(outcome.out, "[a.c][b.c]\n[*.c]\n[*.none]\n[a.c][b.c]\n");
    // Unlike %p%, a pattern that arrives through %1 is not matched against the folder.
    auto parameter = run_script(dir, "call :p *.c\ngoto :eof\n:p\nshow %1\n");
    EXPECT_EQ(parameter.out, "[*.c]\n");
}

TEST(Programs, TheEnvironmentIsExactlyTheStore) {
    harness::ScratchDir dir;
    auto outcome = harness::run("qyrn", {.args = {"t.bat"},
                                         .env = {{"GONE", "stale"}, {"http_proxy", "a"}, {"HTTP_PROXY", "b"}},
                                         .directory = dir.path()});
    // SET with nothing after = removes GONE although it came from outside. The script turns echo
    // off itself because run_script, which would add that line, takes no environment.
    dir.write("t.bat",
              "@echo off\nset GONE=\nset NEW=fresh\nenv | grep -E \"^(GONE|NEW|http_proxy|HTTP_PROXY)=\" | sort\n");
    // The two proxy names differ only in case and must reach the program as separate variables
    // with their own values.
    outcome = harness::run("qyrn", {.args = {"t.bat"},
                                    .env = {{"GONE", "stale"}, {"http_proxy", "a"}, {"HTTP_PROXY", "b"}},
                                    .directory = dir.path()});
    EXPECT_EQ(outcome.out, "HTTP_PROXY=b\nNEW=fresh\nhttp_proxy=a\n");
}

TEST(Programs, StatusesAndMissingPrograms) {
    // check_scripts also expects status 0 from qyrn itself, so each script ends with a command
    // that succeeds. In the signal case sh replaces $$ with its own process id, and SIGTERM is 15,
    // which gives 128 + 15 = 143.
    check_scripts({
        {"the exit code becomes ERRORLEVEL", "sh -c \"exit 7\"\necho %errorlevel%\n", "7\n"},
        {"a signal gives 128 + n", "sh -c \"kill -TERM $$\"\necho %errorlevel%\n", "143\n"},
        {"a script without #! runs through sh", "echo echo from sh>s.sh\nsh -c \"chmod +x s.sh\"\ns.sh\n", "from sh\n"},
    });
    harness::ScratchDir dir;
    // The file exists but gets no execute permission. The run below expects the same message as
    // for an unknown name, and -1.
    dir.write("plain", "not executable");
    auto outcome = run_script(dir, "plain\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err,
              "Error : \"plain\" is not recognized as an internal or external command, an operable program or a batch "
              "file.\n");
}

TEST(Programs, ABatchFileRunsInAChild) {
    harness::ScratchDir dir;
    // SET and CD here change only the child's state. The caller then prints %z% and its folder to
    // show that neither came back.
    dir.write("c.bat", "@echo off\necho child %1 [%*]\nset z=fromchild\ncd sub\nexit /b 4\n");
    ::mkdir((dir / "sub").c_str(), 0755);
    // %a% is expanded by the caller, so the child gets A. Inside the child %* starts with the
    // batch file's own name, and only its exit code 4 returns.
    auto outcome = run_script(dir, "set a=A\nc.bat %a% two\necho %errorlevel% [%z%]\ncd\n");
    EXPECT_EQ(outcome.out, "child A [c.bat A two]\n4 []\n" + dir.path() + "\n");
    dir.write("m.bat", "@echo off\nexit /b -1\n");
    // A process status keeps the low 8 bits of the exit code, so -1 arrives as 255, both in
    // ERRORLEVEL and, in the next check, as the status of qyrn itself.
    EXPECT_EQ(run_script(dir, "m.bat\necho %errorlevel%\n").out, "255\n");
    EXPECT_EQ(harness::run("qyrn", {.args = {"m.bat"}, .directory = dir.path()}).status, 255);
}

TEST(Programs, Start) {
    harness::ScratchDir dir;
    // /wait is needed so that the file is complete when it is read below. The word hidden must not
    // appear in qyrn's own output. The file made is used again further down as a path that is not
    // a folder.
    auto waited = run_script(dir, "start /wait /min sh -c \"echo hidden; echo x > made\"\necho %errorlevel%\n");
    EXPECT_EQ(waited.out, "0\n");
    EXPECT_EQ(dir.read("made"), "x\n");
    ::mkdir((dir / "sub").c_str(), 0755);
    // pwd writes the folder the program really ran in, and the relative name where puts the file
    // into that folder too.
    run_script(dir, "start /wait /d sub sh -c \"pwd > where\"\n");
    EXPECT_EQ(dir.read("sub/where"), dir.path() + "/sub\n");
    // Five failures in one script: an unknown program, a missing folder, a folder name that is a
    // regular file, START alone, and /d without its value. Only the first two are followed by
    // ECHO, hence two lines of -1.
    auto missing =
        run_script(dir,
                   "start nosuch\necho %errorlevel%\nstart /d nodir sh\necho %errorlevel%\nstart /d made sh\nstart\n"
                   "start /d\n");
    EXPECT_EQ(missing.out, "-1\n-1\n");
    EXPECT_EQ(missing.err,
              "Error : \"nosuch\" is not recognized as an internal or external command, an operable program or a batch "
              "file.\n\tReason: No such file or directory\n"
              "Error : Unable to find folder \"nodir\".\n\tReason: No such file or directory\n"
              "Error : Unable to find folder \"made\".\n\tReason: Not a directory\n"
              "Error : \"START\" expected more arguments.\n"
              "Error : \"/d\" was unexpected.\n");
    // b.bat is made executable and inner.bat and x.cmd are not, yet the table expects the same
    // reason for all three. For these names the execute permission does not decide the outcome.
    dir.write("b.bat", "@echo off\nexit /b 4\n");
    ::chmod((dir / "b.bat").c_str(), 0755);
    dir.write("inner.bat", "exit /b 4\n");
    dir.write("sub/x.cmd", "exit /b 4\n");
    dir.write("notes.txt", "not a program\n");
    struct Refused {
        const char* line;
        const char* reason;  // what the reason line must say of the file that was found
    };
    for (const Refused& c : {
             Refused{"start /wait ./b.bat", "Exec format error"},
             Refused{"start /wait inner.bat", "Exec format error"},
             Refused{"start /wait /d sub x.cmd", "Exec format error"},
             Refused{"start /wait ./notes.txt", "Permission denied"},
             Refused{"start /wait nosuch.bat", "No such file or directory"},
         }) {
        auto refused = run_script(dir, std::string(c.line) + "\necho %errorlevel%\n");
        EXPECT_EQ(refused.out, "-1\n") << c.line;
        // The full message holds the program's name, which differs from case to case, so only the
        // fixed part is searched for.
        EXPECT_NE(refused.err.find("is not recognized as an internal or external command"), std::string::npos)
            << c.line << ": " << refused.err;
        EXPECT_NE(refused.err.find(std::string("\tReason: ") + c.reason + "\n"), std::string::npos)
            << c.line << ": " << refused.err;
    }
    // Without /wait the script goes on at once. The program sleeps 0.2 s before it writes, so IF
    // EXIST finds nothing and early is not printed.
    auto background = run_script(dir, "start sh -c \"sleep 0.2; echo late > later\"\nif exist later echo early\n");
    EXPECT_EQ(background.out, "");
    // Polls for at most 50 * 20 ms = 1 s and stops as soon as the file is there, which leaves room
    // for the 0.2 s sleep on a busy machine.
    for (int i = 0; i < 50 && !dir.exists("later"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(dir.exists("later"));
}

TEST(Programs, StartFindsTheProgramOnceFromTheFolderItRunsIn) {
    harness::ScratchDir dir;
    // The mark is written to the working folder and carries the argument in its name, so one file
    // proves both where the program ran and what it was given.
    const std::string mark = "#!/bin/sh\necho \"$1\" > \"$(pwd)/marked-$1\"\n";
    dir.write("mark.sh", mark);
    dir.write("pdir/sub/mark.sh", mark);
    // Has no #! line, so the kernel cannot start it directly; the case below expects it to run all
    // the same.
    dir.write("pdir/plain.sh", "echo \"$1\" > \"marked-$1\"\n");
    // The file exists and is executable, but its interpreter does not. The system reports that as
    // "No such file or directory", the same reason as for a missing program.
    dir.write("pdir/broken.sh", "#!/no/such/interpreter\n");
    for (const char* name : {"mark.sh", "pdir/sub/mark.sh", "pdir/plain.sh", "pdir/broken.sh"})
        ::chmod((dir / name).c_str(), 0755);
    struct Case {
        const char* line;
        const char* errorlevel;
        const char* marked;  // the file the program wrote, or "" when it must not run
    };
    // Relative names count from the /d folder: ../mark.sh leads from pdir back to the copy at the
    // top. ./mark.sh must fail, because pdir has no such file although the caller's folder does.
    for (const Case& c : {
             Case{"start /d pdir /wait ../mark.sh up", "0", "pdir/marked-up"},
             Case{"start /d pdir /wait sub/mark.sh down", "0", "pdir/marked-down"},
             Case{"start /wait /d pdir ./plain.sh plain", "0", "pdir/marked-plain"},
             Case{"start /d pdir /wait ./mark.sh no", "-1", ""},
             Case{"start /wait pdir/broken.sh", "-1", ""},
         }) {
        auto outcome = run_script(dir, std::string(c.line) + "\necho %errorlevel%\n");
        EXPECT_EQ(outcome.out, std::string(c.errorlevel) + "\n") << c.line;
        if (*c.marked) {
            EXPECT_TRUE(dir.exists(c.marked)) << c.line;
            EXPECT_EQ(outcome.err, "") << c.line;
        } else {
            EXPECT_NE(outcome.err.find("is not recognized as an internal or external command"), std::string::npos)
                << c.line << ": " << outcome.err;
            EXPECT_NE(outcome.err.find("Reason: No such file or directory"), std::string::npos) << c.line;
        }
    }
}

}  // namespace
