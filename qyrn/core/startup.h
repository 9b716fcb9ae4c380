// Start-up of the interpreter: its options and arguments, its initial variables, the start-up
// script, then a /C or /K command, a script file or the console.
#pragma once

#include <string>
#include <vector>

namespace qyrn {

// Runs the whole program and returns its exit status.
int run_qyrn(int argc, char** argv);
// True when nesting one more CALL or block would come near the end of the main thread's stack.
bool stack_nearly_full();
// The directory holding the interpreter's own program file.
std::string program_directory();
// %* of a script: each argument quoted when it holds a separator, a caret before each quote.
std::string arguments_parameter(const std::vector<std::string>& arguments);

}  // namespace qyrn
