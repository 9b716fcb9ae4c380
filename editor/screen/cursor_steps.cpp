/*
 * Carries out single cursor steps and moves of the focus and current line. A step first tries to
 * stay inside the window of its area; at the edge, the style and feel decide between shifting the
 * text, changing area and changing line. The line movers commit the line buffer, count through the
 * lines in scope, set the pointers and rebuild the rows, in that order where it matters, because
 * looking up a line's row needs rows built for the current line. Columns are 0-based in a window
 * and 1-based in the file, so a file column is the window column plus verify_offset.
 */
#include "editor/screen/cursor_steps.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {

namespace {

// The sentinels stand before the first line and after the last: in a file of 10 lines they are 0
// and 11.
bool on_sentinel(const ViewDetails& view, LineNumber line) {
    return line == 0 || line == view.file->lines.count() + 1;
}

// The line `count` lines in scope away from `from` (negative up), stopping at the sentinels; lines
// outside DISPLAY are passed over without counting, unless SCOPE ALL puts every line in scope.
LineNumber step_over_shown_lines(const ViewDetails& view, LineNumber from, LineNumber count) {
    const LineList& lines = view.file->lines;
    const LineNode* node = lines.find_line(from);
    LineNumber number = from;
    LineNumber steps = count < 0 ? -count : count;
    while (steps > 0) {
        const LineNode* next = count < 0 ? node->prev : node->next;
        if (!next) break;
        node = next;
        number += count < 0 ? -1 : 1;
        if (lines.is_sentinel(node) || view.settings.scope_all || is_displayed(view, *node)) --steps;
    }
    return number;
}

int area_window_columns(const Editor& editor, Area area) {
    switch (area) {
    case Area::file: return file_area_columns(editor);
    case Area::prefix: return current_window(editor, Window::prefix).columns;
    case Area::command: return current_window(editor, Window::command).columns;
    }
    return 0;
}

// Columns to shift sideways at a window's edge: AUTOSCROLL's count, or half the window (one column
// of a window one column wide, so that typing there still moves on).
std::int64_t autoscroll_step(const ViewDetails& view, int width) {
    // A width of 80 with a negative setting gives 40, and a setting of 100 is cut to 80. Zero
    // means no shift, which the callers test for. The upper limit keeps the cursor column worked
    // out after a shift from going negative.
    std::int64_t step = view.settings.autoscroll;
    if (step < 0) step = std::max(1, width / 2);
    return std::clamp<std::int64_t>(step, 0, width);
}

// The text end that the CUA style compares the cursor with: the line's end within VERIFY.
std::int64_t text_end(const Editor& editor) {
    return std::min<std::int64_t>(static_cast<std::int64_t>(editor.buffer.text.size()),
                                  editor.view()->settings.verify.end);
}

// In these feels, CURSOR LEFT in the file area's first window column jumps to a last column when
// the text cannot shift back.
bool feel_wraps_left(const Editor& editor) {
    return editor.settings.compat_feel == compat::desktop || editor.settings.compat_feel == compat::windowed;
}

void to_last_prefix_column(Editor& editor) {
    move_cursor_to_prefix_area(editor);
    move_cursor_to_last_column(editor);
}

// After a CUA step up across a line end: the end of the text of the area the cursor stands in.
int to_end_of_text(Editor& editor) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::prefix: return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.prefix.size()));
    case Area::file: return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.text.size()));
    case Area::command:
        return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.screen.command_line.text.size()));
    }
    return rc::ok;
}

// Shared by cursor_up and cursor_down, with direction -1 for up and 1 for down. The caller has
// checked that there is a view.
int vertical_step(Editor& editor, CursorStyle style, int direction) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command) {
        // Without retrieval, down enters the file area at its top row and up at its bottom row.
        if (!editor.settings.cmdarrows_retrieve) {
            move_cursor_to_edge_row(editor, direction > 0);
            return rc::ok;
        }
        // The history counts the other way: cursor up asks for an older command (1), cursor down
        // for a newer one (-1).
        retrieve_to_command_line(editor, direction > 0 ? -1 : 1, 1);
        return rc::ok;
    }
    int code = move_cursor_vertically(editor, direction, style) ? rc::at_edge : rc::ok;
    // In the CUA style the cursor may not stay beyond the new line's text. Coming from column 10
    // onto a text of 5 characters, it is put in column 6.
    if (code == rc::ok && style == CursorStyle::cua && view.current_area == Area::file &&
        view.cursor_column + view.verify_offset > text_end(editor))
        return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.text.size()));
    return code;
}

}  // namespace

// Cursor and offset are reset before the lookup, so they apply even when it finds nothing. A
// command longer than WIDTH is cut: with WIDTH 10, one of 12 characters keeps 10 and the cursor is
// 10, just past them. A negative WIDTH counts as 0.
void retrieve_to_command_line(Editor& editor, int direction, int count) {
    CommandLineState& line = editor.screen.command_line;
    line.cursor = 0;
    line.offset = 1;
    if (const std::string* command = editor.command_memory.history.retrieve(direction, count)) {
        line.text = command->substr(0, static_cast<size_t>(std::max<std::int64_t>(0, editor.settings.width)));
        line.cursor = static_cast<int>(line.text.size());
    }
}

int cursor_up(Editor& editor, CursorStyle style) {
    if (!editor.view()) return rc::ok;
    return vertical_step(editor, style, -1);
}

int cursor_down(Editor& editor, CursorStyle style) {
    if (!editor.view()) return rc::ok;
    return vertical_step(editor, style, 1);
}

namespace {

// CURSOR RIGHT up to the 1-based column `last` of the file area or the command line.
int cursor_right_up_to(Editor& editor, CursorStyle style, bool kedit, std::int64_t last) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    // Must come before the style is first tested, as it replaces the style for the whole step.
    if (kedit && view->settings.prefix_on) style = CursorStyle::screen;
    int x = cursor_window_column(editor);
    int width = area_window_columns(editor, view->current_area);
    if (view->current_area == Area::file) {
        std::int64_t column = x + view->verify_offset;
        // `last` limits the text column, not the window column, and comes before the CUA test, so
        // at the limit the cursor does not go on to the next line either.
        if (column >= last) return rc::ok;
        // With a text of 5 characters, the step from column 5 still goes to column 6, just past
        // the text; the next one goes to column 1 of the line below.
        if (style == CursorStyle::cua && column > text_end(editor)) {
            move_cursor_vertically(editor, 1, CursorStyle::cua);
            move_cursor_to_first_column(editor);
            return rc::ok;
        }
    }
    CommandLineState& line = editor.screen.command_line;
    // The command line's cursor is a 0-based place in the text, not in the window, hence the added
    // 1.
    if (view->current_area == Area::command && line.cursor + 1 >= last) return rc::ok;
    if (x < width - 1) {
        switch (view->current_area) {
        case Area::file: ++view->cursor_column; break;
        case Area::prefix: ++view->prefix_cursor_column; break;
        case Area::command: ++line.cursor; break;
        }
        return rc::ok;
    }
    switch (view->current_area) {
    case Area::prefix: move_cursor_to_left_edge(editor); break;
    case Area::file:
        // The SCREEN style goes round within the screen and leaves verify_offset alone.
        if (style == CursorStyle::screen) {
            if (view->settings.prefix_on)
                move_cursor_to_prefix_area(editor);
            else
                view->cursor_column = 0;
        } else if (std::int64_t step = autoscroll_step(*view, width); step > 0) {
            // The window moves by the step while the cursor moves one file column. With a width of
            // 80, offset 1 and step 40, window column 79 becomes 40 and the offset 41, which is
            // file column 81 after 80.
            view->verify_offset += step;
            view->cursor_column = static_cast<int>(x + 1 - step);
            rebuild_rows(editor);
        }
        break;
    case Area::command:
        if (std::int64_t step = autoscroll_step(*view, width); step > 0) {
            // Here the cursor counts from the start of the text, so it goes up by one whatever the
            // step, and the offset alone moves the window.
            line.offset += step;
            ++line.cursor;
        }
        break;
    }
    return rc::ok;
}

}  // namespace

int cursor_right(Editor& editor, CursorStyle style, bool kedit) {
    return cursor_right_up_to(editor, style, kedit, editor.settings.width);
}

// Uses the internal style without `kedit`, so at the window's right edge the text shifts instead
// of the cursor going round to the prefix area.
int cursor_right_after_typing(Editor& editor) {
    return cursor_right_up_to(editor, CursorStyle::internal, false, editor.settings.width + 1);
}

int cursor_left(Editor& editor, CursorStyle style, bool kedit) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (kedit && view->settings.prefix_on) style = CursorStyle::screen;
    int x = cursor_window_column(editor);
    int width = area_window_columns(editor, view->current_area);
    CommandLineState& line = editor.screen.command_line;
    if (x > 0) {
        switch (view->current_area) {
        case Area::file: --view->cursor_column; break;
        case Area::prefix: --view->prefix_cursor_column; break;
        case Area::command: --line.cursor; break;
        }
        return rc::ok;
    }
    switch (view->current_area) {
    case Area::prefix:
        // In the other cases the cursor stays in the prefix area's first column.
        if (style == CursorStyle::screen || (style == CursorStyle::plain && view->settings.prefix_right))
            move_cursor_to_right_edge(editor);
        return rc::ok;
    case Area::file:
        // The line above is reached when the text is shown from column 1; while it is shifted, CUA
        // shifts it back first like the plain style.
        if (style == CursorStyle::cua && view->verify_offset == 1) {
            move_cursor_vertically(editor, -1, CursorStyle::cua);
            return to_end_of_text(editor);
        }
        if (style == CursorStyle::screen) {
            if (view->settings.prefix_on)
                to_last_prefix_column(editor);
            else
                move_cursor_to_last_column(editor);
            return rc::ok;
        }
        if (std::int64_t step = autoscroll_step(*view, width); view->verify_offset > 1 && step > 0) {
            std::int64_t old_offset = view->verify_offset;
            // The offset stops at 1. From offset 21 with step 40, it becomes 1 and the cursor
            // column 19, so file column 21 turns into 20, one to the left, however far the window
            // moved.
            view->verify_offset = old_offset - step > 0 ? old_offset - step : 1;
            view->cursor_column = static_cast<int>(old_offset - 1 - view->verify_offset);
            rebuild_rows(editor);
        } else if (feel_wraps_left(editor)) {
            if (view->settings.prefix_on && !view->settings.prefix_right)
                to_last_prefix_column(editor);
            else
                move_cursor_to_last_column(editor);
        }
        return rc::ok;
    case Area::command:
        if (std::int64_t step = autoscroll_step(*view, width); line.offset != 1 && step > 0) {
            // As in the file area, the offset stops at 1 and the cursor goes back by one place.
            line.offset = std::max<std::int64_t>(1, line.offset - step);
            line.cursor = std::max(0, line.cursor - 1);
        } else if (style == CursorStyle::screen) {
            move_cursor_to_last_column(editor);
        }
        return rc::ok;
    }
    return rc::ok;
}

int advance_focus_line(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    rebuild_rows(editor);
    LineNumber target = step_over_shown_lines(view, view.focus_line, count);
    // A focus line that leaves the screen takes the current line, and the screen, with it.
    if (find_row_of_line(screen_rows(editor), target) < 0) view.current_line = target;
    set_focus_line(editor, target);
    rebuild_rows(editor);
    return on_sentinel(view, view.focus_line) ? rc::at_edge : rc::ok;
}

// The current line moves first, and the new rows then tell whether the focus line is still shown.
// Rows are built again after the focus line changes, so that the cursor is placed by the row it
// now has.
int advance_current_line(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    view.current_line = step_over_shown_lines(view, view.current_line, count);
    build_rows_only(editor);
    if (find_row_of_line(screen_rows(editor), view.focus_line) < 0) {
        // In the host feel the cursor does not follow to another line but goes to the command
        // line, and the placement further down is then passed over.
        if (editor.settings.compat_feel == compat::host) move_cursor_to_command_line(editor, 1);
        set_focus_line(editor, view.current_line);
        build_rows_only(editor);
    }
    // Without a terminal there is no cursor to keep apart from the current line.
    if (!editor.curses_running) set_focus_line(editor, view.current_line);
    // The focus line may have come to another row. The cursor follows it there, keeping its column
    // in the file area and taking the first in the prefix area; 1 is added because rows and
    // columns are 1-based in that call.
    if (view.current_area != Area::command) {
        int column = view.current_area == Area::file ? view.cursor_column + 1 : 1;
        int row = find_row_of_line(screen_rows(editor), view.focus_line);
        if (row >= 0) move_cursor_to_screen_position(editor, false, true, row + 1, column);
    }
    rebuild_rows(editor);
    return on_sentinel(view, view.current_line) ? rc::at_edge : rc::ok;
}

int move_line_pointer(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    if (!editor.curses_running) {
        // Without a screen the focus line is the current line: both move first, and the rows are
        // built once, for a macro that steps through a file line by line.
        commit_line_buffer(editor);
        view.current_line = step_over_shown_lines(view, view.current_line, count);
        set_focus_line(editor, view.current_line);
        // The cursor does not stay in the prefix area here; it goes to the file area's first
        // window column.
        if (view.current_area == Area::prefix) {
            view.current_area = Area::file;
            view.cursor_column = 0;
        }
        rows_follow_line_move(editor);
        return on_sentinel(view, view.current_line) ? rc::at_edge : rc::ok;
    }
    if (view.current_area == Area::command || editor.settings.compat_feel == compat::host)
        return advance_current_line(editor, count);
    return advance_focus_line(editor, count);
}

void reposition_after_target_command(Editor& editor, const TargetWalk& walk) {
    ViewDetails& view = *editor.view();
    LineNumber target = std::clamp<LineNumber>(walk.start + walk.count - walk.adjust, 0, view.file->lines.count() + 1);
    std::uint8_t feel = walk.as_own ? compat::own : editor.settings.compat_feel;
    // This tests the editor's feel, not the one `as_own` chooses, so `as_own` does not change
    // whether STAY holds.
    bool stays = view.settings.stay && (walk.keep_when_stay || editor.settings.compat_feel != compat::host);
    if (walk.count == 0 || stays) {
        rebuild_rows(editor);
        return;
    }
    // From the command line the current line alone is set to the target; without a screen the
    // focus line is set to it as well.
    if (view.current_area == Area::command || !editor.curses_running) {
        view.current_line = target;
        rebuild_rows(editor);
        if (!editor.curses_running) set_focus_line(editor, view.current_line);
        return;
    }
    // The host feel moves the current line and keeps the focus line. The cursor follows the focus
    // line to its new row, or goes to the command line when that line is no longer shown.
    if (feel == compat::host) {
        view.current_line = target;
        load_line_buffer(editor);
        build_rows_only(editor);
        int row = find_row_of_line(screen_rows(editor), view.focus_line);
        if (row >= 0) {
            int column = view.current_area == Area::file ? view.cursor_column + 1 : 1;
            move_cursor_to_screen_position(editor, false, true, row + 1, column);
        } else {
            move_cursor_to_command_line(editor, 1);
        }
    } else if (feel != compat::panel) {
        // The other feels put the focus line on the target, and the current line follows if the
        // target is off the screen. The buffer is loaded after the pointers are set.
        set_focus_line(editor, target);
        build_rows_only(editor);
        if (find_row_of_line(screen_rows(editor), view.focus_line) < 0) view.current_line = view.focus_line;
        load_line_buffer(editor);
    }
    // The panel feel leaves the pointers where they are, but the lines the command changed are
    // shown anew all the same.
    rebuild_rows(editor);
}

}  // namespace pux
