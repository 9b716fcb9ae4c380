// Small text routines of the file commands: path parts, the size text of listings and matching of
// names against patterns of '*' and '?'. Both '/' and '\' separate path components here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qyrn {

inline bool is_path_separator(char c) {
    return c == '/' || c == '\\';
}
inline bool has_wildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// The offset of the last separator before the first wildcard; 0 when there is none.
size_t fixed_prefix_length(std::string_view path);
// The text after the last separator, or the whole path.
std::string_view file_name_part(std::string_view path);
// D/N, with "." dropped and no doubled separator.
std::string join_path(std::string_view directory, std::string_view name);

struct WildcardSplit {
    std::string fixed;    // the directories before the component that holds the first wildcard
    std::string pattern;  // that component and everything after it
};
WildcardSplit split_wildcard_path(std::string_view path);

// "1,23 ko": four places for the number, division by 1000, decimals cut.
std::string size_text(std::uint64_t bytes);

// '*' takes one character or more (a final '*' too), '?' one; a '?' right after '*' takes none.
// When the rest fails after a '*', later positions are tried.
bool match_wildcard(std::string_view pattern, std::string_view name, bool ignore_case);

}  // namespace qyrn
