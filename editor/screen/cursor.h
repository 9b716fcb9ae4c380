// The cursor: which area of the screen holds it (file area, prefix area or command line), its row
// and column there, and the focus line that follows it. It is model state: these routines move it
// between the areas and onto screen and file positions, and the painters only show it.
#pragma once

#include <cstdint>

#include "editor/core/line_list.h"

namespace pux {

class Editor;

// The variant of a cursor step: what typing and ENTER use, SCREEN (the cursor stays within the
// screen), the plain CURSOR forms, and CUA (the cursor follows the text across line ends).
enum class CursorStyle : std::uint8_t { internal = 1, screen = 2, plain = 3, cua = 4 };

// The cursor's 0-based column in the window of the current area.
int cursor_window_column(const Editor& editor);
// Whether the current screen has a command line to go to.
bool has_command_line(const Editor& editor);
// Whether the 0-based file column lies in the columns the file area shows.
bool file_column_shown(const Editor& editor, std::int64_t column);

// While a line is read on the command line (`cmdline_input_mode`) the two toggles, the move to
// the command line and the movers to file positions and the column pointer do nothing, so that
// the cursor stays there.

// From the file or prefix area to the command line, or back onto the focus line's row in the area
// it came from (`restore_area`) or the file area.
void toggle_cursor_command_line(Editor& editor, bool restore_area);
void toggle_cursor_file_area(Editor& editor);
// The cursor to a 1-based column of the command line, its text shown from the first column.
void move_cursor_to_command_line(Editor& editor, int column);

// The cursor to a 1-based row and column of the screen, or of the file area with `file_relative`
// (0 keeps the row or column). 0 when placed, 1 for a position the cursor may not take.
int move_cursor_to_screen_position(Editor& editor, bool show_error, bool file_relative, int row, int column);
// The cursor to a line and 1-based file column shown on the screen (column 0: the first shown);
// 5 when either is not shown.
int cursor_to_file_position(Editor& editor, bool show_error, LineNumber line, std::int64_t column);
int place_cursor_on_file_position(Editor& editor, LineNumber line, std::int64_t column);
// As above, but a line or column off the screen is brought onto it. 1 after an error.
int goto_file_position(Editor& editor, LineNumber line, std::int64_t column);
// The cursor to the column pointer's column in the file area.
int cursor_to_column_pointer(Editor& editor);
// The platform reports no mouse position, so the cursor stays.
int move_cursor_to_mouse(Editor& editor);

// The cursor as a terminal position (1-based, -1 without a terminal) and a file position (the
// focus line and file column; column -1 in the prefix area, both -1 on the command line).
struct CursorPosition {
    int screen_row = -1;
    int screen_column = -1;
    LineNumber line = -1;
    std::int64_t column = -1;
};
CursorPosition get_cursor_position(const Editor& editor);

// The cursor onto the current line in the file area, keeping its column.
void move_cursor_to_current_line(Editor& editor);
// The cursor from the file area to the first column of the prefix area on the same row.
void move_cursor_to_prefix_area(Editor& editor);

// The edges of the current area. Left and right: the window's first or last column on the same
// row, from the prefix area into the file area. First column: column 1 of the text, shifting the
// window back. Last column: the window's last column. Edge rows: the first or last row that shows
// a line, in the same area, or from the command line into the file area below the cursor.
void move_cursor_to_left_edge(Editor& editor);
void move_cursor_to_right_edge(Editor& editor);
void move_cursor_to_first_column(Editor& editor);
void move_cursor_to_last_column(Editor& editor);
void move_cursor_to_edge_row(Editor& editor, bool top);

// Makes `line` the current line; the cursor stays on the focus line's row and column.
void make_current_line(Editor& editor, LineNumber line);
// The cursor to a 1-based column of the file area or the command line, shifting the window when
// the column is not shown; nothing in the prefix area.
int move_cursor_to_column(Editor& editor, std::int64_t column);
// The cursor just past a text of `length` bytes, as after typing its last character: one past
// WIDTH when the text fills it, where nothing more can be typed; in the prefix area no further
// than the field's last column, since the gap after it takes no typing.
int move_cursor_past_text(Editor& editor, std::int64_t length);

}  // namespace pux
