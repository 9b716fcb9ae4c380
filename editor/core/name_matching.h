// Recognising the editor's vocabulary: case-blind comparison, lookups in the sorted name tables
// (query items, implied functions) by whole name or abbreviation, names with a numeric suffix, and
// the next view of the ring to move to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"

namespace pux {

class Editor;
struct ViewDetails;

// Negative, zero or positive as a sorts before, with or after b, upper-case letters taken as lower.
int compare_ignore_case(std::string_view a, std::string_view b);

enum class NameMatch : std::uint8_t { abbreviation, whole };

// Finds a row in a table sorted by lower-case name whose rows have `name` and `min_abbrev`. A word
// finds the row it abbreviates (when allowed); the first such row in table order wins, so no
// legal abbreviation is missed. Null when none.
template <typename Row>
const Row* find_name_in_table(std::span<const Row> table, std::string_view word, NameMatch match) {
    if (word.empty()) return nullptr;
    std::string key = lowercase(word);
    auto exact = std::lower_bound(table.begin(), table.end(), key,
                                  [](const Row& row, const std::string& k) { return row.name < k; });
    if (exact != table.end() && exact->name == key) return &*exact;
    if (match == NameMatch::whole) return nullptr;
    // Every row the word could abbreviate begins with it, so they stand together from here.
    for (auto row = exact; row != table.end() && row->name.substr(0, key.size()) == key; ++row)
        if (match_abbreviation(row->name, key, row->min_abbrev)) return &*row;
    return nullptr;
}

// "ring.12" gives 12 and the dot's position; a name without a numeric suffix gives -1 and its length.
struct NameIndex {
    std::int64_t index = -1;
    size_t position = 0;
};
NameIndex split_name_index(std::string_view text);

// The view TABFILE moves to: stepping through the ring forwards or backwards, the first that is
// neither `from` nor the current view.
ViewDetails* find_other_ring_view(Editor& editor, ViewDetails* from, bool forwards);

}  // namespace pux
