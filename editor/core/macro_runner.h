// Macros and profiles without REXX: each line of the file is an editor command line.
#pragma once

#include <string_view>

#include "editor/core/editor.h"

namespace pux {

inline constexpr int not_a_non_rexx_macro = 98;

// Runs the lines of text, whose first line must begin with "/*NOREXX*/"; returns the code of the
// last command run, or 98 when the first line is not that marker.
int run_non_rexx_macro(Editor& editor, std::string_view text);

// Runs the profile against the current file; its errors are shown, not returned.
void run_profile(Editor& editor, const std::string& path);

}  // namespace pux
