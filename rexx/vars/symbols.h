// What kind of symbol a text is, for SYMBOL, VALUE and the variable pool.
#pragma once

#include <string_view>

namespace orvane {

enum class SymbolKind { not_a_symbol, constant, stem, simple, compound, number };

// Symbol characters are letters, digits and ! # $ ? @ _ and the point. A text that starts with a
// letter or one of !#$?@_ is a simple variable without a point, a stem when its only point ends
// it, else a compound; the dotted special names are simple variables. A text that starts with a
// digit or a point is a number when it reads as one, else a constant symbol.
SymbolKind classify_symbol(std::string_view text);
// Whether every character of the text is a symbol character.
bool symbol_characters(std::string_view text);

}  // namespace orvane
