/*
 * Moves the cursor and the file over the rows on the screen, one shown row or whole pages at a
 * time. A move brings the row map up to date, plans against it, changes the current line or the
 * focus line, and rebuilds the map so that view and rows agree again. Single steps are planned on
 * the rows by a function that changes nothing, and carried out by another; paging walks the line
 * list instead, as its goal may lie far beyond the map. Line numbers run from 0, the top sentinel,
 * to one past the last line, the bottom sentinel.
 */
#include "editor/screen/scrolling.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

const ScreenRow& row_at(const RowMap& rows, int row) {
    return rows[static_cast<size_t>(row)];
}

bool in_map(const RowMap& rows, int row) {
    return row >= 0 && row < static_cast<int>(rows.size());
}

// The number of the bottom sentinel: 11 in a file of ten lines, 1 in an empty one.
LineNumber bottom_line(const ViewDetails& view) {
    return view.file->lines.count() + 1;
}

// The next shown line beyond `line` in the direction, or the sentinel there.
LineNumber next_shown_line(const ViewDetails& view, LineNumber line, int direction) {
    // The sentinels are held here, so the search is not started from a line below 0 or beyond the
    // bottom.
    if (direction > 0) return line >= bottom_line(view) ? bottom_line(view) : find_displayed_line(view, line + 1, true);
    return line <= 0 ? 0 : find_displayed_line(view, line - 1, false);
}

// The row the cursor stands on when it shows the focus line, else the first row that does.
int focus_row(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    const RowMap& rows = screen_rows(editor);
    if (in_map(rows, view.cursor_row) && row_at(rows, view.cursor_row).line_number == view.focus_line)
        return view.cursor_row;
    // Negative when no row shows the focus line, which the callers test for.
    return find_row_of_line(rows, view.focus_line);
}

// A cursor on a scale or tab row that the feel lets it enter stands for no line; its steps count
// from that row, and the focus line's own row is a row like any other.
bool on_lineless_row(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    const RowMap& rows = screen_rows(editor);
    return view.current_area != Area::command && in_map(rows, view.cursor_row) &&
           !row_at(rows, view.cursor_row).shows_line();
}

// Shadow rows do not count here, so a scroll by one passes over them when it looks for a new
// current line.
bool shows_file_line(const ScreenRow& row) {
    return row.kind == ScreenRowKind::line || row.kind == ScreenRowKind::top_of_file ||
           row.kind == ScreenRowKind::bottom_of_file;
}

// The line that stands on `row` once the map is rebuilt; the cursor keeps that row.
void take_line_on_row(Editor& editor, int row) {
    ViewDetails& view = *editor.view();
    const RowMap& rows = screen_rows(editor);
    // The inner max keeps the upper bound at 0 for an empty map, since std::clamp needs its bounds
    // in order.
    row = normalise_screen_row(rows, std::clamp(row, 0, std::max(0, static_cast<int>(rows.size()) - 1)));
    // The focus line must change before the rebuild, because the rebuild puts the cursor on the
    // row of the focus line.
    set_focus_line(editor, find_line_near_row(rows, row, view.current_line));
    rebuild_rows(editor);
}

}  // namespace

// Makes two separate searches over the rows: one from the cursor's row for the line it goes to,
// one from the current line's row for the line that becomes current if the file scrolls. A row
// distance of 0 tells the caller that the map holds no target in that direction.
VerticalStep find_cursor_target_row(const Editor& editor, int direction) {
    const ViewDetails& view = *editor.view();
    const RowMap& rows = screen_rows(editor);
    VerticalStep step;
    bool lineless = on_lineless_row(editor);
    int from = lineless ? view.cursor_row : focus_row(editor);
    // With the focus line off the screen there is no row to count from, so the target and the new
    // current line are the same next shown line.
    if (from < 0) {
        step.must_scroll = true;
        step.target_line = next_shown_line(view, view.focus_line, direction);
        step.new_current_line = step.target_line;
        return step;
    }
    const ScreenRow& focus = row_at(rows, from);
    for (int row = from + direction; in_map(rows, row); row += direction) {
        const ScreenRow& candidate = row_at(rows, row);
        // Rows without a line are passed over, so the distance can exceed 1: from row 5, with a
        // scale on row 6, the target is row 7 at distance 2. From a scale or tab row the focus
        // line itself is a valid target.
        if (candidate.shows_line() && (lineless || candidate.line_number != view.focus_line)) {
            step.row_distance = direction > 0 ? row - from : from - row;
            step.target_line = candidate.line_number;
            break;
        }
    }
    if (step.row_distance == 0) {
        step.must_scroll = true;
        // Without shadows a hidden run takes no row, so the step goes straight to the next shown
        // line.
        if (!view.settings.shadow) {
            step.target_line = next_shown_line(view, view.focus_line, direction);
        } else if (direction < 0) {
            if (focus.kind == ScreenRowKind::shadow) {
                step.target_line = std::max<LineNumber>(0, focus.line_number - 1);
            } else {
                // Above a hidden run the cursor goes to the run's shadow, which its first line stands for.
                LineNumber previous = next_shown_line(view, view.focus_line, -1);
                step.target_line =
                    previous == view.focus_line - 1 || previous >= view.focus_line ? previous : previous + 1;
            }
        } else {
            // From a shadow with number 5 that hides 3 lines the target is 8. A row that hides
            // nothing steps by 1, even onto a hidden line, which then stands for its run's shadow.
            step.target_line =
                std::min(bottom_line(view), focus.line_number + std::max<LineNumber>(1, focus.hidden_count));
        }
    }
    step.at_edge = (focus.kind == ScreenRowKind::top_of_file && direction < 0) ||
                   (focus.kind == ScreenRowKind::bottom_of_file && direction > 0);

    int current = find_row_of_line(rows, view.current_line);
    // A current line that no row shows still has its place on the screen, and the search starts
    // from there.
    if (current < 0) current = view.curline_row;
    for (int row = current + direction; in_map(rows, row); row += direction) {
        const ScreenRow& candidate = row_at(rows, row);
        if (candidate.kind == ScreenRowKind::shadow) step.no_shadow_passed = false;
        if (shows_file_line(candidate)) {
            step.new_current_line = candidate.line_number;
            return step;
        }
    }
    // No file line stands beyond the current one on the map. On the bottom sentinel going down, -1
    // tells the mover to leave the current line alone.
    if (direction < 0 && view.focus_line == 0)
        step.new_current_line = step.target_line;
    else if (direction > 0 && view.focus_line == bottom_line(view))
        step.new_current_line = -1;
    else
        step.new_current_line = next_shown_line(view, view.focus_line, direction);
    return step;
}

// Carries out the plan in one of four ways: a move within the rows, the SCREEN style's leave or
// wrap, a scroll under a cursor held on a sentinel, or a scroll that takes the cursor along.
bool move_cursor_vertically(Editor& editor, int direction, CursorStyle style) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    VerticalStep step = find_cursor_target_row(editor, direction);
    if (step.row_distance == 0 && on_lineless_row(editor) && focus_row(editor) >= 0) {
        // Nothing to go to beyond the scale or tab row: the step is the focus line's own.
        view.cursor_row = focus_row(editor);
        step = find_cursor_target_row(editor, direction);
    }
    LineNumber limit = direction < 0 ? 0 : bottom_line(view);
    if (step.row_distance > 0) {
        set_focus_line(editor, step.target_line);
        view.cursor_row = find_row_of_line(screen_rows(editor), step.target_line);
        rebuild_rows(editor);
    } else if (style == CursorStyle::screen) {
        // The SCREEN style never scrolls: it leaves for the command line, or wraps round the rows.
        if (has_command_line(editor)) {
            move_cursor_to_command_line(editor, 1);
        } else {
            const RowMap& rows = screen_rows(editor);
            // Going down from the last line wraps to the first row with a line, going up to the
            // last.
            int row = direction > 0 ? find_first_line_row(rows) : find_last_line_row(rows);
            if (row >= 0) {
                set_focus_line(editor, row_at(rows, row).line_number);
                view.cursor_row = row;
                rebuild_rows(editor);
            }
        }
    } else if (step.at_edge) {
        // The focus stays on the sentinel while the file moves one line per step, until the
        // sentinel is the current line too and nothing more happens.
        if (view.current_line != limit && step.new_current_line >= 0) {
            view.current_line = step.new_current_line;
            rebuild_rows(editor);
        }
    } else {
        // Both lines are set before the rebuild: a focus line not on the new screen would be
        // replaced by the current line.
        if (step.new_current_line >= 0) view.current_line = step.new_current_line;
        set_focus_line(editor, step.target_line);
        rebuild_rows(editor);
    }
    return view.focus_line == 0 || view.focus_line == bottom_line(view);
}

LineNumber page_length(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    const ViewSettings& settings = view.settings;
    int rows = file_area_rows(editor);
    // The 1 taken off is the line kept from the page before. With 24 rows, nothing reserved, and
    // scale and tab line on separate rows, a page is 21 lines; when they share a row, one is given
    // back and it is 22.
    LineNumber length = rows - static_cast<LineNumber>(view.file->reserved.size()) - 1;
    if (settings.scale_on) --length;
    if (settings.tabline_on) --length;
    if (settings.scale_on && settings.tabline_on &&
        compute_screen_row(settings.scale, rows, true) == compute_screen_row(settings.tabline, rows, true))
        ++length;
    if (settings.hexshow_on) length -= 2;
    // The floor also matters to the page walk, which divides by this length.
    return std::max<LineNumber>(1, length);
}

LineNumber calc_scrolled_current_line(const Editor& editor, LineNumber pages, int direction) {
    const ViewDetails& view = *editor.view();
    const LineList& lines = view.file->lines;
    LineNumber length = page_length(editor);
    // No page count can walk further than the file is long.
    LineNumber steps = pages > (lines.count() + 2) / length ? lines.count() + 2 : pages * length;
    // The node and its number start on the same line and must step together, as the number is what
    // is returned.
    const LineNode* node = lines.find_line(std::clamp<LineNumber>(view.current_line, 0, bottom_line(view)));
    LineNumber number = std::clamp<LineNumber>(view.current_line, 0, bottom_line(view));
    bool in_hidden_run = false;
    while (steps > 0) {
        const LineNode* next = direction > 0 ? node->next : node->prev;
        if (!next) break;
        node = next;
        number += direction;
        // A sentinel counts as shown and costs a step. Hidden lines cost nothing in themselves;
        // only with shadows on is their run charged, once, when the line after it is reached.
        if (!lines.is_sentinel(node) && !is_displayed(view, *node)) {
            in_hidden_run = view.settings.shadow;
            continue;
        }
        // A run of hidden lines takes one row, its shadow, before the line after it.
        if (in_hidden_run) {
            in_hidden_run = false;
            if (--steps == 0) break;
        }
        --steps;
    }
    number = std::clamp<LineNumber>(number, 0, bottom_line(view));
    return find_displayed_line(view, number, direction > 0);
}

bool scroll_by_pages(Editor& editor, int direction, LineNumber pages, bool keep_row) {
    ViewDetails& view = *editor.view();
    LineNumber bottom = bottom_line(view);
    if ((direction < 0 && view.current_line == 0) || (direction > 0 && view.current_line == bottom)) return true;
    rebuild_rows(editor);
    if (!keep_row && !editor.settings.cursorstay) {
        commit_line_buffer(editor);
        view.current_line = calc_scrolled_current_line(editor, pages, direction);
        rebuild_rows(editor);
        set_focus_line(editor, focus_line_if_displayed(screen_rows(editor), view.focus_line, view.current_line));
        rebuild_rows(editor);
    } else {
        // The row is noted before the scroll, since the rebuild moves the cursor row with the
        // focus line.
        int row = focus_row(editor);
        if (row < 0) row = view.curline_row;
        commit_line_buffer(editor);
        view.current_line = calc_scrolled_current_line(editor, pages, direction);
        rebuild_rows(editor);
        take_line_on_row(editor, row);
    }
    return view.current_line == 0 || view.current_line == bottom;
}

// The left column counts from 1 and the wanted column from 0, hence the corrections by 1. A column
// already in the window leaves it where it is; another is brought to about the middle. With 80
// columns and left 1, column 100 gives left 62 and offset 39.
ColumnPlacement calc_left_column_for_column(int columns, std::int64_t left, std::int64_t column) {
    if (column >= left - 1 && column <= left + columns - 2) return {.left = left, .offset = column - left + 1};
    std::int64_t half = columns / 2;
    if (column - half < -1) return {.left = 1, .offset = column};
    std::int64_t new_left = column - half + 2;
    return {.left = new_left, .offset = new_left == 1 ? column : half - 1};
}

CursorFilePosition get_cursor_file_position(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    const CommandLineState& command_line = editor.screen.command_line;
    CursorFilePosition position;
    // Without curses there is no cursor to ask, so the window column counts as 0.
    int x = editor.curses_running ? cursor_window_column(editor) : 0;
    switch (view.current_area) {
    case Area::prefix: position = {.line = view.focus_line, .column = x + 1}; break;
    // With a verify offset of 21, window column 4 is file column 25.
    case Area::file: position = {.line = view.focus_line, .column = x + view.verify_offset}; break;
    case Area::command: return {.line = view.current_line, .column = x + command_line.offset};
    }
    const RowMap& rows = screen_rows(editor);
    if (editor.settings.compat_look == compat::panel && in_map(rows, view.cursor_row)) {
        ScreenRowKind kind = row_at(rows, view.cursor_row).kind;
        if (kind == ScreenRowKind::tabline || kind == ScreenRowKind::scale_and_tabline) position.label = "TABS";
        if (kind == ScreenRowKind::scale) position.label = "COLS";
    }
    return position;
}

}  // namespace pux
