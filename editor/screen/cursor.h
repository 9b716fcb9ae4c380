// The cursor: which area of the screen holds it (file area, prefix area or command line), its
// row and column there, and the line pointers that follow it. It is model state, moved here and
// shown by the painters.
#pragma once

#include <cstdint>

#include "editor/core/line_list.h"

namespace pux {

class Editor;

// One step of the cursor. Up and down move by one shown row and scroll at the edges of the file
// area (1 when the focus line ends on the top- or bottom-of-file line); left and right move by a
// column and shift the view sideways at the edges of a window.
int cursor_up(Editor& editor);
int cursor_down(Editor& editor);
int cursor_left(Editor& editor);
int cursor_right(Editor& editor);

// From the file or prefix area to the command line, or back to the area it came from (or to the
// file area when `restore_area` is clear).
void toggle_cursor_command_line(Editor& editor, bool restore_area);
// The cursor to a 1-based column of the command line.
void move_cursor_to_command_line(Editor& editor, int column);
// The cursor to the file area on the focus line's row, column `column` of the window.
void move_cursor_to_file_area(Editor& editor, int column);

// Moves the focus line by count shown lines (negative up); the current line follows when the
// focus line leaves the screen. 1 when it ends on the top- or bottom-of-file line.
int advance_focus_line(Editor& editor, LineNumber count);
// Moves the current line by count shown lines; the focus line goes with it when it leaves the
// screen. 1 when it ends on the top- or bottom-of-file line.
int advance_current_line(Editor& editor, LineNumber count);
// The mover of UP, DOWN and NEXT: the current line from the command line, else the focus line.
int move_line_pointer(Editor& editor, LineNumber count);

// Makes `line` the current line and keeps the cursor on the focus line's row.
void make_current_line(Editor& editor, LineNumber line);

// The view's left column so that the 1-based file column is shown, and the cursor put on it.
void move_cursor_to_column(Editor& editor, std::int64_t column);

// Scrolls by count screens forward (direction 1) or backward; 1 at the end of the file.
int scroll_by_pages(Editor& editor, int direction, LineNumber count);

}  // namespace pux
