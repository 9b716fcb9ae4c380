// The handlers of the built-in table, one family to a file.
#pragma once

#include <optional>

#include "rexx/eval/function_call.h"

namespace orvane::builtins {

using Result = std::optional<Value>;

// Strings
Result builtin_abbrev(FunctionCall&);
Result builtin_center(FunctionCall&);
Result builtin_changestr(FunctionCall&);
Result builtin_compare(FunctionCall&);
Result builtin_compress(FunctionCall&);
Result builtin_copies(FunctionCall&);
Result builtin_countstr(FunctionCall&);
Result builtin_delstr(FunctionCall&);
Result builtin_index(FunctionCall&);
Result builtin_insert(FunctionCall&);
Result builtin_lastpos(FunctionCall&);
Result builtin_left(FunctionCall&);
Result builtin_length(FunctionCall&);
Result builtin_lower(FunctionCall&);
Result builtin_overlay(FunctionCall&);
Result builtin_pos(FunctionCall&);
Result builtin_reverse(FunctionCall&);
Result builtin_right(FunctionCall&);
Result builtin_strip(FunctionCall&);
Result builtin_substr(FunctionCall&);
Result builtin_translate(FunctionCall&);
Result builtin_trim(FunctionCall&);
Result builtin_upper(FunctionCall&);
Result builtin_verify(FunctionCall&);
Result builtin_xrange(FunctionCall&);

// Words
Result builtin_delword(FunctionCall&);
Result builtin_find(FunctionCall&);
Result builtin_justify(FunctionCall&);
Result builtin_space(FunctionCall&);
Result builtin_subword(FunctionCall&);
Result builtin_word(FunctionCall&);
Result builtin_wordindex(FunctionCall&);
Result builtin_wordlength(FunctionCall&);
Result builtin_wordpos(FunctionCall&);
Result builtin_words(FunctionCall&);

// Conversions and bits
Result builtin_b2c(FunctionCall&);
Result builtin_b2x(FunctionCall&);
Result builtin_bitand(FunctionCall&);
Result builtin_bitchg(FunctionCall&);
Result builtin_bitclr(FunctionCall&);
Result builtin_bitcomp(FunctionCall&);
Result builtin_bitor(FunctionCall&);
Result builtin_bitset(FunctionCall&);
Result builtin_bittst(FunctionCall&);
Result builtin_bitxor(FunctionCall&);
Result builtin_c2b(FunctionCall&);
Result builtin_c2x(FunctionCall&);
Result builtin_x2b(FunctionCall&);
Result builtin_x2c(FunctionCall&);

}  // namespace orvane::builtins
