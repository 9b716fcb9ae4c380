// Searches in command text that respect '^' escapes and double-quoted parts, and the small skips
// every reader of command words shares. Positions are byte offsets; npos means none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qyrn {

inline constexpr size_t npos = std::string_view::npos;

// Past blanks, tabs, LF, ',' and ';', then over one '^' if one stands there.
size_t skip_delimiters(std::string_view text, size_t from = 0);
// Past blanks, tabs, LF, ',', ';' and '@'.
size_t skip_command_blanks(std::string_view text, size_t from = 0);
// Removes escape carets: "^x" gives x, "^^" one caret, "^" LF goes with its LF, a final '^' goes.
void remove_escapes(std::string& text);

// The first character of set that no '^' escapes, from position from.
size_t find_first_of(std::string_view text, std::string_view set, size_t from = 0);
size_t find_last_of(std::string_view text, std::string_view set);
// The same outside double-quoted parts; after an unclosed quote nothing is found.
size_t find_first_of_unquoted(std::string_view text, std::string_view set, size_t from = 0);

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
// NUL, tab, LF, blank, ',' and ';': what must follow a command word.
inline bool is_separator(char c) {
    return c == '\0' || c == '\t' || c == '\n' || c == ' ' || c == ',' || c == ';';
}
bool equals_ignore_case(std::string_view a, std::string_view b);
bool starts_with_ignore_case(std::string_view text, std::string_view prefix);
int compare_ignore_case(std::string_view a, std::string_view b);
std::string upper(std::string_view text);
std::string trim_right(std::string_view text);

}  // namespace qyrn
