// Finding a string in a line: SET CASE, SET ARBCHAR's single and multiple arbitrary characters,
// the zone, HEX operands, and needles ending in blanks that match the blanks past a line's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pux {

struct ViewSettings;
class Editor;

struct ArbcharRule {
    bool on = false;
    char single = '?';
    char multiple = '$';
};

struct StringMatch {
    std::int64_t position = 0;  // 0-based, within the text searched
    std::int64_t length = 0;    // bytes of the text matched
};

// The first match of needle in text. A multiple arbitrary character matches the fewest bytes that
// let the rest match; at the needle's end it takes the rest of the text.
std::optional<StringMatch> search_string_arbchar(std::string_view text, std::string_view needle, bool ignore_case,
                                                 const ArbcharRule& arbchar);

enum class SearchStatus : std::uint8_t { found, not_found, invalid_hex };

struct LineSearch {
    SearchStatus status = SearchStatus::not_found;
    std::int64_t column = 0;  // 0-based column of the match in the line
    std::int64_t length = 0;
    std::int64_t needle_length = 0;
};

// Searches a line within the view's zone from a 0-based column a: forward (or, without
// from_column, simply within the zone), or with from_column and backward for the match nearest to
// the left of a + 1.
LineSearch find_string_in_line(const Editor& editor, const ViewSettings& view, std::string_view line,
                               std::string_view needle, std::int64_t a, bool from_column, bool backward);

}  // namespace pux
