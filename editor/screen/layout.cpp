/*
 * Cuts the terminal into rectangles from the outside in. File tabs and status line take whole rows
 * first, the rows left over go to one or two screens, and lay_out_screen then divides each screen
 * into its windows. A rectangle that gets no room keeps size zero, which exists() reports as
 * absent, so users of the layout test that before drawing.
 */
#include "editor/screen/layout.h"

#include <algorithm>

namespace pux {

namespace {

int at_least_zero(int value) {
    return std::max(0, value);
}

void lay_out_screen(ScreenLayout& layout, const ScreenShape& shape) {
    const Rect& screen = layout.screen;
    if (!screen.exists()) return;
    int idline = shape.idline && screen.rows > 1 ? 1 : 0;
    // One row is kept for the file area: with an id line the command line needs a screen of at
    // least three rows.
    bool has_command_line = shape.cmdline != CmdlinePosition::off && screen.rows > idline + 1;
    // Stopping at one column less than the screen leaves the file area a column even when the
    // prefix setting is wider than the terminal.
    int width = shape.prefix_on ? std::clamp(shape.prefix_width, 0, screen.columns - 1) : 0;
    // The gap is taken out of the prefix width, not added to it: width 6 with gap 2 gives 4 prefix
    // columns and 2 of gap.
    int gap = std::clamp(shape.prefix_gap, 0, std::max(0, width - 1));
    // The arrow follows the prefix width setting even when the prefix area is off.
    int arrow_width = std::clamp(shape.prefix_width, 0, screen.columns - 1);

    if (idline) layout.window(Window::idline) = {screen.row, screen.column, 1, screen.columns};
    int file_row = screen.row + idline;
    int file_rows = screen.rows - idline;
    if (has_command_line) {
        int command_row = shape.cmdline == CmdlinePosition::top ? screen.row + idline : screen.row + screen.rows - 1;
        if (shape.cmdline == CmdlinePosition::top) ++file_row;
        --file_rows;
        layout.window(Window::command) = {command_row, screen.column + arrow_width, 1, screen.columns - arrow_width};
        if (arrow_width > 0) layout.window(Window::arrow) = {command_row, screen.column, 1, arrow_width};
    }
    file_rows = at_least_zero(file_rows);
    if (width == 0) {
        layout.window(Window::file) = {file_row, screen.column, file_rows, screen.columns};
        return;
    }
    int prefix_columns = width - gap;
    if (!shape.prefix_right) {
        layout.window(Window::prefix) = {file_row, screen.column, file_rows, prefix_columns};
        layout.window(Window::gap) = {file_row, screen.column + prefix_columns, file_rows, gap};
        layout.window(Window::file) = {file_row, screen.column + width, file_rows, screen.columns - width};
    } else {
        int file_columns = screen.columns - width;
        layout.window(Window::file) = {file_row, screen.column, file_rows, file_columns};
        layout.window(Window::gap) = {file_row, screen.column + file_columns, file_rows, gap};
        layout.window(Window::prefix) = {file_row, screen.column + file_columns + gap, file_rows, prefix_columns};
    }
}

}  // namespace

TerminalLayout compute_screen_layout(const LayoutInput& input) {
    TerminalLayout layout;
    int rows = at_least_zero(input.rows);
    int columns = at_least_zero(input.columns);
    layout.screen_count = input.screen_count == 2 ? 2 : 1;

    bool status_shown = input.statusline == StatusLinePosition::top || input.statusline == StatusLinePosition::bottom;
    int top = 0;
    int reserved = 0;
    if (input.filetabs && rows > 1) {
        layout.filetabs = {0, 0, 1, columns};
        ++top;
        ++reserved;
    }
    if (status_shown && rows > reserved + 1) {
        // A status line at the bottom only shortens the screens; one at the top also moves them
        // down, below any file tabs.
        int status_row = input.statusline == StatusLinePosition::top ? top : rows - 1;
        layout.status_line = {status_row, 0, 1, columns};
        if (input.statusline == StatusLinePosition::top) ++top;
        ++reserved;
    }
    int screen_rows = at_least_zero(rows - reserved);

    auto& first = layout.screens[0].screen;
    auto& second = layout.screens[1].screen;
    if (layout.screen_count == 1) {
        first = {top, 0, screen_rows, columns};
    } else if (!input.vertical) {
        // Fixed sizes that no longer fit the terminal give way to an even share.
        int fixed = input.fixed_size > 0 && input.fixed_size < screen_rows ? input.fixed_size : 0;
        int first_rows = fixed ? fixed : screen_rows / 2;
        first = {top, 0, first_rows, columns};
        second = {top + first_rows, 0, screen_rows - first_rows, columns};
    } else {
        int fixed = input.fixed_size > 0 && input.fixed_size + 2 < columns ? input.fixed_size : 0;
        // The divider takes two columns: 80 columns give 39 for the first screen, the divider at
        // columns 39 and 40, and 39 for the second from column 41.
        int first_columns = fixed ? fixed : at_least_zero(columns / 2 - 1);
        first = {top, 0, screen_rows, first_columns};
        int second_columns = at_least_zero(columns - first_columns - 2);
        second = {top, first_columns + 2, screen_rows, second_columns};
        if (second_columns > 0)
            layout.divider = {top, first_columns, screen_rows, std::min(2, columns - first_columns)};
    }
    for (int screen = 0; screen < layout.screen_count; ++screen)
        lay_out_screen(layout.screens[static_cast<size_t>(screen)], input.shapes[static_cast<size_t>(screen)]);
    return layout;
}

}  // namespace pux
