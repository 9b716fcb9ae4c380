// The SOS subcommands as model state: the cursor's area, row and column, the texts they edit, and
// the codes they return, without a terminal.
#include <gtest/gtest.h>

#include "editor/core/command_line.h"
#include "editor/core/command_memory.h"
#include "editor/screen/screen_update.h"
#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using testing::Session;

// A session laid out as on a 25 x 80 terminal, the cursor in the file area.
struct OnScreen : Session {
    // The base constructor has to add the file first, since the rows are built from the current
    // view. The rows are what subcommands such as TOPEDGE and BOTTOMEDGE need to find a line.
    explicit OnScreen(std::initializer_list<const char*> lines, LineNumber current = 1) : Session(lines, current) {
        editor.curses_running = true;  // the model as on a terminal; nothing is drawn
        rebuild_rows(editor);
    }
    ViewDetails& view() { return *editor.view(); }
    // The cursor column counts from 0 within the window and the offset is the 1-based file column
    // at its left edge, so their sum is the 1-based file column. Window column 4 with offset 1 is
    // file column 5, and column 0 with offset 41 is 41.
    int column() const { return editor.view()->cursor_column + static_cast<int>(editor.view()->verify_offset); }
    int sos(std::string_view words) { return run("sos " + std::string(words)); }
    // Whether a message shown since the last key holds the text.
    bool said(std::string_view text) const {
        // These are the messages held for the screen, not the error stream that Session::messages
        // reads. They stay until cleared, so a test that expects no message may have to empty the
        // list first.
        for (const std::string& message : editor.screen.messages)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(SosCommand, RunsEachWordAndStopsAtTheFirstFailure) {
    OnScreen screen({"  abc", "def"});
    screen.cursor_at(1, 5);
    // FIRSTCOL goes to column 1 and ENDCHAR to column 6, one past the five characters of the line.
    EXPECT_EQ(screen.sos("firstcol endchar"), rc::ok);
    EXPECT_EQ(screen.column(), 6);
    // FIRSTCOL has already moved the cursor when the unknown word fails, and that move is kept.
    // Had ENDCHAR run, the column would be 6 again.
    EXPECT_EQ(screen.sos("firstcol nosuch endchar"), rc::invalid_operand);
    EXPECT_TRUE(screen.said("Error 0041"));
    EXPECT_EQ(screen.column(), 1) << "the words after the failure do not run";
}

TEST(SosCursor, EdgesOfTheAreasAndOfTheText) {
    OnScreen screen({"  abcdefgh"});
    ViewDetails& view = screen.view();
    screen.cursor_at(1, 1);
    view.verify_offset = 41;
    EXPECT_EQ(screen.sos("leftedge"), rc::ok);
    EXPECT_EQ(screen.column(), 41) << "LEFTEDGE does not shift the window";
    EXPECT_EQ(screen.sos("firstcol"), rc::ok);
    EXPECT_EQ(view.verify_offset, 1);
    EXPECT_EQ(screen.column(), 1);
    EXPECT_EQ(screen.sos("lastcol"), rc::ok);
    EXPECT_EQ(view.cursor_column, file_area_columns(screen.editor) - 1);
    screen.cursor_at(1, 1);
    // Typed text waits in the line buffer until it is committed. The Z there makes column 1 the
    // first character of the buffer, while the stored line still begins with two blanks.
    screen.editor.buffer.text = "Z" + screen.editor.buffer.text.substr(1);
    EXPECT_EQ(screen.sos("firstchar"), rc::ok);
    EXPECT_EQ(screen.column(), 3) << "the stored text, not what was typed over it";
    screen.cursor_at(1, 3);
    EXPECT_EQ(screen.sos("startendchar"), rc::ok);
    EXPECT_EQ(screen.column(), 11) << "just past the end";
    EXPECT_EQ(screen.sos("startendchar"), rc::ok);
    EXPECT_EQ(screen.column(), 1);
    view.current_area = Area::prefix;
    // Eight characters, more than the cursor can reach in the prefix field, so ENDCHAR has to stop
    // at the field's edge and not at the end of the text.
    screen.editor.buffer.prefix = "abcdefgh";
    EXPECT_EQ(screen.sos("endchar"), rc::ok);
    EXPECT_EQ(view.prefix_cursor_column, 5) << "the field's last column, never its gap";
    EXPECT_EQ(screen.sos("leftedge"), rc::ok);
    EXPECT_EQ(view.current_area, Area::file);
}

TEST(SosCursor, RowsLinesAndTheCommandLine) {
    OnScreen screen({"a", "b", "c", "d"}, 2);
    ViewDetails& view = screen.view();
    screen.cursor_at(3, 1);
    EXPECT_EQ(screen.sos("current"), rc::ok);
    EXPECT_EQ(view.focus_line, 2);
    EXPECT_EQ(screen.sos("topedge"), rc::ok);
    EXPECT_EQ(view.focus_line, 0) << "the first row that shows a line is the top of the file";
    screen.cursor_at(3, 1);
    EXPECT_EQ(screen.sos("makecurr"), rc::ok);
    EXPECT_EQ(view.current_line, 3);
    screen.on_command_line();
    screen.editor.screen.command_line.text = "some text";
    EXPECT_EQ(screen.sos("makecurr"), rc::ok);
    EXPECT_EQ(view.current_line, 3) << "MAKECURR on the command line changes nothing";
    EXPECT_EQ(screen.sos("bottomedge"), rc::ok);
    EXPECT_EQ(view.current_area, Area::file);
    EXPECT_EQ(view.focus_line, 5) << "the bottom-of-file line";
    // QCMND also empties the command line, which still held "some text".
    EXPECT_EQ(screen.sos("qcmnd"), rc::ok);
    EXPECT_EQ(view.current_area, Area::command);
    EXPECT_EQ(screen.editor.screen.command_line.text, "");
    EXPECT_EQ(screen.sos("prefix"), rc::ok);
    EXPECT_EQ(view.current_area, Area::command) << "PREFIX does nothing on the command line";
}

TEST(SosCursor, FieldsMarginsAndTheBlock) {
    OnScreen screen({"one", "two", "three"}, 1);
    ViewDetails& view = screen.view();
    screen.on_command_line();
    screen.editor.screen.command_line.cursor = 4;
    EXPECT_EQ(screen.sos("tabfieldb"), rc::ok);
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 0) << "first to the start of its own field";
    EXPECT_EQ(screen.sos("tabfieldb"), rc::ok);
    EXPECT_EQ(view.current_area, Area::file) << "then to the last field of the screen";
    EXPECT_EQ(view.focus_line, 4);
    EXPECT_EQ(screen.sos("tabfieldf"), rc::ok);
    EXPECT_EQ(view.current_area, Area::command);

    screen.cursor_at(2, 1);
    view.settings.margin_left = 5;
    view.settings.margin_right = 30;
    view.settings.margin_indent = 2;
    EXPECT_EQ(screen.sos("marginr"), rc::ok);
    // The line has three characters, so the margin subcommands may leave the cursor well past the
    // end of the text.
    EXPECT_EQ(screen.column(), 30);
    EXPECT_EQ(screen.sos("parindent"), rc::ok);
    // The left margin 5 plus the indent 2.
    EXPECT_EQ(screen.column(), 7);

    EXPECT_EQ(screen.sos("blockend"), rc::refused);
    EXPECT_TRUE(screen.said("Error 0045"));
    EXPECT_EQ(screen.run("mark column 2 3"), rc::ok);
    EXPECT_EQ(screen.sos("blockend"), rc::ok);
    EXPECT_EQ(view.focus_line, 3) << "a column block ends on the last line";
    EXPECT_EQ(screen.column(), 3);
}

TEST(SosCursor, ExecuteRunsTheCommandLineAndRemembersIt) {
    OnScreen screen({"a", "b"}, 1);
    screen.on_command_line();
    // The leading blanks are there to be dropped: the command runs and goes into the history as
    // plain "next".
    screen.editor.screen.command_line.text = "  next";
    EXPECT_EQ(screen.sos("execute"), rc::ok);
    EXPECT_EQ(screen.view().current_line, 2);
    EXPECT_EQ(screen.editor.screen.command_line.text, "");
    EXPECT_EQ(*screen.editor.command_memory.history.retrieve(0, 1), "next");
}

// The line of the listing that names the entry.
LineNumber listing_line(Session& session, std::string_view name) {
    const LineList& lines = session.editor.file()->lines;
    // Counting starts with the line after the top-of-file line, so the result can be used directly
    // as a cursor line.
    LineNumber number = 1;
    for (const LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next, ++number)
        if (line->text.size() > 38 && line->text.substr(38) == name) return number;
    // No entry has the name. Callers must not use this value as a line, which is why the test
    // asserts on it before moving the cursor.
    return -1;
}

TEST(SosCursor, EditOpensTheListingsEntryByItsOwnName) {
    harness::ScratchDir dir;
    // The name holds an equals sign, and a file named by the part after it exists too. Opening b
    // by mistake would show up in both the name and the text checked at the end.
    dir.write("a=b", "literal\n");
    dir.write("b", "other\n");
    dir.write("sub/inner", "x\n");
    OnScreen screen({"x"});
    EXPECT_EQ(screen.sos("edit"), rc::refused) << "not a listing";
    ASSERT_EQ(screen.run("directory " + dir.path() + "/"), rc::ok);
    screen.view().settings.number = true;  // a look the next listing keeps
    LineNumber sub = listing_line(screen, "sub");
    ASSERT_GT(sub, 0);
    screen.cursor_at(sub, 1);
    EXPECT_EQ(screen.sos("edit"), rc::ok);
    EXPECT_GT(listing_line(screen, "inner"), 0) << "the subdirectory is listed";
    EXPECT_TRUE(screen.view().settings.number);
    // The first EDIT replaced the view of this directory with that of sub, so the directory is
    // listed again to find a=b.
    ASSERT_EQ(screen.run("directory " + dir.path() + "/"), rc::ok);
    screen.cursor_at(listing_line(screen, "a=b"), 1);
    EXPECT_EQ(screen.sos("edit"), rc::ok);
    EXPECT_EQ(screen.editor.file()->name, "a=b");
    EXPECT_EQ(screen.text(), "literal\n");
}

// Columns are 1-based before and after. DELWORD at column 6 of "one two three" takes "two" with
// the blank after it and leaves the cursor at 5, where the word began. On blanks it takes the
// whole run, columns 4 to 6 of "one   two", and the cursor ends at 4.
TEST(SosEditing, DeletingCharactersAndWords) {
    struct Case {
        const char* name;
        const char* line;
        int column;
        const char* words;
        const char* after;
        int cursor;
    } cases[] = {
        {"DELCHAR removes the character under the cursor", "abcd", 2, "delchar", "acd", 2},
        {"DELCHAR past the end changes nothing", "ab", 5, "delchar", "ab", 5},
        {"DELBACK removes the one before", "abcd", 3, "delback", "acd", 2},
        {"DELBACK in column 1 does nothing", "abcd", 1, "delback", "abcd", 1},
        {"DELEND cuts from the cursor", "abcdef", 3, "delend", "ab", 3},
        {"DELWORD on a word", "one two three", 6, "delword", "one three", 5},
        {"DELWORD on blanks removes them", "one   two", 5, "delword", "onetwo", 4},
        {"CURSORSHIFT closes up to the cursor", "ab   cd", 3, "cursorshift", "abcd", 3},
        {"CURSORSHIFT before blanks only", "ab   ", 3, "cursorshift", "ab   ", 3},
    };
    for (const Case& c : cases) {
        OnScreen screen({c.line});
        screen.cursor_at(1, c.column);
        // The cases that change nothing return ok as well, so the return code does not tell
        // whether text was deleted.
        EXPECT_EQ(screen.sos(c.words), rc::ok) << c.name;
        EXPECT_EQ(screen.text(), std::string(c.after) + "\n") << c.name;
        EXPECT_EQ(screen.column(), c.cursor) << c.name;
    }
}

TEST(SosEditing, CuaFormsJoinLinesAtTheirEnds) {
    OnScreen screen({"abc", "def", "ghi"});
    // Column 4 is just past "abc", where CUADELCHAR has no character to delete and pulls up the
    // next line. CUADELBACK in column 1 joins the same way with the line before.
    screen.cursor_at(1, 4);
    EXPECT_EQ(screen.sos("cuadelchar"), rc::ok);
    EXPECT_EQ(screen.text(), "abcdef\nghi\n");
    screen.cursor_at(2, 1);
    EXPECT_EQ(screen.sos("cuadelback"), rc::ok);
    EXPECT_EQ(screen.text(), "abcdefghi\n");
    screen.cursor_at(1, 1);
    EXPECT_EQ(screen.sos("cuadelback"), rc::ok) << "on line 1 nothing happens";
    EXPECT_EQ(screen.text(), "abcdefghi\n");
}

TEST(SosEditing, TheRefusalsReturnMinusThree) {
    OnScreen screen({"abc"});
    screen.cursor_at(0, 1);
    for (const char* word : {"delchar", "delback", "cuadelchar", "cuadelback", "delend", "delword", "delline"}) {
        EXPECT_EQ(screen.sos(word), rc::refused) << word << " on the top-of-file line";
    }
    EXPECT_TRUE(screen.said("Error 0038"));
    screen.cursor_at(1, 1);
    screen.editor.options.readonly_option = true;
    for (const char* word : {"delchar", "delback", "cuadelchar", "cuadelback", "delend", "delword"})
        EXPECT_EQ(screen.sos(word), rc::refused) << word << " on a read-only file";
    EXPECT_EQ(screen.text(), "abc\n");
    screen.view().current_area = Area::prefix;
    EXPECT_EQ(screen.sos("delword"), rc::refused);
    // UNDO still succeeds where DELWORD is refused, in the prefix area of a read-only file.
    EXPECT_EQ(screen.sos("undo"), rc::ok);
    EXPECT_EQ(screen.run("sos undo"), rc::ok);
}

TEST(SosEditing, DellineOnTheTopOfFileLinePassesOverIt) {
    OnScreen screen({"abc", "def"});
    screen.run("set scope all");
    screen.cursor_at(0, 1);
    EXPECT_EQ(screen.sos("delline"), rc::ok) << "with SCOPE ALL the cursor row needs no file line";
    screen.on_command_line();
    // From the command line DELLINE works on the current line and not on the cursor's line, so
    // that is the one moved to the top of the file.
    screen.view().current_line = 0;
    EXPECT_EQ(screen.sos("delline"), rc::ok) << "from the command line";
    EXPECT_EQ(screen.text(), "abc\ndef\n");
    EXPECT_FALSE(screen.said("Error 0038"));
}

TEST(SosEditing, LinesUndoAndAlignment) {
    OnScreen screen({"one", "two", "  three"});
    screen.cursor_at(2, 1);
    EXPECT_EQ(screen.sos("delline"), rc::ok);
    EXPECT_EQ(screen.text(), "one\n  three\n");
    // The cursor keeps its line number, so it now stands on "  three", which moved up. ADDLINE
    // then adds the empty line after it.
    EXPECT_EQ(screen.view().focus_line, 2);
    EXPECT_EQ(screen.sos("addline"), rc::ok);
    EXPECT_EQ(screen.text(), "one\n  three\n\n");
    // The text begins in column 3 and the cursor is in column 7, hence the shift by 4, giving six
    // blanks in front.
    screen.cursor_at(2, 7);
    EXPECT_EQ(screen.sos("cursoradj"), rc::ok);
    EXPECT_EQ(screen.text(), "one\n      three\n\n") << "shifted right by 4 to the cursor";
    screen.cursor_at(2, 1);
    screen.editor.buffer.text = "typed";
    EXPECT_EQ(screen.sos("undo"), rc::ok);
    // UNDO drops only what was typed into the buffer. The shift made by CURSORADJ is already
    // stored and stays.
    EXPECT_EQ(screen.editor.buffer.text, "      three");
    EXPECT_EQ(screen.run("sos undo x"), rc::invalid_operand);
}

TEST(SosEditing, PastecmdlinePutsABlocksTextOnTheCommandLine) {
    OnScreen screen({"abcdefgh", "ij"});
    screen.on_command_line();
    EXPECT_EQ(screen.sos("pastecmdline"), rc::refused);
    EXPECT_TRUE(screen.said("Error 0044"));
    EXPECT_EQ(screen.run("mark box 1 3 1 5"), rc::ok);
    screen.editor.screen.command_line.text = "xy";
    screen.editor.screen.command_line.cursor = 1;
    screen.editor.settings.insertmode = true;
    EXPECT_EQ(screen.sos("pastecmdline"), rc::ok);
    EXPECT_EQ(screen.editor.screen.command_line.text, "xcdey");
    EXPECT_EQ(screen.editor.screen.command_line.cursor, 4);
    // With insert mode off the block overwrites from cursor 4. WIDTH 6 leaves room for two
    // characters, so c replaces the y, d follows and e is dropped.
    screen.editor.settings.width = 6;
    screen.editor.settings.insertmode = false;
    EXPECT_EQ(screen.sos("pastecmdline"), rc::ok);
    EXPECT_EQ(screen.editor.screen.command_line.text, "xcdecd") << "only what fits before WIDTH";
    EXPECT_EQ(screen.run("mark line 1 2"), rc::ok);
    EXPECT_EQ(screen.sos("pastecmdline"), rc::refused);
    EXPECT_TRUE(screen.said("Error 0081"));
}

TEST(SosTabs, StopsAndTheirEditing) {
    OnScreen screen({"abcdefghijklmnop"});
    ViewDetails& view = screen.view();
    EXPECT_EQ(screen.run("set tabs 10 20"), rc::ok);
    // The cursor is on a stop already, so TABF has to look for one strictly to its right.
    screen.cursor_at(1, 10);
    EXPECT_EQ(screen.sos("tabf"), rc::ok);
    EXPECT_EQ(screen.column(), 20) << "from a stop to the next one";
    EXPECT_EQ(screen.sos("tabb"), rc::ok);
    EXPECT_EQ(screen.column(), 10);
    screen.editor.settings.insertmode = true;
    EXPECT_EQ(screen.sos("tabf"), 128) << "TABKEY CHARACTER in insert mode: the key is typed";
    screen.cursor_at(1, 15);
    EXPECT_EQ(screen.sos("settab"), rc::ok);
    EXPECT_EQ(view.settings.tabs.count, 3);
    // Stops are kept in ascending order: 15 goes between 10 and 20, not at the end.
    EXPECT_EQ(view.settings.tabs.stops[1], 15);
    EXPECT_EQ(screen.sos("settab"), rc::ok);
    EXPECT_EQ(view.settings.tabs.count, 2) << "at a stop it goes";
    screen.cursor_at(1, 7);
    EXPECT_EQ(screen.sos("instab"), rc::ok);
    // From column 7 to the stop at 10 takes three blanks, and the cursor moves to the stop with
    // the text.
    EXPECT_EQ(screen.text(), "abcdef   ghijklmnop\n");
    EXPECT_EQ(screen.column(), 10);
    // Blanks that would push text past WIDTH are refused whole, with a message; the cursor stays.
    screen.editor.settings.width = 22;
    EXPECT_EQ(screen.run("set tabs 10 30"), rc::ok);
    // The next stop is 30, past WIDTH 22. The line has 19 characters and 18 blanks would be
    // needed, so p would be pushed out.
    screen.cursor_at(1, 12);
    screen.editor.settings.insertmode = false;
    EXPECT_EQ(screen.sos("tabf"), 3);
    EXPECT_EQ(screen.sos("instab"), rc::ok);
    EXPECT_TRUE(screen.said("Truncated"));
    EXPECT_EQ(screen.text(), "abcdef   ghijklmnop\n");
    EXPECT_EQ(screen.column(), 12);
    // Only blanks pass WIDTH: they go, the text moves up to the stop.
    screen.cursor_at(1, 7);
    // This fills the line to exactly 22 characters. Three blanks go in at column 7 and three drop
    // off the end, so 8 of the 11 trailing ones remain.
    screen.editor.buffer.text = "abcdef   gh" + std::string(11, ' ');
    // The message from the refused INSTAB above would otherwise still be found.
    screen.editor.screen.messages.clear();
    EXPECT_EQ(screen.sos("instab"), rc::ok);
    EXPECT_FALSE(screen.said("Truncated"));
    EXPECT_EQ(screen.text(), "abcdef      gh" + std::string(8, ' ') + "\n");
    EXPECT_EQ(screen.column(), 10);
    // A stop past WIDTH: the blanks go in, the cursor stays, and unlike TABF the subcommand succeeds.
    screen.cursor_at(1, 15);
    EXPECT_EQ(screen.sos("instab"), rc::ok);
    EXPECT_FALSE(screen.said("Truncated"));
    EXPECT_EQ(screen.text(), "abcdef      gh" + std::string(8, ' ') + "\n");
    EXPECT_EQ(screen.column(), 15);
}

TEST(SosTabs, WordsForwardAndBack) {
    OnScreen screen({"foo.bar  baz"});
    screen.cursor_at(1, 1);
    screen.view().settings.word = WordKind::alphanum;
    // With this word setting the full stop is a word of its own: the stops are the point at 4, bar
    // at 5, baz at 10, and 13, just past the end.
    for (int expected : {4, 5, 10, 13}) {
        EXPECT_EQ(screen.sos("tabwordf"), rc::ok);
        EXPECT_EQ(screen.column(), expected);
    }
    for (int expected : {10, 5, 4, 1}) {
        EXPECT_EQ(screen.sos("tabwordb"), rc::ok);
        EXPECT_EQ(screen.column(), expected);
    }
    // A second session, so that the word setting is the default one again.
    OnScreen plain({"  abc def"});
    plain.cursor_at(1, 8);
    EXPECT_EQ(plain.sos("tabwordb"), rc::ok);
    EXPECT_EQ(plain.column(), 3) << "the start of the previous word, not of this one";
    plain.cursor_at(1, 4);
    EXPECT_EQ(plain.sos("tabwordb"), rc::ok);
    // No word stands before abc, so the cursor goes to column 1, although the line begins with
    // blanks.
    EXPECT_EQ(plain.column(), 1);
    plain.view().current_area = Area::prefix;
    EXPECT_EQ(plain.sos("tabwordf"), rc::refused);
}

}  // namespace
}  // namespace pux
