// Byte-string helpers that the commands and the search share: case folding in the C locale on
// unsigned bytes (so UTF-8 text passes through untouched), word boundaries by SET WORD, the marked
// block's repair after lines come and go, and the EBCDIC table of TOASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/settings/settings.h"

namespace pux {

struct ViewDetails;

constexpr char fold_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char fold_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool equal_ignore_case(std::string_view a, std::string_view b);
std::string uppercase(std::string_view text);
std::string lowercase(std::string_view text);

// 2 a blank, 1 a letter, digit, '_' or byte above 0x80, 0 any other byte.
int classify_word_char(char c);

struct WordBounds {
    size_t start = 0;
    size_t end = 0;  // last column, inclusive: the word and the blanks after it
};
// The word (or run of blanks) at a 0-based column; false when the column is past the text.
bool find_word_bounds(std::string_view text, size_t column, WordKind word, WordBounds& bounds);
// The word at or nearest to the column (the left side first), for a text with some non-blank.
bool find_nearest_word_bounds(std::string_view text, size_t column, WordKind word, WordBounds& bounds);

// Keeps a view's marked block on its lines after `count` lines were inserted after `line`, or the
// lines line .. line + count - 1 were deleted.
void adjust_block_after_insert(ViewDetails& view, LineNumber line, LineNumber count);
void adjust_block_after_delete(ViewDetails& view, LineNumber line, LineNumber count);

// TOASCII: the bytes first .. last (0-based, inclusive) read as EBCDIC.
void convert_ebcdic_to_ascii(std::string& text, size_t first, size_t last);

}  // namespace pux
