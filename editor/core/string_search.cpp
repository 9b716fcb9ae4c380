#include "editor/core/string_search.h"

#include <algorithm>
#include <vector>

#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"

namespace pux {

namespace {

// Matches needle against the text from position at exactly; the matched length, or nothing.
std::optional<std::int64_t> match_here(std::string_view text, std::size_t at, std::string_view needle, bool ignore_case,
                                       const ArbcharRule& arbchar) {
    for (std::size_t k = 0; k < needle.size(); ++k) {
        char wanted = ignore_case ? fold_lower(needle[k]) : needle[k];
        if (arbchar.on && wanted == arbchar.multiple) {
            std::string_view rest = needle.substr(k + 1);
            std::string_view tail = text.substr(at + k);
            if (rest.empty()) return static_cast<std::int64_t>(text.size() - at);
            auto found = search_string_arbchar(tail, rest, ignore_case, arbchar);
            if (!found) return std::nullopt;
            return static_cast<std::int64_t>(k) + found->position + found->length;
        }
        if (at + k >= text.size()) return std::nullopt;
        if (arbchar.on && wanted == arbchar.single) continue;
        char have = ignore_case ? fold_lower(text[at + k]) : text[at + k];
        if (have != wanted) return std::nullopt;
    }
    return static_cast<std::int64_t>(needle.size());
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
    for (std::int64_t i = 0; i <= last; ++i) {
        auto length = match_here(text, static_cast<std::size_t>(i), needle, ignore_case, arbchar);
        if (length) return StringMatch{i, *length};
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
