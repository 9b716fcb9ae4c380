/*
 * Checks that output collected in a buffer reaches a file whole and in order, and that a failed
 * write turns into exit status 1 and a message. The tests call finish() themselves because it
 * writes what is still buffered and gives the status.
 */
#include "platform/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/harness/run.h"

namespace {

TEST(StandardOutput, WritesEverythingInOrder) {
    harness::ScratchDir dir;
    auto fd = platform::open_file(dir / "out", O_WRONLY | O_CREAT | O_TRUNC);
    ASSERT_TRUE(fd);
    platform::StandardOutput out("test", fd->get());
    for (int i = 0; i < 100000; ++i) out.print("{}\n", i);
    EXPECT_EQ(out.finish(), 0);
    std::string text = dir.read("out");
    EXPECT_EQ(text.substr(0, 4), "0\n1\n");
    // The last line, 99999 and its newline, is six bytes long.
    EXPECT_EQ(text.substr(text.size() - 6), "99999\n");
}

TEST(StandardOutput, AFullDeviceGivesStatusOne) {
    auto fd = platform::open_file("/dev/full", O_WRONLY);
    ASSERT_TRUE(fd);
    platform::StandardOutput out("test", fd->get());
    out.write("a line\n");
    EXPECT_FALSE(out.failed()) << "buffered, not yet written";
    testing::internal::CaptureStderr();
    EXPECT_EQ(out.finish(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "test: write error: No space left on device\n");
    EXPECT_TRUE(out.failed());
}

}  // namespace
