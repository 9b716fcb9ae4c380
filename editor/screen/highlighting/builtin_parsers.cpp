#include "editor/screen/highlighting/builtin_parsers.h"

#include <array>

#include "editor/core/byte_strings.h"

namespace pux {

// The texts, embedded from the .pld files beside this source when the editor is built.
namespace builtin_pld {
extern const std::string_view rexx, c, sh, pld, html, dir;
}

namespace {

const std::array<BuiltinParser, 6> table = {{
    {"*REXX.PLD", "REXX", builtin_pld::rexx},
    {"*C.PLD", "C", builtin_pld::c},
    {"*SH.PLD", "SH", builtin_pld::sh},
    {"*PLD.PLD", "PLD", builtin_pld::pld},
    {"*HTML.PLD", "HTML", builtin_pld::html},
    {"*DIR.PLD", "DIR", builtin_pld::dir},
}};

}  // namespace

std::span<const BuiltinParser> builtin_parser_table() {
    return table;
}

const BuiltinParser* find_builtin_parser(std::string_view file_name) {
    for (const BuiltinParser& row : table)
        if (equal_ignore_case(row.file_name, file_name)) return &row;
    return nullptr;
}

}  // namespace pux
