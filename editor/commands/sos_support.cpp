/*
 * Finds the text and cursor position that an SOS subcommand works on, and refuses changes where
 * the file area does not allow them. Everything here goes by the view's current area and needs a
 * view to exist. The subcommands run the refusal tests first and then edit through the pointer
 * from area_text.
 */
#include "editor/commands/sos_support.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

AreaText area_text(Editor& editor) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    // verify_offset counts from 1 and cursor_column from 0: offset 21 and column 4 give position
    // 24.
    case Area::file: return {&editor.buffer.text, view.verify_offset - 1 + view.cursor_column};
    case Area::prefix: return {&editor.buffer.prefix, view.prefix_cursor_column};
    case Area::command: return {&editor.screen.command_line.text, editor.screen.command_line.cursor};
    }
    return {};
}

int area_window_columns(const Editor& editor) {
    Window window = Window::file;
    switch (editor.view()->current_area) {
    case Area::file: window = Window::file; break;
    case Area::prefix: window = Window::prefix; break;
    case Area::command: window = Window::command; break;
    }
    // At least 1, so that the upper bound of the clamp in move_cursor_to_text_column never falls
    // below 0.
    return std::max(current_window(editor, window).columns, 1);
}

bool refused_as_readonly(Editor& editor) {
    if (editor.view()->current_area != Area::file || !editor.is_readonly()) return false;
    editor.display_error(Message::readonly_action);
    return true;
}

bool refused_off_file_line(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return false;
    // The rows are rebuilt first, so that the test sees what the cursor's row holds now.
    rebuild_rows(editor);
    const RowMap& rows = screen_rows(editor);
    bool on_line = view.cursor_row >= 0 && view.cursor_row < static_cast<int>(rows.size()) &&
                   rows[static_cast<size_t>(view.cursor_row)].kind == ScreenRowKind::line;
    if (on_line) return false;
    editor.display_error(Message::improper_cursor_position);
    return true;
}

void move_cursor_to_text_column(Editor& editor, std::int64_t column) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        // The prefix column is held within the window; other areas go through
        // move_cursor_to_column, which counts from 1.
        view.prefix_cursor_column =
            static_cast<int>(std::clamp<std::int64_t>(column, 0, area_window_columns(editor) - 1));
        return;
    }
    move_cursor_to_column(editor, column + 1);
}

}  // namespace pux
