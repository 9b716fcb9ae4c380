// The editor's start: environment variables, options, the profile, and the run over the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/editor.h"
#include "platform/expected.h"

namespace pux {

// The exit status of an option error, after its message.
struct OptionFailure {
    int status;
};

// Reads the command line (without the program name) into editor.options and WIDTH. Returns false
// with the exit status when the editor must end: the usage text (status 0) or a bad option.
platform::Expected<void, OptionFailure> parse_options(Editor& editor, const std::vector<std::string>& args,
                                                      std::string_view program);

std::string usage_text(std::string_view program);

// '\' turned into '/' and runs of '/' into one, except a run at the very start.
std::string normalise_separators(std::string text);

// The editor's home directory: PUX_HOME_DIR, else the directory of the running program.
std::string home_directory();

// Runs pux as main does and returns the exit status.
int run_editor(int argc, char** argv);

}  // namespace pux
