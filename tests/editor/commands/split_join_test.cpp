// SPLIT, JOIN, SPLTJOIN and REPLACE on the line at the column pointer or the cursor, and the word
// wrap of typing.
#include <gtest/gtest.h>

#include "tests/editor/commands/session.h"

namespace pux {
namespace {

using testing::Session;

// With the cursor on the command line, a bare SPLIT or JOIN acts at the column pointer, which
// counts from 1. Column 7 of "hello world" leaves the six characters "hello " and moves "world"
// down. ALIGNED takes only the smaller of the two indents off the joined line: "  ab" and "
// cd" lose two blanks, so "    cd" lands at column 5.
TEST(SplitJoin, AtTheColumnPointer) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        std::int64_t column;
        const char* command;
        const char* after;
        // Most cases succeed, so only the refused and unchanged ones name a result. Those cases
        // also give the original text as the expected one, which shows that nothing was half done.
        int result = rc::ok;
    } cases[] = {
        {"SPLIT cuts at the column", {"hello world", "x"}, 7, "split", "hello \nworld\nx\n"},
        {"SPLIT ALIGNED keeps the indent", {"    abc def", "x"}, 9, "split aligned column", "    abc \n    def\nx\n"},
        {"SPLIT past the end adds an empty line", {"abc", "x"}, 9, "split", "abc\n\nx\n"},
        {"SPLIT ALIGNED past the end adds the indent", {"  abc", "x"}, 9, "split al col", "  abc\n  \nx\n"},
        {"JOIN puts the next line at the column", {"ab", "cd", "x"}, 5, "join", "ab  cd\nx\n"},
        {"JOIN inside the text keeps what stood from the column on", {"abcdef", "gh"}, 3, "join", "abghcdef\n"},
        {"JOIN at the first column puts the next line in front", {"abc", "XY", "z"}, 1, "join", "XYabc\nz\n"},
        {"JOIN ALIGNED strips the smaller indent", {"  ab", "      cd"}, 5, "join aligned column", "  ab    cd\n"},
        {"JOIN ALIGNED inside the text keeps the tail", {"  abcd", "    xy"}, 5, "join al col", "  ab  xycd\n"},
        {"JOIN of the last line does nothing", {"ab"}, 3, "join", "ab\n", rc::refused},
        {"JOIN that would pass WIDTH changes nothing",
         {"abcdef", "ghijk"},
         7,
         "join",
         "abcdef\nghijk\n",
         rc::unchanged},
        {"JOIN whose kept tail would pass WIDTH changes nothing",
         {"abcdefg", "hijk"},
         2,
         "join",
         "abcdefg\nhijk\n",
         rc::unchanged},
        {"JOIN that just fits WIDTH with its tail", {"abcdefg", "hij"}, 2, "join", "ahijbcdefg\n"},
        {"SPLTJOIN splits inside the text", {"abcd", "x"}, 3, "spltjoin", "ab\ncd\nx\n"},
        {"SPLTJOIN joins past the text", {"ab", "cd"}, 3, "spltjoin", "abcd\n"},
        {"ALIGNED alone is an error", {"ab"}, 1, "split aligned", "ab\n", rc::refused},
        {"an unknown word is an error", {"ab"}, 1, "join left", "ab\n", rc::refused},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        // Ten is chosen for the WIDTH cases: "abcdefg" with "hij" makes exactly 10 and is joined,
        // while "abcdefg" with "hijk" makes 11 and leaves both lines alone. The characters after
        // the column count too, not just the joined ones.
        session.editor.settings.width = 10;
        session.on_command_line();
        session.editor.view()->current_column = c.column;
        EXPECT_EQ(session.run(c.command), c.result) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
    }
}

// Here WIDTH is 20, so the 18 characters of the last case plus "XYZ" make 21 and the join is
// refused. SPLTJOIN at the cursor joins aligned: "    cd" loses the two blanks shared with "  ab",
// and one more blank fills column 5 before the text lands at column 6.
TEST(SplitJoin, JoinAtTheCursorKeepsTheTextAfterIt) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        int column;
        const char* command;
        const char* after;
        int result = rc::ok;
    } cases[] = {
        {"inside the text", {"abcdefghijklmn", "XYZ", "z"}, 5, "join cursor", "abcdXYZefghijklmn\nz\n"},
        {"past the text, blanks fill the gap", {"ab", "cd"}, 5, "join cursor", "ab  cd\n"},
        {"ALIGNED inside the text", {"  abcd", "   xy"}, 5, "join aligned cursor", "  ab xycd\n"},
        {"SPLTJOIN past the text joins as before", {"  ab", "    cd"}, 6, "spltjoin", "  ab   cd\n"},
        {"a kept tail past WIDTH is refused",
         {"abcdefghijklmnopqr", "XYZ"},
         5,
         "join cursor",
         "abcdefghijklmnopqr\nXYZ\n",
         rc::unchanged},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        session.editor.settings.width = 20;
        session.editor.curses_running = true;  // the cursor's own column, as on a terminal
        session.cursor_at(1, c.column);
        EXPECT_EQ(session.run(c.command), c.result) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
    }
}

// ALIGNED puts the line's indent in front of the split-off text only as far as WIDTH leaves room,
// so the text itself is never cut.
TEST(SplitJoin, SplitAlignedAtTheCursorNeverCutsTheText) {
    struct Case {
        const char* name;
        std::int64_t width;
        int column;
        const char* command;
        const char* after;
    } cases[] = {
        {"the indent fits whole", 20, 15, "split aligned cursor", "          abcd\n          efghij\nxx\n"},
        {"inside the blanks, the indent is reduced", 20, 5, "split aligned cursor", "    \n          abcdefghij\nxx\n"},
        {"at the first column, no indent is left room", 20, 1, "split aligned cursor", "\n          abcdefghij\nxx\n"},
        {"SPLTJOIN splits aligned the same way", 20, 5, "spltjoin", "    \n          abcdefghij\nxx\n"},
        {"with room to spare the whole indent goes in", 512, 5, "split aligned cursor",
         "    \n                abcdefghij\nxx\n"},
    };
    for (const Case& c : cases) {
        Session session({"          abcdefghij", "xx"});
        session.editor.settings.width = c.width;
        session.editor.curses_running = true;
        session.cursor_at(1, c.column);
        EXPECT_EQ(session.run(c.command), rc::ok) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
    }
}

// At the cursor on a shown line, JOIN takes the next line as from the command line, hidden or not.
TEST(SplitJoin, JoinAtTheCursorTakesAHiddenNextLine) {
    for (const char* command : {"join cursor", "spltjoin"}) {
        Session session({"l1", "l2", "l3", "l4", "l5"});
        // The setup below strings four commands on one line, which needs the line-end character to
        // be active.
        session.editor.view()->settings.linend_on = true;
        ASSERT_EQ(session.run(":3#set select 1 1#set display 0 0#set scope display"), rc::ok);
        session.editor.curses_running = true;
        // Column 4 lies past the two characters of l2. That makes SPLTJOIN choose to join, and
        // leaves one blank between l2 and l3.
        session.cursor_at(2, 4);
        EXPECT_EQ(session.run(command), rc::ok) << command << "\n" << session.messages();
        EXPECT_EQ(session.text(), "l1\nl2 l3\nl4\nl5\n") << command;
    }
}

// Each SPLIT or JOIN must raise the change count by one, even when no character is cut, and must
// shift a marked block along with its lines.
TEST(SplitJoin, EveryChangeCountsAndMarksStayWithTheirLines) {
    Session session({"abc", "def", "ghi", "jkl"});
    session.on_command_line();
    ViewDetails& view = *session.editor.view();
    view.current_column = 9;
    ASSERT_EQ(session.run("split"), rc::ok);  // at the end of the line: nothing is cut, a line is added
    EXPECT_EQ(view.file->alt_save, 1);
    session.run("mark line 4 5");
    view.current_line = 2;
    view.current_column = 1;
    ASSERT_EQ(session.run("join"), rc::ok);  // the empty line 2 takes line 3
    EXPECT_EQ(view.file->alt_save, 2);
    EXPECT_EQ(session.text(), "abc\ndef\nghi\njkl\n");
    EXPECT_EQ(view.block_start_line, 3);
    EXPECT_EQ(view.block_end_line, 4);
}

TEST(SplitJoin, TheCursorInThePrefixAreaIsRefused) {
    Session session({"abc", "def"});
    session.cursor_at(1, 2);
    session.editor.view()->current_area = Area::prefix;
    EXPECT_EQ(session.run("split cursor"), rc::refused);
    EXPECT_EQ(session.run("join cursor"), rc::refused);
    EXPECT_EQ(session.text(), "abc\ndef\n");
    EXPECT_NE(session.messages().find("Error 0038"), std::string::npos);
}

// The margins are 1 and 10. In the first case the first c falls in column 11, so the word begun
// there moves to a new line and the rest is typed after it; "  x" is indented, so it is not
// joined. A next line that starts at the margin, such as "dd", takes the word in front of it
// instead.
TEST(WordWrap, TypingPastTheRightMarginMovesTheLastWordOn) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        int column;
        const char* typed;
        const char* after;
        bool insert = false;
        LineNumber focus_after = 2;
    } cases[] = {
        {"to a line of its own, typing on there", {"", "  x"}, 1, "aaaa bbbb cccc", "aaaa bbbb\ncccc\n  x\n"},
        {"to the front of a next line that starts at the margin",
         {"aaaa bbbbx", "dd"},
         11,
         " cc",
         "aaaa bbbbx\ncc dd\n",
         true},
        {"a line without a blank does not wrap, and typing goes on",
         {""},
         1,
         "abcdefghijkl",
         "abcdefghijkl\n",
         false,
         1},
        {"the cursor stays when it typed before the word", {"aaaa bbbbb"}, 1, "x", "xaaaa\nbbbbb\n", true, 1},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        ASSERT_EQ(session.run("set wordwrap on"), rc::ok);
        ASSERT_EQ(session.run("set margins 1 10"), rc::ok);
        session.editor.settings.insertmode = c.insert;
        session.cursor_at(1, c.column);
        // One TEXT command for each character lets the wrap happen in the middle of the typing, so
        // later characters must land where the cursor has gone. A typed blank reaches the command
        // as the second of two blanks.
        for (const char* at = c.typed; *at; ++at) session.run(std::string("text ") + *at);
        EXPECT_EQ(session.text(), c.after) << c.name;
        EXPECT_EQ(session.editor.view()->focus_line, c.focus_after) << c.name;
    }
}

// An insert that would push text past WIDTH is refused whole, as typing past WIDTH is; blanks
// pushed off are no loss.
TEST(TextCommand, AnInsertThatWouldPushTextPastWidthIsRefused) {
    // WIDTH is 20 and Q goes in at column 5. Twenty characters without a blank have no room, so
    // neither text nor cursor moves; with a blank in column 20 only that blank drops off; eighteen
    // characters simply grow to nineteen.
    struct Case {
        const char* line;
        const char* after;
        int cursor_after;  // the 1-based column
        bool truncated;
    } cases[] = {
        {"0123456789abcdefghij", "0123456789abcdefghij\n", 5, true},
        {"0123456789abcdefghi ", "0123Q456789abcdefghi\n", 6, false},
        {"0123456789abcdefgh", "0123Q456789abcdefgh\n", 6, false},
    };
    for (const Case& c : cases) {
        Session session({c.line});
        session.editor.settings.width = 20;
        session.editor.settings.insertmode = true;
        session.cursor_at(1, 5);
        // The command returns ok even when the insert is refused, so the refusal shows only in the
        // text, the cursor and the "Truncated" message.
        EXPECT_EQ(session.run("text Q"), rc::ok) << c.line;
        EXPECT_EQ(session.text(), c.after) << c.line;
        EXPECT_EQ(session.editor.view()->cursor_column + 1, c.cursor_after) << c.line;
        EXPECT_EQ(session.messages().find("Truncated") != std::string::npos, c.truncated) << c.line;
    }
}

// The two bytes 41 and 42 overtype "ab", leaving the cursor at column 3. The operand with the
// digit g types nothing, and x' then goes in literally from column 3 over the c, which gives
// "ABx'".
TEST(TextCommand, WithHexOnTypesTheBytesANotationNames) {
    Session session({"abc"});
    ASSERT_EQ(session.run("set hex on"), rc::ok);
    session.cursor_at(1, 1);
    EXPECT_EQ(session.run("text x'4142'"), rc::ok);
    EXPECT_EQ(session.run("text x'4g'"), rc::invalid_operand);
    EXPECT_EQ(session.run("text x'"), rc::ok) << "three characters or fewer are typed as they stand";
    EXPECT_EQ(session.text(), "ABx'\n");
}

TEST(TextCommand, TypingEndsTheHighlightOfATargetOnlyOnItsLine) {
    Session session({"one", "two"}, 0);
    ASSERT_EQ(session.run("/two/"), rc::ok);
    ASSERT_TRUE(session.editor.view()->target_highlighted);
    session.cursor_at(1, 1);
    session.run("text x");
    EXPECT_TRUE(session.editor.view()->target_highlighted) << "typed on another line";
    session.cursor_at(2, 1);
    session.run("text y");
    EXPECT_FALSE(session.editor.view()->target_highlighted);
}

TEST(ReplaceCommand, ReplacesTheLineOrRefusesAnEdge) {
    Session session({"abc", "def"});
    session.on_command_line();
    // One blank ends the command word and the rest is text, so the second blank and the trailing
    // one are both kept.
    EXPECT_EQ(session.run("replace  new text "), rc::ok);
    EXPECT_EQ(session.text(), " new text \ndef\n");
    session.editor.view()->current_line = 3;
    EXPECT_EQ(session.run("replace x"), rc::memory_shortage);
    EXPECT_NE(session.messages().find("Error 0038"), std::string::npos);
}

}  // namespace
}  // namespace pux
