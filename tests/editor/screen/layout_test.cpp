/*
 * Checks compute_screen_layout as a pure function: settings and a terminal size go in, and the
 * rectangles of the windows, status line and divider come out, with no terminal involved. A table
 * fixes exact positions for single settings, each starting from a default LayoutInput. A sweep
 * over very small terminals then checks bounds instead of positions.
 */
#include "editor/screen/layout.h"

#include <gtest/gtest.h>

namespace pux {
namespace {

// The screen is an index from 0, so 1 means the second screen. A Rect reads row, column, rows,
// columns.
struct LayoutCase {
    const char* name;
    LayoutInput input;
    int screen;
    Window window;
    Rect expected;
};

// Applies the change to a default LayoutInput, so a case names just the settings in which it
// differs.
LayoutInput with(auto change) {
    LayoutInput input;
    change(input);
    return input;
}

TEST(ScreenLayout, WindowsStandWhereTheSettingsPutThem) {
    // The defaults give 25 rows of 80 columns. The status line takes row 24, the id line row 0 and
    // the command line row 23, which leaves rows 1 to 22 for the file area. An unused gap window
    // still has a position, but a width of 0.
    const LayoutCase cases[] = {
        {"the id line spans the top row", {}, 0, Window::idline, {0, 0, 1, 80}},
        {"the prefix area is left of the file area", {}, 0, Window::prefix, {1, 0, 22, 6}},
        {"the file area takes the rest", {}, 0, Window::file, {1, 6, 22, 74}},
        {"the arrow stands before the command line", {}, 0, Window::arrow, {23, 0, 1, 6}},
        {"the command line is the last row of the screen", {}, 0, Window::command, {23, 6, 1, 74}},
        {"no gap window with a gap of 0", {}, 0, Window::gap, {1, 6, 22, 0}},
        {"a gap takes columns from the prefix area",
         with([](LayoutInput& in) { in.shapes[0].prefix_gap = 2; }),
         0,
         Window::prefix,
         {1, 0, 22, 4}},
        {"a prefix on the right",
         with([](LayoutInput& in) { in.shapes[0].prefix_right = true; }),
         0,
         Window::prefix,
         {1, 74, 22, 6}},
        {"CMDLINE TOP puts the command line under the id line",
         with([](LayoutInput& in) { in.shapes[0].cmdline = CmdlinePosition::top; }),
         0,
         Window::command,
         {1, 6, 1, 74}},
        {"CMDLINE OFF gives its row to the file area",
         with([](LayoutInput& in) { in.shapes[0].cmdline = CmdlinePosition::off; }),
         0,
         Window::file,
         {1, 6, 23, 74}},
        {"a horizontal split shares the rows",
         with([](LayoutInput& in) { in.screen_count = 2; }),
         1,
         Window::idline,
         {12, 0, 1, 80}},
        {"a vertical split shares the columns and leaves two for the divider",
         with([](LayoutInput& in) {
             // The divider takes 2 of the 80 columns and each screen 39, so the second begins at
             // 39 + 2 = 41.
             in.screen_count = 2;
             in.vertical = true;
         }),
         1,
         Window::idline,
         {0, 41, 1, 39}},
        {"file tabs and a top status line come first",
         with([](LayoutInput& in) {
             // Tabs take row 0 and the status line row 1, which pushes the id line to row 2.
             in.filetabs = true;
             in.statusline = StatusLinePosition::top;
         }),
         0,
         Window::idline,
         {2, 0, 1, 80}},
        {"a fixed height that no longer fits is shared evenly",
         with([](LayoutInput& in) {
             // A height of 40 exceeds the 24 rows available, so each screen gets 12 and the second
             // starts at row 12.
             in.screen_count = 2;
             in.fixed_size = 40;
         }),
         1,
         Window::idline,
         {12, 0, 1, 80}},
    };
    for (const LayoutCase& c : cases) {
        TerminalLayout layout = compute_screen_layout(c.input);
        EXPECT_EQ(layout.screens[static_cast<size_t>(c.screen)].window(c.window), c.expected) << c.name;
    }
}

TEST(ScreenLayout, TheStatusLineAndDividerFollowTheirSettings) {
    EXPECT_EQ(compute_screen_layout({}).status_line, (Rect{24, 0, 1, 80}));
    // With the gui setting the status line takes no place in the terminal, so its rectangle does
    // not exist.
    EXPECT_FALSE(compute_screen_layout({.statusline = StatusLinePosition::gui}).status_line.exists());
    TerminalLayout split = compute_screen_layout({.screen_count = 2, .vertical = true});
    EXPECT_EQ(split.screens[0].screen, (Rect{0, 0, 24, 39}));
    EXPECT_EQ(split.divider, (Rect{0, 39, 24, 2}));
}

// Every size down to one by one lays out without a negative size, and the file area keeps a cell.
TEST(ScreenLayout, AnyTerminalSizeLaysOut) {
    for (int rows = 1; rows <= 6; ++rows) {
        for (int columns = 1; columns <= 12; ++columns) {
            for (int screens = 1; screens <= 2; ++screens) {
                // Tying the direction to the width lets the sweep cover stacked screens up to 6
                // columns and side by side ones from 7.
                LayoutInput input{.rows = rows, .columns = columns, .screen_count = screens, .vertical = columns > 6};
                // Wider than the widest terminal tried, so the prefix area has to give way.
                input.shapes[0].prefix_width = 20;
                TerminalLayout layout = compute_screen_layout(input);
                const ScreenLayout& first = layout.screens[0];
                for (const Rect& window : first.windows) {
                    EXPECT_GE(window.rows, 0) << rows << "x" << columns;
                    EXPECT_GE(window.columns, 0) << rows << "x" << columns;
                    EXPECT_LE(window.column + window.columns, columns) << rows << "x" << columns;
                    EXPECT_LE(window.row + window.rows, rows) << rows << "x" << columns;
                }
                // With two screens just the bounds are checked, not that the file area keeps a
                // cell.
                if (screens == 1) {
                    EXPECT_TRUE(first.window(Window::file).exists()) << rows << "x" << columns;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pux
