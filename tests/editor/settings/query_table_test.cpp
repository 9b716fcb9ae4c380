// The item tables themselves: their order, which the function lookup relies on, and the
// abbreviations QUERY and EXTRACT accept.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/core/command_table.h"
#include "editor/settings/query_items.h"

namespace {

using namespace pux;

TEST(QueryTable, TablesAreWholeAndSorted) {
    EXPECT_EQ(query_items().size(), 140u);
    EXPECT_EQ(boolean_items().size(), 33u);
    for (auto table : {query_items(), boolean_items()}) {
        EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                                   [](const QueryItem& a, const QueryItem& b) { return a.name < b.name; }));
        for (const QueryItem& row : table) {
            EXPECT_GE(row.min_abbrev, 1) << row.name;
            EXPECT_LE(row.min_abbrev, static_cast<int>(row.name.size())) << row.name;
            EXPECT_EQ(find_item_by_name(table, row.name), &row - table.data()) << row.name;
        }
    }
}

TEST(QueryTable, EveryLegalAbbreviationFindsItsOwnRow) {
    // No abbreviation fits two rows, so each row's every legal abbreviation must come back to it.
    for (const QueryItem& row : query_items())
        for (size_t length = static_cast<size_t>(row.min_abbrev); length <= row.name.size(); ++length)
            EXPECT_EQ(find_query_item(row.name.substr(0, length)), &row - query_items().data())
                << row.name.substr(0, length);
    struct Case {
        const char* word;
        const char* found;  // empty: no row
    } cases[] = {
        {"ALT", "alt"},     {"AL", ""},          {"CMD", "cmdline"}, {"COL", "column"}, {"P", "point"},
        {"SYN", "synonym"}, {"syne", "synelem"}, {"", ""},           {"nosuch", ""},
    };
    // Every beginning of every name, in either case, finds the first row in table order that it
    // abbreviates, as a walk over the whole table does.
    auto walk = [](std::string_view word) {
        for (const QueryItem& row : query_items())
            if (match_abbreviation(row.name, word, row.min_abbrev))
                return static_cast<int>(&row - query_items().data());
        return -1;
    };
    for (const QueryItem& row : query_items()) {
        EXPECT_EQ(row.name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos) << row.name;
        for (size_t length = 1; length <= row.name.size() + 1; ++length) {
            std::string word(row.name.substr(0, length));
            if (length > row.name.size()) word += 'z';
            std::string upper_word = word;
            for (char& ch : upper_word) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
            EXPECT_EQ(find_query_item(word), walk(word)) << word;
            EXPECT_EQ(find_query_item(upper_word), walk(upper_word)) << upper_word;
        }
    }
    for (const Case& c : cases) {
        int item = find_query_item(c.word);
        std::string_view found = item < 0 ? std::string_view() : query_items()[static_cast<size_t>(item)].name;
        EXPECT_EQ(found, c.found) << c.word;
    }
}

TEST(QueryTable, FlagsSayWhichRequestsAnItemAnswers) {
    auto flags = [](std::string_view name) {
        return query_items()[static_cast<size_t>(find_item_by_name(query_items(), name))].flags;
    };
    EXPECT_EQ(flags("readv"), item_readv) << "only READV KEY reaches it";
    EXPECT_EQ(flags("lastmsg"), item_extract);
    EXPECT_EQ(flags("rexx"), item_query);
    EXPECT_EQ(flags("colouring") & item_show, 0);
    EXPECT_NE(flags("coloring") & item_show, 0);
    // Whole names only for the functions, in either case.
    EXPECT_GE(find_item_by_name(query_items(), "THIGHLIGHT"), 0);
    EXPECT_LT(find_item_by_name(query_items(), "thigh"), 0);
    EXPECT_GE(find_item_by_name(boolean_items(), "valid_target"), 0);
}

}  // namespace
