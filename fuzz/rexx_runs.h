// Runs a REXX program for the fuzz targets: through RexxStart, restricted (no operating-system
// command, no file opened for writing), with exits that swallow its output, answer its terminal
// reads with empty lines, take every command without running it, and keep its changes to the
// environment and the current directory from happening.
#pragma once

#include <string_view>

namespace fuzz {

enum class ProgramForm { text, image };

void run_rexx(std::string_view program, ProgramForm form);

// A process keeps its queues, GETSPACE blocks and extension files from one run to the next, as an
// application's programs may rely on. Each input starts without them, so that what earlier inputs
// left neither grows without bound nor changes what a later one does.
void forget_earlier_rexx_runs();

}  // namespace fuzz
