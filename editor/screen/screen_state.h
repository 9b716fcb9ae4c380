// The screen as the editor models it: the terminal's size, the layout, the row map of the current
// screen and the command line. No terminal is touched here, so that cursor commands and the
// painters work the same in tests as on a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/records.h"
#include "editor/screen/layout.h"
#include "editor/screen/row_map.h"

namespace pux {

struct CommandLineState {
    std::string text;
    int cursor = 0;           // 0-based column of the text where the cursor stands
    std::int64_t offset = 1;  // the text column shown first in the window
};

// A display of the whole terminal that takes the place of the views until a key is pressed (the
// STATUS screen): lines of text, each with the spans (column, length) shown bold.
struct FullScreenText {
    struct Line {
        std::string text;
        std::vector<std::pair<int, int>> bold;
    };
    std::vector<Line> lines;
};

// The soft labels (-k): a text for each function key, on the terminal's last row, or its last two
// with a row of key numbers above them.
struct SoftLabels {
    bool on = true;
    std::vector<std::string> labels;  // one for each label of the format
    Rect area;                        // empty without soft labels
};

struct ScreenState {
    // Batch mode has no terminal and lays out as the PC's screen would.
    int terminal_rows = 25;
    int terminal_columns = 80;
    bool colour_terminal = true;
    bool high_bytes_shown = true;  // the terminal shows the PC's picture of bytes 128 to 255
    bool startup_notice = true;    // shown on the status line until the first key
    bool repaint_all = false;      // the terminal's contents are to be painted anew, not only what changed
    int current_screen = 0;
    // The view the other screen shows when there are two; it may have left the ring since, so it
    // is only compared, never followed, until it is found among the ring's views.
    const ViewDetails* other_view = nullptr;
    // The view whose tab the file-tabs line shows first, when TABFILE scrolled the tabs; like
    // other_view it is only compared with the ring's views. None: the view after the current one.
    const ViewDetails* filetabs_first = nullptr;
    TerminalLayout layout;
    std::optional<LayoutInput> layout_input;  // what `layout` was computed from
    // The current screen's row map, read through screen_rows(): a line move in batch mode, where
    // nothing is drawn, only marks it stale, and the first reader builds it.
    mutable RowMap row_map;
    mutable bool rows_stale = false;
    CommandLineState command_line;
    std::vector<std::string> messages;  // shown on the screen until the next key
    std::string message_prompt;         // while the message area waits for a key: shown on its last row
    // The lines of a QUERY answer of several lines: the message area grows to show them all (up
    // to the screen's rows less one) until the messages are cleared.
    int answer_rows = 0;
    SoftLabels soft_labels;
    std::string status_items;    // the STATOPT values, from the status line's 11th column on
    FullScreenText full_screen;  // shown, page by page, before the views are painted again
};

}  // namespace pux
