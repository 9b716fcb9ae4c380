// Marking blocks and copying, moving, filling and deleting them, as MARK, COPY, MOVE, FILLBOX,
// OVERLAYBOX, DELETE BLOCK and CLIPBOARD do them with the cursor in the file area.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "editor/commands/marked_block.h"
#include "editor/screen/prefix_commands.h"
#include "tests/editor/commands/session.h"

namespace pux {
namespace {

using testing::Session;

struct Corners {
    BlockType type;
    LineNumber start_line, end_line;
    std::int64_t start_col, end_col;
};

void expect_block(const ViewDetails& view, const Corners& want, const char* name) {
    EXPECT_EQ(view.block_type, want.type) << name;
    EXPECT_EQ(view.block_start_line, want.start_line) << name;
    EXPECT_EQ(view.block_end_line, want.end_line) << name;
    if (want.type != BlockType::line) {
        EXPECT_EQ(view.block_start_col, want.start_col) << name;
        EXPECT_EQ(view.block_end_col, want.end_col) << name;
    }
}

TEST(MarkCommand, CursorMarksGrowAndShrinkTheLineRange) {
    struct Case {
        const char* name;
        LineNumber third;
        LineNumber start, end;
    } cases[] = {
        {"nearer the start moves the start", 12, 12, 20},
        {"nearer the end moves the end", 17, 10, 17},
        {"halfway moves the start", 15, 15, 20},
        {"outside grows the range", 25, 10, 25},
    };
    for (const Case& c : cases) {
        Session session({});
        for (int i = 1; i <= 30; ++i) session.editor.file()->lines.append(std::to_string(i));
        session.cursor_at(10, 1);
        ASSERT_EQ(session.run("mark line"), rc::ok);
        session.cursor_at(20, 1);
        session.run("mark line");
        session.cursor_at(c.third, 1);
        session.run("mark line");
        expect_block(*session.editor.view(), {BlockType::line, c.start, c.end, 0, 0}, c.name);
    }
}

TEST(MarkCommand, NumbersGiveTheCornersAsStated) {
    struct Case {
        const char* name;
        const char* command;
        Corners want;
    } cases[] = {
        {"line numbers in either order", "mark line 20 10", {BlockType::line, 10, 20, 0, 0}},
        {"a box given bottom first turns over", "mark box 5 30 2 10", {BlockType::box, 2, 5, 10, 30}},
        {"a box's columns stay as written", "mark box 2 30 5 10", {BlockType::box, 2, 5, 30, 10}},
        {"a stream on one line orders its columns", "mark stream 3 9 3 4", {BlockType::stream, 3, 3, 4, 9}},
        {"a column block covers every line", "mark column 20 5", {BlockType::column, 1, 2147483001, 5, 20}},
        {"a word is its own columns", "mark word 2 6", {BlockType::word, 2, 2, 5, 7}},
    };
    for (const Case& c : cases) {
        Session session({});
        for (int i = 1; i <= 25; ++i) session.editor.file()->lines.append("abc def ghi");
        EXPECT_EQ(session.run(c.command), rc::ok) << c.name;
        expect_block(*session.editor.view(), c.want, c.name);
    }
}

TEST(MarkCommand, BadOperandsAndBlankWordsMarkNothing) {
    struct Case {
        const char* command;
        int result;
        const char* message;
    } cases[] = {
        {"mark line 1", rc::invalid_operand, "Error 0003"},
        {"mark line 1 2 3", rc::invalid_operand, "Error 0002"},
        {"mark line 1 x", rc::invalid_operand, "Error 0004: Invalid number: x"},
        {"mark line 1 9", rc::invalid_operand, "MUST be <= 3"},
        {"mark box 1 1 2 99999999", rc::invalid_operand, "MUST be <= "},
        {"mark foo", rc::invalid_operand, "Error 0001: Invalid operand: foo"},
        {"mark cua sideways", rc::invalid_operand, "Error 0001: Invalid operand: sideways"},
        {"mark word 1 4", rc::ok, ""},
    };
    for (const Case& c : cases) {
        Session session({"abc def", "x", "y"});
        EXPECT_EQ(session.run(c.command), c.result) << c.command;
        EXPECT_EQ(session.editor.view()->block_type, BlockType::none) << c.command;
        EXPECT_NE(session.messages().find(c.message), std::string::npos) << c.command << "\n" << session.messages();
    }
}

TEST(MarkCommand, OneBlockInTheRingAndResetClearsIt) {
    Session session({"a", "b"});
    ViewDetails& first = *session.editor.view();
    session.run("mark line 1 2");
    session.add_file({"c", "d"});
    session.run("mark box 1 1 2 1");
    EXPECT_EQ(first.block_type, BlockType::none);
    EXPECT_EQ(session.run("reset foo"), rc::ok);
    EXPECT_EQ(session.editor.view()->block_type, BlockType::box);
    EXPECT_EQ(session.run("reset thigh block"), rc::invalid_operand);
    EXPECT_EQ(session.run("reset"), rc::ok);
    EXPECT_EQ(session.editor.view()->block_type, BlockType::none);
}

TEST(CuaInterface, ACuaBlockGoesWithTheNextCommandAndTypingReplacesIt) {
    auto marked = [](Session& session) {
        session.editor.settings.interface_cua = true;
        ViewDetails& view = *session.editor.view();
        view.block_type = BlockType::cua;
        view.block_start_line = view.block_end_line = 1;
        view.block_start_col = 2;
        view.block_end_col = 4;
        session.cursor_at(1, 5);
    };
    // Typing deletes the selection as the CUA delete key does, and then types at its start (in
    // insert mode here, so that nothing of the rest is typed over).
    Session deleted({"abcdef", "xyz"});
    marked(deleted);
    deleted.run("sos cuadelchar");
    std::string rest = deleted.text();
    ASSERT_NE(rest, "abcdef\nxyz\n");
    Session typed({"abcdef", "xyz"});
    marked(typed);
    typed.editor.settings.insertmode = true;
    EXPECT_EQ(typed.run("text Q"), rc::ok) << typed.messages();
    EXPECT_EQ(typed.text(), "a" + std::string("Q") + rest.substr(1));
    EXPECT_EQ(typed.editor.view()->block_type, BlockType::none);

    struct Case {
        const char* command;
        BlockType left;
    } cases[] = {
        {"top", BlockType::none},
        {"clipboard copy", BlockType::cua},
    };
    for (const Case& c : cases) {
        Session session({"abcdef", "xyz"});
        marked(session);
        EXPECT_TRUE(rc::continues(session.run(c.command))) << c.command << "\n" << session.messages();
        EXPECT_EQ(session.text(), "abcdef\nxyz\n") << c.command;
        EXPECT_EQ(session.editor.view()->block_type, c.left) << c.command;
    }
    // Without the CUA interface a CUA block is a block like any other.
    Session plain({"abcdef"});
    marked(plain);
    plain.editor.settings.interface_cua = false;
    plain.cursor_at(1, 2);
    plain.run("text Q");
    EXPECT_EQ(plain.text(), "aQcdef\n");
    EXPECT_EQ(plain.editor.view()->block_type, BlockType::cua);
}

TEST(ResetCommand, PrefixDropsThePendingPrefixCommandsOfTheFile) {
    Session session({"a", "b", "c"});
    FileDescriptor& file = *session.editor.file();
    LineNode& line = *file.lines.find_line(2);
    set_pending_prefix_command(session.editor, file, line, "dd");
    ASSERT_EQ(file.pending.size(), 1u);
    EXPECT_EQ(session.run("reset block"), rc::ok);
    EXPECT_EQ(file.pending.size(), 1u) << "RESET BLOCK leaves them";
    EXPECT_EQ(session.run("reset prefix"), rc::ok);
    EXPECT_TRUE(file.pending.empty());
    EXPECT_EQ(line.pending, nullptr);
    EXPECT_EQ(session.text(), "a\nb\nc\n");
}

TEST(CopyCommand, CopiesTargetsAndLineBlocks) {
    struct Case {
        const char* name;
        LineNumber current;
        const char* commands;
        const char* after;
        int result = rc::ok;
    } cases[] = {
        {"three lines after line 10", 1, "copy 3 :10", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n1\n2\n3\n11\n12\n"},
        {"three lines from line 5 after line 1", 5, "copy 3 :1", "1\n5\n6\n7\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n"},
        {"a target above", 3, "copy -2 :12", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n2\n3\n"},
        {"a line block after the current line", 12, "mark line 1 2#copy block",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n1\n2\n"},
        {"no second target is refused", 1, "copy 2", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", rc::invalid_operand},
        {"a block copy needs a block", 1, "copy block", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
         rc::target_not_found},
        {"so does a target with RESET", 1, "copy 1 reset", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
         rc::target_not_found},
    };
    for (const Case& c : cases) {
        Session session({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, c.current);
        session.editor.view()->settings.linend_on = true;
        EXPECT_EQ(session.run(c.commands), c.result) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
        if (c.result == rc::target_not_found) {
            EXPECT_NE(session.messages().find("Error 0044: No marked block"), std::string::npos) << c.name;
        }
    }
}

TEST(MoveCommand, MovesLineBlocksOnceAndNeverIntoThemselves) {
    struct Case {
        const char* name;
        const char* mark;
        LineNumber destination;
        bool from_command_line;
        const char* after;
        int result;
    } cases[] = {
        {"above the block", "mark line 4 5", 1, false, "1\n4\n5\n2\n3\n6\n", rc::ok},
        {"below the block", "mark line 2 3", 5, false, "1\n4\n5\n2\n3\n6\n", rc::ok},
        {"to the top of the file", "mark line 5 6", 0, true, "5\n6\n1\n2\n3\n4\n", rc::ok},
        {"into itself from the cursor", "mark line 2 4", 3, false, "1\n2\n3\n4\n5\n6\n", rc::refused},
        // From the command line the destination is the current line, whatever the focus line is.
        {"into itself from the command line", "mark line 2 4", 4, true, "1\n2\n3\n4\n5\n6\n", rc::refused},
    };
    for (const Case& c : cases) {
        Session session({"1", "2", "3", "4", "5", "6"});
        session.run(c.mark);
        if (c.from_command_line) {
            session.cursor_at(6, 1);
            session.editor.view()->current_line = c.destination;
            session.on_command_line();
        } else {
            session.cursor_at(c.destination, 1);
        }
        EXPECT_EQ(session.run("move block"), c.result) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
    }
}

// A second view of the file is the same file: a move issued there into the block's own place is
// refused as in the view that holds the block, and one outside it moves the lines once.
TEST(MoveCommand, ASecondViewOfTheFileMovesAsTheFirst) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        const char* mark;
        LineNumber line;
        int column;
        const char* after;
        int result;
    } cases[] = {
        {"a line block into itself",
         {"l1", "l2", "l3", "l4", "l5", "l6"},
         "mark line 2 4",
         3,
         2,
         "l1\nl2\nl3\nl4\nl5\nl6\n",
         rc::refused},
        {"a line block onto its first line",
         {"l1", "l2", "l3", "l4", "l5", "l6"},
         "mark line 2 4",
         2,
         1,
         "l1\nl2\nl3\nl4\nl5\nl6\n",
         rc::refused},
        {"a line block above itself",
         {"l1", "l2", "l3", "l4", "l5", "l6"},
         "mark line 4 5",
         1,
         1,
         "l1\nl4\nl5\nl2\nl3\nl6\n",
         rc::ok},
        {"a line block below itself",
         {"l1", "l2", "l3", "l4", "l5", "l6"},
         "mark line 2 3",
         5,
         1,
         "l1\nl4\nl5\nl2\nl3\nl6\n",
         rc::ok},
        {"a stream into itself",
         {"abcdefghij", "ABCDEFGHIJ", "0123456789", "klmnopqrst"},
         "mark stream 1 3 3 2",
         3,
         2,
         "abcdefghij\nABCDEFGHIJ\n0123456789\nklmnopqrst\n",
         rc::refused},
        {"a box into itself",
         {"abcdefghij", "ABCDEFGHIJ"},
         "mark box 1 2 2 4",
         2,
         4,
         "abcdefghij\nABCDEFGHIJ\n",
         rc::refused},
        {"a box beside itself",
         {"abcdefghij", "ABCDEFGHIJ"},
         "mark box 1 2 2 4",
         2,
         1,
         "aefghij\nbcdAEFGHIJ\nBCD\n",
         rc::ok},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        ASSERT_EQ(session.run("set screen 2"), rc::ok);
        ASSERT_EQ(session.run(c.mark), rc::ok) << c.name;
        ASSERT_EQ(session.run("nextwindow"), rc::ok);
        session.cursor_at(c.line, c.column);
        EXPECT_EQ(session.run("move block"), c.result) << c.name << "\n" << session.messages();
        EXPECT_EQ(session.text(), c.after) << c.name;
        if (c.result == rc::refused) {
            EXPECT_NE(session.messages().find("Error 0050"), std::string::npos) << c.name;
            EXPECT_NE(marked_block_view(session.editor), nullptr) << c.name << ": the block stays marked";
            EXPECT_EQ(session.editor.file()->alt_save, 0) << c.name;
        }
    }
}

TEST(MoveCommand, ALineBlockMovesToAnotherFileAndBothCountTheChange) {
    Session session({"a", "b", "c"});
    ViewDetails& source = *session.editor.view();
    session.run("mark line 2 3");
    session.add_file({"x", "y"});
    session.cursor_at(1, 1);
    EXPECT_EQ(session.run("move block"), rc::ok);
    EXPECT_EQ(session.text(), "x\nb\nc\ny\n");
    EXPECT_EQ(session.text(&source), "a\n");
    EXPECT_GT(source.file->alt_save, 0);
    EXPECT_GT(session.editor.file()->alt_save, 0);
    expect_block(*session.editor.view(), {BlockType::line, 2, 3, 0, 0}, "the copy is the block");
    EXPECT_EQ(session.run("move"), rc::invalid_operand);
    EXPECT_EQ(session.run("reset#move block"), rc::invalid_operand);
    session.editor.view()->settings.linend_on = true;
    EXPECT_EQ(session.run("reset#move block"), rc::refused);
    EXPECT_NE(session.messages().find("Error 0044"), std::string::npos);

    // The file that holds the block must be changeable, even when another file is current.
    session.editor.ring.make_current(session.editor.ring.views().begin());
    session.run("mark line 1 1");
    source.file->settings.readonly = 1;
    session.editor.ring.make_current(std::next(session.editor.ring.views().begin()));
    EXPECT_EQ(session.run("move block"), rc::refused);
    EXPECT_EQ(session.text(&source), "a\n");
}

struct BoxCase {
    const char* name;
    std::initializer_list<const char*> lines;
    const char* mark;
    LineNumber line;  // the cursor; 0 for the command line
    int column;
    const char* command;
    const char* after;
    bool truncated = false;  // WIDTH dropped text that is not blank, which the user is told
};

void run_box_cases(std::initializer_list<BoxCase> cases, std::int64_t width = 80) {
    for (const BoxCase& c : cases) {
        Session session(c.lines);
        session.editor.settings.width = width;
        ASSERT_EQ(session.run(c.mark), rc::ok) << c.name;
        if (c.line > 0)
            session.cursor_at(c.line, c.column);
        else
            session.on_command_line();
        EXPECT_EQ(session.run(c.command), rc::ok) << c.name << "\n" << session.messages();
        EXPECT_EQ(session.text(), c.after) << c.name;
        EXPECT_EQ(session.messages().find("Truncated") != std::string::npos, c.truncated) << c.name;
    }
}

TEST(BoxBlocks, CopyMoveDeleteAndFill) {
    run_box_cases(
        {
            {"FILLBOX fills a box and extends short lines",
             {"abcdefg", "ab", "abcdefg", "abcdefg"},
             "mark box 2 3 4 5",
             1,
             1,
             "fillbox x",
             "abcdefg\nabxxx\nabxxxfg\nabxxxfg\n"},
            {"FILLBOX fills a stream to WIDTH, then whole lines, then to its end",
             {"abcdefgh", "abc", "abcdef"},
             "mark stream 1 5 3 3",
             1,
             1,
             "fillbox *",
             "abcd******\n**********\n***def\n"},
            {"a box copied into a line pushes its text right",
             {"1234", "abcdef"},
             "mark box 1 2 1 3",
             2,
             3,
             "copy block",
             "1234\nab23cdef\n"},
            {"text pushed past WIDTH is lost, nothing else",
             {"12345", "abcdefghij"},
             "mark box 1 1 1 3",
             2,
             2,
             "copy block",
             "12345\na123bcdefg\n",
             true},
            {"blanks pushed past WIDTH are no loss",
             {"12345", "abcdefg   "},
             "mark box 1 1 1 3",
             2,
             2,
             "copy block",
             "12345\na123bcdefg\n"},
            {"a stream copied into a line pushes its text past WIDTH",
             {"0123456789", "abc"},
             "mark stream 2 1 2 3",
             1,
             5,
             "copy block",
             "0123abc456\nabc\n",
             true},
            {"a stream of lines splits the line, its last line cut at WIDTH",
             {"0123456789", "abcdefghij", "klmn"},
             "mark stream 2 6 3 4",
             1,
             4,
             "copy block",
             "012fghij\nklmn345678\nabcdefghij\nklmn\n",
             true},
            {"a box moved left on its own lines",
             {"abcdef", "ghijkl"},
             "mark box 1 4 2 5",
             1,
             1,
             "move block",
             "deabcf\njkghil\n"},
            {"a box moved right of itself goes before the character under the cursor",
             {"abcdef", "ghijkl"},
             "mark box 1 2 2 3",
             1,
             5,
             "move block",
             "adbcef\ngjhikl\n"},
            {"a box moved just right of itself stays",
             {"abcdef", "ghijkl"},
             "mark box 1 2 2 3",
             1,
             4,
             "move block",
             "abcdef\nghijkl\n"},
            {"a box copied below the last line adds lines", {"abc"}, "mark box 1 1 1 2", 1, 1, "copy block", "ababc\n"},
            {"DELETE BLOCK of a stream joins its first and last line",
             {"abcdef", "middle", "uvwxyz"},
             "mark stream 1 3 3 2",
             1,
             1,
             "delete block",
             "abwxyz\n"},
            {"a stream moved down splits the line at the cursor",
             {"abcdef", "123456", "uvwxyz"},
             "mark stream 1 2 2 3",
             3,
             3,
             "move block",
             "a456\nuvbcdef\n123wxyz\n"},
            {"a stream moved up stays whole",
             {"abcdef", "123456", "uvwxyz"},
             "mark stream 2 5 3 2",
             1,
             2,
             "move block",
             "a56\nuvbcdef\n1234wxyz\n"},
            {"a one-line stream from the command line goes to column 1",
             {"abc", "xyz"},
             "mark stream 1 2 1 3",
             0,
             0,
             "copy block",
             "bcabc\nxyz\n"},
            {"a column block copies the columns of every line, and no further",
             {"abcd", "efgh"},
             "mark column 2 3",
             2,
             1,
             "copy block",
             "bcabcd\nfgefgh\n"},
            {"OVERLAYBOX writes a box over the text",
             {"abcdef", "123456"},
             "mark box 1 1 1 2",
             2,
             3,
             "overlaybox",
             "abcdef\n12ab56\n"},
            // A join that would push text past WIDTH is not made, so that nothing is lost.
            {"DELETE BLOCK of a stream whose join would pass WIDTH keeps its lines apart",
             {"aaaaaaaaaa", "bbbbbbbbbb", "cc"},
             "mark stream 1 8 2 3",
             1,
             1,
             "delete block",
             "aaaaaaa\nbbbbbbb\ncc\n"},
            {"MOVE BLOCK of such a stream the same",
             {"aaaaaaaaaa", "bbbbbbbbbb", "cc"},
             "mark stream 1 8 2 3",
             3,
             1,
             "move block",
             "aaaaaaa\nbbbbbbb\naaa\nbbbcc\n"},
            {"a join whose text past WIDTH is only blanks is made",
             {"aaaaaaaaaa", "bbbbbb    ", "cc"},
             "mark stream 1 8 2 3",
             1,
             1,
             "delete block",
             "aaaaaaabbb\ncc\n"},
        },
        10);
}

TEST(BoxBlocks, AMoveThatWidthWouldCutIsRefusedWhole) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        const char* mark;
        LineNumber line;
        int column;
        const char* after;
        bool refused = true;
        bool truncated = false;
    } cases[] = {
        {"a box whose text would pass WIDTH", {"abc", "123456789"}, "mark box 1 1 1 3", 2, 9, "abc\n123456789\n"},
        {"a stream whose first piece would pass WIDTH",
         {"abcdef", "gh", "123456789"},
         "mark stream 1 4 2 1",
         3,
         9,
         "abcdef\ngh\n123456789\n"},
        {"a box moved right on its own line fits once it has left its place",
         {"abcdefghij"},
         "mark box 1 1 1 3",
         1,
         10,
         "defghiabcj\n",
         false},
        {"a box whose blank part passes WIDTH moves",
         {"ab", "12345678"},
         "mark box 1 1 1 3",
         2,
         9,
         "\n12345678ab\n",
         false},
        // The destination's own text pushed past WIDTH would be lost as surely as the moved text.
        {"a box that pushes the destination's text past WIDTH",
         {"ab", "123456789"},
         "mark box 1 1 1 3",
         2,
         9,
         "ab\n123456789\n"},
        {"a box that pushes a full line's text off",
         {"abcdefghij", "ABCDE", "01234"},
         "mark box 2 2 3 3",
         1,
         5,
         "abcdefghij\nABCDE\n01234\n"},
        {"a box taken out first that pushes a full line's text off",
         {"abcdefghij", "ABCDEFGH", "01234567"},
         "mark box 2 5 3 6",
         1,
         2,
         "abcdefghij\nABCDEFGH\n01234567\n"},
        {"a single-line stream that pushes a full line's text off",
         {"abcdefghij", "ABCDE"},
         "mark stream 2 2 2 4",
         1,
         5,
         "abcdefghij\nABCDE\n"},
        {"a stream of lines whose last piece takes a tail past WIDTH",
         {"abcdefghij", "ABCDE", "01234"},
         "mark stream 2 2 3 4",
         1,
         2,
         "abcdefghij\nABCDE\n01234\n"},
        {"a box moved right on its own line and into a full line",
         {"abcdefghij", "ABcdefghij"},
         "mark box 1 1 1 2",
         2,
         9,
         "abcdefghij\nABcdefghij\n"},
        {"a box fits once its source lines have shrunk",
         {"abcdefghij", "ABCDEFGHIJ"},
         "mark box 1 9 2 10",
         1,
         1,
         "ijabcdefgh\nIJABCDEFGH\n",
         false},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        session.editor.settings.width = 10;
        ASSERT_EQ(session.run(c.mark), rc::ok) << c.name;
        session.cursor_at(c.line, c.column);
        EXPECT_EQ(session.run("move block"), c.refused ? rc::refused : rc::ok) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
        std::string messages = session.messages();
        EXPECT_EQ(messages.find("Error 0046") != std::string::npos, c.refused) << c.name << "\n" << messages;
        EXPECT_EQ(messages.find("Truncated") != std::string::npos, c.truncated) << c.name << "\n" << messages;
        if (c.refused) {
            EXPECT_NE(marked_block_view(session.editor), nullptr) << c.name << ": the block stays marked";
            EXPECT_EQ(session.editor.file()->alt_save, 0) << c.name;
        }
    }
}

// Moved right of itself, a box goes in box-width columns further left only on the lines its
// source's removal shifts: those that are also source lines. The new block and the cursor follow
// the first destination line.
TEST(BoxBlocks, AMoveRightShiftsOnlyTheLinesTheSourceLeaves) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        const char* setup;
        LineNumber line;
        int column;
        const char* after;
        std::int64_t block_col;  // the new block's first column, and the cursor's after the move
    } cases[] = {
        {"destination lines above the block",
         {"a1234", "b1234", "c1234", "d1234", "e1234"},
         "mark box 2 2 4 3",
         1,
         6,
         "a123412\nb3412\nc3412\nd34\ne1234\n",
         6},
        {"destination lines below the block's start",
         {"a1234", "b1234", "c1234", "d1234", "e1234"},
         "mark box 2 2 4 3",
         3,
         6,
         "a1234\nb34\nc3412\nd3412\ne123412\n",
         4},
        {"the block's own lines",
         {"a1234", "b1234", "c1234", "d1234", "e1234"},
         "mark box 2 2 4 3",
         2,
         6,
         "a1234\nb3412\nc3412\nd3412\ne1234\n",
         4},
        {"a hidden line between the destination lines",
         {"a1234567", "b1234567", "c1234567", "d1234567"},
         ":2#set select 1 1#set display 0 0#set scope display#mark box 3 2 4 3",
         1,
         8,
         "a123456127\nb1234567\nc3456127\nd34567\n",
         8},
    };
    for (const Case& c : cases) {
        Session session(c.lines);
        session.editor.view()->settings.linend_on = true;
        ASSERT_EQ(session.run(c.setup), rc::ok) << c.name;
        session.cursor_at(c.line, c.column);
        EXPECT_EQ(session.run("move block"), rc::ok) << c.name << "\n" << session.messages();
        EXPECT_EQ(session.text(), c.after) << c.name;
        const ViewDetails& view = *session.editor.view();
        EXPECT_EQ(view.block_start_line, c.line) << c.name;
        EXPECT_EQ(view.block_start_col, c.block_col) << c.name;
        EXPECT_EQ(view.block_end_col, c.block_col + 1) << c.name;
        EXPECT_EQ(view.cursor_column + view.verify_offset, c.block_col) << c.name;
    }
}

TEST(BoxBlocks, AMoveCountsOneAlterationInEachFileItChanges) {
    Session session({"abcdef"});
    ViewDetails& source = *session.editor.view();
    session.run("mark box 1 2 1 3");
    session.cursor_at(1, 6);
    ASSERT_EQ(session.run("move block"), rc::ok);
    EXPECT_EQ(session.text(), "adebcf\n");
    EXPECT_EQ(source.file->alt_save, 1);
    session.add_file({"xyz"});
    session.cursor_at(1, 2);
    ASSERT_EQ(session.run("move block"), rc::ok);
    EXPECT_EQ(session.text(), "xbcyz\n");
    EXPECT_EQ(session.text(&source), "adef\n");
    EXPECT_EQ(source.file->alt_save, 2);
    EXPECT_EQ(session.editor.file()->alt_save, 1);
}

TEST(BoxBlocks, OverlayOfLinesKeepsHiddenLinesAndRefusesStreams) {
    Session session({"1", "2", "3", "4", "5", "6"});
    session.editor.view()->settings.linend_on = true;
    session.run("mark line 1 2");
    session.run(":4#set select 1 1#set display 0 0");
    session.cursor_at(3, 1);
    EXPECT_EQ(session.run("overlaybox"), rc::ok);
    // The hidden 4 stays, after the new block: the copy is one run, and 3 and 5 were overlaid.
    EXPECT_EQ(session.text(), "1\n2\n1\n2\n4\n6\n");
    const ViewDetails& view = *session.editor.view();
    EXPECT_EQ(view.block_type, BlockType::line);
    EXPECT_EQ(view.block_start_line, 3);
    EXPECT_EQ(view.block_end_line, 4);
    session.run("mark stream 1 1 2 1");
    EXPECT_EQ(session.run("overlaybox"), rc::refused);
    // From the top of the file the block goes over the first line.
    session.run("mark line 6 6");
    session.on_command_line();
    session.editor.view()->current_line = 0;
    EXPECT_EQ(session.run("overlaybox"), rc::ok);
    EXPECT_EQ(session.text(), "6\n2\n1\n2\n4\n6\n");
    EXPECT_NE(session.messages().find("Error 0062"), std::string::npos);
}

TEST(Clipboard, CutCopyAndPaste) {
    {
        Session session({"123456"});
        session.editor.clipboard = "ab\ncd";
        session.cursor_at(1, 3);
        EXPECT_EQ(session.run("clipboard paste"), rc::ok);
        EXPECT_EQ(session.text(), "12ab\ncd3456\n");
    }
    {
        // What passes WIDTH is lost, and the user is told.
        Session session({"0123456789"});
        session.editor.settings.width = 10;
        session.editor.clipboard = "abc";
        session.cursor_at(1, 5);
        EXPECT_EQ(session.run("clipboard paste"), rc::ok);
        EXPECT_EQ(session.text(), "0123abc456\n");
        EXPECT_NE(session.messages().find("Truncated"), std::string::npos);
    }
    {
        // Copied whole lines paste the same way: their last line end adds no line.
        Session session({"ab", "cd", "123456"});
        session.run("mark line 1 2");
        EXPECT_EQ(session.run("clipboard copy"), rc::ok);
        EXPECT_EQ(session.editor.clipboard, "ab\ncd\n");
        session.cursor_at(3, 3);
        EXPECT_EQ(session.run("clipboard paste"), rc::ok);
        EXPECT_EQ(session.text(), "ab\ncd\n12ab\ncd3456\n");
    }
    {
        // A cut leaves the hidden lines that it did not write.
        Session session({"1", "2", "3", "4"});
        session.editor.view()->settings.linend_on = true;
        session.run(":2#set select 1 1#set display 0 0");
        session.run("mark line 1 3");
        EXPECT_EQ(session.run("clipboard cut"), rc::ok);
        EXPECT_EQ(session.editor.clipboard, "1\n3\n");
        EXPECT_EQ(session.text(), "2\n4\n");
        session.cursor_at(2, 2);
        EXPECT_EQ(session.run("clipboard paste"), rc::ok);
        EXPECT_EQ(session.text(), "2\n41\n3\n");
        EXPECT_EQ(session.run("clipboard clear"), rc::ok);
        EXPECT_EQ(session.run("clipboard paste"), rc::refused);
        EXPECT_EQ(session.run("clipboard foo"), rc::invalid_operand);
    }
    {
        Session session({"abc def"});
        session.run("mark box 1 5 1 7");
        EXPECT_EQ(session.run("clipboard copy"), rc::ok);
        EXPECT_EQ(session.editor.clipboard, "def");
        session.editor.file()->settings.readonly = 1;
        EXPECT_EQ(session.run("clipboard cut"), rc::refused);
        EXPECT_EQ(session.text(), "abc def\n");
    }
}

}  // namespace
}  // namespace pux
