// Building the shell commands the file manager runs: every path and member name that goes into a
// command passes through here, quoted exactly once for the place it lands, so that no name can run
// a command of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/expected.h"

namespace drumo {

// A backslash before each character the shell treats specially; a newline goes in single quotes.
std::string shell_escape(std::string_view text);

// Replaces each occurrence of placeholder in a command template by text, escaped for the quoting
// that stands around the placeholder in the template (none, '...' or "...").
std::string substitute(std::string_view command, std::string_view placeholder, std::string_view text,
                       bool first_only = false);
// Whether a template holds the placeholder.
inline bool holds(std::string_view command, std::string_view placeholder) {
    return command.find(placeholder) != std::string_view::npos;
}

// A user command of the profile for a path: "%s" stands for it, else it follows after a blank.
std::string user_command(std::string_view command, std::string_view path);
// A command with "{}" for each tagged file.
std::string command_for_file(std::string_view command, std::string_view path);
// PROGRAM and the escaped path.
std::string program_with_path(std::string_view program, std::string_view path);

}  // namespace drumo
