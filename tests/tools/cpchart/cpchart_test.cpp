/*
 * Runs the cpchart program and checks its 16 rows, the UTF-8 form of its output and its report of
 * a failed write.
 */
#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    // Each line feed closes a row and is left out of it; text after the last one makes the check
    // below fail.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the chart ends with a line feed";
    return rows;
}

TEST(Cpchart, ShowsTheControlsAndTheUpperHalfAsPictures) {
    auto outcome = harness::run("cpchart");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto rows = rows_of(outcome.out);
    ASSERT_EQ(rows.size(), 16u);
    // Code 0 shows as a space. The two rows of control pictures carry a carriage return before the
    // line feed; the others checked do not.
    EXPECT_EQ(rows[0], " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼\r");
    EXPECT_EQ(rows[1], "►◄↕‼¶§▬↨↑↓→←∟↔▲▼\r");
    EXPECT_EQ(rows[2], " !\"#$%&'()*+,-./");
    EXPECT_EQ(rows[7], "pqrstuvwxyz{|}~\x7f");
    EXPECT_EQ(rows[8], "ÇüéâäàåçêëèïîìÄÅ");
    EXPECT_EQ(rows[11], "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐");
    EXPECT_EQ(rows[14], "αßΓπΣσµτΦΘΩδ∞φε∩");
    EXPECT_EQ(rows[15], "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■") << "15 codes: 0xFF is never reached";
}

TEST(Cpchart, WritesNoUpperByteOutsideUtf8) {
    auto outcome = harness::run("cpchart");
    const std::string& out = outcome.out;
    // Every byte from 0x80 up belongs to a well-formed UTF-8 sequence.
    for (size_t i = 0; i < out.size();) {
        auto lead = static_cast<unsigned char>(out[i]);
        // A continuation byte, 0xC0 or 0xC1 in the lead position gives length 0. The ASSERT must
        // stop there, or i would never advance.
        size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
        ASSERT_NE(length, 0u) << "a stray byte at " << i;
        for (size_t k = 1; k < length; ++k)
            ASSERT_EQ(static_cast<unsigned char>(out[i + k]) & 0xc0, 0x80) << "a broken sequence at " << i;
        i += length;
    }
}

TEST(Cpchart, AFailedWriteIsStatusOne) {
    auto outcome = harness::run("cpchart", {.stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "cpchart: write error: No space left on device\n");
}

}  // namespace
