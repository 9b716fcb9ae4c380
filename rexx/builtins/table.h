// The built-in function table: every name a REXX program can call without defining it, with the
// OPTIONS bit that gates it and its argument counts.
#pragma once

#include <span>
#include <string_view>

#include "rexx/eval/function_call.h"

namespace orvane::builtins {

// OPTIONS bits that gate rows of the table.
enum OptionGate : int {
    always = -1,
    buftype_bif = 2,
    desbuf_bif = 3,
    dropbuf_bif = 4,
    makebuf_bif = 5,
    orvane_bifs = 14,
    arexx_bifs = 17,
};

// The rows in strictly ascending byte order of their names.
std::span<const BuiltinFunction> builtin_table();
// The row of an upper-case name, or null: the lookup the interpreter is given.
const BuiltinFunction* find_builtin(std::string_view name);
// Makes find_builtin the lookup of every interpreter made from now on.
void install_builtins();

}  // namespace orvane::builtins
