// Writes the disk refuses part of the way. COPY and MOVE: every file that was there before is
// still there, whole, and each file that could not be copied is named with the reason. Output:
// a command whose output was refused is told so and fails, and the interpreter never ends with
// success after losing output.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/failed_writes.h"
#include "tests/harness/run.h"

namespace {

namespace fs = std::filesystem;

using harness::numbered_lines;

const std::string big = numbered_lines(3000);  // more than the limit lets through
const std::string small = "small\n";
const std::string old = "old\n";

// Every file and folder below the directory with its contents, but for the script that ran.
std::map<std::string, std::string> contents(const std::string& root) {
    auto files = harness::files_below(root, harness::Folders::listed);
    files.erase("t.bat");
    return files;
}

// Runs the line in a script in dir, with the file-size limit, as a user when unprivileged is set.
harness::Outcome run_limited(const harness::ScratchDir& dir, const std::string& line, bool unprivileged = false) {
    dir.write("t.bat", "@echo off\n" + line + "\necho %errorlevel%\n");
    if (unprivileged) dir.hand_to_unprivileged_user();
    return harness::run("qyrn", {.args = {"t.bat"},
                                 .directory = dir.path(),
                                 .file_size_limit = harness::small_file_limit,
                                 .unprivileged = unprivileged});
}

std::string cannot_copy(const std::string& name, const std::string& reason) {
    return "Error : Unable to copy file \"" + name + "\".\n\tReason: " + reason + "\n";
}

struct CopyCase {
    const char* name;
    std::map<std::string, std::string> before;
    std::string line;
    std::string out;  // the errorlevel echoed after it
    std::string err;
    std::map<std::string, std::string> after;
};

TEST(FailedCopy, EachFailurePointLeavesEveryOldFileWhole) {
    const std::string too_large = "File too large";
    const CopyCase cases[] = {
        {"over an existing file",
         {{"a.txt", big}, {"b.txt", old}},
         "copy /-y a.txt b.txt",
         "-1\n",
         cannot_copy("a.txt", too_large),
         {{"a.txt", big}, {"b.txt", old}}},
        {"to a new name",
         {{"a.txt", big}},
         "copy a.txt n.txt",
         "-1\n",
         cannot_copy("a.txt", too_large),
         {{"a.txt", big}}},
        {"wildcards into a folder: what fits arrives, the rest keeps its old copy",
         {{"a.txt", big}, {"s.txt", small}, {"d/a.txt", old}},
         "copy /-y *.txt d",
         "-1\n",
         cannot_copy("a.txt", too_large),
         {{"a.txt", big}, {"s.txt", small}, {"d", "/"}, {"d/a.txt", old}, {"d/s.txt", small}}},
        {"a + between names is part of one name",
         {{"s.txt", small}, {"a.txt", big}, {"b.txt", old}},
         "copy /-y s.txt+a.txt b.txt",
         "-1\n",
         "Error : Pathspec \"s.txt+a.txt\" does not match any file.\n",
         {{"s.txt", small}, {"a.txt", big}, {"b.txt", old}}},
        {"a whole tree",
         {{"src/a.txt", big}, {"src/s.txt", small}, {"dst/src/a.txt", old}},
         "copy /r /-y src dst",
         "-1\n",
         cannot_copy("src/a.txt", too_large),
         {{"src", "/"},
          {"src/a.txt", big},
          {"src/s.txt", small},
          {"dst", "/"},
          {"dst/src", "/"},
          {"dst/src/a.txt", old},
          {"dst/src/s.txt", small}}},
        {"a full device",
         {{"s.txt", small}},
         "copy /-y s.txt /dev/full",
         "-1\n",
         cannot_copy("s.txt", "No space left on device"),
         {{"s.txt", small}}},
        {"a move to another folder renames, writing nothing",
         {{"a.txt", big}, {"d/b.txt", old}},
         "move a.txt d",
         "0\n",
         "",
         {{"d", "/"}, {"d/a.txt", big}, {"d/b.txt", old}}},
        {"a move over an existing file",
         {{"a.txt", big}, {"d/a.txt", old}},
         "move /-y a.txt d/a.txt",
         "0\n",
         "",
         {{"d", "/"}, {"d/a.txt", big}}},
    };
    for (const CopyCase& c : cases) {
        harness::ScratchDir dir;
        for (const auto& [name, text] : c.before) dir.write(name, text);
        auto outcome = run_limited(dir, c.line);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
        EXPECT_EQ(contents(dir.path()), c.after) << c.name << ": no file changed but those copied whole";
    }
}

// A target with a second name is rewritten where it stands, so that both names keep seeing one
// file; when the copy fails, both see the old contents again.
TEST(FailedCopy, ATargetWithASecondLinkGetsItsOldBytesBack) {
    harness::ScratchDir dir;
    dir.write("a.txt", big);
    dir.write("b.txt", numbered_lines(2000));
    fs::create_hard_link(dir / "b.txt", dir / "b2.txt");
    auto outcome = run_limited(dir, "copy /-y a.txt b.txt");
    EXPECT_EQ(outcome.err, cannot_copy("a.txt", "File too large"));
    EXPECT_EQ(dir.read("b.txt"), numbered_lines(2000));
    EXPECT_EQ(dir.read("b2.txt"), numbered_lines(2000));
    EXPECT_EQ(contents(dir.path()).size(), 3u);
}

// Another file system: a move is a copy there, and the source goes only when the copy is whole.
TEST(FailedCopy, AMoveToAnotherFileSystemThatFailsKeepsTheSource) {
    auto away = harness::OtherFileSystemDir::make();
    if (!away) GTEST_SKIP() << "no second file system to move to";
    const std::string& other = away->path();
    harness::ScratchDir dir;
    dir.write("a.txt", big);
    dir.write("s.txt", small);
    dir.write(other + "/a.txt", old);
    auto outcome = run_limited(dir, "move /-y *.txt " + other);
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to move file \"a.txt\".\n\tReason: File too large\n");
    EXPECT_EQ(dir.read("a.txt"), big);
    EXPECT_FALSE(dir.exists("s.txt"));
    EXPECT_EQ(contents(other), (std::map<std::string, std::string>{{"a.txt", old}, {"s.txt", small}}));
}

// A folder that takes no new files: nothing can be copied into it, and an existing file there is
// rewritten in place and put back when that fails. The administrator may write anywhere, so the
// script runs as a user.
TEST(FailedCopy, AReadOnlyFolderLosesNothing) {
    harness::ScratchDir dir;
    dir.write("a.txt", big);
    dir.write("s.txt", small);
    dir.write("ro/b.txt", old);
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    auto outcome = run_limited(dir, "copy s.txt ro/s.txt\ncopy /-y a.txt ro/b.txt", true);
    EXPECT_EQ(outcome.err, cannot_copy("s.txt", "Permission denied") + cannot_copy("a.txt", "File too large"));
    EXPECT_FALSE(dir.exists("ro/s.txt"));
    EXPECT_EQ(dir.read("ro/b.txt"), old);
}

std::string refused(const std::string& name, const std::string& reason) {
    return "Error : Stream module : \"" + name + "\".\n\tReason: " + reason + "\n";
}

struct OutputCase {
    const char* name;
    std::string line;
    std::string out;  // the errorlevel echoed after it
    std::string err;
    std::string file;  // what out.txt holds afterwards
};

TEST(FailedOutput, ARedirectionPastTheLimitFailsItsCommand) {
    const std::string too_large = "File too large";
    const std::string kept = big.substr(0, harness::small_file_limit);
    const OutputCase cases[] = {
        {"what fits is kept, the rest is reported and never reaches the console", "type big.txt > out.txt", "-1\n",
         refused("out.txt", too_large), kept},
        {"appending", "type big.txt >> out.txt", "-1\n", refused("out.txt", too_large), kept},
        {"each command of a redirected block is told", "(type big.txt& echo more) > out.txt", "-1\n",
         refused("out.txt", too_large) + refused("out.txt", too_large), kept},
        {"a failed block stops a following &&", "(type big.txt > out.txt) && echo ran", "-1\n",
         refused("out.txt", too_large), kept},
        {"the output of a file search", "dir /b /s > out.txt", "-1\n", refused("out.txt", too_large), ""},
        {"output that fits is written as ever", "type small.txt > out.txt", "0\n", "", small},
    };
    for (const OutputCase& c : cases) {
        harness::ScratchDir dir;
        dir.write("big.txt", big);
        dir.write("small.txt", small);
        for (int i = 0; i < 300; ++i) dir.write("d/file-with-a-longish-name-" + std::to_string(i), "");
        auto outcome = run_limited(dir, c.line);
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
        EXPECT_EQ(outcome.status, c.err.empty() ? 0 : 1) << c.name;
        if (c.file.empty()) {
            EXPECT_EQ(dir.read("out.txt").size(), static_cast<size_t>(harness::small_file_limit)) << c.name;
        } else {
            EXPECT_EQ(dir.read("out.txt"), c.file) << c.name;
        }
    }
}

struct RefusedStdoutCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;  // t.bat, when the arguments name it
    std::string input;
    int status;
    std::string err;
    std::string errorlevel = "";  // what el.txt holds afterwards, when the case writes it
};

TEST(FailedOutput, AStandardOutputThatRefusesWritesIsNeverSuccess) {
    const std::string full = refused("standard output", "No space left on device");
    const RefusedStdoutCase cases[] = {
        {"a /C command", {"/A:Q", "/C", "echo hello"}, "", "", 1, full},
        {"a script goes on and sees the failure",
         {"t.bat"},
         "@echo off\necho hello\necho [%errorlevel%]>el.txt\n",
         "",
         1,
         full,
         "[-1]\n"},
        {"an EXIT status asked for stands", {"t.bat"}, "@echo off\necho hello\nexit /b 3\n", "", 3, full},
        {"a batch file run in a child ends as a failure, and so does the program",
         {"t.bat"},
         "@echo off\nchild.bat\necho [%errorlevel%]>el.txt\n",
         "",
         1,
         full,
         "[1]\n"},
        {"the prompt is not the command's failure",
         {"/A:Q"},
         "",
         "echo [%errorlevel%]>el.txt\n",
         1,
         full + full,
         "[0]\n"},
        {"the usage text", {"/?"}, "", "", 1, full},
    };
    for (const RefusedStdoutCase& c : cases) {
        harness::ScratchDir dir;
        if (!c.script.empty()) dir.write("t.bat", c.script);
        dir.write("child.bat", "@echo off\necho from the child\nrem\n");
        auto outcome = harness::run(
            "qyrn", {.args = c.args, .input = c.input, .directory = dir.path(), .stdout_path = "/dev/full"});
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
        if (!c.errorlevel.empty()) {
            EXPECT_EQ(dir.read("el.txt"), c.errorlevel) << c.name;
        }
    }
}

TEST(FailedOutput, AClosedStandardOutputIsReported) {
    harness::ScratchDir dir;
    auto outcome =
        harness::run("qyrn", {.args = {"/A:Q", "/C", "echo hello"}, .directory = dir.path(), .stdout_closed = true});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, refused("standard output", "Bad file descriptor"));
}

}  // namespace
