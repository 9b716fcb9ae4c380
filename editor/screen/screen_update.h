// Keeping the screen model in step with the views: the layout from the settings and the terminal
// size, and the row map of the current screen with the focus line on it. Commands call these when
// they need to know what is on the screen; the main loop calls them once per key before painting.
#pragma once

#include "editor/screen/layout.h"
#include "editor/screen/row_map.h"

namespace pux {

class Editor;

// Lays the terminal out anew from the settings and the views shown.
void update_layout(Editor& editor);

// Rebuilds the current screen's row map. When the focus line is no longer on the screen it
// becomes the current line (its buffer stored first and the new one loaded), and the cursor row
// follows the focus line.
void rebuild_rows(Editor& editor);
// Rebuilds the map alone, the focus line and the cursor left as they are, for the movers that
// decide for themselves what follows when the focus line is no longer shown.
void build_rows_only(Editor& editor);

// Leaves the map to be built by its first reader, for a line move in batch mode with the cursor
// on the command line: the current line's and the cursor's rows are set at once, as a rebuild
// would set them. Views with rows the lines flow around (scale, tab line, HEXSHOW, reserved
// lines) are rebuilt at once.
void rows_follow_line_move(Editor& editor);

// The current screen's row map, built first if a line move left it stale.
const RowMap& screen_rows(const Editor& editor);

// Whether the cursor, in the file or prefix area, stands on the shadow row of hidden lines: the
// focus line is then a line the user does not see, which no command at the cursor may change.
// The rows are rebuilt first.
bool cursor_on_shadow_row(Editor& editor);

// The rows the soft labels take at the bottom of the terminal.
int soft_label_rows(const Editor& editor);

// Gathers the values the status line shows (STATOPT) for the next paint.
void update_status_items(Editor& editor);

// The view the other screen shows, when there are two screens and it is still in the ring.
ViewDetails* other_screen_view(Editor& editor);
const ViewDetails* other_screen_view(const Editor& editor);

const Rect& current_window(const Editor& editor, Window which);
int file_area_rows(const Editor& editor);
int file_area_columns(const Editor& editor);

}  // namespace pux
