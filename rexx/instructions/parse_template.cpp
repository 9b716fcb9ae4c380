/*
 * Splits one source string among the targets of a PARSE template. Targets are collected up to the
 * next pattern, the pattern fixes which stretch of the source they share, and that stretch is cut
 * into words. Two positions carry over from pattern to pattern, so the order of evaluation
 * matters. Variables and expressions are reached through the caller's TemplateActions.
 */
#include "rexx/instructions/parse_template.h"

#include <algorithm>
#include <span>
#include <vector>

#include "rexx/values/characters.h"

namespace orvane {

namespace {

size_t find_text(std::string_view haystack, std::string_view needle, size_t from, bool caseless) {
    if (!caseless) return haystack.find(needle, from);
    if (needle.size() > haystack.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < needle.size() && match; ++k) match = to_lower(haystack[i + k]) == to_lower(needle[k]);
        if (match) return i;
    }
    return std::string_view::npos;
}

// Gives each target but the last one word; the last takes the rest, less the one blank that ended
// the previous word.
void assign_words(std::string_view piece, std::span<const TemplateItem> targets, TemplateActions& actions) {
    for (size_t t = 0; t < targets.size(); ++t) {
        if (t + 1 == targets.size()) {
            // For two targets, "x  y" gives "x" and " y": one blank goes, the second stays. A sole
            // target keeps its leading blanks too.
            if (t > 0 && !piece.empty() && is_white_space(piece.front())) piece.remove_prefix(1);
            actions.assign(targets[t], piece);
            return;
        }
        while (!piece.empty() && is_white_space(piece.front())) piece.remove_prefix(1);
        size_t end = 0;
        while (end < piece.size() && !is_white_space(piece[end])) ++end;
        // Once the words run out, the piece is empty and the target is assigned an empty string.
        actions.assign(targets[t], piece.substr(0, end));
        piece.remove_prefix(end);
    }
}

}  // namespace

// Handles items from begin up to but not including end. The text behind source must stay alive and
// unchanged while targets are assigned.
void parse_with_template(std::string_view source, const std::vector<TemplateItem>& items, size_t begin, size_t end,
                         TemplateActions& actions) {
    const size_t length = source.size();
    size_t cursor = 0;      // where the last pattern matched
    size_t next_start = 0;  // where the next segment's text begins
    size_t i = begin;
    while (i < end) {
        // The targets before a pattern stand together in the template.
        size_t first_target = i;
        while (i < end && (items[i].kind == TemplateItemKind::target || items[i].kind == TemplateItemKind::placeholder))
            ++i;
        std::span<const TemplateItem> targets(items.data() + first_target, i - first_target);
        size_t text_start = next_start, text_end = length;
        if (i == end) {
            next_start = length;
        } else {
            const TemplateItem& pattern = items[i++];
            switch (pattern.kind) {
            case TemplateItemKind::literal:
            case TemplateItemKind::variable_pattern: {
                // Evaluated before the targets on its left are assigned, so it sees new values
                // only from earlier segments.
                std::string needle =
                    pattern.kind == TemplateItemKind::literal ? pattern.text : actions.evaluate(*pattern.position);
                size_t found =
                    needle.empty() ? std::string_view::npos : find_text(source, needle, text_start, actions.caseless);
                if (found == std::string_view::npos) {
                    // No match, or an empty needle: these targets take the rest, and later ones
                    // start at the end.
                    cursor = next_start = length;
                } else {
                    text_end = cursor = found;
                    next_start = found + needle.size();
                }
                break;
            }
            case TemplateItemKind::relative_plus: {
                int64_t n = actions.whole_number(actions.evaluate(*pattern.position));
                auto moved = static_cast<size_t>(
                    std::clamp<int64_t>(static_cast<int64_t>(cursor) + n, 0, static_cast<int64_t>(length)));
                next_start = moved;
                // Counting from the start of the last match includes the matched text: in
                // "abcdef", 'c' x +2 gives x "cd". Without a forward move, the targets take the
                // rest.
                text_start = cursor;
                if (moved > cursor) text_end = moved;
                cursor = moved;
                break;
            }
            case TemplateItemKind::relative_minus: {
                int64_t n = actions.whole_number(actions.evaluate(*pattern.position));
                auto moved = static_cast<size_t>(
                    std::clamp<int64_t>(static_cast<int64_t>(cursor) - n, 0, static_cast<int64_t>(length)));
                // The targets take everything from the old cursor on; the move back affects only
                // what follows.
                text_start = cursor;
                cursor = next_start = moved;
                break;
            }
            case TemplateItemKind::absolute: {
                int64_t n = actions.whole_number(actions.evaluate(*pattern.position));
                // Columns count from 1: x 4 y splits "abcdef" into "abc" and "def". A column at or
                // before text_start gives these targets the rest, and the next segment starts from
                // that column.
                auto moved = static_cast<size_t>(std::clamp<int64_t>(n - 1, 0, static_cast<int64_t>(length)));
                cursor = next_start = moved;
                if (moved > text_start) text_end = moved;
                break;
            }
            default: break;
            }
        }
        if (text_start > length) text_start = length;
        if (text_end < text_start) text_end = text_start;
        if (!targets.empty()) assign_words(source.substr(text_start, text_end - text_start), targets, actions);
    }
}

}  // namespace orvane
