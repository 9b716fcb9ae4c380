// Running operating-system commands from the editor: through /bin/sh, with the terminal handed to
// the command while it runs.
#pragma once

#include <string_view>

namespace pux {

class Editor;

struct OsCommandOptions {
    bool quiet = false;  // standard output goes to /dev/null and the screen stays as it is
    bool wait = true;    // after the command, wait for a key before the editor comes back
};

// The command's exit code (128 + n after signal n), or -1 when the shell could not start. An empty
// command starts an interactive shell.
int run_os_command(Editor& editor, std::string_view command, const OsCommandOptions& options);

// Reads one key from a terminal handed back to plain output, without waiting for a line end.
void wait_for_one_key();

}  // namespace pux
