// Keyword operands: a table of words with their minimum abbreviations and the values they stand for.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "editor/core/command_table.h"

namespace pux {

template <typename T>
struct Keyword {
    std::string_view word;
    int min_abbrev;
    T value;
};

template <typename T>
std::optional<T> find_keyword(std::span<const Keyword<T>> table, std::string_view word) {
    for (const Keyword<T>& keyword : table)
        if (match_abbreviation(keyword.word, word, keyword.min_abbrev)) return keyword.value;
    return std::nullopt;
}

}  // namespace pux
