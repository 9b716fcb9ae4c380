// Saving must never cost a byte on disk: these cases look at what is there after a save, a failed
// one included.
#include "editor/core/file_saving.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "editor/core/file_names.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

// Leading dots are skipped before looking for the cut, so "..x.y" is cut after "..x", and
// "a.tar.gz" loses both extensions. Cutting x.bak and adding .bak would give x.bak again, and the
// backup would be the file itself; the suffix then goes after the full name.
TEST(SuffixedName, CutsAtTheFirstDotAfterLeadingDotsAndNeverNamesTheFileItself) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* result;
    } cases[] = {
        {"prog.c", ".bak", "dir/prog.bak"},       {"prog", ".bak", "dir/prog.bak"},
        {".profile", ".bak", "dir/.profile.bak"}, {"..x.y", ".aus", "dir/..x.aus"},
        {"x.bak", ".bak", "dir/x.bak.bak"},       {"x.aus", ".aus", "dir/x.aus.aus"},
        {"a.tar.gz", ".bak", "dir/a.bak"},
    };
    for (const Case& c : cases) EXPECT_EQ(make_suffixed_name("dir/", c.name, c.suffix), c.result) << c.name;
}

// Tab stops are eight columns apart: "ab" and six blanks reach column 8, so the blanks become one
// tab, and after "1234567" a single blank is enough. In "a  b  " no run of blanks reaches a stop,
// so they are written as they are. Trailing blanks are handled apart from this: single leaves one
// blank on a text line, empty leaves one only where the line has no text.
TEST(LineForDisk, AppliesTabsoutTrailingAndTheLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        FileSettings settings;
        std::string bytes;
    } cases[] = {
        {"trailing on keeps blanks", "ab  ", {.eolout = EolOut::lf}, "ab  \n"},
        {"trailing off strips them", "ab  ", {.eolout = EolOut::lf, .trailing = Trailing::off}, "ab\n"},
        {"single ends every line in one blank",
         "ab  ",
         {.eolout = EolOut::crlf, .trailing = Trailing::single},
         "ab \r\n"},
        {"empty gives a blank to empty lines only", "  ", {.eolout = EolOut::lf, .trailing = Trailing::empty}, " \n"},
        {"empty leaves text lines stripped", "abc  ", {.eolout = EolOut::lf, .trailing = Trailing::empty}, "abc\n"},
        {"tabsout turns blanks that reach a stop into a tab",
         "ab      c",
         {.eolout = EolOut::none, .tabsout_on = true},
         "ab\tc"},
        {"tabsout one blank at a stop", "1234567 x", {.eolout = EolOut::lf, .tabsout_on = true}, "1234567\tx\n"},
        {"tabsout keeps blanks that reach no stop", "a  b  ", {.eolout = EolOut::lf, .tabsout_on = true}, "a  b  \n"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, since the function appends to what is already there.
        std::string out;
        append_line_for_disk(out, c.text, c.settings, false);
        EXPECT_EQ(out, c.bytes) << c.name;
    }
}

// Writes the commands as the profile, runs the editor on the file in batch and gives back its exit
// status. A disk full message is looked for first and gives 57 whatever the status was, so callers
// can tell that failure from others.
int save_in_batch(const ScratchDir& dir, const std::string& file, const std::string& commands, long limit = -1) {
    dir.write("prof", pux::testing::profile(commands));
    auto outcome =
        run("pux", {.args = {"-b", "-q", "-p", dir / "prof", file}, .directory = dir.path(), .file_size_limit = limit});
    return outcome.err.find("Error 0057: Disk full error") != std::string::npos ? 57 : outcome.status;
}

// The file is opened through a symbolic link while a hard link shares its inode. The new bytes
// must go into that same inode: renaming a new file over the name would leave hard.c with the old
// text, and renaming over link.c would replace the link.
TEST(SaveFile, TheBackupTakesTheOldContentsAndTheNameKeepsItsLinksModeAndOwner) {
    ScratchDir dir;
    dir.write("real/prog.c", "old\n");
    ASSERT_EQ(::chmod((dir / "real/prog.c").c_str(), 0640), 0);
    std::filesystem::create_symlink(dir / "real/prog.c", dir / "link.c");
    std::filesystem::create_hard_link(dir / "real/prog.c", dir / "hard.c");

    // Changing the line end makes the saved bytes differ from the old ones without an edit, so
    // file and backup can be told apart.
    EXPECT_EQ(save_in_batch(dir, "link.c", "set eolout crlf\nfile\n"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.c")) << "the link stays a link";
    EXPECT_EQ(dir.read("real/prog.c"), "old\r\n");
    EXPECT_EQ(dir.read("hard.c"), "old\r\n") << "a second hard link sees the new text";
    EXPECT_EQ(dir.read("link.bak"), "old\n") << "the backup is named for the name that was edited";
    struct stat info {};
    ASSERT_EQ(::stat((dir / "real/prog.c").c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions set before the save.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The file is two lines of 401 bytes, 802 in all, and CR LF makes it 804, so no command can write
// it within 700 bytes. The three cover saving over the file itself, forcing a save over another
// file, and a put to an existing one.
TEST(SaveFile, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    for (const char* commands :
         {"set eolout crlf\nfile\n", "set eolout crlf\nssave other\nqquit\n", "put * other\nqquit\n"}) {
        // Each command gets its own directory, so nothing left by one run can hide or cause a
        // result in the next.
        ScratchDir dir;
        std::string big(400, 'x');
        dir.write("f", big + "\n" + big + "\n");
        dir.write("other", "precious\n");
        EXPECT_EQ(save_in_batch(dir, "f", commands, 700), 57) << commands;
        EXPECT_EQ(dir.read("f"), big + "\n" + big + "\n") << commands;
        EXPECT_EQ(dir.read("other"), "precious\n") << commands;
        // A backup may remain, but any name besides these four would be a leftover of the failed
        // write.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "f" || name == "other" || name == "prof" || name == "f.bak") << name;
        }
    }
}

// On Linux each write to /dev/full fails with "No space left on device", so the error arises
// without a size limit. The profile says rc itself because the qquit after it ends the run.
TEST(SaveFile, AFullDeviceIsAWriteErrorWithNothingToPutBack) {
    ScratchDir dir;
    dir.write("f", "x\n");
    dir.write("prof", "/* */\n'put * /dev/full'\nsay 'rc' rc\n'qquit'\n");
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0057: Disk full error cannot write /dev/full: No space left on device\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "\nrc 13\n") << outcome.err;
}

TEST(SaveFile, APipeIsReadAndWrittenBackWithoutABackupOrATimeCheck) {
    ScratchDir dir;
    std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string written;
    // Opening a pipe blocks until its other end is opened, so the other end needs a thread of its
    // own while the editor runs.
    std::thread other_end([&] {
        // The temporary stream closes at the end of this statement, which gives the editor its end
        // of file. Only then is the pipe opened for reading, to take what the editor writes back.
        std::ofstream(pipe) << "from the pipe\n";
        std::ifstream in(pipe);
        written.assign(std::istreambuf_iterator<char>(in), {});
    });
    int code = save_in_batch(dir, "pipe", "change /pipe/PIPE/ * *\nfile\n");
    // The thread fills written, so it must have ended before the text is compared.
    other_end.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(written, "from the PIPE\n");
    EXPECT_FALSE(dir.exists("pipe.bak"));
}

// The refused save comes first and must leave g as it was; the same text is then forced over it.
// Reversing the two would leave nothing to show that the refusal kept "theirs".
TEST(SaveFile, AnotherNameIsNotOverwrittenUnlessForced) {
    ScratchDir dir;
    dir.write("f", "mine\n");
    dir.write("g", "theirs\n");
    dir.write("prof", pux::testing::profile("save g\nqquit\n"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0031: File already exists - use FFILE/SSAVE " + dir.path() + "/g"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(dir.read("g"), "theirs\n");
    EXPECT_EQ(save_in_batch(dir, "f", "ssave g\nqquit\n"), 0);
    EXPECT_EQ(dir.read("g"), "mine\n");
    EXPECT_FALSE(dir.exists("g.bak")) << "a save under another name makes no backup";
}

}  // namespace
}  // namespace pux
