// The replacement rules of swspace: for each command and its switch letters, every single switch
// written against the command, then every ordered pair of two different switches written together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace swspace {

struct RuleRow {
    std::string_view command;
    std::string_view letters;
};

inline constexpr RuleRow rule_table[] = {{"RD", "SQ"}, {"RMDIR", "S"}, {"RMDIR", "Q"}};

struct RuleState {
    const RuleRow* row;
    int first = 0;
    int second = -1;  // -1 while the single switches are produced
};

RuleState start_rule_state(const RuleRow& row);
// Moves to the next rule of the row; false when there is none.
bool next_rule_state(RuleState& state);
// The search and replacement texts of the state's rule.
std::pair<std::string, std::string> build_rule_pair(const RuleState& state);
// Every line the program prints.
std::string all_rules();

}  // namespace swspace
