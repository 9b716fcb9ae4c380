// OPTIONS words, their NO forms and the words that stand for lists of others.
#include "rexx/options/options.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

bool on(uint32_t set, int bit) {
    return option_on(set, bit);
}

TEST(Options, WordsSetAndClearBits) {
    uint32_t set = apply_options(0, "strict_ansi cacheext");
    EXPECT_TRUE(on(set, strict_ansi));
    EXPECT_TRUE(on(set, cacheext));
    EXPECT_FALSE(on(apply_options(set, "NOCACHEEXT"), cacheext));
    EXPECT_EQ(apply_options(set, "NO"), set);  // two letters are a word of their own, which is unknown
    EXPECT_TRUE(on(apply_options(0, "bogus STDOUT_FOR_STDERR other"), stdout_for_stderr));
    uint32_t buffers = apply_options(~0u, "NOBUFFERS");
    for (int bit : {buftype_bif, desbuf_bif, dropbuf_bif, makebuf_bif}) EXPECT_FALSE(on(buffers, bit));
}

TEST(Options, AliasesApplyTheirWordsInverted) {
    uint32_t noansi = apply_options(1u << strict_ansi | 1u << fast_lines_bif_default, "NOANSI");
    EXPECT_TRUE(on(noansi, calls_as_funcs));
    EXPECT_TRUE(on(noansi, ext_commands_as_funcs));
    EXPECT_TRUE(on(noansi, single_line_comments));
    EXPECT_FALSE(on(noansi, fast_lines_bif_default));
    EXPECT_FALSE(on(noansi, strict_ansi));
    uint32_t orvane = apply_options(1u << calls_as_funcs | 1u << halt_on_ext_call_fail, "orvane orvane_bifs");
    EXPECT_FALSE(on(orvane, calls_as_funcs));
    EXPECT_FALSE(on(orvane, halt_on_ext_call_fail));
    EXPECT_TRUE(on(orvane, ext_commands_as_funcs));
    EXPECT_TRUE(on(orvane, orvane_bifs));
}

}  // namespace
}  // namespace orvane
