// Any text as a program ends with a numbered error or runs; it never crashes the caller.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

// Texts over an alphabet that cannot spell a keyword, so that no text can loop for ever; calls of
// labels may still recurse without end.
TEST(BadInput, RandomTextsGiveAnErrorOrRun) {
    std::mt19937 random(7);
    const std::string alphabet = "xy12 .,;:'\"()+-*/%|&=<>\\\n\t#!?_e`\x01\xe9";
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        size_t length = random() % 40;
        for (size_t k = 0; k < length; ++k) text.push_back(alphabet[random() % alphabet.size()]);
        auto outcome = testing::run_rexx(text);
        EXPECT_LE(outcome.status, 0) << text;
        if (outcome.status < 0) {
            EXPECT_FALSE(outcome.traced.empty()) << text;
        }
    }
}

TEST(BadInput, DeepNestingIsAnError) {
    EXPECT_EQ(testing::run_rexx("say " + std::string(5000, '(') + "1" + std::string(5000, ')')).status, -11);
    EXPECT_EQ(testing::run_rexx("say " + std::string(5000, '+') + "1").status, -11);
    std::string nested_ifs;
    for (int i = 0; i < 5000; ++i) nested_ifs += "if 1 then ";
    EXPECT_EQ(testing::run_rexx(nested_ifs + "say 1").status, -11);
}

}  // namespace
}  // namespace orvane
