#include "editor/screen/cursor.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

bool at_edge(const ViewDetails& view, LineNumber line) {
    return line == 0 || line == view.file->lines.count() + 1;
}

// The line `count` shown lines away from `from` (negative up), stopping at the sentinels; hidden
// lines are passed over without counting.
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
        if (lines.is_sentinel(node) || is_displayed(view, *node)) --steps;
    }
    return number;
}

int window_columns(const Editor& editor, Area area) {
    switch (area) {
    case Area::file: return current_window(editor, Window::file).columns;
    case Area::prefix: return current_window(editor, Window::prefix).columns;
    case Area::command: return current_window(editor, Window::command).columns;
    }
    return 0;
}

// Columns to shift sideways at a window's edge: AUTOSCROLL's count, or half the window.
int autoscroll_step(const ViewDetails& view, int width) {
    std::int64_t step = view.settings.autoscroll;
    if (step < 0) step = width / 2;
    return static_cast<int>(std::clamp<std::int64_t>(step, 0, width));
}

int move_cursor_vertically(Editor& editor, int direction) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    rebuild_rows(editor);
    const RowMap& rows = editor.screen.rows;
    int row = view.cursor_row + direction;
    while (row >= 0 && row < static_cast<int>(rows.size()) && !rows[static_cast<size_t>(row)].file_enterable &&
           rows[static_cast<size_t>(row)].shows_line())
        row += direction;
    bool inside = row >= 0 && row < static_cast<int>(rows.size());
    if (inside && rows[static_cast<size_t>(row)].shows_line()) {
        set_focus_line(editor, rows[static_cast<size_t>(row)].line_number);
        rebuild_rows(editor);
        return at_edge(view, view.focus_line) ? rc::at_edge : rc::ok;
    }
    if (inside || at_edge(view, view.focus_line)) return at_edge(view, view.focus_line) ? rc::at_edge : rc::ok;
    // On the first or last row the file scrolls by one line under the cursor.
    view.current_line = step_over_shown_lines(view, view.current_line, direction);
    set_focus_line(editor, step_over_shown_lines(view, view.focus_line, direction));
    rebuild_rows(editor);
    return at_edge(view, view.focus_line) ? rc::at_edge : rc::ok;
}

}  // namespace

int cursor_up(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view || view->current_area == Area::command) return rc::ok;
    return move_cursor_vertically(editor, -1);
}

int cursor_down(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view || view->current_area == Area::command) return rc::ok;
    return move_cursor_vertically(editor, 1);
}

int cursor_right(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    int width = window_columns(editor, view->current_area);
    switch (view->current_area) {
    case Area::file: {
        std::int64_t column = view->cursor_column + view->verify_offset;
        if (column >= editor.settings.width) return rc::ok;
        if (view->cursor_column < width - 1) {
            ++view->cursor_column;
        } else if (int step = autoscroll_step(*view, width); step > 0) {
            view->verify_offset += step;
            view->cursor_column = view->cursor_column + 1 - step;
        }
        return rc::ok;
    }
    case Area::prefix:
        if (view->prefix_cursor_column < width - 1) {
            ++view->prefix_cursor_column;
        } else {
            view->current_area = Area::file;
            view->cursor_column = 0;
        }
        return rc::ok;
    case Area::command: {
        CommandLineState& line = editor.screen.command_line;
        if (line.cursor + 1 >= editor.settings.width) return rc::ok;
        int shown = static_cast<int>(line.cursor - (line.offset - 1));
        if (shown < width - 1) {
            ++line.cursor;
        } else if (int step = autoscroll_step(*view, width); step > 0) {
            line.offset += step;
            ++line.cursor;
        }
        return rc::ok;
    }
    }
    return rc::ok;
}

int cursor_left(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    int width = window_columns(editor, view->current_area);
    switch (view->current_area) {
    case Area::file:
        if (view->cursor_column > 0) {
            --view->cursor_column;
        } else if (view->verify_offset > 1) {
            if (int step = autoscroll_step(*view, width); step > 0) {
                std::int64_t old_offset = view->verify_offset;
                view->verify_offset = std::max<std::int64_t>(1, old_offset - step);
                view->cursor_column = static_cast<int>(old_offset - 1 - view->verify_offset);
            }
        }
        return rc::ok;
    case Area::prefix:
        if (view->prefix_cursor_column > 0) {
            --view->prefix_cursor_column;
        } else if (view->settings.prefix_right) {
            view->current_area = Area::file;
            view->cursor_column = std::max(0, current_window(editor, Window::file).columns - 1);
        }
        return rc::ok;
    case Area::command: {
        CommandLineState& line = editor.screen.command_line;
        if (line.cursor > line.offset - 1) {
            --line.cursor;
        } else if (line.offset > 1) {
            if (int step = autoscroll_step(*view, width); step > 0) {
                line.offset = std::max<std::int64_t>(1, line.offset - step);
                line.cursor = std::max(0, line.cursor - 1);
            }
        }
        return rc::ok;
    }
    }
    return rc::ok;
}

void toggle_cursor_command_line(Editor& editor, bool restore_area) {
    ViewDetails* view = editor.view();
    if (!view || !current_window(editor, Window::command).exists()) return;
    Area previous = view->previous_area;
    if (view->current_area != Area::command) {
        commit_line_buffer(editor);
        view->previous_area = view->current_area;
        view->current_area = Area::command;
        editor.screen.command_line.cursor = 0;
        editor.screen.command_line.offset = 1;
    } else {
        view->previous_area = Area::command;
        view->current_area = restore_area && previous != Area::command ? previous : Area::file;
        if (view->current_area == Area::prefix && !view->settings.prefix_on) view->current_area = Area::file;
    }
    rebuild_rows(editor);
}

void move_cursor_to_command_line(Editor& editor, int column) {
    ViewDetails* view = editor.view();
    if (!view || !current_window(editor, Window::command).exists()) return;
    if (view->current_area != Area::command) {
        commit_line_buffer(editor);
        view->previous_area = view->current_area;
        view->current_area = Area::command;
    }
    editor.screen.command_line.cursor = std::max(0, column - 1);
    editor.screen.command_line.offset = 1;
}

void move_cursor_to_file_area(Editor& editor, int column) {
    ViewDetails* view = editor.view();
    if (!view) return;
    if (view->current_area == Area::command) view->previous_area = Area::command;
    view->current_area = Area::file;
    view->cursor_column = std::max(0, column);
    rebuild_rows(editor);
}

int advance_focus_line(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    LineNumber target = step_over_shown_lines(view, view.focus_line, count);
    set_focus_line(editor, target);
    rebuild_rows(editor);
    if (find_row_of_line(editor.screen.rows, target) < 0) {
        view.current_line = target;
        rebuild_rows(editor);
    }
    return at_edge(view, view.focus_line) ? rc::at_edge : rc::ok;
}

int advance_current_line(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    view.current_line = step_over_shown_lines(view, view.current_line, count);
    rebuild_rows(editor);
    if (find_row_of_line(editor.screen.rows, view.focus_line) < 0) set_focus_line(editor, view.current_line);
    if (view.current_area == Area::prefix) {
        view.current_area = Area::file;
        view.cursor_column = 0;
    }
    rebuild_rows(editor);
    return at_edge(view, view.current_line) ? rc::at_edge : rc::ok;
}

int move_line_pointer(Editor& editor, LineNumber count) {
    ViewDetails& view = *editor.view();
    if (!editor.curses_running) {
        // Without a screen the focus line is the current line: both move first, and the rows are
        // built once, for a macro that steps through a file line by line.
        commit_line_buffer(editor);
        view.current_line = step_over_shown_lines(view, view.current_line, count);
        set_focus_line(editor, view.current_line);
        if (view.current_area == Area::prefix) {
            view.current_area = Area::file;
            view.cursor_column = 0;
        }
        rebuild_rows(editor);
        return at_edge(view, view.current_line) ? rc::at_edge : rc::ok;
    }
    if (view.current_area == Area::command) return advance_current_line(editor, count);
    return advance_focus_line(editor, count);
}

void make_current_line(Editor& editor, LineNumber line) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    view.current_line = line;
    rebuild_rows(editor);
}

void move_cursor_to_column(Editor& editor, std::int64_t column) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command) {
        CommandLineState& line = editor.screen.command_line;
        int width = std::max(1, current_window(editor, Window::command).columns);
        line.cursor = static_cast<int>(std::max<std::int64_t>(0, column - 1));
        if (line.cursor < line.offset - 1 || line.cursor >= line.offset - 1 + width)
            line.offset = std::max(1, line.cursor - width / 2 + 1);
        return;
    }
    if (view.current_area != Area::file) return;
    int width = std::max(1, file_area_columns(editor));
    column = std::clamp<std::int64_t>(column, 1, editor.settings.width);
    if (column < view.verify_offset || column >= view.verify_offset + width)
        view.verify_offset = std::max<std::int64_t>(1, column - width / 2);
    view.cursor_column = static_cast<int>(column - view.verify_offset);
}

int scroll_by_pages(Editor& editor, int direction, LineNumber count) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    rebuild_rows(editor);
    // A page is the rows that show lines, less one so that a line of the old page stays in sight.
    LineNumber page = std::max<LineNumber>(1, file_area_rows(editor) - 1);
    LineNumber last = view.file->lines.count() + 1;
    if ((direction > 0 && view.current_line == last) || (direction < 0 && view.current_line == 0)) return rc::at_edge;
    view.current_line = step_over_shown_lines(view, view.current_line, direction * page * count);
    set_focus_line(editor, view.current_line);
    rebuild_rows(editor);
    return at_edge(view, view.current_line) ? rc::at_edge : rc::ok;
}

}  // namespace pux
