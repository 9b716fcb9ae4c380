/*
 * Runs the bytechart program and compares its whole output with a chart built here, then checks
 * how a failed write is reported.
 */
#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

TEST(Bytechart, WritesEveryByteButTheDisturbingControlsAsItIs) {
    auto outcome = harness::run("bytechart");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string& out = outcome.out;
    // Codes 0 to 0xFE make 255 bytes, and 16 rows each add a line feed: 255 + 16 = 271. The last
    // row is one code short.
    ASSERT_EQ(out.size(), 271u);
    std::string expected;
    for (int code = 0; code <= 0xfe; ++code) {
        bool blank = (code >= 0x07 && code <= 0x0e) || (code >= 0x18 && code <= 0x1b);
        expected += blank ? ' ' : static_cast<char>(code);
        if (code % 16 == 15 || code == 0xfe) expected += '\n';
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out.find('\xff'), std::string::npos);
}

TEST(Bytechart, AFailedWriteIsStatusOne) {
    auto outcome = harness::run("bytechart", {.stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "bytechart: write error: No space left on device\n");
}

}  // namespace
