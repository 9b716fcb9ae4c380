#include "rexx/builtins/table.h"

#include <algorithm>
#include <array>

#include "rexx/builtins/families.h"

namespace orvane::builtins {

namespace {

constexpr auto table = std::to_array<BuiltinFunction>({
    {.name = "ABBREV", .min_arguments = 2, .max_arguments = 3, .handler = builtin_abbrev},
    {.name = "B2C", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_b2c},
    {.name = "B2X", .min_arguments = 1, .max_arguments = 1, .handler = builtin_b2x},
    {.name = "BITAND", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitand},
    {.name = "BITCHG", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitchg},
    {.name = "BITCLR", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitclr},
    {.name = "BITCOMP", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_bitcomp},
    {.name = "BITOR", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitor},
    {.name = "BITSET", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitset},
    {.name = "BITTST", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bittst},
    {.name = "BITXOR", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitxor},
    {.name = "C2B", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_c2b},
    {.name = "C2X", .min_arguments = 1, .max_arguments = 1, .handler = builtin_c2x},
    {.name = "CENTER", .min_arguments = 2, .max_arguments = 3, .handler = builtin_center},
    {.name = "CENTRE", .min_arguments = 2, .max_arguments = 3, .handler = builtin_center},
    {.name = "CHANGESTR", .min_arguments = 3, .max_arguments = 3, .handler = builtin_changestr},
    {.name = "COMPARE", .min_arguments = 2, .max_arguments = 3, .handler = builtin_compare},
    {.name = "COMPRESS", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_compress},
    {.name = "COPIES", .min_arguments = 2, .max_arguments = 2, .handler = builtin_copies},
    {.name = "COUNTSTR", .min_arguments = 2, .max_arguments = 2, .handler = builtin_countstr},
    {.name = "DELSTR", .min_arguments = 2, .max_arguments = 3, .handler = builtin_delstr},
    {.name = "DELWORD", .min_arguments = 2, .max_arguments = 3, .handler = builtin_delword},
    {.name = "FIND", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_find},
    {.name = "INDEX", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_index},
    {.name = "INSERT", .min_arguments = 2, .max_arguments = 5, .handler = builtin_insert},
    {.name = "JUSTIFY", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_justify},
    {.name = "LASTPOS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_lastpos},
    {.name = "LEFT", .min_arguments = 2, .max_arguments = 3, .handler = builtin_left},
    {.name = "LENGTH", .min_arguments = 1, .max_arguments = 1, .handler = builtin_length},
    {.name = "LOWER", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 4, .handler = builtin_lower},
    {.name = "OVERLAY", .min_arguments = 2, .max_arguments = 5, .handler = builtin_overlay},
    {.name = "POS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_pos},
    {.name = "REVERSE", .min_arguments = 1, .max_arguments = 1, .handler = builtin_reverse},
    {.name = "RIGHT", .min_arguments = 2, .max_arguments = 3, .handler = builtin_right},
    {.name = "SPACE", .min_arguments = 1, .max_arguments = 3, .handler = builtin_space},
    {.name = "STRIP", .min_arguments = 1, .max_arguments = 3, .handler = builtin_strip},
    {.name = "SUBSTR", .min_arguments = 2, .max_arguments = 4, .handler = builtin_substr},
    {.name = "SUBWORD", .min_arguments = 2, .max_arguments = 3, .handler = builtin_subword},
    {.name = "TRANSLATE", .min_arguments = 1, .max_arguments = 4, .handler = builtin_translate},
    {.name = "TRIM", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_trim},
    {.name = "UPPER", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 4, .handler = builtin_upper},
    {.name = "VERIFY", .min_arguments = 2, .max_arguments = 4, .handler = builtin_verify},
    {.name = "WORD", .min_arguments = 2, .max_arguments = 2, .handler = builtin_word},
    {.name = "WORDINDEX", .min_arguments = 2, .max_arguments = 2, .handler = builtin_wordindex},
    {.name = "WORDLENGTH", .min_arguments = 2, .max_arguments = 2, .handler = builtin_wordlength},
    {.name = "WORDPOS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_wordpos},
    {.name = "WORDS", .min_arguments = 1, .max_arguments = 1, .handler = builtin_words},
    {.name = "X2B", .min_arguments = 1, .max_arguments = 1, .handler = builtin_x2b},
    {.name = "X2C", .min_arguments = 1, .max_arguments = 1, .handler = builtin_x2c},
    {.name = "XRANGE", .min_arguments = 0, .max_arguments = 2, .handler = builtin_xrange},
});

static_assert(std::ranges::is_sorted(table, {}, &BuiltinFunction::name), "the lookup is a binary search");
static_assert(std::ranges::adjacent_find(table, {}, &BuiltinFunction::name) == table.end());

}  // namespace

std::span<const BuiltinFunction> builtin_table() {
    return table;
}

const BuiltinFunction* find_builtin(std::string_view name) {
    auto row = std::ranges::lower_bound(table, name, {}, &BuiltinFunction::name);
    return row != table.end() && row->name == name ? &*row : nullptr;
}

void install_builtins() {
    install_builtin_lookup(find_builtin);
}

}  // namespace orvane::builtins
