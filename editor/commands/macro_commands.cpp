// MACRO, REXX and COMMAND: running macro files, REXX text and command lines.
#include "editor/commands/macro_commands.h"

#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/macro_files.h"
#include "editor/core/macro_runner.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"
#include "platform/files.h"

namespace pux {

namespace {

using namespace std::literals;

// Splits into at most `most` operands at blanks and tabs, with the double quote given for the
// first operand alone. The sv suffix matters: it counts the two NULs that stand for the other
// operands, where a plain C string would end at the first one.
std::vector<std::string> split_name(std::string_view text, size_t most) {
    return split_operands_quoted(text, most, " \t", {Strip::both, Strip::both, Strip::both}, "\"\0\0"sv);
}

// The cursor as the macro about to run finds it, kept for the macro to read while it moves the
// cursor about.
SavedCursor cursor_now(const Editor& editor) {
    // With no view there is no cursor to ask for, so the macro gets a default SavedCursor.
    if (!editor.view()) return {};
    CursorPosition position = get_cursor_position(editor);
    return {position.screen_row, position.screen_column, position.line, position.column};
}

// The return value says whether the macro could be run; the macro's own code goes out through
// macro_rc, which keeps the caller's value when the file can't be read. The cursor is saved before
// commit_line_buffer, so that the macro reads it as it stood before the commit.
int run_found_macro(Editor& editor, const std::string& path, std::string_view arguments, int& macro_rc) {
    ScopedFlag in_macro(editor.in_macro);
    ScopedValue<SavedCursor> saved(editor.macro_start_cursor, cursor_now(editor));
    commit_line_buffer(editor);
    if (editor.rexx_support) {
        MacroRun run = run_macro_file(editor, path, arguments);
        macro_rc = run.rc;
        // status tells a failed REXX run from a macro that merely returned a code: status 0 with
        // rc 8 gives rc::ok here and 8 in macro_rc.
        if (run.status != 0) {
            editor.display_error(Message::rexx_returned_error);
            return rc::stop_macro;
        }
        return rc::ok;
    }
    auto text = platform::read_file(path);
    if (!text) {
        editor.display_error(Message::invalid_or_protected_file, path);
        return rc::cannot_edit;
    }
    // Both messages below still end in rc::ok, with the code itself handed on as the macro's own
    // in macro_rc.
    int result = run_non_rexx_macro(editor, *text);
    if (result == not_a_non_rexx_macro) editor.display_error(Message::norexx_first_line_needed);
    if (result == rc::stop_macro) editor.display_error(Message::only_from_rexx_macro);
    macro_rc = result;
    return rc::ok;
}

}  // namespace

MacroOutcome execute_macro(Editor& editor, std::string_view operands, bool report_not_found) {
    std::vector<std::string> words = split_name(operands, 2);
    if (words.empty() || words[0].empty()) {
        editor.display_error(Message::too_few_operands);
        return {rc::invalid_operand, 0};
    }
    // A leading "?" is dropped. The text is split anew with room for three, so that "? name a b"
    // yields "?", "name" and "a b", and erasing the first leaves the usual name and arguments.
    if (words[0] == "?") {
        words = split_name(operands, 3);
        if (words.size() < 2 || words[1].empty()) {
            editor.display_error(Message::too_few_operands);
            return {rc::invalid_operand, 0};
        }
        words.erase(words.begin());
    }
    std::string arguments = words.size() > 1 ? words[1] : std::string();
    MacroLookup lookup = find_macro_file(editor, words[0], editor.settings.macroext);
    if (lookup.result != rc::ok) {
        // A caller that passes false for report_not_found gets no message for a missing macro but
        // still sees the lookup's code, so it can go on to something else.
        if (lookup.result != rc::not_found || report_not_found) editor.display_error(lookup.error, lookup.path);
        return {lookup.result, 0};
    }
    return run_macro_at(editor, lookup.path, arguments);
}

MacroOutcome run_macro_at(Editor& editor, const std::string& path, std::string_view arguments) {
    MacroOutcome outcome;
    outcome.result = run_found_macro(editor, path, arguments, outcome.macro_rc);
    // The ring is tested after the run, since the macro may have left no file in it; otherwise the
    // rows are rebuilt, whether the macro succeeded or not.
    if (!editor.ring.empty()) rebuild_rows(editor);
    return outcome;
}

int command_macro(Editor& editor, std::string_view operands) {
    MacroOutcome outcome = execute_macro(editor, operands, true);
    // A macro that could not run gives the reason; one that ran gives its own code.
    if (outcome.result != rc::ok) return outcome.result;
    return outcome.macro_rc;
}

int command_rexx(Editor& editor, std::string_view operands) {
    return run_rexx_text(editor, operands);
}

// Without REXX support the text is ignored and counts as success. The cursor is saved before the
// line buffer is committed, as for a macro file.
int run_rexx_text(Editor& editor, std::string_view source, std::string* cached_image, int number) {
    if (!editor.rexx_support) return rc::ok;
    ScopedValue<SavedCursor> saved(editor.macro_start_cursor, cursor_now(editor));
    commit_line_buffer(editor);
    MacroRun run = run_instore_macro(editor, source, cached_image, number);
    // Rebuilt before the status is looked at, so that what the text changed before it failed is
    // shown too.
    if (!editor.ring.empty()) rebuild_rows(editor);
    if (run.status != 0) {
        editor.display_error(Message::rexx_returned_error);
        return rc::stop_macro;
    }
    return run.rc;
}

int command_command(Editor& editor, std::string_view operands) {
    return execute_command_line(editor, operands, true);
}

}  // namespace pux
