/*
 * Moves the cursor between the file area, the prefix area and the command line, and converts
 * between screen positions, window columns and file columns. The state sits in the current view
 * (area, cursor row and columns, focus line, leftmost file column) and in the command line's
 * cursor and offset. Requests for a position store the edited line, rebuild the row map and then
 * resolve the target against the screen or the file area; requests for a file line look up its row
 * first and join the same path. Window rows and columns count from 0, while requested positions,
 * file columns and left offsets count from 1.
 */
#include "editor/screen/cursor.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {

namespace {

const ScreenLayout& current_screen_layout(const Editor& editor) {
    return editor.screen.layout.screens[static_cast<size_t>(editor.screen.current_screen)];
}

// Null for a row outside the map, so callers can pass a row they have not checked. The pointer
// leads into the row map itself and is meant to be read before the next rebuild.
const ScreenRow* row_at(const Editor& editor, int row) {
    const RowMap& rows = screen_rows(editor);
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)] : nullptr;
}

// The focus line moves to the line a row stands for. A scale or tab row that the cursor may enter
// stands for no line, and the focus line stays where it is.
void focus_on_row(Editor& editor, int row) {
    ViewDetails& view = *editor.view();
    if (const ScreenRow* shown = row_at(editor, row); shown && shown->shows_line())
        set_focus_line(editor, shown->line_number);
    else
        load_line_buffer(editor);
    view.cursor_row = row;
    rebuild_rows(editor);
}

// Gives the failure result in one place, so that a caller can refuse with a single return. The
// message depends on `show_error`, the result does not.
int invalid_position(Editor& editor, bool show_error) {
    if (show_error) editor.display_error(Message::invalid_cursor_line_or_column);
    return 1;
}

// `row` and `column` count from 1 within the file area, and 0 keeps the cursor's own. Gives 0 on
// success, and also when no row shows a line, in which case nothing moves; -1 means the row does
// not accept the cursor.
int file_relative_position(Editor& editor, int row, int column) {
    ViewDetails& view = *editor.view();
    const RowMap& rows = screen_rows(editor);
    int first = find_first_line_row(rows);
    int last = find_last_line_row(rows);
    if (first < 0) return 0;
    int target = view.cursor_row;
    if (row > 0) {
        target = row - 1;
        // A row beyond the lines shown is pulled to the nearest one: with lines on rows 2 to 20, a
        // request for row 1 lands on index 2 and one for row 40 on index 20.
        if (target > last) target = last;
        if (target < first) target = first;
        if (!rows[static_cast<size_t>(target)].file_enterable) return -1;
    }
    int columns = file_area_columns(editor);
    // In a file area of 80 columns, column 10 becomes window column 9 and column 95 is cut to 79.
    int window_column = column == 0 ? view.cursor_column : column > columns ? std::max(0, columns - 1) : column - 1;
    // Leaving the command line goes through the toggle because it also reloads the line buffer and
    // records the previous area. The assignment after it covers a cursor that was in the prefix
    // area.
    if (view.current_area == Area::command) toggle_cursor_file_area(editor);
    view.current_area = Area::file;
    view.cursor_column = window_column;
    focus_on_row(editor, target);
    return 0;
}

// Finds the window that holds a position counted from 1 within the current screen, and moves the
// cursor into it if that window and row accept one. Unlike the file-relative form, a position
// beyond the edge is refused and not pulled back.
int screen_relative_position(Editor& editor, bool show_error, int row, int column) {
    ViewDetails& view = *editor.view();
    const ScreenLayout& layout = current_screen_layout(editor);
    const Rect& screen = layout.screen;
    if (row > screen.rows || column > screen.columns) return invalid_position(editor, show_error);
    // 0 keeps the cursor's own row or column on the screen.
    CursorPosition now = get_cursor_position(editor);
    // Turns the position into a terminal cell counted from 0. For a screen that starts at terminal
    // row 12, row 3 becomes 12 + 3 - 1 = 14.
    int terminal_row = row > 0 ? screen.row + row - 1 : now.screen_row - 1;
    int terminal_column = column > 0 ? screen.column + column - 1 : now.screen_column - 1;
    // Without curses the cursor has no screen position to keep, so 0 stands for the screen's first
    // row or column.
    if (!editor.curses_running) {
        if (row == 0) terminal_row = screen.row;
        if (column == 0) terminal_column = screen.column;
    }
    for (Window which : {Window::file, Window::prefix, Window::command, Window::arrow, Window::idline, Window::gap}) {
        const Rect& window = layout.window(which);
        if (!window.exists() || !window.contains(terminal_row, terminal_column)) continue;
        int window_row = terminal_row - window.row;
        int window_column = terminal_column - window.column;
        switch (which) {
        case Window::command: move_cursor_to_command_line(editor, window_column + 1); return 0;
        case Window::prefix:
        case Window::file: {
            window_row = normalise_screen_row(screen_rows(editor), window_row);
            const ScreenRow* target = row_at(editor, window_row);
            bool prefix = which == Window::prefix;
            // A row may accept the cursor in one of the two areas and not in the other, so the
            // test follows the window that was hit. It comes before any move, which leaves the
            // cursor where it was on a refusal.
            if (!target || !(prefix ? target->prefix_enterable : target->file_enterable))
                return invalid_position(editor, show_error);
            // Passing through the file area matters for a cursor on the command line:
            // move_cursor_to_prefix_area does nothing while the command area is current.
            move_cursor_to_current_line(editor);
            if (prefix) {
                move_cursor_to_prefix_area(editor);
                // Set after the move, which puts the prefix column back to 0.
                view.prefix_cursor_column = window_column;
            } else {
                view.cursor_column = window_column;
            }
            focus_on_row(editor, window_row);
            return 0;
        }
        // The arrow, idline and gap windows lie on the screen but do not take the cursor.
        default: return invalid_position(editor, show_error);
        }
    }
    return invalid_position(editor, show_error);
}

}  // namespace

int cursor_window_column(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::file: return view.cursor_column;
    case Area::prefix: return view.prefix_cursor_column;
    case Area::command: {
        const CommandLineState& line = editor.screen.command_line;
        // The command line's cursor counts from 0 over the whole text and its offset from 1. With
        // cursor 12 and offset 11 the cursor stands in window column 2.
        return static_cast<int>(line.cursor - (line.offset - 1));
    }
    }
    return 0;
}

bool has_command_line(const Editor& editor) {
    return current_window(editor, Window::command).exists();
}

// `column` counts from 0 here, so callers with a file column pass it less 1. With a left offset of
// 21 and 80 columns shown, 20 to 99 are visible.
bool file_column_shown(const Editor& editor, std::int64_t column) {
    std::int64_t left = editor.view()->verify_offset;
    return column >= left - 1 && column <= left + file_area_columns(editor) - 2;
}

// Going to the command line stores the edited line first and puts the cursor at the leftmost
// column shown there. Coming back leads to the file area, or with `restore_area` to the area the
// cursor had left.
void toggle_cursor_command_line(Editor& editor, bool restore_area) {
    ViewDetails* view = editor.view();
    // While a macro reads a line there, the cursor keeps to the command line.
    if (!view || !has_command_line(editor) || editor.cmdline_input_mode) return;
    // Kept aside because the next statement overwrites previous_area, which the way back still
    // needs.
    Area old_previous = view->previous_area;
    view->previous_area = view->current_area;
    if (view->current_area != Area::command) {
        commit_line_buffer(editor);
        view->current_area = Area::command;
        CommandLineState& line = editor.screen.command_line;
        line.cursor = static_cast<int>(line.offset - 1);
    } else {
        rebuild_rows(editor);  // a focus line no longer shown gives way to the current line
        load_line_buffer(editor);
        Area back = restore_area ? old_previous : Area::file;
        // The remembered area may no longer do: the prefix can have been turned off in the
        // meantime, and going back to the command line would be no move.
        if (back == Area::command || (back == Area::prefix && !view->settings.prefix_on)) back = Area::file;
        view->current_area = back;
    }
    rebuild_rows(editor);
}

// From the command line this leads to the file area even if the cursor had come from the prefix
// area. From either of those two it leads to the command line.
void toggle_cursor_file_area(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view || !has_command_line(editor) || editor.cmdline_input_mode) return;
    if (view->current_area == Area::command) {
        view->previous_area = Area::command;
        // The rebuild comes before the load because it can change the focus line, and the buffer
        // has to hold the line that ends up in focus.
        rebuild_rows(editor);
        load_line_buffer(editor);
        view->current_area = Area::file;
    } else {
        commit_line_buffer(editor);
        view->previous_area = view->current_area;
        view->current_area = Area::command;
        CommandLineState& line = editor.screen.command_line;
        line.cursor = static_cast<int>(line.offset - 1);
    }
    rebuild_rows(editor);
}

// `column` counts from 1, and anything below that gives the first position. The text is shown from
// its start again. On a cursor already there, previous_area stays as it was.
void move_cursor_to_command_line(Editor& editor, int column) {
    ViewDetails* view = editor.view();
    if (!view || !has_command_line(editor) || editor.cmdline_input_mode) return;
    if (view->current_area != Area::command) {
        view->previous_area = view->current_area;
        commit_line_buffer(editor);
        view->current_area = Area::command;
    }
    editor.screen.command_line.cursor = std::max(0, column - 1);
    editor.screen.command_line.offset = 1;
}

int move_cursor_to_screen_position(Editor& editor, bool show_error, bool file_relative, int row, int column) {
    if (!editor.view()) return 1;
    // The edited text is stored before the focus can move to another line, and the rows are
    // rebuilt before either helper reads them.
    commit_line_buffer(editor);
    rebuild_rows(editor);
    if (!file_relative) return screen_relative_position(editor, show_error, row, column);
    return file_relative_position(editor, row, column) == 0 ? 0 : invalid_position(editor, show_error);
}

// Moves the cursor without scrolling: a line or column not on display is refused, which
// goto_file_position relies on to decide whether to move the view.
int cursor_to_file_position(Editor& editor, bool show_error, LineNumber line, std::int64_t column) {
    if (editor.cmdline_input_mode) return rc::ok;
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    int row = find_row_of_line(screen_rows(editor), line);
    // A file column is always measured against the file area, wherever the cursor is.
    if (row < 0 || (column > 0 && !file_column_shown(editor, column - 1))) {
        if (show_error) editor.display_error(Message::invalid_cursor_line_or_column);
        return rc::invalid_operand;
    }
    // Column 0 asks for the first column shown, not for the cursor's own. Otherwise, with a left
    // offset of 21, file column 30 becomes window column 10.
    int window_column = column == 0 ? 1 : static_cast<int>(column - view.verify_offset + 1);
    return move_cursor_to_screen_position(editor, show_error, true, row + 1, window_column) == 0 ? rc::ok
                                                                                                 : rc::invalid_operand;
}

int place_cursor_on_file_position(Editor& editor, LineNumber line, std::int64_t column) {
    return cursor_to_file_position(editor, false, line, column);
}

int goto_file_position(Editor& editor, LineNumber line, std::int64_t column) {
    ViewDetails& view = *editor.view();
    if (line < 0 || line > view.file->lines.count() || column > editor.settings.width || column < 0) {
        editor.display_error(Message::invalid_cursor_line_or_column);
        return 1;
    }
    if (column == 0) column = view.verify_offset;
    if (place_cursor_on_file_position(editor, line, column) == rc::ok) return rc::ok;
    // What was typed on the old focus line is stored before the file moves under the cursor.
    commit_line_buffer(editor);
    view.current_line = line;
    set_focus_line(editor, line);
    // A column out of sight is brought to about the middle: with 80 columns shown, column 200
    // gives a left offset of 160 and so window column 41, counted from 1.
    if (!file_column_shown(editor, column - 1)) {
        std::int64_t half = file_area_columns(editor) / 2;
        view.verify_offset = column < half ? 1 : column - half;
    }
    rebuild_rows(editor);
    place_cursor_on_file_position(editor, line, column);
    return rc::ok;
}

// The column pointer belongs to the file text, so the cursor goes to the file area first;
// otherwise move_cursor_to_column would act on the command line or do nothing in the prefix area.
int cursor_to_column_pointer(Editor& editor) {
    if (editor.cmdline_input_mode) return rc::ok;
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        view.current_area = Area::file;
        view.cursor_column = 0;
    } else if (view.current_area == Area::command) {
        toggle_cursor_file_area(editor);
    }
    return move_cursor_to_column(editor, view.current_column);
}

int move_cursor_to_mouse(Editor&) {
    return rc::ok;
}

// The screen position is filled in only while curses runs, and the file position according to the
// area: line and column in the file area, the line alone in the prefix area, neither on the
// command line.
CursorPosition get_cursor_position(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    CursorPosition position;
    int column = 0;
    if (editor.curses_running) {
        const ScreenLayout& layout = current_screen_layout(editor);
        column = cursor_window_column(editor);
        const Rect& window = layout.window(view.current_area == Area::file     ? Window::file
                                           : view.current_area == Area::prefix ? Window::prefix
                                                                               : Window::command);
        int row = view.current_area == Area::command ? 0 : view.cursor_row;
        position.screen_row = window.row + row + 1;
        position.screen_column = window.column + column + 1;
    }
    switch (view.current_area) {
    case Area::file:
        position.line = view.focus_line;
        // The window column counts from 0 and the offset from 1, so their sum counts from 1:
        // window column 5 at offset 21 is file column 26.
        position.column = column + view.verify_offset;
        break;
    case Area::prefix: position.line = view.focus_line; break;
    case Area::command: break;
    }
    return position;
}

void move_cursor_to_current_line(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.focus_line != view.current_line) set_focus_line(editor, view.current_line);
    view.current_area = Area::file;
    rebuild_rows(editor);
}

// Does nothing from the command line or with the prefix off, so a caller coming from the command
// line has to enter the file area first.
void move_cursor_to_prefix_area(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command || !view.settings.prefix_on) return;
    commit_line_buffer(editor);
    view.current_area = Area::prefix;
    view.prefix_cursor_column = 0;
}

void make_current_line(Editor& editor, LineNumber line) {
    ViewDetails& view = *editor.view();
    // Stored before the rebuild, which may hand the focus to the new current line if the old focus
    // line drops out of view.
    commit_line_buffer(editor);
    view.current_line = line;
    rebuild_rows(editor);
}

namespace {

// The cursor to a 1-based column, at most `last`.
int move_cursor_to_column_up_to(Editor& editor, std::int64_t column, std::int64_t last) {
    ViewDetails& view = *editor.view();
    // The upper bound is raised to at least 1 because std::clamp requires a range that is not
    // reversed.
    column = std::clamp<std::int64_t>(column, 1, std::max<std::int64_t>(1, last));
    if (view.current_area == Area::command) {
        CommandLineState& line = editor.screen.command_line;
        ColumnPlacement place =
            calc_left_column_for_column(current_window(editor, Window::command).columns, line.offset, column - 1);
        line.offset = place.left;
        // The command line keeps the position in the whole text, whereas the file area below keeps
        // the offset within the window.
        line.cursor = static_cast<int>(column - 1);
        return rc::ok;
    }
    if (view.current_area != Area::file) return rc::ok;
    ColumnPlacement place = calc_left_column_for_column(file_area_columns(editor), view.verify_offset, column - 1);
    // The rows are rebuilt only if the text has to shift sideways to show the column.
    if (place.left != view.verify_offset) {
        view.verify_offset = place.left;
        rebuild_rows(editor);
    }
    view.cursor_column = static_cast<int>(place.offset);
    return rc::ok;
}

}  // namespace

int move_cursor_to_column(Editor& editor, std::int64_t column) {
    return move_cursor_to_column_up_to(editor, column, editor.settings.width);
}

// `length` is the length of the text, so the cursor lands one column after it: 10 characters give
// column 11. The limit is one above the width, which leaves room after a line of full width.
int move_cursor_past_text(Editor& editor, std::int64_t length) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        // The gap is not part of the typing room. With a prefix width of 6 and a gap of 1, the
        // cursor stays within 0 to 4, so a length of 5 gives 4.
        int room = std::max(0, view.settings.prefix_width - view.settings.prefix_gap);
        view.prefix_cursor_column = static_cast<int>(std::clamp<std::int64_t>(length, 0, std::max(0, room - 1)));
        return rc::ok;
    }
    return move_cursor_to_column_up_to(editor, length + 1, editor.settings.width + 1);
}

// Goes to the leftmost column on display and does not scroll, unlike move_cursor_to_first_column,
// which brings column 1 back into view. A cursor in the prefix area moves to the file area.
void move_cursor_to_left_edge(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) view.current_area = Area::file;
    switch (view.current_area) {
    case Area::file: view.cursor_column = 0; break;
    case Area::prefix: break;
    case Area::command: {
        CommandLineState& line = editor.screen.command_line;
        line.cursor = static_cast<int>(line.offset - 1);
        break;
    }
    }
}

void move_cursor_to_right_edge(Editor& editor) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) view.current_area = Area::file;
    move_cursor_to_last_column(editor);
}

void move_cursor_to_first_column(Editor& editor) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::file:
        if (view.verify_offset != 1) {
            view.verify_offset = 1;
            rebuild_rows(editor);
        }
        view.cursor_column = 0;
        break;
    case Area::prefix: view.prefix_cursor_column = 0; break;
    case Area::command:
        editor.screen.command_line.offset = 1;
        editor.screen.command_line.cursor = 0;
        break;
    }
}

// The last column is that of the window, not the end of the text, and the view does not scroll.
void move_cursor_to_last_column(Editor& editor) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::file: view.cursor_column = std::max(0, file_area_columns(editor) - 1); break;
    case Area::prefix:
        view.prefix_cursor_column = std::max(0, current_window(editor, Window::prefix).columns - 1);
        break;
    case Area::command: {
        CommandLineState& line = editor.screen.command_line;
        int last = std::max(0, current_window(editor, Window::command).columns - 1);
        // The cursor counts over the whole text, so the part scrolled off to the left is added,
        // and the line width caps the result.
        line.cursor = static_cast<int>(std::min<std::int64_t>(line.offset - 1 + last, editor.settings.width - 1));
        break;
    }
    }
}

// Goes to the first or last row that shows a line. A cursor in the file or prefix area keeps its
// area and column; one on the command line enters the file area.
void move_cursor_to_edge_row(Editor& editor, bool top) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    const RowMap& rows = screen_rows(editor);
    int row = top ? find_first_line_row(rows) : find_last_line_row(rows);
    if (row < 0) return;
    if (view.current_area == Area::command) {
        // Straight below the cursor: the command line starts after the arrow, as wide as the prefix.
        int column = cursor_window_column(editor);
        // With the prefix on the left, file text and command text start at the same screen column.
        // Otherwise the file area starts further left by the arrow's width, so with a width of 6
        // command column 3 lies above file column 9.
        if (!(view.settings.prefix_on && !view.settings.prefix_right)) column += view.settings.prefix_width;
        view.cursor_column = std::clamp(column, 0, std::max(0, file_area_columns(editor) - 1));
        view.current_area = Area::file;
        focus_on_row(editor, row);
        return;
    }
    if (view.cursor_row != row) focus_on_row(editor, row);
}

}  // namespace pux
