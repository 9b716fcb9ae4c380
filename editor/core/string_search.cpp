#include "editor/core/string_search.h"

#include <algorithm>
#include <vector>

#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"

namespace pux {

namespace {

// The needle as the arbitrary characters see it: a byte is compared after folding when case is
// ignored, and so is what it is compared with.
struct NeedleRule {
    bool ignore_case;
    const ArbcharRule& arbchar;

    char folded(char c) const { return ignore_case ? fold_lower(c) : c; }
    bool is_multiple(char c) const { return arbchar.on && folded(c) == arbchar.multiple; }
    bool is_single(char c) const { return arbchar.on && folded(c) == arbchar.single; }
};

// Whether a piece of the needle without a multiple arbitrary character matches at `at` exactly.
bool piece_matches_at(std::string_view text, std::size_t at, std::string_view piece, const NeedleRule& rule) {
    if (at > text.size() || piece.size() > text.size() - at) return false;
    for (std::size_t k = 0; k < piece.size(); ++k) {
        if (rule.is_single(piece[k])) continue;
        if (rule.folded(text[at + k]) != rule.folded(piece[k])) return false;
    }
    return true;
}

std::optional<std::size_t> find_piece(std::string_view text, std::size_t from, std::string_view piece,
                                      const NeedleRule& rule) {
    for (std::size_t at = from; at <= text.size() && piece.size() <= text.size() - at; ++at)
        if (piece_matches_at(text, at, piece, rule)) return at;
    return std::nullopt;
}

// Matches needle against the text from position at exactly; the matched length, or nothing.
// A multiple arbitrary character matches the fewest bytes after which the rest of the needle is
// found. Taking each piece between them at its leftmost place is always such a choice, since a
// piece found further right leaves less text for the pieces after it; so one pass decides, in
// time bounded by the text's length times the needle's.
std::optional<std::int64_t> match_here(std::string_view text, std::size_t at, std::string_view needle, bool ignore_case,
                                       const ArbcharRule& arbchar) {
    NeedleRule rule{ignore_case, arbchar};
    std::size_t cut = 0;
    while (cut < needle.size() && !rule.is_multiple(needle[cut])) ++cut;
    if (!piece_matches_at(text, at, needle.substr(0, cut), rule)) return std::nullopt;
    std::size_t position = at + cut;
    while (cut < needle.size()) {
        std::size_t begin = cut + 1;
        cut = begin;
        while (cut < needle.size() && !rule.is_multiple(needle[cut])) ++cut;
        std::string_view piece = needle.substr(begin, cut - begin);
        // A needle that ends in the multiple arbitrary character takes the rest of the text.
        if (cut == needle.size() && piece.empty()) return static_cast<std::int64_t>(text.size() - at);
        auto found = find_piece(text, position, piece, rule);
        if (!found) return std::nullopt;
        position = *found + piece.size();
    }
    return static_cast<std::int64_t>(position - at);
}

std::string collapse_runs(std::string_view needle, char c) {
    std::string result;
    for (char byte : needle)
        if (byte != c || result.empty() || result.back() != c) result += byte;
    return result;
}

}  // namespace

std::optional<StringMatch> search_string_arbchar(std::string_view text, std::string_view needle, bool ignore_case,
                                                 const ArbcharRule& arbchar) {
    std::string collapsed;
    bool has_multiple = arbchar.on && needle.find(arbchar.multiple) != std::string_view::npos;
    if (has_multiple) {
        collapsed = collapse_runs(needle, arbchar.multiple);
        needle = collapsed;
    }
    auto multiples = has_multiple ? std::count(needle.begin(), needle.end(), arbchar.multiple) : 0;
    auto last = static_cast<std::int64_t>(text.size()) - (static_cast<std::int64_t>(needle.size()) - multiples);
    if (last < 0) return std::nullopt;
    if (!arbchar.on && !ignore_case) {
        std::size_t found = text.find(needle);
        if (found == std::string_view::npos) return std::nullopt;
        return StringMatch{static_cast<std::int64_t>(found), static_cast<std::int64_t>(needle.size())};
    }
    NeedleRule rule{ignore_case, arbchar};
    std::size_t cut = 0;
    while (cut < needle.size() && !rule.is_multiple(needle[cut])) ++cut;
    std::string_view first_piece = needle.substr(0, cut);
    for (std::int64_t i = 0; i <= last; ++i) {
        if (!piece_matches_at(text, static_cast<std::size_t>(i), first_piece, rule)) continue;
        // Where the rest cannot follow this start, it cannot follow a later one either.
        auto length = match_here(text, static_cast<std::size_t>(i), needle, ignore_case, arbchar);
        if (!length) return std::nullopt;
        return StringMatch{i, *length};
    }
    return std::nullopt;
}

LineSearch find_string_in_line(const Editor& editor, const ViewSettings& view, std::string_view line,
                               std::string_view needle_text, std::int64_t a, bool from_column, bool backward) {
    LineSearch result;
    std::string needle(needle_text);
    if (view.hex) {
        auto converted = convert_hex_or_decimal_string(needle);
        if (!converted) {
            result.status = SearchStatus::invalid_hex;
            return result;
        }
        needle = std::move(*converted);
    }
    result.needle_length = static_cast<std::int64_t>(needle.size());
    std::int64_t width = editor.settings.width;
    std::int64_t zone_start = view.zone.start;
    std::int64_t zone_end = view.zone.end;

    // A needle that ends in a blank can match the blanks assumed past the line's end.
    std::string padded;
    std::string_view text = line;
    if (needle.empty() || needle.back() == ' ') {
        std::int64_t length =
            std::min<std::int64_t>(static_cast<std::int64_t>(needle.size()) +
                                       std::max<std::int64_t>(static_cast<std::int64_t>(line.size()), zone_start),
                                   width);
        padded.assign(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)), ' ');
        std::copy_n(line.begin(), std::min(line.size(), padded.size()), padded.begin());
        text = padded;
    }
    auto text_length = static_cast<std::int64_t>(text.size());
    if (text_length <= 0) return result;
    ArbcharRule arbchar{view.arbchar_on, view.arbchar_single, view.arbchar_multiple};
    bool ignore_case = view.case_locate == CaseRule::ignore;
    std::int64_t end = std::min(text_length, zone_end) - 1;

    if (!backward || !from_column) {
        std::int64_t start = a < zone_start - 1 ? zone_start - 1 : a;
        if (end < start) return result;
        auto found = search_string_arbchar(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1)), needle,
            ignore_case, arbchar);
        if (!found) return result;
        result = {SearchStatus::found, found->position + start, found->length, result.needle_length};
        return result;
    }
    std::string_view searched = text.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(end + 1, 0)));
    for (std::int64_t s = std::min({zone_end - 1, a, end}); s >= zone_start - 1 && s >= 0; --s) {
        auto length = match_here(searched, static_cast<std::size_t>(s), needle, ignore_case, arbchar);
        if (length) return {SearchStatus::found, s, *length, result.needle_length};
    }
    return result;
}

}  // namespace pux
