// The small formatters and readers that the query items share: settings as the words and numbers
// the items give, and the screen facts (where the current line and the cursor are) that several
// items report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/line_list.h"
#include "editor/screen/colours.h"
#include "editor/screen/layout.h"
#include "editor/settings/settings.h"

namespace pux {

class Editor;
struct ViewDetails;

inline constexpr std::string_view editor_version = "1.0.00";
inline constexpr std::string_view editor_release_date = "26-December-2026";

constexpr std::string_view on_off(bool on) {
    return on ? "ON" : "OFF";
}
std::string number_text(std::int64_t n);
std::string_view backup_name(Backup backup);
std::string_view eolout_name(EolOut eolout);
// A screen-row setting as SET takes it: "M+n"/"M-n" from the middle, else a row number (negative
// from the bottom); with `curline` the middle itself is "M".
std::string row_position_text(RowPosition position, bool curline);
std::string tabs_text(const TabStops& tabs);
// A colour in the words of the colour language, as SET COLOUR takes them, each followed by a blank.
std::string colour_text(const Editor& editor, const ColourAttribute& colour);

// The layout of the current screen; in batch mode that of a terminal of the default size.
const ScreenLayout& current_screen_layout(Editor& editor);
// The 0-based terminal row of the current view's current line.
int current_line_screen_row(Editor& editor);

// The text of a line as commands see it: the focus line's editing buffer holds its latest text.
std::string_view line_text(const Editor& editor, LineNumber number);

// The line the items report: the focus line while the cursor is in the file area, else the
// current line.
LineNumber reported_line(const Editor& editor);
const LineNode& line_at(const Editor& editor, LineNumber number);
// Whether the cursor is on the command line, as it always is without a screen.
bool cursor_on_command_line(const Editor& editor);

// The field the cursor is in: the focus line, the prefix text or the command line, the cursor's
// 0-based index in it, and which area it is.
struct CursorField {
    std::string_view text;
    std::size_t index = 0;
    Area area = Area::command;
};
CursorField cursor_field(const Editor& editor);

// Where the cursor is: terminal row and column (1-based, -1 without a screen), and the file line and
// column under it (-1 where there is none).
struct CursorReport {
    std::int64_t row = -1;
    std::int64_t column = -1;
    std::int64_t line = -1;
    std::int64_t file_column = -1;
};
CursorReport report_cursor(const Editor& editor);

// The view that holds the marked block, or null.
const ViewDetails* marked_block_view(const Editor& editor);

// A list item in QUERY: one message per entry, each with the item name in front; item_done.
int show_entries(Editor& editor, std::string_view name, const std::vector<std::string>& entries);

// The status characters of a key: insert mode, then Alt, Ctrl and Shift (positions 1, 5, 6, 7-8).
std::string key_status_text(const Editor& editor, int code);

}  // namespace pux
