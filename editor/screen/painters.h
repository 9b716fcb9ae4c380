// The painters: pure functions from the editor's model to cells. Each paints one part of the
// terminal; paint_screen paints them all, and the terminal layer shows the result.
#pragma once

#include <ctime>
#include <string>

#include "editor/screen/cell.h"
#include "editor/screen/layout.h"

namespace pux {

class Editor;
struct ViewDetails;

struct CursorPlace {
    int row = 0;
    int column = 0;
    bool visible = true;  // a menu or the buttons of a box hide it
};

// The whole terminal as the model stands; the clock reads `now`.
CellGrid paint_screen(const Editor& editor, std::time_t now);

// Where the terminal's cursor belongs: in the window of the current view's current area.
// Paints the message area alone over a grid of the terminal's size, as the terminal shows it while
// a command runs.
void paint_message_area(CellGrid& grid, const Editor& editor);

CursorPlace cursor_place(const Editor& editor);

// The terminal's title for the current view, without any control byte a name could carry.
std::string terminal_title(const Editor& editor);

// The texts of the id line and the status line, for their painters and for tests.
std::string idline_text(const Editor& editor, int columns);
std::string idline_text_of(const Editor& editor, const ViewDetails* view, int columns);
std::string status_line_text(const Editor& editor, int columns, std::time_t now);
// The text shown for a shadow row of `hidden` lines in `columns` columns.
std::string shadow_text(long long hidden, int columns);
// The scale line's characters for `columns` columns from the file column `left` (1-based).
std::string scale_text(const ViewDetails& view, std::int64_t left, int columns, bool scale, bool tabs);

}  // namespace pux
