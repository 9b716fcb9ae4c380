// The read-expand-run loop of scripts and the console: prompt or echo, one logical line (blocks
// and continuation carets may span physical lines), the first expansion pass, then the runner.
#pragma once

#include <string>

namespace qyrn {

class Interpreter;

enum class ReadResult { line, nothing, failed };

// Runs until the input ends or a command ends the script.
void run_input(Interpreter& interpreter);
ReadResult read_logical_line(Interpreter& interpreter, std::string& line);
void install_interrupt_handler();

}  // namespace qyrn
