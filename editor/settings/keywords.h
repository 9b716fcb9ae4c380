// Keyword operands: a table of words with their minimum abbreviations and the values they stand
// for, shared by the setters that read them and the queries that name them.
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

template <typename T>
std::string_view keyword_name(std::span<const Keyword<T>> table, T value) {
    for (const Keyword<T>& keyword : table)
        if (keyword.value == value) return keyword.word;
    return {};
}

}  // namespace pux
