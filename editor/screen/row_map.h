// What each row of a screen's file area shows, worked out before anything is drawn: a file line,
// the top- or bottom-of-file line, a shadow for hidden lines, the scale or tab line, or nothing.
// Built outward from the current line, which stands on the row that CURLINE gives.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/core/records.h"

namespace pux {

enum class ScreenRowKind : std::uint16_t {
    line = 0,
    tabline = 1,
    scale = 2,
    scale_and_tabline = 3,
    shadow = 8,
    top_of_file = 16,
    bottom_of_file = 32,
    reserved = 64,
    above_top = 128,
    below_bottom = 256,
    hexshow = 512,
};

struct ScreenRow {
    ScreenRowKind kind = ScreenRowKind::above_top;
    LineNumber line_number = -1;
    const LineNode* node = nullptr;
    std::string_view text;  // the line's text, or the editing buffer on the focus line
    LineNumber hidden_count = 0;
    const ReservedLine* reserved = nullptr;
    int hex_half = 0;  // on the two HEXSHOW rows: 0 the high digits, 1 the low ones
    bool prefix_enterable = false;
    bool file_enterable = false;
    bool highlighted = false;
    bool shows_line() const { return line_number != -1; }
};

using RowMap = std::vector<ScreenRow>;

// The 0-based row of a row position in an area of `rows` rows. A position outside the area is the
// middle when `centre` is set; a position that works out to no row gives -1.
int compute_screen_row(RowPosition position, int rows, bool centre);

// The row of the current line: CURLINE's row, or the middle row when that gives none.
int current_line_row(const ViewDetails& view, int rows);

// The text shown in place of one line's own: the editing buffer on the line being typed on.
struct EditedLine {
    LineNumber number;
    std::string_view text;
};

// The map of a view's file area of `rows` rows with the current line on `current_row`; the line
// being edited (by default the view's focus line) shows its text in place of its own.
RowMap build_screen_row_map(const ViewDetails& view, int rows, int current_row, std::string_view focus_text);
RowMap build_screen_row_map(const ViewDetails& view, int rows, int current_row, EditedLine edited);
// The same, into a map whose storage is kept from one build to the next.
void fill_screen_row_map(RowMap& map, const ViewDetails& view, int rows, int current_row, std::string_view focus_text);

// The first row that shows the line, or -1.
int find_row_of_line(const RowMap& rows, LineNumber line);

// The first and the last row that stand for a line (the sentinels and shadow rows count), or -1.
int find_first_line_row(const RowMap& rows);
int find_last_line_row(const RowMap& rows);

// A row above the top-of-file line moves down to it, one below the bottom-of-file line up to it.
int normalise_screen_row(const RowMap& rows, int row);

// The line of the row, else of the nearest row below it that has one, else above it; else `fallback`.
LineNumber find_line_near_row(const RowMap& rows, int row, LineNumber fallback);

// The line when a row shows it as a file line or a sentinel, else `fallback`.
LineNumber focus_line_if_displayed(const RowMap& rows, LineNumber line, LineNumber fallback);

}  // namespace pux
