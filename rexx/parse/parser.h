// Builds the parsed program from REXX source by recursive descent, one clause at a time; syntax
// errors are raised with their numbers as the scanner reaches them.
#pragma once

#include <memory>
#include <string>

#include "rexx/options/options.h"
#include "rexx/tree/nodes.h"

namespace orvane {

struct ParseOptions {
    bool line_comments = true;        // -- starts a comment up to the end of the line
    bool calls_as_functions = false;  // CALL f (1, 2) passes two arguments, as f(1, 2) would
};

// What the OPTIONS of the level that starts a parse ask of it.
inline ParseOptions parse_options_from(uint32_t options) {
    bool strict = option_on(options, strict_ansi);
    return {.line_comments = option_on(options, single_line_comments) && !strict,
            .calls_as_functions = option_on(options, calls_as_funcs) && !strict};
}

// The expression of a symbol: a constant (a number or a symbol that starts with a point), a
// dotted special name, a simple variable, a stem or a compound with its tail parts.
std::unique_ptr<Expr> symbol_expression(const std::string& text, int line);

// Parses a whole program; the text is kept in the result for SOURCELINE and tracing.
std::unique_ptr<ParsedProgram> parse_program(std::string source, const ParseOptions& options = {});

}  // namespace orvane
