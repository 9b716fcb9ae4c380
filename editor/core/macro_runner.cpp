/*
 * Runs a macro's text by cutting it into lines and passing each to the command line, stopping
 * early on certain results. The profile goes to REXX when that is supported and otherwise through
 * this line runner, whose special codes it turns into messages.
 */
#include "editor/core/macro_runner.h"

#include "editor/core/command_line.h"
#include "editor/core/line_buffer.h"
#include "editor/core/rexx_interface.h"
#include "platform/files.h"

namespace pux {

namespace {
constexpr std::string_view non_rexx_marker = "/*NOREXX*/";

std::string_view without_quotes(std::string_view line) {
    // The size test keeps a lone quote, which is both first and last character, from being
    // stripped.
    if (line.size() >= 2 && (line.front() == '\'' || line.front() == '"') && line.back() == line.front())
        return line.substr(1, line.size() - 2);
    return line;
}
}  // namespace

int run_non_rexx_macro(Editor& editor, std::string_view text) {
    // A halt asked for while this macro runs stops it and, the flag left set, the macros that called it.
    bool& halted = editor.rexx_run.halt_requested;
    halted = false;
    int result = rc::ok;
    for (int number = 1;; ++number) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos) return result;  // a last line without a line end is not run
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1 && !line.starts_with(non_rexx_marker)) return not_a_non_rexx_macro;
        if (line.starts_with("/*")) continue;
        result = execute_command_line(editor, without_quotes(line));
        if (halted) return rc::stop_macro_from_command;
        if (result == not_a_non_rexx_macro || result == rc::stop_macro) return result;
        // A command may have closed the last file, which ends the macro with that command's code.
        if (editor.ring.empty()) return result;
    }
}

void run_profile(Editor& editor, const std::string& path) {
    ScopedFlag in_macro(editor.in_macro);
    if (editor.rexx_support) {
        // Stores what was typed on the focus line, so the macro finds it in the file.
        commit_line_buffer(editor);
        if (run_macro_file(editor, path, editor.options.profile_argument).status != 0)
            editor.display_error(Message::rexx_returned_error);
        return;
    }
    auto text = platform::read_file(path);
    if (!text) {
        editor.display_error(Message::invalid_or_protected_file, path);
        return;
    }
    int result = run_non_rexx_macro(editor, *text);
    // Other codes from the last command are dropped without a message here.
    if (result == rc::stop_macro) editor.display_error(Message::only_from_rexx_macro);
    if (result == not_a_non_rexx_macro) editor.display_error(Message::norexx_first_line_needed);
}

}  // namespace pux
