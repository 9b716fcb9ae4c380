/*
 * Splits the tail of a compound symbol at its periods into constant and symbol parts, and joins a
 * symbol's name and parts back into its text.
 */
#include "rexx/tree/nodes.h"

namespace orvane {

namespace {

bool is_constant_part(std::string_view part) {
    return part.empty() || (part[0] >= '0' && part[0] <= '9') || part[0] == '.';
}

}  // namespace

std::vector<TailPart> split_compound_tail(std::string_view tail) {
    std::vector<TailPart> parts;
    while (true) {
        size_t point = tail.find('.');
        std::string_view part = tail.substr(0, point);
        bool constant = is_constant_part(part);
        // Neighbouring constant parts become one with their period kept: "1.2.I" gives the
        // constant "1.2" and the symbol "I", and symbol_text puts one period back between them.
        if (constant && !parts.empty() && parts.back().is_constant) {
            parts.back().text.push_back('.');
            parts.back().text += part;
        } else {
            parts.push_back({std::string(part), constant});
        }
        if (point == std::string_view::npos) break;
        tail.remove_prefix(point + 1);
    }
    return parts;
}

std::string symbol_text(const Expr& symbol) {
    if (symbol.kind != ExprKind::compound) return symbol.name;
    std::string text = symbol.name;
    for (size_t i = 0; i < symbol.tail.size(); ++i) {
        if (i) text.push_back('.');
        text += symbol.tail[i].text;
    }
    return text;
}

}  // namespace orvane
