// What the SOS subcommands share: the text of the area that holds the cursor, the cursor's column
// in it, and the two tests that guard a change in the file area.
#pragma once

#include <cstdint>
#include <string>

namespace pux {

class Editor;

// The text of the current area (the editing buffer, the prefix input or the command line) and the
// cursor's 0-based column in that text, window offset included.
struct AreaText {
    std::string* text = nullptr;
    std::int64_t position = 0;
};
AreaText area_text(Editor& editor);

// The width of the current area's window, at least 1.
int area_window_columns(const Editor& editor);

// In the file area: error 56 when the file may not change. Elsewhere never.
bool refused_as_readonly(Editor& editor);
// In the file area: error 38 when the cursor's row shows no line of the file. Elsewhere never.
bool refused_off_file_line(Editor& editor);

// The cursor to a 0-based column of the current area's text, shifting the window when needed.
void move_cursor_to_text_column(Editor& editor, std::int64_t column);

}  // namespace pux
