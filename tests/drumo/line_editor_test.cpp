/*
 * Checks the one-line editor, which edits by whole characters and shows a window of its text, and
 * the list cursor, which scrolls a window over numbered rows. Keys go in as codes and results are
 * read back from the text, the returned action and the cursor's place.
 */
#include "drumo/line_editor.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "drumo/list_cursor.h"

namespace {

using namespace drumo;

// The codes lie above 255, so none can be mistaken for a typed byte.
constexpr EditKeys keys{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
constexpr int left = 1001, right = 1002, home = 1003, backspace = 1005, del = 1006, insert = 1008;

TEST(LineEditor, EditsByWholeCharactersAndBeepsAtTheEdges) {
    bool insert_mode = true;
    LineEditor editor("abc", 10, insert_mode, keys);
    // The cursor starts after the last character, so there is nothing further right.
    EXPECT_EQ(editor.key(right), EditAction::beep);
    editor.key(left);
    editor.key('X');
    EXPECT_EQ(editor.text(), "abXc");
    editor.key(insert);
    editor.key('Y');  // overwrite replaces the character under the cursor
    EXPECT_EQ(editor.text(), "abXY");
    editor.key(home);
    EXPECT_EQ(editor.key(backspace), EditAction::beep);
    editor.key(del);
    EXPECT_EQ(editor.text(), "bXY");
    editor.key(insert);
    editor.type("\xc3\xa9");
    EXPECT_EQ(editor.text(),
              "\xc3\xa9"
              "bXY");
    // One backspace takes both bytes of the accented letter.
    editor.key(backspace);
    EXPECT_EQ(editor.text(), "bXY");
    EXPECT_EQ(editor.key(13), EditAction::enter);
    EXPECT_EQ(editor.key(3), EditAction::escape);
}

TEST(LineEditor, AFullFieldBeepsButLongerTextIsNeverCut) {
    bool insert_mode = true;
    LineEditor full("0123456789", 10, insert_mode, keys);
    EXPECT_EQ(full.key('x'), EditAction::beep);
    EXPECT_EQ(full.text(), "0123456789");
    LineEditor offered("/a/very/long/path/that/does/not/fit", 10, insert_mode, keys);
    // The width limits typing, not text that is handed in; the field shows a part of it.
    EXPECT_EQ(offered.text(), "/a/very/long/path/that/does/not/fit");
    EXPECT_LE(offered.visible().size(), 10u);
    EXPECT_LE(offered.cursor_column(), 10u);
    offered.replace("/a/completion/longer/than/the/field");
    EXPECT_EQ(offered.text(), "/a/completion/longer/than/the/field");
}

// What the field shows of a text, and where its cursor stands, in a field 10 wide.
TEST(LineEditor, TheFieldShowsTheTextFromItsStartUntilItIsLongerThanTheField) {
    struct Case {
        const char* text;
        size_t cursor;
        bool cell_after;  // the cell after the field is on the screen
        const char* visible;
        size_t column;
    };
    // The cursor is a byte offset, the column a screen position: the wide character takes three
    // bytes and two columns, so offset 11 is the end of that text. With 12 characters and the
    // cursor at 10, the window starts at 1 so that "a" still shows, in column 9.
    const Case cases[] = {
        {"0123456789", 10, true, "0123456789", 10},  // a full field, the cursor after it
        {"0123456789", 10, false, "0123456789", 9},  // at the screen's edge, on the last character
        {"0123456789", 9, false, "0123456789", 9},
        {"01234567\xe4\xb8\x80", 11, false, "01234567\xe4\xb8\x80", 8},  // a wide last character
        {"0123456789ab", 12, true, "23456789ab", 10},
        {"0123456789ab", 12, false, "23456789ab", 9},
        {"0123456789ab", 0, true, "0123456789", 0},
        {"0123456789ab", 10, true, "123456789a", 9},  // the character under the cursor shows
        {"abc", 3, false, "abc", 3},
        {"", 0, false, "", 0},
    };
    // Columns are counted in the encoding of the user's locale.
    std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    for (const Case& c : cases) {
        bool insert_mode = true;
        LineEditor editor(c.text, 10, insert_mode, keys);
        editor.set_cursor(c.cursor);
        EXPECT_EQ(editor.visible(), c.visible) << c.text << " at " << c.cursor;
        EXPECT_EQ(editor.cursor_column(c.cell_after), c.column) << c.text << " at " << c.cursor;
    }
    // The locale is shared by the whole process, so it is put back for later tests.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ListCursor, MovesLikeTheDirectoryWindow) {
    ListCursor one{.count = 1, .rows = 5};
    EXPECT_FALSE(one.down());
    EXPECT_FALSE(one.up());
    EXPECT_FALSE(one.page_down());
    one.end();
    EXPECT_EQ(one.current(), 0);
    ListCursor many{.count = 12, .rows = 5};
    EXPECT_TRUE(many.page_down());
    // The first page down goes to the bottom row of the window; the next one scrolls by a full
    // page.
    EXPECT_EQ(many.row, 4);
    EXPECT_TRUE(many.page_down());
    EXPECT_EQ(many.first, 5);
    for (int i = 0; i < 10; ++i) many.down();
    EXPECT_EQ(many.current(), 11);
    EXPECT_FALSE(many.down());
    many.rows = 3;
    many.fit();
    // Shrinking to 3 rows keeps entry 11 selected: it moves to the last row, 2, and the window now
    // starts at 9.
    EXPECT_EQ(many.current(), 11);
    EXPECT_EQ(many.row, 2);
}

}  // namespace
