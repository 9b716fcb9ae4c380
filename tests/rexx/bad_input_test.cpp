// Any text as a program ends with a numbered error or runs; it never crashes the caller.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rexx/messages/errors.h"
#include "rexx/parse/parser.h"
#include "rexx/run/own_stack.h"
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

TEST(BadInput, NestingBeyondTheParsersDepthIsAnError) {
    const int deep = 20000;
    EXPECT_EQ(testing::run_rexx("say " + std::string(deep, '(') + "1" + std::string(deep, ')')).status, -64);
    EXPECT_EQ(testing::run_rexx("say " + std::string(deep, '+') + "1").status, -64);
    std::string nested_ifs;
    for (int i = 0; i < deep; ++i) nested_ifs += "if 1 then\n";
    EXPECT_EQ(testing::run_rexx(nested_ifs + "say 1").status, -64);
    // On a stack too small for the depth the parser allows, the parse stops short of its end.
    int refused = 0;
    bool ran = run_on_own_stack(size_t{1} << 20, [&] {
        try {
            parse_program("say " + std::string(9000, '(') + "1" + std::string(9000, ')'));
        } catch (const RexxError& error) {
            refused = error.number;
        }
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(refused, 11);
}

}  // namespace
}  // namespace orvane
