#include "tools/swspace/rules.h"

#include <fmt/format.h>

#include "qyrn/libQyrn/dynamic_string.h"

namespace swspace {

RuleState start_rule_state(const RuleRow& row) {
    return {&row, 0, -1};
}

bool next_rule_state(RuleState& s) {
    int n = static_cast<int>(s.row->letters.size());
    if (s.second == -1) {
        if (++s.first < n) return true;
        if (n == 1) return false;
        s.first = 0;
        s.second = 1;
        return true;
    }
    if (++s.second == s.first) ++s.second;
    if (s.second < n) return true;
    s.second = 0;
    ++s.first;
    return s.first < n;
}

std::pair<std::string, std::string> build_rule_pair(const RuleState& s) {
    qyrn::DynamicString search, replacement;
    std::string a = std::string("/") + s.row->letters[static_cast<size_t>(s.first)];
    std::string_view head = s.row->command;
    std::string b;
    if (s.second >= 0) {
        b = std::string("/") + s.row->letters[static_cast<size_t>(s.second)];
        head = b;
    }
    search.assign(head);
    search.append(a);
    replacement.assign(head);
    replacement.append(" ");
    replacement.append(a);
    return {search.take(), replacement.take()};
}

std::string all_rules() {
    std::string out;
    for (const RuleRow& row : rule_table) {
        RuleState state = start_rule_state(row);
        do {
            auto [search, replacement] = build_rule_pair(state);
            out += fmt::format("replace \"{}\" by \"{}\"\n", search, replacement);
        } while (next_rule_state(state));
    }
    return out;
}

}  // namespace swspace
