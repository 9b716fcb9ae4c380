// Scrolling: the cursor one shown row up or down with the file moving under it at the edges of
// the file area, the file by pages, the left column that brings a column into a window, and where
// the cursor stands in terms of the file.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/screen/cursor.h"

namespace pux {

class Editor;

// The plan of one vertical step from the focus line's row.
struct VerticalStep {
    int row_distance = 0;              // rows to the target; 0 when the file must scroll
    LineNumber target_line = -1;       // the line the cursor goes to
    LineNumber new_current_line = -1;  // the current line when the file scrolls by one
    bool must_scroll = false;
    bool at_edge = false;  // the cursor is on the top-of-file line going up, or the bottom going down
    bool no_shadow_passed = true;
};
VerticalStep find_cursor_target_row(const Editor& editor, int direction);

// One shown row up (-1) or down (+1). True when the focus line ends on a sentinel.
bool move_cursor_vertically(Editor& editor, int direction, CursorStyle style);

// The file by `pages` screens forward (1) or backward (-1). With `keep_row` or CURSORSTAY the
// cursor keeps its row and takes the line that comes to it. True when the current line ends on a
// sentinel, or already stood on the one in that direction.
bool scroll_by_pages(Editor& editor, int direction, LineNumber pages, bool keep_row = false);
// The current line after that many pages; a page keeps one line of the one before.
LineNumber calc_scrolled_current_line(const Editor& editor, LineNumber pages, int direction);
// The rows a page scrolls by, at least 1.
LineNumber page_length(const Editor& editor);

// The left column of a window of `columns` columns whose first shown column is `left` (1-based)
// that shows the 0-based `column`, and the window column the cursor takes there.
struct ColumnPlacement {
    std::int64_t left = 1;
    std::int64_t offset = 0;
};
ColumnPlacement calc_left_column_for_column(int columns, std::int64_t left, std::int64_t column);

// The line and 1-based column under the cursor; on the command line the current line. In the
// panel look the scale and tab rows name themselves.
struct CursorFilePosition {
    LineNumber line = 0;
    std::int64_t column = 0;
    std::string_view label;  // "TABS", "COLS" or empty
};
CursorFilePosition get_cursor_file_position(const Editor& editor);

}  // namespace pux
