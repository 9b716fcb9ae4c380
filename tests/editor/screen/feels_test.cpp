// Scrolling, the cursor's fields and its steps in each feel, as model state without a terminal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_fields.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {
namespace {

// A file of numbered lines on a 25 by 80 terminal: a 22-row file area of 74 columns after a prefix
// of 6, the current line on row 10.
struct OnScreen {
    Editor editor;
    // The terminal height is set before rebuild_rows, as the row map depends on it. The cursor
    // starts on the command line; tests that need it in the file area call `at`.
    explicit OnScreen(int lines, LineNumber current = 1, int terminal_rows = 25) {
        auto file = std::make_unique<FileDescriptor>();
        for (int i = 1; i <= lines; ++i) file->lines.append("line " + std::to_string(i));
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.screen.terminal_rows = terminal_rows;
        editor.curses_running = true;
        editor.messages.error_stream = nullptr;
        view().current_line = view().focus_line = current;
        load_line_buffer(editor);
        rebuild_rows(editor);
    }
    ViewDetails& view() { return *editor.view(); }
    ViewSettings& settings() { return view().settings; }
    LineNode& node(LineNumber n) { return *editor.file()->lines.find_line(n); }
    // Hides a run of lines by raising their selection level above what the view shows. The rows
    // are rebuilt once at the end, because the map still shows the old lines until then.
    void hide(LineNumber first, LineNumber last) {
        for (LineNumber n = first; n <= last; ++n) node(n).select = 1;
        rebuild_rows(editor);
    }
    // The cursor in the file area on a line shown on the screen, at a 1-based file column.
    void at(LineNumber line, std::int64_t column) {
        // The area is set first, so the placement starts from the file area even when the cursor
        // was on the command line. A failed ASSERT leaves this function but not the test that
        // called it.
        view().current_area = Area::file;
        ASSERT_EQ(place_cursor_on_file_position(editor, line, column), rc::ok);
    }
    // cursor_column counts from 0 within the window and verify_offset is the file column at its
    // left edge, counted from 1, so the sum is the file column from 1: 0 + 1 = 1 for an unshifted
    // line start.
    std::int64_t file_column() { return view().cursor_column + view().verify_offset; }
};

TEST(Scrolling, CursorUpOnTheTopOfFileLineScrollsOnlyWhileThereIsALineAbove) {
    OnScreen screen(40, 5);
    screen.at(0, 1);
    EXPECT_EQ(screen.view().cursor_row, 5);
    // The return code speaks of the focus line, which cannot go above 0, although the file does
    // scroll by one line.
    EXPECT_EQ(cursor_up(screen.editor, CursorStyle::plain), rc::at_edge);
    EXPECT_EQ(screen.view().current_line, 4);
    EXPECT_EQ(screen.view().focus_line, 0);
    EXPECT_EQ(screen.view().cursor_row, 6);  // the top-of-file line came down a row with the cursor on it
    screen.view().current_line = 0;
    rebuild_rows(screen.editor);
    cursor_up(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().current_line, 0);
    EXPECT_EQ(screen.view().focus_line, 0);
    EXPECT_EQ(screen.view().cursor_row, 10);
}

TEST(Scrolling, TheScreenStyleLeavesForTheCommandLineOrWrapsRoundTheRows) {
    OnScreen screen(3);
    screen.at(4, 1);  // the bottom-of-file line, on the last row that shows a line
    EXPECT_EQ(cursor_down(screen.editor, CursorStyle::screen), rc::at_edge);  // the focus line stays there
    EXPECT_EQ(screen.view().current_area, Area::command);
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 0);

    screen.settings().cmdline_position = CmdlinePosition::off;
    screen.at(4, 3);
    cursor_down(screen.editor, CursorStyle::screen);
    EXPECT_EQ(screen.view().focus_line, 0);
    EXPECT_EQ(screen.view().cursor_row, 9);
    // File column 3 is window column 2, and the wrap keeps it.
    EXPECT_EQ(screen.view().cursor_column, 2);
    EXPECT_EQ(screen.view().current_line, 1);  // the file never scrolls in this style
    cursor_up(screen.editor, CursorStyle::screen);
    EXPECT_EQ(screen.view().focus_line, 4);
}

TEST(Scrolling, APageKeepsOneLineAndLeavesOutTheFixedRows) {
    // setup changes the settings or the file before the rows are built; page is the number of
    // lines one FORWARD should move.
    struct Case {
        const char* name;
        std::function<void(ViewSettings&, FileDescriptor&)> setup;
        LineNumber page;
    };
    const std::vector<Case> cases = {
        {"a plain file area of 24 rows", [](ViewSettings&, FileDescriptor&) {}, 23},
        {"the scale", [](ViewSettings& s, FileDescriptor&) { s.scale_on = true; }, 22},
        {"scale and tab line on rows of their own",
         [](ViewSettings& s, FileDescriptor&) { s.scale_on = s.tabline_on = true; }, 21},
        {"scale and tab line sharing a row",
         [](ViewSettings& s, FileDescriptor&) {
             // Both lines are put at the same position, so together they cost one row and the page
             // is 24 - 1 - 1 = 22, as with the scale alone.
             s.scale_on = s.tabline_on = true;
             s.tabline = s.scale;
         },
         22},
        {"the two hex rows", [](ViewSettings& s, FileDescriptor&) { s.hexshow_on = true; }, 21},
        {"more reserved lines than rows still scroll by one",
         [](ViewSettings&, FileDescriptor& f) {
             // Thirty reserved lines are more than the 24 rows, so the subtraction would go below
             // zero; the page is held at 1 so that scrolling still moves.
             for (int row = 1; row <= 30; ++row)
                 add_reserved_line(f.reserved, {.position = {RowAnchor::top, row}, .text = "r"});
         },
         1},
    };
    for (const Case& c : cases) {
        OnScreen screen(200, 1, 27);
        c.setup(screen.settings(), *screen.editor.file());
        rebuild_rows(screen.editor);
        EXPECT_EQ(page_length(screen.editor), c.page) << c.name;
        EXPECT_EQ(calc_scrolled_current_line(screen.editor, 1, 1), 1 + c.page) << c.name;
    }
}

TEST(Scrolling, AHiddenRunCountsAsOneLineOfAPageUnderShadow) {
    OnScreen screen(200);
    // Hides 100 lines. A page is 21 steps on this screen, and the shadow line that stands for the
    // run takes one of them.
    screen.hide(5, 104);
    EXPECT_EQ(command_forward(screen.editor, ""), rc::ok);
    EXPECT_EQ(screen.view().current_line, 121);  // 2 3 4, the shadow, 105 and 16 more
    screen.view().current_line = 1;
    screen.settings().shadow = false;
    command_forward(screen.editor, "");
    EXPECT_EQ(screen.view().current_line, 122);
    // Nine pages are far more than the lines shown above 122, so the move stops at the top-of-file
    // line and says so.
    EXPECT_EQ(command_backward(screen.editor, "9"), rc::at_edge);
    EXPECT_EQ(screen.view().current_line, 0);
}

TEST(Scrolling, CursorstayKeepsTheCursorRowAndPagewrapGoesRound) {
    OnScreen screen(100);
    screen.at(6, 4);
    ASSERT_EQ(screen.view().cursor_row, 15);
    command_forward(screen.editor, "");
    EXPECT_EQ(screen.view().current_line, 22);
    EXPECT_EQ(screen.view().focus_line, 27);
    EXPECT_EQ(screen.view().cursor_row, 15);
    EXPECT_EQ(screen.file_column(), 4);

    ASSERT_EQ(execute_command_line(screen.editor, "set cursorstay off"), rc::ok);
    // The current line goes from 22 to 43 and the screen then begins at 43 - 10 = 33.
    command_forward(screen.editor, "");  // line 27 leaves the screen, so the focus goes to the current line
    EXPECT_EQ(screen.view().current_line, 43);
    EXPECT_EQ(screen.view().focus_line, 43);
    command_backward(screen.editor, "half");
    EXPECT_EQ(screen.view().current_line, 32);
    EXPECT_EQ(screen.view().focus_line, 43);  // still shown, so it stays

    command_bottom(screen.editor, "");
    command_forward(screen.editor, "");
    EXPECT_EQ(command_forward(screen.editor, ""), rc::at_edge);
    EXPECT_EQ(screen.view().current_line, 101);
    ASSERT_EQ(execute_command_line(screen.editor, "pagewrap on"), rc::ok);
    // The wrap goes to the top-of-file line and still returns at_edge, so a caller can tell it
    // from an ordinary page.
    EXPECT_EQ(command_forward(screen.editor, ""), rc::at_edge);
    EXPECT_EQ(screen.view().current_line, 0);
    command_backward(screen.editor, "");
    EXPECT_EQ(screen.view().current_line, 100);
}

TEST(Scrolling, AColumnOutsideTheWindowIsBroughtIntoItsMiddle) {
    // offset is the place of the column in the new window counted from 1, that is column - left +
    // 1: 99 - 61 + 1 = 39.
    struct Case {
        int columns;
        std::int64_t left, column, new_left, offset;
    };
    // A column that has to be brought in gets the left edge 38 before it, but never less than 1:
    // 99 gives 61, and 30 gives 1. The window's last column, 80, already moves the window to 42,
    // while 79 does not. Column 60, just left of a window that starts at 61, leaves it where it is
    // and has offset 0.
    for (const Case& c : std::vector<Case>{{80, 1, 99, 61, 39},
                                           {80, 1, 5, 1, 5},
                                           {80, 1, 79, 1, 79},
                                           {80, 1, 80, 42, 39},
                                           {80, 61, 30, 1, 30},
                                           {80, 61, 60, 61, 0}}) {
        ColumnPlacement place = calc_left_column_for_column(c.columns, c.left, c.column);
        EXPECT_EQ(place.left, c.new_left) << c.left << " " << c.column;
        EXPECT_EQ(place.offset, c.offset) << c.left << " " << c.column;
    }
}

// Names a field by a letter and its row. The two sides of the prefix share a letter, as do the two
// places of the command line, so the expected order alone shows which side is meant.
std::string describe(FieldPosition field) {
    switch (field.area) {
    case FieldArea::file: return "F" + std::to_string(field.row);
    case FieldArea::prefix_left:
    case FieldArea::prefix_right: return "P" + std::to_string(field.row);
    case FieldArea::command_top:
    case FieldArea::command_bottom: return "C";
    case FieldArea::none: break;
    }
    // Reached for no field at all. No expected list contains a "?", so a cursor outside the fields
    // fails its case.
    return "?";
}

TEST(Fields, TabbingVisitsEveryFieldThatTakesTheCursorAndComesRound) {
    struct Case {
        const char* name;
        std::function<void(OnScreen&)> setup;
        const char* forward;
    };
    // The cases without prefix and command line leave just the file areas, so a row that is
    // skipped stands out.
    auto no_prefix_no_command = [](OnScreen& s) {
        s.settings().prefix_on = false;
        s.settings().cmdline_position = CmdlinePosition::off;
    };
    const std::vector<Case> cases = {
        {"prefix left, command line on top", [](OnScreen& s) { s.settings().cmdline_position = CmdlinePosition::top; },
         "C P9 F9 P10 F10 P11 F11 P12 F12 C"},
        {"prefix right, command line at the bottom", [](OnScreen& s) { s.settings().prefix_right = true; },
         "C F9 P9 F10 P10 F11 P11 F12 P12 C"},
        {"neither: the file area of the last row leads to the first", no_prefix_no_command, "F9 F10 F11 F12 F9"},
        {"a reserved row is no field",
         [&](OnScreen& s) {
             no_prefix_no_command(s);
             // The reserved line takes row 12 and pushes the bottom-of-file line down to row 13,
             // so F12 is missing and F13 appears.
             add_reserved_line(s.editor.file()->reserved, {.position = {RowAnchor::top, 12}, .text = "r"});
         },
         "F9 F10 F12 F13 F9"},
        {"a shadow row is one",
         [&](OnScreen& s) {
             no_prefix_no_command(s);
             s.node(2).select = 1;
         },
         "F9 F10 F11 F12 F9"},
        {"the host feel keeps the file area of the sentinels out",
         [](OnScreen& s) { s.editor.settings.compat_feel = compat::host; }, "C P9 P10 F10 P11 F11 P12 C"},
        {"the scale row is no field in the editor's own feel",
         [&](OnScreen& s) {
             no_prefix_no_command(s);
             s.settings().scale_on = true;
         },
         "F9 F10 F12 F13 F9"},
        {"but is in the panel feel",
         [&](OnScreen& s) {
             no_prefix_no_command(s);
             s.settings().scale_on = true;
             s.editor.settings.compat_feel = compat::panel;
         },
         "F9 F10 F11 F12 F13 F9"},
    };
    for (const Case& c : cases) {
        OnScreen screen(2);
        c.setup(screen);
        // setup may have switched rows or areas on or off, and both the starting field and the
        // tabs are read from the row map.
        rebuild_rows(screen.editor);
        if (screen.view().settings.cmdline_position == CmdlinePosition::off) screen.at(0, 1);
        std::string seen = describe(get_cursor_field_position(screen.editor));
        std::vector<std::string> order{seen};
        // Goes on until the first field comes round again. The size check lets the first tab
        // happen, when front and back are still the same element, and the limit of 12 ends a ring
        // that never closes; the longest one expected takes 9 tabs.
        for (int i = 0; i < 12 && (order.size() == 1 || order.back() != order.front()); ++i) {
            sos_tabfieldf(screen.editor, "");
            order.push_back(describe(get_cursor_field_position(screen.editor)));
            seen += " " + order.back();
        }
        EXPECT_EQ(seen, c.forward) << c.name;
        // Backwards the same fields come in the opposite order.
        std::string back = order.back();
        // Makes as many steps back as there were forward, one fewer than the entries of `order`,
        // starting from the field where the forward run ended.
        for (size_t i = order.size() - 1; i-- > 0;) {
            sos_tabfieldb(screen.editor, "");
            back += " " + describe(get_cursor_field_position(screen.editor));
        }
        std::string reversed;
        // i is tested before it is decreased, so the body sees size - 1 down to 0 and the unsigned
        // index never wraps inside it.
        for (size_t i = order.size(); i-- > 0;) reversed += (reversed.empty() ? "" : " ") + order[i];
        EXPECT_EQ(back, reversed) << c.name;
    }
}

TEST(Fields, InThePanelFeelTheCursorStaysOnTheScaleRowAndStepsFromIt) {
    OnScreen screen(5);
    screen.editor.settings.compat_feel = compat::panel;
    screen.settings().scale_on = true;  // on row 11, below the current line
    rebuild_rows(screen.editor);
    screen.at(1, 1);
    sos_tabfieldf(screen.editor, "");  // the prefix area of the scale row, then its file area
    sos_tabfieldf(screen.editor, "");
    ASSERT_EQ(screen.view().cursor_row, 11);
    ASSERT_EQ(screen.view().current_area, Area::file);
    command_text(screen.editor, "xyz");  // nothing is typed on the scale
    // Rebuilding the rows must not draw the cursor back to the row of the focus line, as it would
    // for a cursor on a row that shows a line.
    rebuild_rows(screen.editor);
    EXPECT_EQ(screen.view().cursor_row, 11);
    EXPECT_EQ(screen.editor.buffer.text, "line 1");
    cursor_up(screen.editor, CursorStyle::plain);  // to the line above, which is the focus line
    EXPECT_EQ(screen.view().cursor_row, 10);
    EXPECT_EQ(screen.view().focus_line, 1);
    sos_tabfieldf(screen.editor, "");
    sos_tabfieldf(screen.editor, "");
    ASSERT_EQ(screen.view().cursor_row, 11);
    cursor_down(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().cursor_row, 12);
    EXPECT_EQ(screen.view().focus_line, 2);
}

TEST(Fields, TabbingBackFirstGoesToTheStartOfTheField) {
    OnScreen screen(3);
    command_text(screen.editor, "abcde");
    // The cursor stands after "abcde", so the first step back stays in the field. From column 0
    // the second one leaves for the field before it, the file area of the bottom-of-file row.
    sos_tabfieldb(screen.editor, "");
    EXPECT_EQ(screen.view().current_area, Area::command);
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 0);
    sos_tabfieldb(screen.editor, "");
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().focus_line, 4);
}

TEST(Positions, ScreenPositionsOutsideTheAreasAreRefused) {
    OnScreen screen(40, 20);
    screen.at(20, 1);
    command_text(screen.editor, "typed");
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, false, 1, 10), 1);  // the id line
    EXPECT_NE(screen.editor.messages.last.find("Invalid cursor line or column"), std::string::npos);
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, false, false, 24, 3), 1);  // the arrow
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, false, 25, 1), 1);   // beyond the screen
    // The typed text has been stored even though all three moves were refused.
    EXPECT_EQ(screen.node(20).text, "typed20");
    // On the command line the text is shown from its start again.
    screen.editor.screen.command_line.offset = 9;
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, false, 24, 10), 0);
    EXPECT_EQ(screen.view().current_area, Area::command);
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 3);
    EXPECT_EQ(screen.editor.screen.command_line.offset, 1);
    // The prefix area's row and column, and the file area's.
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, false, 5, 2), 0);
    EXPECT_EQ(screen.view().current_area, Area::prefix);
    EXPECT_EQ(screen.view().focus_line, 13);
    EXPECT_EQ(screen.view().prefix_cursor_column, 1);
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, false, 6, 9), 0);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().focus_line, 14);
    // Screen column 9 less the 6 of the prefix is the third column of the file area, 2 counted
    // from 0.
    EXPECT_EQ(screen.view().cursor_column, 2);
}

TEST(Positions, FileRelativeRowsBeyondTheLinesTakeTheNearestLineRow) {
    OnScreen screen(3);
    // With 3 lines the last row that shows a line is 13, the bottom-of-file line. Row 100 is drawn
    // back to it instead of being refused, and row 1, above the top-of-file line, is drawn to row
    // 9 in the same way.
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, true, 100, 5), 0);
    EXPECT_EQ(screen.view().focus_line, 4);
    EXPECT_EQ(screen.view().cursor_row, 13);
    EXPECT_EQ(screen.view().cursor_column, 4);
    EXPECT_EQ(move_cursor_to_screen_position(screen.editor, true, true, 1, 500), 0);
    EXPECT_EQ(screen.view().focus_line, 0);
    EXPECT_EQ(screen.view().cursor_column, 73);  // the window's last column
}

TEST(Positions, GotoBringsTheLineAndTheColumnOntoTheScreen) {
    OnScreen screen(100);
    EXPECT_EQ(goto_file_position(screen.editor, 80, 10), rc::ok);
    EXPECT_EQ(screen.view().current_line, 80);
    EXPECT_EQ(screen.view().verify_offset, 1);
    EXPECT_EQ(screen.file_column(), 10);
    EXPECT_EQ(goto_file_position(screen.editor, 50, 200), rc::ok);
    EXPECT_EQ(screen.view().verify_offset, 163);  // centred: half the 74 columns before it
    EXPECT_EQ(screen.file_column(), 200);
    EXPECT_EQ(goto_file_position(screen.editor, 45, 20), rc::ok);  // shown, but its column is not
    // Column 20 lies left of the window that starts at 163. Centring it would ask for a left edge
    // below 1, so the edge stops there.
    EXPECT_EQ(screen.view().verify_offset, 1);
    EXPECT_EQ(screen.view().focus_line, 45);
    EXPECT_EQ(goto_file_position(screen.editor, 101, 1), 1);
    EXPECT_EQ(goto_file_position(screen.editor, 1, 1001), 1);
}

TEST(Positions, AFileColumnIsMeasuredAgainstTheFileAreaFromTheCommandLine) {
    OnScreen screen(1);
    // The window covers file columns 50 to 123. The cursor is on the command line, whose own
    // columns must not be used for the check: 100 is inside the window and accepted, 10 is left of
    // it and refused.
    screen.view().verify_offset = 50;
    ASSERT_EQ(screen.view().current_area, Area::command);
    EXPECT_EQ(command_cursor(screen.editor, "file 1 100"), rc::ok);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.file_column(), 100);
    EXPECT_EQ(command_cursor(screen.editor, "file 1 10"), rc::invalid_operand);
}

TEST(Positions, WithoutATerminalThePositionIsTheFocusLineAndLeftColumn) {
    OnScreen screen(5, 3);
    screen.at(3, 1);
    screen.view().verify_offset = 7;
    // Has no influence while curses is off: the column reported then is verify_offset, 7.
    screen.view().cursor_column = 4;
    screen.editor.curses_running = false;
    CursorPosition position = get_cursor_position(screen.editor);
    EXPECT_EQ(position.screen_row, -1);
    EXPECT_EQ(position.screen_column, -1);
    EXPECT_EQ(position.line, 3);
    EXPECT_EQ(position.column, 7);
    screen.editor.curses_running = true;
    position = get_cursor_position(screen.editor);
    EXPECT_EQ(position.screen_row, 12);
    // Two different sums happen to agree: the terminal column is 6 for the prefix + 4 + 1, and the
    // file column is 4 + 7.
    EXPECT_EQ(position.screen_column, 11);
    EXPECT_EQ(position.column, 11);
}

TEST(Positions, OnAShiftedCommandLineTheTerminalColumnIsTheShownOne) {
    OnScreen screen(5);
    // The cursor counts from 0 and the offset from 1: cursor 12 is text column 13, and 13 - 9 + 1
    // = 5 columns into the window.
    screen.editor.screen.command_line = {.text = std::string(30, 'x'), .cursor = 12, .offset = 9};
    CursorPosition position = get_cursor_position(screen.editor);
    EXPECT_EQ(position.screen_row, 24);
    EXPECT_EQ(position.screen_column, 11);  // after the arrow: text column 13 is the window's fifth
    // The command line belongs to no line or column of the file, which -1 stands for.
    EXPECT_EQ(position.line, -1);
    EXPECT_EQ(position.column, -1);
}

TEST(CursorCommand, FormsAndTheirOperandErrors) {
    struct Case {
        const char* operands;
        int code;
        LineNumber focus;  // -1: not looked at
        int column;        // the file area's window column
        const char* message;
    };
    const std::vector<Case> cases = {
        {"5", rc::ok, 14, 0, ""},
        {"escreen 5 3", rc::ok, 14, 2, ""},
        {"screen 5", rc::ok, 13, 0, ""},  // just right of the prefix area
        {"screen 0", rc::invalid_operand, -1, 0, "Numeric operand too small 0"},
        {"screen x", rc::invalid_operand, -1, 0, "Invalid number: x"},
        {"file 41", rc::invalid_operand, -1, 0, "Numeric operand too large - MUST be <= 40"},
        {"file 25 9", rc::ok, 25, 8, ""},
        {"file", rc::invalid_operand, -1, 0, "Too few operands"},
        {"goto 25", rc::invalid_operand, -1, 0, "Too few operands"},
        {"goto 1 2 3", rc::invalid_operand, -1, 0, "Too many operands"},
        {"home priority 300", rc::invalid_operand, -1, 0, "Numeric operand too large - MUST be <= 256"},
        {"left x", rc::invalid_operand, -1, 0, "Invalid operand: left"},
        {"cua up x", rc::invalid_operand, -1, 0, "Invalid operand: up"},
        {"cua 5", rc::invalid_operand, -1, 0, "Invalid operand: 5"},
        {"kedit up", rc::invalid_operand, -1, 0, "Invalid operand: up"},
        {"mouse", rc::ok, -1, 0, ""},
    };
    for (const Case& c : cases) {
        OnScreen screen(40, 20);
        // Building the editor may have left a message; cleared, an empty expected message really
        // means that the command said nothing.
        screen.editor.messages.last.clear();
        EXPECT_EQ(command_cursor(screen.editor, c.operands), c.code) << c.operands;
        // An empty expectation demands silence, while any other text need only occur somewhere in
        // the message.
        if (*c.message == 0)
            EXPECT_EQ(screen.editor.messages.last, "") << c.operands;
        else
            EXPECT_NE(screen.editor.messages.last.find(c.message), std::string::npos)
                << c.operands << ": " << screen.editor.messages.last;
        if (c.focus < 0) continue;
        EXPECT_EQ(screen.view().focus_line, c.focus) << c.operands;
        EXPECT_EQ(screen.view().current_area, Area::file) << c.operands;
        EXPECT_EQ(screen.view().cursor_column, c.column) << c.operands;
    }
    // From here on the commands share one screen, and each starts where the one before left the
    // cursor.
    OnScreen screen(40, 20);
    EXPECT_EQ(command_cursor(screen.editor, "home priority 3"), rc::ok);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(command_cursor(screen.editor, "prefix"), rc::ok);
    EXPECT_EQ(screen.view().current_area, Area::prefix);
    EXPECT_EQ(command_cursor(screen.editor, "prefix"), rc::ok);
    // PREFIX is a toggle: given in the prefix area, it leads back to the file area.
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(command_cursor(screen.editor, "cmdline 7"), rc::ok);
    // The operand counts columns from 1, the cursor from 0.
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 6);
    // COLUMN goes to the view's column pointer, and it leaves the command line to do so.
    screen.view().current_column = 30;
    EXPECT_EQ(command_cursor(screen.editor, "column"), rc::ok);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.file_column(), 30);
}

TEST(CursorCommand, EnterCuaBreaksTheLineAtTheCursor) {
    // column counts from 1, and the character in it becomes the first of the new line's text. With
    // newlines 0 the new line takes over the indentation: "  abcdef" broken at 5 leaves "  ab" and
    // "  cdef", with the cursor in column 3. With 1 the text and the cursor start in column 1.
    struct Case {
        const char* line;
        std::uint8_t newlines;
        std::int64_t column;
        const char* first;
        const char* second;
        std::int64_t new_column;
    };
    for (const Case& c : std::vector<Case>{{"abcdef", 0, 4, "abc", "def", 1},
                                           {"  abcdef", 0, 5, "  ab", "  cdef", 3},
                                           {"  abcdef", 1, 5, "  ab", "cdef", 1}}) {
        OnScreen screen(1);
        screen.node(1).text = c.line;
        screen.settings().newlines = c.newlines;
        load_line_buffer(screen.editor);
        screen.at(1, c.column);
        EXPECT_EQ(command_enter(screen.editor, "cua"), rc::ok) << c.line;
        EXPECT_EQ(screen.node(1).text, c.first) << c.line;
        EXPECT_EQ(screen.node(2).text, c.second) << c.line;
        EXPECT_EQ(screen.view().focus_line, 2) << c.line;
        EXPECT_EQ(screen.file_column(), c.new_column) << c.line;
    }
}

TEST(Cursor, WhileALineIsReadTheCursorKeepsToTheCommandLine) {
    OnScreen screen(10, 1);
    // Leaves a known place in the file area, so that the end of the test can tell whether one of
    // the blocked moves changed it.
    screen.at(3, 5);
    move_cursor_to_command_line(screen.editor, 4);
    // While this is set the cursor is pinned to the command line. Each move below would otherwise
    // take it elsewhere, and the loop runs them all on one editor, so an effect of an earlier one
    // would still show later.
    screen.editor.cmdline_input_mode = true;
    for (const auto& [name, move] : std::vector<std::pair<const char*, std::function<void(Editor&)>>>{
             {"toggle", [](Editor& editor) { toggle_cursor_command_line(editor, true); }},
             {"toggle to the file area", [](Editor& editor) { toggle_cursor_file_area(editor); }},
             {"to a file position", [](Editor& editor) { place_cursor_on_file_position(editor, 2, 1); }},
             {"to the column pointer", [](Editor& editor) { cursor_to_column_pointer(editor); }},
             {"to another column of the command line", [](Editor& editor) { move_cursor_to_command_line(editor, 1); }},
         }) {
        move(screen.editor);
        EXPECT_EQ(screen.view().current_area, Area::command) << name;
        // Column 4 of the command line, counted from 0. The last move asks for column 1 of the
        // same line, so even a move that stays on the command line is ignored.
        EXPECT_EQ(screen.editor.screen.command_line.cursor, 3) << name;
    }
    screen.editor.cmdline_input_mode = false;
    toggle_cursor_command_line(screen.editor, true);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().focus_line, 3);
}

TEST(CursorCommand, AnAddedLineTakesTheCursorWhereNewlinesSays) {
    // verify_offset is the left edge before the line is added, and the three new_ values are what
    // is expected after it. new_current is 1 unless the current line should move.
    struct Case {
        const char* name;
        std::function<int(Editor&)> add;
        std::uint8_t newlines;  // 0 ALIGNED, 1 LEFT
        std::uint8_t feel;
        std::int64_t verify_offset;
        std::int64_t new_column;
        std::int64_t new_verify_offset;
        LineNumber new_current;
    };
    auto add = [](Editor& editor) { return command_add(editor, ""); };
    auto addline = [](Editor& editor) { return sos_addline(editor, ""); };
    auto enter = [](Editor& editor) {
        // Sets the input mode in which ENTER in the file area adds a line.
        editor.view()->settings.inputmode = InputMode::line;
        return command_enter(editor, "");
    };
    // Line 5 starts in column 4; in the shifted cases its text starts in column 151.
    for (const Case& c : std::vector<Case>{
             {"ADD, aligned", add, 0, compat::own, 1, 4, 1, 1},
             {"ADD, left", add, 1, compat::own, 1, 1, 1, 1},
             {"ADD, left, shifted", add, 1, compat::own, 41, 1, 1, 1},
             {"ADD, aligned, shifted off the text", add, 0, compat::own, 41, 151, 115, 1},
             {"SOS ADDLINE, aligned", addline, 0, compat::own, 1, 4, 1, 1},
             {"ENTER, aligned", enter, 0, compat::own, 1, 4, 1, 1},
             {"ENTER, left", enter, 1, compat::own, 1, 1, 1, 1},
             {"ADD in the host feel", add, 0, compat::host, 1, 4, 1, 6},
             {"ENTER in the host feel", enter, 0, compat::host, 1, 4, 1, 1},
         }) {
        OnScreen screen(10, 1);
        screen.editor.settings.compat_feel = c.feel;
        screen.settings().newlines = c.newlines;
        // 3 blanks put the text in column 4, and 150 put it in column 151, beyond a window that
        // starts at 41.
        screen.node(5).text = std::string(c.verify_offset == 1 ? 3 : 150, ' ') + "text";
        load_line_buffer(screen.editor);
        screen.at(5, 1);
        // The shift is set by hand after the cursor is placed, because column 1, where `at` puts
        // it, is not inside the shifted window.
        screen.view().verify_offset = c.verify_offset;
        rebuild_rows(screen.editor);
        // Taken just before the command, after the last rebuild, so that it is the row the cursor
        // really leaves.
        int row = screen.view().cursor_row;
        EXPECT_EQ(c.add(screen.editor), rc::ok) << c.name;
        EXPECT_EQ(screen.editor.file()->lines.count(), 11) << c.name;
        EXPECT_EQ(screen.node(6).text, "") << c.name;
        EXPECT_EQ(screen.view().focus_line, 6) << c.name;
        EXPECT_EQ(screen.file_column(), c.new_column) << c.name;
        EXPECT_EQ(screen.view().verify_offset, c.new_verify_offset) << c.name;
        EXPECT_EQ(screen.view().current_line, c.new_current) << c.name;
        // The cursor steps down a row, unless the host's current line follows it to its own row.
        if (c.new_current == 1) {
            EXPECT_EQ(screen.view().cursor_row, row + 1) << c.name;
        }
    }
}

TEST(SosCursor, BlockCornersAndTheEdgesOfTheArea) {
    OnScreen screen(30, 10);
    // No block is marked yet, and the command refuses with a message instead of moving.
    EXPECT_EQ(sos_blockend(screen.editor, ""), rc::refused);
    EXPECT_NE(screen.editor.messages.last.find("Marked block not in current file"), std::string::npos);
    screen.at(10, 1);
    ViewDetails& view = screen.view();
    view.block_type = BlockType::column;
    // The corners are written straight into the view. For the column block the two lines are
    // ignored and the columns 3 and 7 are used; for the line block below it is the other way
    // round.
    view.block_start_line = 5;
    view.block_end_line = 8;
    view.block_start_col = 3;
    view.block_end_col = 7;
    EXPECT_EQ(sos_blockend(screen.editor, ""), rc::ok);  // a column block runs to the last line
    EXPECT_EQ(view.focus_line, 30);
    EXPECT_EQ(screen.file_column(), 7);
    EXPECT_EQ(sos_blockstart(screen.editor, ""), rc::ok);
    EXPECT_EQ(view.focus_line, 1);
    EXPECT_EQ(screen.file_column(), 3);
    view.block_type = BlockType::line;
    EXPECT_EQ(sos_blockend(screen.editor, ""), rc::ok);
    EXPECT_EQ(view.focus_line, 8);
    // A line block has no columns of its own, so the cursor keeps the column it had.
    EXPECT_EQ(screen.file_column(), 3);
    // The last line of the block is now hidden, and the cursor cannot be put on a line that is not
    // shown.
    screen.node(8).select = 1;
    EXPECT_EQ(sos_blockend(screen.editor, ""), rc::refused);

    screen.at(9, 1);
    // The window now covers columns 41 to 114. LEFTEDGE and LASTCOL stay inside it, while FIRSTCOL
    // goes to file column 1 and has to shift the view back.
    view.verify_offset = 41;
    rebuild_rows(screen.editor);
    sos_leftedge(screen.editor, "");
    EXPECT_EQ(screen.file_column(), 41);
    sos_lastcol(screen.editor, "");
    EXPECT_EQ(screen.file_column(), 41 + 73);
    sos_firstcol(screen.editor, "");
    EXPECT_EQ(view.verify_offset, 1);
    EXPECT_EQ(screen.file_column(), 1);
    sos_topedge(screen.editor, "");
    EXPECT_EQ(view.focus_line, 0);
    sos_bottomedge(screen.editor, "");
    EXPECT_EQ(view.focus_line, 12);  // the block commands left line 1 current, on row 10 of 22
    sos_current(screen.editor, "");
    EXPECT_EQ(view.focus_line, 1);
}

TEST(SosCursor, StartAndEndOfTheText) {
    OnScreen screen(2);
    screen.node(1).text = "   ten chars";
    load_line_buffer(screen.editor);
    screen.at(1, 3);
    command_text(screen.editor, "xx");  // over the leading blanks: the stored line still starts with them
    sos_firstchar(screen.editor, "");
    // The buffer now reads "  xxen chars", with its text from column 3. The answer 4 comes from
    // the stored line, which still has three blanks.
    EXPECT_EQ(screen.file_column(), 4);
    sos_startendchar(screen.editor, "");
    // The line has 12 characters, so its end is column 13, just behind the last one. From there
    // the next call goes to column 1, and not to the first character.
    EXPECT_EQ(screen.file_column(), 13);
    sos_startendchar(screen.editor, "");
    EXPECT_EQ(screen.file_column(), 1);
    sos_prefix(screen.editor, "");
    ASSERT_EQ(screen.view().current_area, Area::prefix);
    command_text(screen.editor, "abcdef");
    sos_endchar(screen.editor, "");
    EXPECT_EQ(screen.view().prefix_cursor_column, 5);  // the full field's last column, where typing is refused
    sos_qcmnd(screen.editor, "");
    EXPECT_EQ(screen.view().current_area, Area::command);
    // QCMND goes to the command line and leaves it empty.
    EXPECT_EQ(screen.editor.screen.command_line.text, "");
}

TEST(Steps, CommandLineArrowsRetrieveOrTab) {
    OnScreen screen(3);
    CommandLineState& line = screen.editor.screen.command_line;
    command_text(screen.editor, "abc");
    // The history is empty here. The text is kept, but the cursor still goes to the start of the
    // line.
    cursor_up(screen.editor, CursorStyle::plain);  // nothing to retrieve: the text stays
    EXPECT_EQ(line.text, "abc");
    EXPECT_EQ(line.cursor, 0);
    add_to_command_history(screen.editor, "top");
    add_to_command_history(screen.editor, "bottom");
    // Retrieving begins with the newest command and goes back one at a time; the step down returns
    // towards the newest. The cursor is put behind the retrieved text, 6 for "bottom".
    cursor_up(screen.editor, CursorStyle::plain);
    EXPECT_EQ(line.text, "bottom");
    EXPECT_EQ(line.cursor, 6);
    cursor_up(screen.editor, CursorStyle::plain);
    EXPECT_EQ(line.text, "top");
    cursor_down(screen.editor, CursorStyle::plain);
    EXPECT_EQ(line.text, "bottom");
    EXPECT_EQ(command_retrieve(screen.editor, "? x"), rc::invalid_operand);

    screen.editor.settings.cmdarrows_retrieve = false;
    cursor_up(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().focus_line, 4);  // the last row that shows a line
    toggle_cursor_command_line(screen.editor, false);
    cursor_down(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().focus_line, 0);
}

TEST(Steps, TheCuaStyleFollowsTheTextAcrossLineEnds) {
    OnScreen screen(3);
    screen.node(1).text = "abc";
    screen.node(2).text = "a";
    screen.node(3).text = "abcdef";
    load_line_buffer(screen.editor);
    // Column 4 is just behind the last character of "abc", the furthest this style goes in that
    // line.
    screen.at(1, 4);
    cursor_right(screen.editor, CursorStyle::cua);
    EXPECT_EQ(screen.view().focus_line, 2);
    EXPECT_EQ(screen.file_column(), 1);
    cursor_left(screen.editor, CursorStyle::cua);
    EXPECT_EQ(screen.view().focus_line, 1);
    EXPECT_EQ(screen.file_column(), 4);
    screen.at(3, 6);
    cursor_up(screen.editor, CursorStyle::cua);
    EXPECT_EQ(screen.view().focus_line, 2);
    EXPECT_EQ(screen.file_column(), 2);
    screen.at(1, 3);
    cursor_down(screen.editor, CursorStyle::plain);  // the plain style keeps the column
    EXPECT_EQ(screen.file_column(), 3);
}

TEST(Steps, LeftAtTheFirstColumnWrapsOnlyInTheDesktopFeels) {
    // kedit is the last argument of cursor_left and asks for the wrap whatever the feel. It needs
    // a prefix area to go to: without one the cursor stays in column 0, where the desktop feel
    // goes to the far end of the row.
    struct Case {
        std::uint8_t feel;
        bool prefix_on;
        bool kedit;
        Area area;
        int column;  // in the area's window
    };
    const std::vector<Case> cases = {
        {compat::own, true, false, Area::file, 0},        {compat::host, true, false, Area::file, 0},
        {compat::panel, true, false, Area::file, 0},      {compat::desktop, true, false, Area::prefix, 5},
        {compat::windowed, true, false, Area::prefix, 5}, {compat::desktop, false, false, Area::file, 79},
        {compat::own, true, true, Area::prefix, 5},       {compat::own, false, true, Area::file, 0},
    };
    for (const Case& c : cases) {
        OnScreen screen(3);
        screen.editor.settings.compat_feel = c.feel;
        screen.settings().prefix_on = c.prefix_on;
        // Switching the prefix off widens the file area from 74 to 80 columns, which is why the
        // last column is 79 in that case. The rows have to be rebuilt for it.
        rebuild_rows(screen.editor);
        screen.at(2, 1);
        cursor_left(screen.editor, CursorStyle::plain, c.kedit);
        EXPECT_EQ(screen.view().current_area, c.area) << int(c.feel) << c.prefix_on << c.kedit;
        EXPECT_EQ(cursor_window_column(screen.editor), c.column) << int(c.feel) << c.prefix_on << c.kedit;
        // The wrap stays on its row, so the focus line does not change.
        EXPECT_EQ(screen.view().focus_line, 2);
    }
}

TEST(Steps, RightAtTheEdgeOfTheWindow) {
    OnScreen screen(3);
    // Column 74 is the last one in the window, so the next step has to wrap, stop or scroll. The
    // style and autoscroll decide which.
    screen.at(2, 74);
    cursor_right(screen.editor, CursorStyle::screen);  // into the prefix area of the row
    EXPECT_EQ(screen.view().current_area, Area::prefix);
    EXPECT_EQ(screen.view().prefix_cursor_column, 0);
    // Column 5 is the last of the prefix, and a step right from there enters the file area of the
    // same row.
    screen.view().prefix_cursor_column = 5;
    cursor_right(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().cursor_column, 0);
    screen.at(2, 74);
    // With 0 the view never shifts by itself, so the cursor stops at the edge.
    screen.settings().autoscroll = 0;
    cursor_right(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.file_column(), 74);
    screen.settings().autoscroll = 10;
    cursor_right(screen.editor, CursorStyle::plain);
    // The view moves by the setting, 1 + 10 = 11, and the cursor by one file column.
    EXPECT_EQ(screen.view().verify_offset, 11);
    EXPECT_EQ(screen.file_column(), 75);
}

TEST(LinePointers, TheFocusLineStepsOverHiddenLinesAndStopsAtTheEnds) {
    OnScreen screen(20, 3);
    screen.at(3, 1);
    EXPECT_EQ(advance_focus_line(screen.editor, -5), rc::at_edge);
    EXPECT_EQ(screen.view().focus_line, 0);
    screen.at(3, 1);
    screen.hide(4, 9);
    EXPECT_EQ(advance_focus_line(screen.editor, 1), rc::ok);
    EXPECT_EQ(screen.view().focus_line, 10);
    EXPECT_EQ(screen.view().current_line, 3);
    screen.view().current_area = Area::prefix;
    EXPECT_EQ(advance_current_line(screen.editor, 2), rc::ok);
    EXPECT_EQ(screen.view().current_line, 11);
    // Moving the current line takes the cursor out of the prefix area and to the first column.
    EXPECT_EQ(screen.view().current_area, Area::file);
    EXPECT_EQ(screen.view().cursor_column, 0);
}

TEST(LinePointers, TheHostFeelMovesTheCurrentLineAndTheOthersTheFocus) {
    OnScreen own(30);
    own.at(1, 1);
    command_down(own.editor, "3");
    // The focus line moves within the screen, and the current line keeps its place.
    EXPECT_EQ(own.view().focus_line, 4);
    EXPECT_EQ(own.view().current_line, 1);

    OnScreen host(30);
    host.editor.settings.compat_feel = compat::host;
    host.at(1, 5);
    command_down(host.editor, "3");
    EXPECT_EQ(host.view().current_line, 4);
    EXPECT_EQ(host.view().focus_line, 1);
    // The current line scrolls under the cursor, which keeps both its line and its column.
    EXPECT_EQ(host.file_column(), 5);
    command_down(host.editor, "20");  // the focus line leaves the screen: the cursor goes to the command line
    EXPECT_EQ(host.view().current_line, 24);
    EXPECT_EQ(host.view().current_area, Area::command);
}

TEST(LinePointers, AfterATargetCommandTheFeelPlacesThePointers) {
    struct Case {
        const char* name;
        std::uint8_t feel;
        bool stay;
        TargetWalk walk;
        LineNumber current, focus;
        Area area = Area::file;
    };
    const std::vector<Case> cases = {
        {"own: the focus goes to the last line walked", compat::own, false, {5, 3, 1}, 1, 7},
        {"desktop alike", compat::desktop, false, {5, 3, 1}, 1, 7},
        {"off the screen the current line follows", compat::own, false, {50, 3, 1}, 52, 52},
        {"backwards", compat::own, false, {9, -3, -1}, 1, 7},
        {"host: the current line goes", compat::host, false, {5, 3, 1}, 7, 3},
        {"host, the focus line off the screen", compat::host, false, {50, 3, 1}, 52, 52, Area::command},
        {"panel: both stay", compat::panel, false, {5, 3, 1}, 1, 3},
        {"STAY keeps both", compat::own, true, {5, 3, 1}, 1, 3},
        {"unless the host feel asks otherwise", compat::host, true, {5, 3, 1, false}, 7, 3},
        {"as the editor's own feel whatever the feel", compat::host, false, {5, 3, 1, true, true}, 1, 7},
        {"no lines walked", compat::own, false, {5, 0, 1}, 1, 3},
    };
    for (const Case& c : cases) {
        OnScreen screen(60);
        screen.editor.settings.compat_feel = c.feel;
        screen.settings().stay = c.stay;
        screen.at(3, 1);
        reposition_after_target_command(screen.editor, c.walk);
        EXPECT_EQ(screen.view().current_line, c.current) << c.name;
        EXPECT_EQ(screen.view().focus_line, c.focus) << c.name;
        EXPECT_EQ(screen.view().current_area, c.area) << c.name;
    }
}

TEST(LinePointers, ThePanelFeelShowsTheChangedLinesAfterATargetCommand) {
    OnScreen screen(10);
    screen.editor.settings.compat_feel = compat::panel;
    screen.at(3, 1);
    screen.node(5).text = "changed";
    reposition_after_target_command(screen.editor, {5, 1, 1});
    // Fetched after the call, so that the test looks at the rows as the command left them.
    const RowMap& rows = screen_rows(screen.editor);
    EXPECT_EQ(rows[static_cast<size_t>(find_row_of_line(rows, 5))].text, "changed");
    EXPECT_EQ(screen.view().focus_line, 3);
}

}  // namespace
}  // namespace pux
