// Finding macro files: a bare name is looked for in each MACROPATH directory with the MACROEXT
// extension; a name with a directory is taken as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/command_utilities.h"

namespace pux {

class Editor;

using MacroLookup = MacroFile;

// The MACROPATH directories: the setting, else PUX_MACRO_PATH, else the home directory and ".".
std::vector<std::string> macro_directories(const Editor& editor);

// Splits a MACROPATH text at ';' and ':' (DOS's separator and this system's), with '\' taken as '/' and empty entries
// dropped.
std::vector<std::string> split_macro_path(std::string_view text);

MacroLookup find_macro_file(const Editor& editor, std::string_view name, std::string_view extension);

}  // namespace pux
