// The SOS subcommands that a person editing on the screen needs most: running the command line,
// deleting characters around the cursor, and stepping to the ends of the text.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// The text of the current area and the 0-based position of the cursor in it.
struct CursorText {
    std::string* text = nullptr;
    std::int64_t position = 0;
};

CursorText cursor_text(Editor& editor) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::file: return {&editor.buffer.text, view.verify_offset - 1 + view.cursor_column};
    case Area::prefix: return {&editor.buffer.prefix, view.prefix_cursor_column};
    case Area::command: return {&editor.screen.command_line.text, editor.screen.command_line.cursor};
    }
    return {};
}

bool refused_on_readonly(Editor& editor) {
    if (editor.view()->current_area != Area::file || !editor.is_readonly()) return false;
    editor.display_error(Message::readonly_action);
    return true;
}

// The file-area cursor may delete only on a row that shows a line of the file.
bool on_file_line(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return true;
    rebuild_rows(editor);
    const RowMap& rows = editor.screen.rows;
    return view.cursor_row >= 0 && view.cursor_row < static_cast<int>(rows.size()) &&
           rows[static_cast<size_t>(view.cursor_row)].kind == ScreenRowKind::line;
}

}  // namespace

int sos_execute(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (view && view->current_area != Area::command) move_cursor_to_command_line(editor, 1);
    CommandLineState& line = editor.screen.command_line;
    std::string text = line.text;
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    // A line that begins with '&' stays on the command line to be run again.
    bool keep = !text.empty() && text.front() == '&';
    line = {};
    if (keep) text.erase(0, 1);
    ScopedFlag outside_macro(editor.in_macro, false);
    int code = execute_command_line(editor, text);
    if (keep) {
        editor.screen.command_line.text = "&" + text;
        editor.screen.command_line.cursor = static_cast<int>(text.size()) + 1;
    }
    return code;
}

int sos_delchar(Editor& editor, std::string_view) {
    if (!editor.view()) return rc::ok;
    if (refused_on_readonly(editor)) return rc::refused;
    if (!on_file_line(editor)) return rc::ok;
    CursorText at = cursor_text(editor);
    if (at.position < static_cast<std::int64_t>(at.text->size())) at.text->erase(static_cast<size_t>(at.position), 1);
    if (editor.view()->current_area == Area::prefix) editor.buffer.prefix_typed = true;
    return rc::ok;
}

int sos_delback(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (refused_on_readonly(editor)) return rc::refused;
    if (!on_file_line(editor)) return rc::ok;
    CursorText at = cursor_text(editor);
    bool at_window_edge = view->current_area == Area::file ? view->cursor_column == 0
                          : view->current_area == Area::prefix
                              ? view->prefix_cursor_column == 0
                              : editor.screen.command_line.cursor == editor.screen.command_line.offset - 1;
    bool shifted = view->current_area == Area::file ? view->verify_offset > 1 : editor.screen.command_line.offset > 1;
    if (at.position == 0 || (at_window_edge && view->current_area == Area::prefix)) return rc::ok;
    if (at_window_edge && !shifted) return rc::ok;
    cursor_left(editor, CursorStyle::internal);
    if (at.position - 1 < static_cast<std::int64_t>(at.text->size()))
        at.text->erase(static_cast<size_t>(at.position - 1), 1);
    if (view->current_area == Area::prefix) editor.buffer.prefix_typed = true;
    return rc::ok;
}

int sos_delend(Editor& editor, std::string_view) {
    if (!editor.view()) return rc::ok;
    if (refused_on_readonly(editor)) return rc::refused;
    if (!on_file_line(editor)) return rc::ok;
    CursorText at = cursor_text(editor);
    if (at.position < static_cast<std::int64_t>(at.text->size())) at.text->resize(static_cast<size_t>(at.position));
    return rc::ok;
}

int sos_undo(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    switch (view->current_area) {
    case Area::command: editor.screen.command_line = {}; break;
    case Area::prefix:
        editor.buffer.prefix.clear();
        editor.buffer.prefix_typed = false;
        view->prefix_cursor_column = 0;
        break;
    case Area::file:
        if (refused_on_readonly(editor)) return rc::refused;
        load_line_buffer(editor);  // the line as it was when the cursor reached it
        break;
    }
    return rc::ok;
}

namespace {

int tab_to_stop(Editor& editor, bool forward) {
    ViewDetails* view = editor.view();
    if (!view || view->current_area == Area::prefix) return rc::ok;
    std::int64_t column = cursor_text(editor).position + 1;
    std::int64_t stop =
        forward ? next_tab_stop(view->settings.tabs, column) : previous_tab_stop(view->settings.tabs, column);
    if (stop == 0) return rc::ok;
    if (stop > editor.settings.width) return 3;
    move_cursor_to_column(editor, stop);
    return rc::ok;
}

}  // namespace

int sos_tabf(Editor& editor, std::string_view) {
    return tab_to_stop(editor, true);
}

int sos_tabb(Editor& editor, std::string_view) {
    return tab_to_stop(editor, false);
}

int sos_doprefix(Editor& editor, std::string_view) {
    return execute_prefix_commands(editor);
}

}  // namespace pux
