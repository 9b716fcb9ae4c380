// The editor run in batch mode, as a user would: files, a profile of editor commands, and what is
// on the disk afterwards.
#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

using harness::Invocation;
using harness::run;
using harness::ScratchDir;

struct BatchCase {
    const char* name;
    std::string before;
    std::string profile;  // command lines after the marker line
    std::string after;
    std::string err = "";
};

TEST(BatchEditing, ProfilesChangeAndWriteFiles) {
    const BatchCase cases[] = {
        {"FILE writes the file back with its own line ends", "a\nb\n", "file\n", "a\nb\n"},
        {"CR LF files stay CR LF", "a\r\nb\r\n", "file\n", "a\r\nb\r\n"},
        {"a file without a line end gets the default CR LF", "last", "file\n", "last\r\n"},
        {"SET EOLOUT chooses the line end", "a\r\nb\r\n", "set eolout lf\nfile\n", "a\nb\n"},
        {"an item without the word SET", "a\n", "eolout cr\nfile\n", "a\r"},
        {"SET TRAILING OFF strips the blanks at the end of lines", "a  \nb\t \n", "set trailing off\nfile\n",
         "a\nb\t\n"},
        {"QUIT of an unchanged file needs no QQUIT", "a\n", "quit\n", "a\n"},
        {"an unknown command stops the line", "a\n", "frobnicate#file\n", "a\n",
         "Error 0021: Invalid command: frobnicate#file\n"},
    };
    for (const BatchCase& c : cases) {
        ScratchDir dir;
        dir.write("f", c.before);
        dir.write("prof", "/*NOREXX*/\n" + c.profile);
        auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(dir.read("f"), c.after) << c.name;
        if (!c.err.empty()) {
            EXPECT_NE(outcome.err.find(c.err), std::string::npos) << c.name << "\n" << outcome.err;
        }
    }
}

TEST(BatchEditing, RefusesWhatBatchModeCannotDoAndSaysWhichFilesAreLeft) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/*NOREXX*/\nquery eolout#file\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "*** Messages from profile file for " + dir.path() + "/f ***\n" +
                               "Error 0024: Invalid command while running in batch: query\n" +
                               "*** Messages from profile file for " + dir.path() + "/f ***\n" +
                               "Error 0077: Files still open in batch: 1\n");
}

TEST(BatchEditing, ReadOnlyModeRefusesChanges) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/*NOREXX*/\nfile\nqquit\n");
    auto outcome = run("pux", {.args = {"-b", "-r", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0056: Action invalid in read-only mode."), std::string::npos) << outcome.err;
    EXPECT_FALSE(dir.exists("f.bak"));
}

TEST(BatchEditing, TheProfileCanComeFromStandardInput) {
    ScratchDir dir;
    dir.write("f", "x\n");
    auto outcome = run(
        "pux",
        {.args = {"-b", "-n", "-p", "-", "f"}, .input = "/*NOREXX*/\nssave copy\nqquit\n", .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("copy"), "x\n");
}

TEST(BatchEditing, AMacroWithoutTheMarkerLineIsRefused) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "file\n");
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0052: Non-REXX macros MUST have a first line of /*NOREXX*/"), std::string::npos);
}

TEST(BatchEditing, ALineLongerThanTheWidthRefusesTheFile) {
    ScratchDir dir;
    dir.write("f", "short\n" + std::string(11, 'x') + "\n");
    auto outcome = run("pux", {.args = {"-b", "-n", "-w", "10", "f"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 21);
    EXPECT_NE(outcome.err.find("Error 0029: Cannot edit - Line 2 exceeds max. width of 10. File: " + dir.path() + "/f"),
              std::string::npos)
        << outcome.err;
}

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
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.args[0] << "\n" << outcome.err;
    }
    auto help = run("pux", {.args = {"-?"}});
    EXPECT_NE(help.out.find("-w width               maximum width of line (default 1000)\n"), std::string::npos);
}

TEST(StartUp, ArgumentsCanComeFromTheEnvironment) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/*NOREXX*/\nssave g\nqquit\n");
    auto outcome = run("pux", {.env = {{"PUX_ARGC", "4"},
                                       {"PUX_ARGV_1", "-b"},
                                       {"PUX_ARGV_2", "-p"},
                                       {"PUX_ARGV_3", "prof"},
                                       {"PUX_ARGV_4", "f"}},
                               .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("g"), "x\n");
}

}  // namespace
