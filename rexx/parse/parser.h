// Builds the parsed program from REXX source by recursive descent, one clause at a time; syntax
// errors are raised with their numbers as the scanner reaches them.
#pragma once

#include <memory>
#include <string>

#include "rexx/tree/nodes.h"

namespace orvane {

struct ParseOptions {
    bool line_comments = true;  // -- starts a comment up to the end of the line
};

// The expression of a symbol: a constant (a number or a symbol that starts with a point), a
// dotted special name, a simple variable, a stem or a compound with its tail parts.
std::unique_ptr<Expr> symbol_expression(const std::string& text, int line);

// Parses a whole program; the text is kept in the result for SOURCELINE and tracing.
std::unique_ptr<ParsedProgram> parse_program(std::string source, const ParseOptions& options = {});

}  // namespace orvane
