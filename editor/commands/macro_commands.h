// Running macro files: the MACRO command and the implied macros of the command line.
#pragma once

#include <string>
#include <string_view>

namespace pux {

class Editor;

struct MacroOutcome {
    int result = 0;    // 0 it ran; 5 no name; 28 not found; 12 unreadable; 99 the macro failed
    int macro_rc = 0;  // the macro's own return code
};

// "name [arguments]", the name in double quotes when it holds blanks. A macro that is not found
// is reported only with report_not_found; other failures always are.
MacroOutcome execute_macro(Editor& editor, std::string_view operands, bool report_not_found);

// Runs a macro file already found, with its argument text kept apart from its path.
MacroOutcome run_macro_at(Editor& editor, const std::string& path, std::string_view arguments);

// Runs REXX text as the REXX command does; a key's text passes the cache of its tokenised image
// and its key code (see run_instore_macro).
int run_rexx_text(Editor& editor, std::string_view source, std::string* cached_image = nullptr, int number = 0);

}  // namespace pux
