// The six parser definitions built into the editor, with the names they are known by.
#pragma once

#include <span>
#include <string_view>

namespace pux {

struct BuiltinParser {
    std::string_view file_name;  // begins with '*', as SET PARSER names it
    std::string_view name;
    std::string_view text;
};

std::span<const BuiltinParser> builtin_parser_table();

// The built-in text whose file name this is (either case), or null.
const BuiltinParser* find_builtin_parser(std::string_view file_name);

}  // namespace pux
