// The line parser: takes a logical line's redirections out of its text and splits what remains
// into a chain of commands joined by &, &&, || and |. Blocks stay whole, operators and redirections
// inside them belong to the block's own lines; those between blocks count.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qyrn {

class Interpreter;

enum class Joint { then = 0, and_then = 1, or_else = 2, pipe = 3 };

struct Link {
    std::string text;
    Joint joint = Joint::then;
};

struct ParsedLine {
    std::vector<Link> chain;
    bool redirect_output = false;
    bool redirect_error = false;
    bool create = false;
    std::optional<std::string> output;
    std::optional<std::string> input;
};

// None after a reported error (30, 31 or 32).
std::optional<ParsedLine> parse_line(Interpreter& interpreter, std::string text);
std::optional<std::vector<Link>> parse_operators(Interpreter& interpreter, std::string_view text);

}  // namespace qyrn
