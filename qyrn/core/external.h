// External commands: programs found in the current directory and along PATH, run from an argument
// vector with exactly the store's variables as their environment, and batch files, run in a child
// copy of the interpreter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qyrn {

class Interpreter;

int run_external_command(Interpreter& interpreter, std::string_view text);
// The current directory, then each PATH element; a program must be executable or a .bat/.cmd.
std::optional<std::string> search_path(Interpreter& interpreter, std::string_view name, bool any_regular_file = false);
bool is_batch_file(std::string_view path);
// The arguments of a program: each word taken and expanded once; "%*" and a lone !name! give
// several; unquoted words that expand to nothing are left out; wildcards of the word's own text
// are matched as sh matches them.
std::vector<std::string> program_arguments(Interpreter& interpreter, std::string_view text, size_t from,
                                           bool expand_wildcards);
// Runs the program and waits for it: its exit code, or 128 + n after signal n.
int run_program(Interpreter& interpreter, const std::string& path, const std::vector<std::string>& argv);
int run_batch_file(Interpreter& interpreter, const std::string& path, const std::string& all_arguments,
                   const std::vector<std::string>& arguments);
// The words matching an sh-style pattern of '*' and '?', sorted; empty when none match.
std::vector<std::string> expand_wildcards(std::string_view pattern);
std::vector<char*> environment_block(std::vector<std::string>& strings);

}  // namespace qyrn
