// Where everything stands on the terminal: one or two screens, each with its id line, file area,
// prefix area, gap, command line and arrow, and the status line, file tabs and divider across the
// terminal. A pure function of the settings and the terminal size.
#pragma once

#include <array>

#include "editor/settings/settings.h"

namespace pux {

struct Rect {
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    bool exists() const { return rows > 0 && columns > 0; }
    bool contains(int r, int c) const { return r >= row && r < row + rows && c >= column && c < column + columns; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Window : std::uint8_t { file = 0, prefix = 1, command = 2, arrow = 3, idline = 4, gap = 5 };

struct ScreenLayout {
    Rect screen;
    std::array<Rect, 6> windows{};
    const Rect& window(Window which) const { return windows[static_cast<size_t>(which)]; }
    Rect& window(Window which) { return windows[static_cast<size_t>(which)]; }
};

// What a screen's view asks of the layout; a screen without a view uses the defaults.
struct ScreenShape {
    bool idline = true;
    CmdlinePosition cmdline = CmdlinePosition::bottom;
    bool prefix_on = true;
    bool prefix_right = false;
    int prefix_width = 6;  // the gap included
    int prefix_gap = 0;
    bool operator==(const ScreenShape&) const = default;
};

struct LayoutInput {
    int rows = 25;
    int columns = 80;
    int screen_count = 1;
    bool vertical = false;
    int fixed_size = 0;
    StatusLinePosition statusline = StatusLinePosition::bottom;
    bool filetabs = false;
    std::array<ScreenShape, 2> shapes{};
    bool operator==(const LayoutInput&) const = default;
};

struct TerminalLayout {
    int screen_count = 1;
    std::array<ScreenLayout, 2> screens{};
    Rect status_line;
    Rect filetabs;
    Rect divider;
};

// Sizes never go below 0; a file area that has any room gets at least one row and column, and a
// window that does not fit is left out, so that any terminal size down to 1 by 1 lays out.
TerminalLayout compute_screen_layout(const LayoutInput& input);

}  // namespace pux
