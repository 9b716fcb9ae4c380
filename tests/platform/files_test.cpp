/*
 * Checks that writes take effect whole or leave the old bytes to be had, and that failures come
 * back as results with a code and a message. The failures are real ones: /dev/full refuses data,
 * and a child under a small RLIMIT_FSIZE has its write cut short. The limit is set after the fork,
 * so the test process keeps its own, and a child that judges a result reports it by exit code.
 * Children leave through _exit or exec, which run no destructors of the test, so the scratch
 * directory stays for the parent to look at.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

using platform::replace_file;

TEST(ReplaceFile, ReplacesContentsAndKeepsThePermissionBits) {
    harness::ScratchDir dir;
    dir.write("notes", "old\n");
    // 0640 is neither the 0600 of a private temporary file nor the usual 0644 of a new one, so the
    // bits match only if they are carried over.
    ASSERT_EQ(::chmod((dir / "notes").c_str(), 0640), 0);
    ASSERT_TRUE(replace_file(dir / "notes", "new text\n"));
    EXPECT_EQ(dir.read("notes"), "new text\n");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "notes").c_str(), &info), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so one of those turning
    // up would fail the test as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST(ReplaceFile, MakesAFileThatDidNotExist) {
    harness::ScratchDir dir;
    ASSERT_TRUE(replace_file(dir / "fresh", "x"));
    EXPECT_EQ(dir.read("fresh"), "x");
}

// A write that the file-size limit cuts short must leave the old file whole and nothing else behind.
TEST(ReplaceFile, AFailedWriteLeavesTheOldFileWhole) {
    harness::ScratchDir dir;
    dir.write("data", "the old contents\n");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write that starts at the limit returns EFBIG and does not kill
        // the child. The 1000 bytes below cannot fit into 100.
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto result = replace_file(dir / "data", std::string(1000, 'n'));
        ::_exit(!result && result.error().code == std::errc::file_too_large ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "replace_file must report the failure";
    EXPECT_EQ(dir.read("data"), "the old contents\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReplaceFile, ReportsAMissingDirectoryByName) {
    auto result = replace_file("/nonexistent-dir/file", "x");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message().find("/nonexistent-dir"), std::string::npos) << result.error().message();
}

TEST(WriteAll, ReportsAFullDevice) {
    auto fd = platform::open_file("/dev/full", O_WRONLY);
    ASSERT_TRUE(fd);
    // The third argument is the name that the message is to show.
    auto result = platform::write_all(fd->get(), "data", "/dev/full");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, std::errc::no_space_on_device);
    EXPECT_EQ(result.error().message(), "cannot write /dev/full: No space left on device");
}

TEST(ReadAll, ReadsAFileLargerThanOneChunkWithEveryByte) {
    harness::ScratchDir dir;
    std::string contents;
    // The pattern runs through all 256 byte values 781 times and a bit more. It includes zero
    // bytes, so a read that treats the contents as a C string would come out short.
    for (int i = 0; i < 200000; ++i) contents += static_cast<char>(i % 256);
    dir.write("bytes", contents);
    auto text = platform::read_file(dir / "bytes");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, contents);
    EXPECT_FALSE(platform::read_file(dir / "missing"));
}

// Runs body in a child whose file-size limit is limit bytes; the child's exit code is body's result.
int with_size_limit(rlim_t limit, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(body());
    }
    int status = 0;
    // -1 cannot be taken for a result of body, since an exit status lies between 0 and 255.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The program lives through a write past the limit and is told of it; a program it starts does not
// inherit that, and is ended by the signal as usual.
TEST(FailWritesPastSizeLimit, TheWriteFailsHereAndTheSignalStaysForProgramsStarted) {
    harness::ScratchDir dir;
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Called before the limit is lowered, so the first write past it already meets the new
        // behaviour.
        platform::fail_writes_past_size_limit();
        rlimit small{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &small);
        auto fd = platform::open_file(dir / "here", O_WRONLY | O_CREAT);
        auto written = platform::write_all(fd->get(), std::string(1000, 'x'));
        if (written || written.error().code != std::errc::file_too_large) ::_exit(1);
        // The limit passes through exec, and so would an ignored signal; a signal with a handler
        // goes back to its default. That difference is what the exit status below shows.
        std::string command = "head -c 1000 /dev/zero > '" + (dir / "there") + "'";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGXFSZ) << "1: the write did not fail; 2: no shell";
}

TEST(InPlaceRewrite, KeepsTheFileItselfAndCutsItToTheNewLength) {
    harness::ScratchDir dir;
    dir.write("a", "the old and longer contents\n");
    // A replacement by rename would give "a" a new file and leave "b" with the old text, so the
    // second link tells the two ways apart.
    std::filesystem::create_hard_link(dir / "a", dir / "b");
    auto rewrite = platform::InPlaceRewrite::open(dir / "a");
    ASSERT_TRUE(rewrite);
    ASSERT_TRUE(platform::write_all(rewrite->fd(), "new\n"));
    // The old text has 28 bytes and the new one 4; without a cut the last 24 old bytes would still
    // follow.
    ASSERT_TRUE(rewrite->finish());
    EXPECT_EQ(dir.read("a"), "new\n");
    EXPECT_EQ(dir.read("b"), "new\n") << "the other link sees the same file";
}

// The old file is larger than the limit lets anyone write: the failed rewrite stops at the limit,
// and putting back only what it overwrote gives the whole old file again.
TEST(InPlaceRewrite, AFailedRewritePutsTheOldBytesBack) {
    harness::ScratchDir dir;
    std::string old;
    // This makes 20 + 270 + 3600 + 10000 = 13890 bytes, well over the limit of 4096.
    for (int i = 0; i < 3000; ++i) old += std::to_string(i) + "\n";
    for (size_t new_size : {size_t{10}, size_t{5000}}) {
        dir.write("a", old);
        // Exit codes: 1 when the file could not be opened, 2 when the writes went through against
        // expectation, 3 when putting back failed.
        int result = with_size_limit(4096, [&] {
            auto rewrite = platform::InPlaceRewrite::open(dir / "a");
            if (!rewrite) return 1;
            auto written = platform::write_all(rewrite->fd(), std::string(new_size, 'n'));
            // After the 10 bytes have gone through, this write is the one that fails, with room
            // for 4086 more. With 5000 the first write fails already and this one is skipped, so
            // both a mixed and a single overwrite are undone.
            if (written) written = platform::write_all(rewrite->fd(), std::string(5000, 'm'));
            if (written) return 2;
            // The child is still under the limit here, so putting back has to manage without
            // writing past byte 4096.
            return rewrite->put_back() ? 0 : 3;
        });
        EXPECT_EQ(result, 0) << new_size;
        EXPECT_EQ(dir.read("a"), old) << new_size;
    }
}

// Until the rewrite is done or undone, a private copy of the old bytes waits beside the file, so a
// program that dies halfway through leaves them on the disk.
TEST(InPlaceRewrite, ACopyOfTheOldBytesOutlivesARewriteThatNeverEnds) {
    harness::ScratchDir dir;
    auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };
    dir.write("a", "old bytes\n");
    {
        auto done = platform::InPlaceRewrite::open(dir / "a");
        ASSERT_TRUE(done);
        // The two entries are the file and the copy of its old bytes; finish and put_back must
        // each bring the count back to one.
        EXPECT_EQ(entries(), 2);
        ASSERT_TRUE(platform::write_all(done->fd(), "new\n") && done->finish());
        EXPECT_EQ(entries(), 1);
        auto undone = platform::InPlaceRewrite::open(dir / "a");
        ASSERT_TRUE(undone && platform::write_all(undone->fd(), "newer\n"));
        EXPECT_TRUE(undone->put_back());
        EXPECT_EQ(entries(), 1);
        EXPECT_EQ(dir.read("a"), "new\n");
    }
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto rewrite = platform::InPlaceRewrite::open(dir / "a");
        // "half" is exactly as long as the "new\n" it overwrites, so the file reads as "half" with
        // no old bytes after it.
        if (rewrite) (void)platform::write_all(rewrite->fd(), "half");
        ::_exit(0);  // as a crash: nothing is finished or put back
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        texts.push_back(platform::read_file(entry.path().string()).value_or("?"));
    // Directory order is not fixed and the name of the copy is not known here, so the contents are
    // compared in sorted order.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"half", "new\n"}));
}

TEST(InPlaceRewrite, AFullDeviceHasNothingToPutBack) {
    auto rewrite = platform::InPlaceRewrite::open("/dev/full");
    ASSERT_TRUE(rewrite);
    auto written = platform::write_all(rewrite->fd(), "data", "/dev/full");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, std::errc::no_space_on_device);
    // The device took none of the data, so undoing succeeds although the write failed.
    EXPECT_TRUE(rewrite->put_back());
}

TEST(TemporaryFile, IsPrivateAndGoesAwayUnlessKept) {
    harness::ScratchDir dir;
    std::string gone, kept;
    {
        auto first = platform::TemporaryFile::create(dir.path(), "a");
        auto second = platform::TemporaryFile::create(dir.path(), "b");
        ASSERT_TRUE(first && second);
        struct stat info {};
        ASSERT_EQ(::fstat(first->fd(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // The paths are copied out because both objects are gone when the checks after the block
        // run.
        gone = first->path();
        kept = second->path();
        second->keep();
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

}  // namespace
