// Start-up of the interpreter: its options and arguments, its initial variables, the start-up
// script, then a /C or /K command, a script file or the console.
#pragma once

#include <string>
#include <vector>

namespace qyrn {

// Runs the whole program and returns its exit status.
int run_qyrn(int argc, char** argv);
// The address near the bottom of the main thread's stack, for CALL's depth check.
const char* stack_base();
// The directory holding the interpreter's own program file.
std::string program_directory();
// %* of a script: each argument quoted when it holds a separator, a caret before each quote.
std::string arguments_parameter(const std::vector<std::string>& arguments);

}  // namespace qyrn
