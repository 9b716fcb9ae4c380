// The word family of built-in functions as pure functions. A word is a run of bytes that are not
// white space; SPACE alone separates at the blank only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rexx/builtins/strings.h"

namespace orvane::builtins {

// Where each word lies: offset and length, in order.
struct WordSpan {
    std::size_t offset;
    std::size_t length;
};
std::vector<WordSpan> word_spans(std::string_view text);

Count word_count(std::string_view text);
std::string word(std::string_view text, Count n);
Count word_index(std::string_view text, Count n);
Count word_length(std::string_view text, Count n);
std::string subword(std::string_view text, Count n, std::optional<Count> length);
std::string delete_words(std::string_view text, Count n, std::optional<Count> length);
Count word_position(std::string_view phrase, std::string_view text, Count start);
std::string space(std::string_view text, Count n, char pad);
std::string justify(std::string_view text, Count length, char pad);

}  // namespace orvane::builtins
