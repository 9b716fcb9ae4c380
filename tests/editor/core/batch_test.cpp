// The editor run in batch mode, as a user would: files, a profile of editor commands, and what is
// on the disk afterwards.
#include <gtest/gtest.h>

#include "tests/editor/batch_cases.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace {

using harness::Invocation;
using harness::run;
using harness::ScratchDir;

// Each row gives a name, the file before, the profile, the file afterwards and, in one row, the
// expected message. The line end of the input is kept unless EOLOUT says otherwise, and a file
// without one gets CR LF. TRAILING OFF strips blanks only: "b", a tab and a blank keep the tab.
// IMPOS and IMPMACRO are turned off before the unknown word so that it is neither passed to the
// shell nor looked up as a macro, and ends in the plain Error 0021.
TEST(BatchEditing, ProfilesChangeAndWriteFiles) {
    pux::testing::run_batch_cases({
        {"FILE writes the file back with its own line ends", "a\nb\n", "file\n", "a\nb\n"},
        {"CR LF files stay CR LF", "a\r\nb\r\n", "file\n", "a\r\nb\r\n"},
        {"a file without a line end gets the default CR LF", "last", "file\n", "last\r\n"},
        {"SET EOLOUT chooses the line end", "a\r\nb\r\n", "set eolout lf\nfile\n", "a\nb\n"},
        {"an item without the word SET", "a\n", "eolout cr\nfile\n", "a\r"},
        {"SET TRAILING OFF strips the blanks at the end of lines", "a  \nb\t \n", "set trailing off\nfile\n",
         "a\nb\t\n"},
        {"QUIT of an unchanged file needs no QQUIT", "a\n", "quit\n", "a\n"},
        {"an unknown command stops the line", "a\n", "set impos off\nset impmacro off\nfrobnicate#file\n", "a\n",
         "Error 0021: Invalid command: frobnicate#file\n"},
        {"a line beginning with & runs without it", "a\nb\n", ":1\n&c/a/X/\nfile\n", "X\nb\n"},
    });
}

// QUERY is refused and the FILE behind it on the same line does not run, so f is still open when
// the profile ends, which is the 1 in the second message. The exit status is 0 all the same.
TEST(BatchEditing, RefusesWhatBatchModeCannotDoAndSaysWhichFilesAreLeft) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", pux::testing::profile("query eolout#file\n"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0);
    std::string header = "*** Messages from profile file for " + dir.path() + "/f ***\n";
    size_t refused = outcome.err.find(header + "Error 0024: Invalid command while running in batch: query\n");
    size_t left = outcome.err.find(header + "Error 0077: Files still open in batch: 1\n");
    EXPECT_NE(refused, std::string::npos) << outcome.err;
    EXPECT_NE(left, std::string::npos) << outcome.err;
    // The refusal has to come first, since the count of open files is known only once the profile
    // has ended.
    EXPECT_LT(refused, left) << outcome.err;
}

TEST(BatchEditing, EditBringsAnotherFileIntoTheRing) {
    ScratchDir dir;
    dir.write("f", "first\n");
    dir.write("g", "second\n");
    dir.write("prof", pux::testing::profile("edit g\nssave h\nqquit\nedit\nssave i\nqquit\n"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err.find("still open"), std::string::npos) << outcome.err;
    EXPECT_EQ(dir.read("h"), "second\n");
    EXPECT_EQ(dir.read("i"), "first\n") << "EDIT alone steps to the next file, wrapping round the ring";
}

TEST(BatchEditing, GetInsertsLinesOfAnotherFileAfterTheCurrentLine) {
    struct Case {
        const char* name;
        const char* commands;
        const char* after;
    } cases[] = {
        {"the whole file after the top", "get src\nfile\n", "1\n2\n3\nold\n"},
        {"from a line to the end", "next 1\nget src 2 *\nfile\n", "old\n2\n3\n"},
        {"a count of lines", "get src 2 1\nfile\n", "2\nold\n"},
        {"at the bottom they go before it", "bottom\nnext 1\nget src 3\nfile\n", "old\n3\n"},
        {"a bad number changes nothing", "get src 0\nfile\n", "old\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("f", "old\n");
        dir.write("src", "1\n2\n3\n");
        dir.write("prof", pux::testing::profile(c.commands));
        auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
        EXPECT_EQ(dir.read("f"), c.after) << c.name << "\n" << outcome.err;
    }
}

// Three files are open, and only b is changed, by the lines GET takes from a. CANCEL lets a and c
// go and keeps b, so both messages must count 1.
TEST(BatchEditing, CancelLeavesOnlyTheChangedFiles) {
    ScratchDir dir;
    for (const char* name : {"a", "b", "c"}) dir.write(name, "x\n");
    dir.write("prof", pux::testing::profile("edit b\nget a\nedit c\ncancel\n"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "a"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("1 file(s) remain with outstanding changes"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Files still open in batch: 1"), std::string::npos) << outcome.err;
}

// The first RESTORE comes before any PRESERVE and the third after the second has used up what was
// kept, so two refusals are expected. RESTORE brings back settings, not text: the blanks are
// stripped as soon as TRAILING goes off, and FILE writes "a" with the LF that EOLOUT CR had
// replaced for a while.
TEST(BatchEditing, RestoreBringsBackWhatPreserveKeptOnce) {
    ScratchDir dir;
    dir.write("f", "a  \n");
    dir.write("prof", pux::testing::profile("restore\npreserve\nset trailing off\nset eolout cr\nrestore\nrestore\n"
                                            "file\n"));
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    std::string_view refusal = "Error 0051: No preserved settings to restore \n";
    size_t first = outcome.err.find(refusal);
    ASSERT_NE(first, std::string::npos) << outcome.err;
    // Searching from one past the first hit makes sure that a second refusal is found and not the
    // same one again.
    EXPECT_NE(outcome.err.find(refusal, first + 1), std::string::npos) << "both RESTOREs without a PRESERVE";
    EXPECT_EQ(dir.read("f"), "a\n") << "TRAILING ON and LF came back; the blanks SET TRAILING OFF took stay gone";
}

// Each command redirects into a file of its own, so the files left behind tell which of them ran.
// The word echo is no editor command and reaches the shell as an implied one. The profile goes on
// after OS is refused, and QQUIT closes the file.
TEST(BatchEditing, OperatingSystemCommandsRunInBatchButOsItselfIsRefused) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", pux::testing::profile("!echo bang > bang.out\necho implied > implied.out\nos echo os > os.out\n"
                                            "qquit\n"));
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(dir.read("bang.out"), "bang\n") << outcome.err;
    EXPECT_EQ(dir.read("implied.out"), "implied\n") << outcome.err;
    EXPECT_FALSE(dir.exists("os.out"));
    EXPECT_NE(outcome.err.find("Error 0024: Invalid command while running in batch: os"), std::string::npos)
        << outcome.err;
}

TEST(BatchEditing, ReadOnlyModeRefusesChanges) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", pux::testing::profile("file\nqquit\n"));
    auto outcome = run("pux", {.args = {"-b", "-r", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0056: Action invalid in read-only mode."), std::string::npos) << outcome.err;
    // The refusal must come before anything is put on the disk, so there must be no backup file
    // either.
    EXPECT_FALSE(dir.exists("f.bak"));
}

// A dash as the profile name stands for standard input. SSAVE writes the text under another name
// and QQUIT closes f, so the first run ends with nothing open.
TEST(BatchEditing, TheProfileCanComeFromStandardInput) {
    ScratchDir dir;
    dir.write("f", "x\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "-", "f"},
                               .input = pux::testing::profile("ssave copy\nqquit\n"),
                               .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("copy"), "x\n");
    // With -n the profile is still read from standard input, and not run.
    auto unrun = run("pux", {.args = {"-b", "-n", "-p", "-", "f"},
                             .input = pux::testing::profile("ssave other\nqquit\n"),
                             .directory = dir.path()});
    // The open file is f: the QQUIT that would have closed it was read but not run.
    EXPECT_NE(unrun.err.find("Files still open in batch: 1"), std::string::npos) << unrun.err;
    EXPECT_FALSE(dir.exists("other"));
}

// The profile is written out here as a whole program, to show arguments, a loop and the return
// code at work. The loop sends "set eolout cr" and then "set eolout lf"; the last one holds, so
// the copy ends in LF. RC is 0 after a command that worked and -1 after one that is not known.
TEST(BatchEditing, AProfileIsAREXXProgram) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof",
              "parse arg who\n"
              "say 'hello' who\n"
              "do i = 1 to 2; 'set eolout' word('cr lf', i); end\n"
              "'ssave copy'\n"
              "say 'rc' rc\n"
              "'set impos off'\n"
              "'nosuch'\n"
              "say 'rc' rc\n"
              "'qquit'\n");
    // The word after -a is what PARSE ARG puts into who.
    auto outcome = run("pux", {.args = {"-b", "-q", "-a", "there", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "\nhello there\nrc 0\nrc -1\n");
    // Without the shell to try, the word was last tried as a macro, and that lookup says why it failed.
    EXPECT_TRUE(outcome.err.starts_with("Error 0011: File not found in PUX_MACRO_PATH: nosuch.pux\n")) << outcome.err;
    EXPECT_EQ(dir.read("copy"), "x\n");
}

// PULL from the terminal and READV CMDLINE go through the editor; they and LINEIN take turns at one
// input.
TEST(BatchEditing, PullAndLineinTakeTurnsAtStandardInput) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof",
              "parse pull a; b = linein(); parse pull c; d = linein('stdin'); e = charin(, , 3); parse pull g\n"
              "'readv cmdline'; h = readv.1\n"
              "say a '|' b '|' c '|' d '|' e '|' length(g) verify(g, 'y') '|' h\n"
              "'qquit'\n");
    std::string long_line(1000, 'y');
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"},
                               .input = "p1\nl1\r\np2\nl2\nabc" + long_line + "\nr1\n",
                               .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "\np1 | l1 | p2 | l2 | abc | 1000 0 | r1\n");
}

// The second line has 11 characters against a width of 10, one too many. The whole file is
// refused, and the message names the line, so a user can find it.
TEST(BatchEditing, ALineLongerThanTheWidthRefusesTheFile) {
    ScratchDir dir;
    dir.write("f", "short\n" + std::string(11, 'x') + "\n");
    auto outcome = run("pux", {.args = {"-b", "-n", "-w", "10", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 21);
    EXPECT_NE(outcome.err.find("Error 0029: Cannot edit - Line 2 exceeds max. width of 10. File: " + dir.path() + "/f"),
              std::string::npos)
        << outcome.err;
}

// With -u 3 the 8 bytes fall into the records "ab" with LF, "cd" with CR, and NUL with "b", the
// last one only 2 bytes long. REPLACE XY leaves the middle record 2 bytes long and it is written
// without padding, so 7 bytes come out. Record 2 of g is "XYZ", which goes in front of the first
// record.
TEST(BatchEditing, FixedRecordsAreReadAndWrittenBackByteForByte) {
    // Line ends, NUL and CR bytes are only text in a record; the last record may be short.
    using namespace std::string_literals;
    // The s suffix makes a string that knows its length; a plain literal would be cut off at the
    // NUL. The expected texts need it for the same reason.
    std::string before = "ab\ncd\r\0b"s;
    ScratchDir dir;
    dir.write("f", before);
    dir.write("g", "xyzXYZ");
    struct Case {
        const char* name;
        const char* commands;
        std::string after;
    } cases[] = {
        {"a change keeps every other byte", "change /b/B/ * *\nfile\n", "aB\ncd\r\0B"s},
        {"the records are the lines", "next 2\nreplace XY\nfile\n", "ab\nXY\0b"s},
        {"GET reads records too", "get g 2 1\nfile\n", "XYZ" + before},
    };
    for (const Case& c : cases) {
        // Each case files its result over f, so the next one has to start from the original bytes
        // again.
        dir.write("f", before);
        dir.write("prof", pux::testing::profile(c.commands));
        auto outcome = run("pux", {.args = {"-b", "-q", "-u", "3", "-p", "prof", "f"}, .directory = dir.path()});
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(dir.read("f"), c.after) << c.name << "\n" << outcome.err;
    }
}

// The line is 3002 characters long with an a at each end, far more than the default width of 1000.
// Both must change, so the width given by -w has to hold for the search as well as for reading the
// file.
TEST(BatchEditing, AWideStartReachesTheWholeLine) {
    ScratchDir dir;
    std::string line = "a" + std::string(3000, 'x') + "a";
    dir.write("f", line + "\n");
    dir.write("prof", pux::testing::profile("change /a/b/ * *\nfile\n"));
    auto outcome = run("pux", {.args = {"-b", "-q", "-w", "5000", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(dir.read("f"), "b" + std::string(3000, 'x') + "b\n") << outcome.err;
}

// The widths 9 and 2000000001 lie just outside the permitted range of 10 to 2000000000. Two cases
// end with 8 instead of 4: a record length greater than the width, and a profile that does not
// exist.
TEST(StartUp, OptionErrorsStopWithStatusFourAndHelpWithZero) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"-w", "9"}, 4, "- width MUST be >= 10"},
        {{"-w", "2000000001"}, 4, "- width MUST be <= 2000000000"},
        {{"-w", "12x"}, 4, "Error 0004: Invalid number: 12x"},
        {{"-l", "0"}, 4, "startup line MUST be > 0"},
        {{"-k6"}, 4, "SLK format must be >= 1 and <= 5"},
        {{"-k-1"}, 4, "Error 0006: Numeric operand too large SLK format must be >= 1 and <= 5"},
        {{"-k0"}, 4, "Error 0004: Invalid number: 0"},
        {{"-u", "100", "-w", "50", "-b"}, 8, "- width MUST be >= display length"},
        {{"-Z"}, 4, "invalid option -- 'Z'"},
        {{"-p"}, 4, "option requires an argument -- 'p'"},
        {{"-p", "missing.pux", "-b"}, 8, "Error 0009: File not found missing.pux"},
        {{"-h"}, 0, ""},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        auto outcome = run("pux", {.args = c.args, .directory = dir.path()});
        EXPECT_EQ(outcome.status, c.status) << c.args[0];
        // The empty message of the -h case is found in any output, so that case checks the status
        // alone.
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.args[0] << "\n" << outcome.err;
    }
    auto help = run("pux", {.args = {"-?"}});
    EXPECT_NE(help.out.find("-w width               maximum width of line (default 1000)\n"), std::string::npos);
}

// -p names a macro: a bare name is looked for along the macro path with the macro extension before
// a file of exactly that name is taken.
TEST(StartUp, AProfileNameIsFoundAlongTheMacroPath) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("macros/prof.pux", pux::testing::profile("ssave from_path\nqquit\n"));
    dir.write("prof", pux::testing::profile("ssave as_given\nqquit\n"));
    dir.write("other", pux::testing::profile("ssave other\nqquit\n"));
    Invocation invocation{.args = {"-b", "-p", "prof", "f"},
                          .env = {{"PUX_MACRO_PATH", dir.path() + "/macros"}},
                          .directory = dir.path()};
    auto outcome = run("pux", invocation);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("from_path"), "x\n");
    // Only the arguments change; the environment with the macro path stays, so the second lookup
    // also tries that path first.
    invocation.args = {"-b", "-p", "other", "f"};
    outcome = run("pux", invocation);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("other"), "x\n");
}

// A backslash in a name from the command line is a slash, unless a file has the name as typed.
TEST(StartUp, AFileNamedWithABackslashOpensAsTyped) {
    ScratchDir dir;
    dir.write("a\\b", "literal\n");
    dir.write("sub/x", "inside\n");
    dir.write("prof", "/* */\n':1'\n'extract /curline/'\nsay curline.3\n'qquit'\n");
    for (auto [name, line] : {std::pair{"a\\b", "literal"}, std::pair{"sub\\x", "inside"}}) {
        auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", name}, .directory = dir.path()});
        EXPECT_EQ(outcome.status, 0) << name << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find(line), std::string::npos) << name << "\n" << outcome.out << outcome.err;
    }
}

// A newly opened file gets the lowest free descriptor. With standard output closed that could be
// descriptor 1, and SAY would then write "lost" into o. The file is therefore kept open across the
// SAY, and only the last LINEOUT, which has no text, closes it.
TEST(StartUp, WithoutAStandardOutputSayWritesIntoNoFile) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/* */\ncall lineout 'o', 'kept'\nsay 'lost'\ncall lineout 'o'\n'qquit'\n");
    auto outcome =
        run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path(), .stdout_closed = true});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("o").find("lost"), std::string::npos) << dir.read("o");
    // Without this check an o that was never written would pass too.
    EXPECT_TRUE(dir.read("o").starts_with("kept")) << dir.read("o");
}

// No arguments are given on the command line. PUX_ARGC holds their number, and the PUX_ARGV
// variables count from 1, so the four words act like "-b -p prof f".
TEST(StartUp, ArgumentsCanComeFromTheEnvironment) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", pux::testing::profile("ssave g\nqquit\n"));
    auto outcome = run("pux", {.env = {{"PUX_ARGC", "4"},
                                       {"PUX_ARGV_1", "-b"},
                                       {"PUX_ARGV_2", "-p"},
                                       {"PUX_ARGV_3", "prof"},
                                       {"PUX_ARGV_4", "f"}},
                               .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("g"), "x\n");
}

// A command that runs the editor out of memory ends with error 30; the editor goes on with the
// next command, and its files are as they were.
TEST(BatchEditing, MemoryShortageEndsTheCommandAndTheEditorGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit would leave";
#else
    ScratchDir dir;
    dir.write("f", "one line\n");
    // A billion copies cannot fit below the limit of 536,870,912 bytes, even at one byte each.
    // EMSG comes after DUP to show that the profile still runs, and QQUIT leaves without writing.
    dir.write("prof", pux::testing::profile(":1\ndup 1000000000\nemsg after\nqquit\n"));
    auto outcome = run(
        "pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path(), .address_space_limit = 512L << 20});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0030: Memory shortage"), std::string::npos) << outcome.err;
    // The two streams are searched together, so the test does not depend on which of them carries
    // the message.
    EXPECT_NE((outcome.out + outcome.err).find("after"), std::string::npos) << outcome.out << outcome.err;
    EXPECT_EQ(dir.read("f"), "one line\n");
#endif
}

// A file named at the start that memory cannot hold is error 30; the editor ends as for any file
// it cannot edit, rather than dying.
TEST(BatchEditing, AStartUpFileTooLargeForMemoryIsMemoryShortage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit would leave";
#else
    ScratchDir dir;
    // Lines of 900 characters stay below the default width of 1000. That matters because a line
    // that is too long also ends with status 21, and here memory must be the reason.
    std::string line(900, 'x');
    line += '\n';
    std::string text;
    // This makes 60000 lines of 901 bytes, 54,060,000 in all. That is about half of the
    // 104,857,600 bytes allowed, so it is the text together with everything else the editor needs
    // that passes the limit.
    for (int i = 0; i < 60000; ++i) text += line;
    dir.write("big", text);
    auto outcome =
        run("pux", {.args = {"-b", "-n", "big"}, .directory = dir.path(), .address_space_limit = 100L << 20});
    EXPECT_EQ(outcome.status, 21) << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0030: Memory shortage"), std::string::npos) << outcome.err;
#endif
}

}  // namespace
