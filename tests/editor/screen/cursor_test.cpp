// The cursor and typing as model state, without a terminal.
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"

#include <gtest/gtest.h>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/screen/screen_update.h"

namespace pux {
namespace {

struct OnScreen {
    Editor editor;
    explicit OnScreen(int lines) {
        auto file = std::make_unique<FileDescriptor>();
        for (int i = 1; i <= lines; ++i) file->lines.append("line " + std::to_string(i));
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.curses_running = true;  // the model as on a terminal; nothing is drawn
        editor.messages.error_stream = nullptr;
        view().current_line = 1;
        view().focus_line = 1;
        load_line_buffer(editor);
        rebuild_rows(editor);
    }
    ViewDetails& view() { return *editor.view(); }
    // Reads the stored line, which differs from editor.buffer while typed text has not been stored
    // yet.
    std::string line(LineNumber n) { return editor.file()->lines.find_line(n)->text; }
    // This is a toggle, so it reaches the file area only from the command line; called a second
    // time it would lead back.
    void to_file_area() { toggle_cursor_command_line(editor, false); }
};

TEST(Cursor, StepsDownRowsAndScrollsAtTheBottom) {
    OnScreen screen(40);
    screen.to_file_area();
    EXPECT_EQ(screen.view().cursor_row, 10);
    for (int i = 0; i < 11; ++i) cursor_down(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().focus_line, 12);
    EXPECT_EQ(screen.view().cursor_row, 21);
    EXPECT_EQ(screen.view().current_line, 1);
    cursor_down(screen.editor, CursorStyle::plain);  // the last row: the file moves up under the cursor
    EXPECT_EQ(screen.view().focus_line, 13);
    EXPECT_EQ(screen.view().current_line, 2);
    EXPECT_EQ(screen.view().cursor_row, 21);
}

TEST(Cursor, TypingStoresTheLineWhenTheCursorLeavesIt) {
    OnScreen screen(3);
    screen.to_file_area();
    command_text(screen.editor, "XY");
    // The typed text replaces "li" in the buffer, and the file keeps its old line until the cursor
    // leaves it. That single store is what alt_save counts.
    EXPECT_EQ(screen.editor.buffer.text, "XYne 1");
    EXPECT_EQ(screen.line(1), "line 1");
    cursor_down(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.line(1), "XYne 1");
    EXPECT_EQ(screen.editor.file()->alt_save, 1);
    screen.editor.settings.insertmode = true;
    screen.view().cursor_column = 10;
    command_text(screen.editor, "!");
    EXPECT_EQ(screen.editor.buffer.text, "line 2    !");
}

TEST(Cursor, NothingIsTypedPastTheWidth) {
    OnScreen screen(1);
    screen.editor.settings.width = 12;
    screen.to_file_area();
    move_cursor_to_column(screen.editor, 11);
    // The last character typed in column 12 takes the cursor past it, where what follows is refused.
    command_text(screen.editor, "abcd");
    EXPECT_EQ(screen.editor.buffer.text, "line 1    ab");
    // The window column plus verify_offset is the file column counted from 1: "a" went into 11 and
    // "b" into 12, and the cursor stands at 13, one past the width.
    EXPECT_EQ(screen.view().cursor_column + screen.view().verify_offset, 13);
    screen.editor.settings.insertmode = true;
    command_text(screen.editor, "xyz");
    EXPECT_EQ(screen.editor.buffer.text, "line 1    ab");
    // An insert that would push the last character out is refused, and says so.
    move_cursor_to_column(screen.editor, 11);
    command_text(screen.editor, "x");
    EXPECT_EQ(screen.editor.buffer.text, "line 1    ab");
    EXPECT_EQ(screen.view().cursor_column + screen.view().verify_offset, 11);
    EXPECT_EQ(screen.editor.messages.last, "Truncated");
    toggle_cursor_command_line(screen.editor, false);
    command_text(screen.editor, "0123456789abcdef");
    // The command line is held to the same width and keeps the first 12 of the 16 characters.
    EXPECT_EQ(screen.editor.screen.command_line.text, "0123456789ab");
}

TEST(Cursor, RightAtTheWindowEdgeShiftsTheView) {
    OnScreen screen(1);
    screen.to_file_area();
    screen.view().cursor_column = 73;  // the last column of a 74-column file area
    cursor_right(screen.editor, CursorStyle::plain);
    // The view shifts by half the window, 1 + 74 / 2 = 38, so file column 75 lands in window
    // column 37 and further steps need no scrolling.
    EXPECT_EQ(screen.view().verify_offset, 38);
    EXPECT_EQ(screen.view().cursor_column + screen.view().verify_offset, 75);
    cursor_left(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.view().cursor_column + screen.view().verify_offset, 74);
}

// The command moves the current line from 1 to 6, while the cursor stays on the emptied command
// line for the next one.
TEST(Cursor, EnterOnTheCommandLineRunsItAndClearsIt) {
    OnScreen screen(30);
    command_text(screen.editor, "down 5");
    EXPECT_EQ(command_enter(screen.editor, ""), rc::ok);
    EXPECT_EQ(screen.view().current_line, 6);
    EXPECT_EQ(screen.editor.screen.command_line.text, "");
    EXPECT_EQ(screen.view().current_area, Area::command);
}

TEST(Cursor, EnterInTheFileAreaAddsALineBelowTheCursor) {
    OnScreen screen(2);
    screen.to_file_area();
    command_enter(screen.editor, "");
    EXPECT_EQ(screen.editor.file()->lines.count(), 3);
    EXPECT_EQ(screen.line(2), "");
    EXPECT_EQ(screen.view().focus_line, 2);
    command_text(screen.editor, "new");
    cursor_up(screen.editor, CursorStyle::plain);
    EXPECT_EQ(screen.line(2), "new");
    EXPECT_EQ(screen.line(3), "line 2");
}

TEST(Cursor, DeletingAroundTheCursor) {
    OnScreen screen(1);
    screen.to_file_area();
    // From column 3, delback takes the "i" before the cursor and moves it to column 2, delchar
    // takes the "n" now under it, and delend clears from there on. One undo brings back the whole
    // line, not just the last step.
    move_cursor_to_column(screen.editor, 3);
    sos_delback(screen.editor, "");
    EXPECT_EQ(screen.editor.buffer.text, "lne 1");
    sos_delchar(screen.editor, "");
    EXPECT_EQ(screen.editor.buffer.text, "le 1");
    sos_delend(screen.editor, "");
    EXPECT_EQ(screen.editor.buffer.text, "l");
    sos_undo(screen.editor, "");
    EXPECT_EQ(screen.editor.buffer.text, "line 1");
}

TEST(Cursor, GotoOffTheScreenKeepsWhatWasTyped) {
    OnScreen screen(100);
    screen.to_file_area();
    cursor_down(screen.editor, CursorStyle::plain);
    command_text(screen.editor, "typed ");
    EXPECT_EQ(command_cursor(screen.editor, "goto 80 200"), rc::ok);
    EXPECT_EQ(screen.line(2), "typed ");
    EXPECT_EQ(screen.view().focus_line, 80);
    EXPECT_EQ(screen.view().current_line, 80);
    EXPECT_EQ(screen.view().cursor_column + screen.view().verify_offset, 200);
    EXPECT_EQ(command_cursor(screen.editor, "goto 101 1"), rc::invalid_operand);
    EXPECT_EQ(command_cursor(screen.editor, "goto 5"), rc::invalid_operand);
}

TEST(Cursor, RgtleftGoesRightAndBackAgain) {
    OnScreen screen(1);
    EXPECT_EQ(command_rgtleft(screen.editor, ""), rc::ok);
    // Three quarters of 74 columns is 55 in integer division, so the view starts at column 56. The
    // next call sees a shifted view and returns to column 1.
    EXPECT_EQ(screen.view().verify_offset, 1 + 74 * 3 / 4);
    EXPECT_EQ(command_rgtleft(screen.editor, ""), rc::ok);
    EXPECT_EQ(screen.view().verify_offset, 1);
    EXPECT_EQ(command_rgtleft(screen.editor, "x"), rc::invalid_operand);
    EXPECT_EQ(command_right(screen.editor, "full"), rc::ok);
    EXPECT_EQ(screen.view().verify_offset, 75);
    EXPECT_EQ(command_left(screen.editor, "0"), rc::ok);
    EXPECT_EQ(screen.view().verify_offset, 1);
}

TEST(Cursor, TabStepsBetweenTabStops) {
    OnScreen screen(1);
    screen.to_file_area();
    sos_tabf(screen.editor, "");
    EXPECT_EQ(screen.view().cursor_column, 8);  // the stop in column 9
    sos_tabf(screen.editor, "");
    EXPECT_EQ(screen.view().cursor_column, 16);
    sos_tabb(screen.editor, "");
    sos_tabb(screen.editor, "");
    EXPECT_EQ(screen.view().cursor_column, 0);
    // With no tab stop further left the call still reports success and the cursor stays.
    EXPECT_EQ(sos_tabb(screen.editor, ""), rc::ok);
    EXPECT_EQ(screen.view().cursor_column, 0);
}

TEST(Cursor, LinePointerCommandsMoveTheFocusFromTheFileArea) {
    OnScreen screen(50);
    screen.to_file_area();
    EXPECT_EQ(command_down(screen.editor, "3"), rc::ok);
    EXPECT_EQ(screen.view().focus_line, 4);
    EXPECT_EQ(screen.view().current_line, 1);
    EXPECT_EQ(command_down(screen.editor, "30"), rc::ok);  // off the screen: the current line follows
    EXPECT_EQ(screen.view().current_line, 34);
    EXPECT_EQ(command_up(screen.editor, "*"), rc::at_edge);
    EXPECT_EQ(screen.view().focus_line, 0);
    EXPECT_EQ(command_forward(screen.editor, ""), rc::ok);
    EXPECT_EQ(screen.view().current_line, 21);
    EXPECT_EQ(command_backward(screen.editor, "*"), rc::at_edge);
    EXPECT_EQ(screen.view().current_line, 0);
}

}  // namespace
}  // namespace pux
