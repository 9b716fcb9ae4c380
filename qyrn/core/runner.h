// The runner: puts a line's redirections in force, walks its chain deciding which commands run and
// wiring pipes, looks each command up, expands aliases and records the result as ERRORLEVEL. Also
// runs the lines of a block and moves the input to a label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qyrn {

class Interpreter;

void exec_line(Interpreter& interpreter, std::string line);
void exec_command(Interpreter& interpreter, std::string_view text);
// Runs every line of the block text, stopping after a jump.
void exec_block(Interpreter& interpreter, std::string_view text);
void exec_block_lines(Interpreter& interpreter, const std::vector<std::string>& lines);
// Moves the input to the line after the label, in the named script or the current one.
bool seek_label(Interpreter& interpreter, std::string_view label, const std::string& file = {});

}  // namespace qyrn
