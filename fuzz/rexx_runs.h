// Runs a REXX program for the fuzz targets: through RexxStart, restricted (no operating-system
// command, no file opened for writing), with exits that swallow its output, answer its terminal
// reads with empty lines, take every command without running it, and keep its changes to the
// environment and the current directory from happening.
#pragma once

#include <string_view>

namespace fuzz {

enum class ProgramForm { text, image };

void run_rexx(std::string_view program, ProgramForm form);

}  // namespace fuzz
