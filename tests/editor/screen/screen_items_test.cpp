// The SET items that shape the screen, run as command lines against a model of the screen.
#include <gtest/gtest.h>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"

namespace pux {
namespace {

// Sets up a 30-line file on a screen of 24 rows and 80 columns. The current and focus lines are
// set before the line buffer is loaded and the rows are built, since both steps work from them.
struct Shaped {
    Editor editor;
    Shaped() {
        auto file = std::make_unique<FileDescriptor>();
        file->name = "f";
        for (int i = 1; i <= 30; ++i) file->lines.append("line " + std::to_string(i));
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.curses_running = true;
        editor.view()->current_line = 1;
        editor.view()->focus_line = 1;
        load_line_buffer(editor);
        rebuild_rows(editor);
    }
    int run(std::string_view line) {
        int code = execute_command_line(editor, line);
        // Windows and rows are rebuilt after each command, even a refused one, so the checks that
        // follow see the settings as they now stand.
        rebuild_rows(editor);
        return code;
    }
    const Rect& window(Window which) { return current_window(editor, which); }
    std::string row(int r) { return paint_screen(editor, 0).row_text(r); }
};

TEST(ScreenItems, ShapeTheLayout) {
    Shaped shaped;
    EXPECT_EQ(shaped.run("set prefix on right 8 2"), rc::ok);
    // The width of 8 includes the gap of 2: the gap takes columns 72 and 73, the field 74 to 79.
    EXPECT_EQ(shaped.window(Window::prefix), (Rect{1, 74, 22, 6}));
    EXPECT_EQ(shaped.window(Window::gap), (Rect{1, 72, 22, 2}));
    EXPECT_EQ(shaped.run("set prefix nulls left"), rc::ok);
    // The width and gap from the first command still hold: six columns for the number, two blank,
    // then the text.
    EXPECT_EQ(shaped.row(11).substr(0, 14), "     1  line 1");
    EXPECT_EQ(shaped.run("set prefix off"), rc::ok);
    EXPECT_FALSE(shaped.window(Window::prefix).exists());
    EXPECT_EQ(shaped.run("set prefix on 30"), rc::invalid_operand);
    EXPECT_EQ(shaped.run("set cmdline top"), rc::ok);
    EXPECT_EQ(shaped.window(Window::command).row, 1);
    EXPECT_EQ(shaped.run("set cmdline off"), rc::ok);
    EXPECT_FALSE(shaped.window(Window::command).exists());
    // With its window gone, the command line cannot keep the cursor, so the file area becomes
    // current.
    EXPECT_EQ(shaped.editor.view()->current_area, Area::file);
    EXPECT_EQ(shaped.run("set idline off"), rc::ok);
    EXPECT_EQ(shaped.window(Window::file), (Rect{0, 0, 24, 80}));
    EXPECT_EQ(shaped.run("set filetabs on"), rc::ok);
    EXPECT_EQ(shaped.window(Window::file).row, 1);
}

TEST(ScreenItems, FixedRowsDoNotShareTheCurrentLinesRow) {
    Shaped shaped;
    EXPECT_EQ(shaped.run("set scale on 3"), rc::ok);
    // The id line is screen row 0, so row 3 of the file area is also screen row 3. The first six
    // columns are the prefix area.
    EXPECT_EQ(shaped.row(3).substr(6, 10), "|...+....1");
    EXPECT_EQ(shaped.run("set tabline on m"), rc::refused);  // the current line's own row
    EXPECT_FALSE(shaped.editor.view()->settings.tabline_on);
    EXPECT_EQ(shaped.run("set curline 3"), rc::refused);
    EXPECT_EQ(shaped.run("set curline 5"), rc::ok);
    EXPECT_EQ(shaped.row(5).substr(0, 12), "000001line 1");
}

TEST(ScreenItems, HexshowShowsTheCurrentLinesBytes) {
    Shaped shaped;
    shaped.editor.buffer.text = "AB";
    EXPECT_EQ(shaped.run("set hexshow on 2"), rc::ok);
    // Each byte is split over two rows, high digit above low: A is 41 and B is 42. The 72 columns
    // after them show the blank, 20.
    EXPECT_EQ(shaped.row(2).substr(6), "44" + std::string(72, '2'));
    EXPECT_EQ(shaped.row(3).substr(6), "12" + std::string(72, '0'));
    EXPECT_EQ(shaped.row(11).substr(0, 8), "000001AB");
    // The hex display takes rows 2 and 3, so its second row is closed to the current line too.
    EXPECT_EQ(shaped.run("set curline 3"), rc::refused);
}

}  // namespace
}  // namespace pux
