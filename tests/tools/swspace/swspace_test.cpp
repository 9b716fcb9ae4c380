/*
 * Runs the swspace program for its fixed list of rules and for a failed write, and steps through
 * rows of rules directly to count them.
 */
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tools/swspace/rules.h"

namespace {

TEST(Swspace, PrintsTheSixRulesWhateverTheArguments) {
    const std::string expected =
        "replace \"RD/S\" by \"RD /S\"\n"
        "replace \"RD/Q\" by \"RD /Q\"\n"
        "replace \"/Q/S\" by \"/Q /S\"\n"
        "replace \"/S/Q\" by \"/S /Q\"\n"
        "replace \"RMDIR/S\" by \"RMDIR /S\"\n"
        "replace \"RMDIR/Q\" by \"RMDIR /Q\"\n";
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"-x", "junk"}}) {
        auto outcome = harness::run("swspace", {.args = args});
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

TEST(Swspace, ARowOfNLettersGivesNPlusEveryOrderedPair) {
    for (std::string_view letters : {"S", "SQ", "ABC", "ABCD"}) {
        swspace::RuleRow row{"RD", letters};
        swspace::RuleState state = swspace::start_rule_state(row);
        // start_rule_state already stands on the first rule, so the count starts at 1. Two letters
        // give 2 + 2 * 1 = 4 rules and four give 4 + 4 * 3 = 16; one letter has no pairs and gives
        // 1.
        size_t rules = 1;
        while (swspace::next_rule_state(state)) ++rules;
        size_t n = letters.size();
        EXPECT_EQ(rules, n + n * (n - 1)) << letters;
    }
}

TEST(Swspace, AFullOutputIsAWriteError) {
    auto outcome = harness::run("swspace", {.stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("swspace"), std::string::npos);
}

}  // namespace
