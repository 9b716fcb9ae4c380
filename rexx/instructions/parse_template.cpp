#include "rexx/instructions/parse_template.h"

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

size_t find_text(std::string_view haystack, std::string_view needle, size_t from, bool caseless) {
    if (!caseless) return haystack.find(needle, from);
    if (needle.size() > haystack.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < needle.size() && match; ++k) match = lower(haystack[i + k]) == lower(needle[k]);
        if (match) return i;
    }
    return std::string_view::npos;
}

// Gives each target but the last one word; the last takes the rest, less the one blank that ended
// the previous word.
void assign_words(std::string_view piece, const std::vector<const TemplateItem*>& targets,
                  const TemplateActions& actions) {
    for (size_t t = 0; t < targets.size(); ++t) {
        if (t + 1 == targets.size()) {
            if (t > 0 && !piece.empty() && is_blank(piece.front())) piece.remove_prefix(1);
            if (targets[t]->kind == TemplateItemKind::target) actions.assign(*targets[t], piece);
            return;
        }
        while (!piece.empty() && is_blank(piece.front())) piece.remove_prefix(1);
        size_t end = 0;
        while (end < piece.size() && !is_blank(piece[end])) ++end;
        if (targets[t]->kind == TemplateItemKind::target) actions.assign(*targets[t], piece.substr(0, end));
        piece.remove_prefix(end);
    }
}

}  // namespace

void parse_with_template(std::string_view source, const std::vector<TemplateItem>& items, size_t begin, size_t end,
                         const TemplateActions& actions) {
    std::vector<const TemplateItem*> targets;
    size_t start = 0;          // where the next piece begins
    size_t pattern_start = 0;  // where the last pattern matched, the base of relative positions
    const size_t length = source.size();
    auto piece_to = [&](size_t stop) {
        std::string_view piece = stop >= start ? source.substr(start, stop - start) : source.substr(start);
        assign_words(piece, targets, actions);
        targets.clear();
    };
    for (size_t i = begin; i < end; ++i) {
        const TemplateItem& item = items[i];
        switch (item.kind) {
        case TemplateItemKind::target:
        case TemplateItemKind::placeholder: targets.push_back(&item); break;
        case TemplateItemKind::literal:
        case TemplateItemKind::variable_pattern: {
            std::string needle = item.kind == TemplateItemKind::literal ? item.text : actions.evaluate(*item.position);
            size_t found = find_text(source, needle, start, actions.caseless);
            if (found == std::string_view::npos) {
                piece_to(length);
                start = length;
                pattern_start = length;
            } else {
                piece_to(found);
                pattern_start = found;
                start = found + needle.size();
            }
            break;
        }
        case TemplateItemKind::absolute:
        case TemplateItemKind::relative_plus:
        case TemplateItemKind::relative_minus: {
            int64_t n = actions.whole_number(actions.evaluate(*item.position));
            int64_t target;
            if (item.kind == TemplateItemKind::absolute)
                target = n - 1;
            else if (item.kind == TemplateItemKind::relative_plus)
                target = static_cast<int64_t>(pattern_start) + n;
            else
                target = static_cast<int64_t>(pattern_start) - n;
            target = std::clamp<int64_t>(target, 0, static_cast<int64_t>(length));
            size_t position = static_cast<size_t>(target);
            if (position > start) {
                piece_to(position);
            } else {
                // A position at or before the current one: the piece runs to the end.
                piece_to(length);
            }
            start = position;
            pattern_start = position;
            break;
        }
        case TemplateItemKind::comma: break;
        }
    }
    piece_to(length);
}

}  // namespace orvane
