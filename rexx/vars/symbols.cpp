/*
 * Sorts a text into a symbol kind by its first character, its character set and the place of its
 * first point. Texts led by a digit or a point are tried as numbers before the character table is
 * asked, since "1e+5" is a number although "+" is no symbol character.
 */
#include "rexx/vars/symbols.h"

#include <array>

#include "rexx/scan/scanner.h"

namespace orvane {

namespace {

bool plain_number(std::string_view text) {
    size_t i = 0, digits = 0, points = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
        if (text[i] == '.')
            ++points;
        else
            ++digits;
        ++i;
    }
    // A lone "." has no digit and "1.2.3" has two points: neither is a number, and both end as
    // constants.
    if (digits == 0 || points > 1) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // "1e" and "1e+" stop here, as an exponent needs a digit.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The symbol characters as a table: the application's variable requests classify every name.
const auto symbol_chars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = is_symbol_char(static_cast<unsigned char>(c));
    return table;
}();

}  // namespace

bool symbol_characters(std::string_view text) {
    // An empty text passes, so classify_symbol has to refuse it first.
    for (char c : text)
        if (!symbol_chars[static_cast<unsigned char>(c)]) return false;
    return true;
}

SymbolKind classify_symbol(std::string_view text) {
    if (text.empty()) return SymbolKind::not_a_symbol;
    unsigned char first = text[0];
    bool starts_constant = (first >= '0' && first <= '9') || first == '.';
    if (starts_constant && plain_number(text)) return SymbolKind::number;
    if (!symbol_characters(text)) return SymbolKind::not_a_symbol;
    if (starts_constant) {
        static constexpr std::string_view specials[] = {".RC", ".RESULT", ".SIGL", ".RS", ".MN", ".LINE", ".ENDOFLINE"};
        std::string upper(text);
        for (char& c : upper) c = to_upper(c);
        for (std::string_view special : specials)
            if (upper == special) return SymbolKind::simple;
        return SymbolKind::constant;
    }
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) return SymbolKind::simple;
    // The first point decides: "X." is a stem, "X.1" and "X.." are compounds.
    return dot + 1 == text.size() ? SymbolKind::stem : SymbolKind::compound;
}

}  // namespace orvane
