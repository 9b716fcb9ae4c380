// Starting other programs: from an argument vector or through /bin/sh, waiting for them, and the
// one place that quotes a word for the shell.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

struct StartOptions {
    std::string directory;  // the child's working directory; empty: the caller's
    // The child's standard input, output and error; -1 keeps the caller's.
    int input_fd = -1, output_fd = -1, error_fd = -1;
};

// In a child about to exec: the signals this program ignores for itself (a full file, a closed
// pipe) get their usual effects back for the program started.
void restore_default_signals();

// While it lives, the interrupt and quit signals (Ctrl-C, Ctrl-\ on a terminal in its usual mode)
// end the program started and not this one, as a shell's own command would. A handler that does
// nothing stands in for ignoring them, so that every program started gets their default back.
class InterruptShield {
public:
    InterruptShield();
    ~InterruptShield();
    InterruptShield(const InterruptShield&) = delete;
    InterruptShield& operator=(const InterruptShield&) = delete;

private:
    struct sigaction old_interrupt_ {};
    struct sigaction old_quit_ {};
};

// The exit code the way a shell reports it: the program's own code, or 128 + n after signal n.
int decode_wait_status(int status);

// Runs the program (found on PATH when the name has no '/') and waits for it. An error means it
// could not be started at all; a program that ran and failed returns its exit code.
Result<int> run_program(const std::vector<std::string>& argv, const StartOptions& options = {});

// Runs command through /bin/sh -c and waits for it.
Result<int> run_shell(std::string_view command, const StartOptions& options = {});

// The word in single quotes, so that /bin/sh takes it as one word with every byte as it stands.
std::string shell_quote(std::string_view word);

}  // namespace platform
