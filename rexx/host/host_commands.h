// The ADDRESS environments that the operating system serves, and running one command in them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/process.h"
#include "rexx/run/services.h"

namespace orvane::host {

// How the operating system runs a command of an environment.
enum class CommandKind {
    program,      // split into words, the first a program found along PATH
    shell,        // handed to /bin/sh -c
    interpreter,  // handed to another REXX interpreter
};

// The kind of a default environment (COMMAND, SYSTEM, ...), compared exactly; none for others.
std::optional<CommandKind> default_environment_kind(std::string_view environment);

// Runs the command and waits for it: RC is its exit code, 128 + n after signal n; a command that
// cannot be started at all is a FAILURE with RC -1000.
CommandOutcome run_host_command(CommandKind kind, std::string_view command, const platform::StartOptions& options = {});

// Whether the first word of a command names a program that can be run: by its path, or found
// along PATH.
bool names_a_program(std::string_view command);

struct CapturedOutput {
    int rc = 0;
    std::string output;
};
// Runs the command through /bin/sh and returns what it wrote on its standard output; none when it
// could not be started.
std::optional<CapturedOutput> capture_host_command(std::string_view command);

}  // namespace orvane::host
