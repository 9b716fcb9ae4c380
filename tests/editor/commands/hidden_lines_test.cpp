// Lines hidden by SELECT and DISPLAY inside blocks and targets: every block command takes a block's
// lines by their place and passes over the hidden ones, which stay where they are, unless it moves,
// copies or deletes whole lines; a target counts only the lines it shows.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "editor/screen/prefix_commands.h"
#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using testing::Session;

enum class Block : std::uint8_t { none, line, box, stream, cua };

// Every block spans lines 2 to 4; the others take columns 2 to 3 of them.
void mark(Session& session, Block block) {
    // The numbers given to MARK are the line and column of the start, then those of the end. Box 2
    // 2 4 3 covers "2x", "3x" and "4x"; a stream with the same numbers covers "2xx", the whole of
    // "l3xx" and "l4x".
    switch (block) {
    case Block::none: break;
    case Block::line: session.run("mark line 2 4"); break;
    case Block::box: session.run("mark box 2 2 4 3"); break;
    case Block::stream: session.run("mark stream 2 2 4 3"); break;
    case Block::cua:
        session.cursor_at(2, 2);
        session.run("mark cua");
        session.cursor_at(4, 3);
        session.run("mark cua mouse");
        break;
    }
}

// An expectation left empty is not checked: the test looks at output only when it has text, and
// recovered() hands an empty string straight back. A row without output therefore says nothing of
// what the command did to the clipboard.
struct Case {
    const char* name;
    Block block;
    LineNumber hidden;  // the line SELECT hides
    // "scope all" (else SCOPE DISPLAY), "shadow off" (else on), "cursor N": the cursor in the file
    // area on line N, column 1 (else on the command line, with line 2 current).
    std::string_view how;
    const char* command;
    const char* after;           // the file, its lines joined by '|'
    const char* output = "";     // what reached the clipboard or the printer ('|' for each line end)
    const char* recovered = "";  // the lines RECOVER would bring back, in the order it puts them
    int result = rc::ok;
};

// Lines joined by '|', the clipboard's or the printer's line ends made '|', and a printed shadow
// line shown as ~n~.
std::string joined(std::string text, std::string_view line_end) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        // The line end is matched as a whole, so the printer's two-character "\n\r" gives one bar.
        // Text that does not close with a line end gets no bar at its end, which tells a box in
        // the clipboard, "2x|4x", from a line block, "l3xx|l4xx|".
        if (text.compare(at, line_end.size(), line_end) == 0) {
            out += '|';
            at += line_end.size();
        } else {
            out += text[at++];
        }
    }
    // The number is kept and the dashes are dropped, so a row can say "~1~" without depending on
    // how far the printed shadow line is padded.
    return std::regex_replace(out, std::regex("-+ ([0-9]+) line\\(s\\) not displayed -+"), "~$1~");
}

std::string recovered(const Editor& editor, const std::string& wanted) {
    if (wanted.empty()) return wanted;
    // One more than the bars: "l2xx|l3xx|l4xx" has two, so three entries are asked for, and
    // recent() is called with 2, 1 and 0. Entry 0 therefore has to be the last line named.
    int count = static_cast<int>(std::count(wanted.begin(), wanted.end(), '|')) + 1;
    std::string out;
    for (int back = count - 1; back >= 0; --back) out += editor.recovery.recent(back) + (back > 0 ? "|" : "");
    return out;
}

// Each row runs one command on six lines, l1xx to l6xx, with one of them hidden, and compares the
// whole file afterwards, so a hidden line that moved or changed shows up as readily as a shown
// line that was missed.
TEST(HiddenLines, BlockCommandsAndTargetsPassOverThem) {
    const Case cases[] = {
        // A line block's lines move, copy and go whole, hidden or not.
        {"line move", Block::line, 3, "cursor 6", "move block", "l1xx|l5xx|l6xx|l2xx|l3xx|l4xx"},
        {"line copy", Block::line, 3, "cursor 6", "copy block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx|l2xx|l3xx|l4xx"},
        {"line copy onto the shadow of its hidden line", Block::line, 3, "cursor 3", "copy block",
         "l1xx|l2xx|l3xx|l2xx|l3xx|l4xx|l4xx|l5xx|l6xx"},
        {"line delete", Block::line, 3, "", "delete block", "l1xx|l5xx|l6xx", "", "l2xx|l3xx|l4xx"},
        {"line overlay copies every block line", Block::line, 3, "cursor 5", "overlaybox",
         "l1xx|l2xx|l3xx|l4xx|l2xx|l3xx|l4xx"},
        {"line overlay keeps a hidden line of the destination after the new block", Block::line, 5, "cursor 4",
         "overlaybox", "l1xx|l2xx|l3xx|l2xx|l3xx|l4xx|l5xx", "", "l4xx|l6xx"},
        // What a line block writes or rewrites is its shown lines.
        {"line put, hidden at the start", Block::line, 2, "", "put block clip:", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l3xx|l4xx|"},
        {"line putd, hidden in the middle", Block::line, 3, "", "putd block clip:", "l1xx|l3xx|l5xx|l6xx", "l2xx|l4xx|",
         "l2xx|l4xx"},
        {"line putd, hidden at the end", Block::line, 4, "", "putd block clip:", "l1xx|l4xx|l5xx|l6xx", "l2xx|l3xx|",
         "l2xx|l3xx"},
        {"line putd under scope all", Block::line, 3, "scope all", "putd block clip:", "l1xx|l5xx|l6xx",
         "l2xx|l3xx|l4xx|", "l2xx|l3xx|l4xx"},
        {"line cut", Block::line, 3, "", "clipboard cut", "l1xx|l3xx|l5xx|l6xx", "l2xx|l4xx|", "l2xx|l4xx"},
        {"line clipboard copy", Block::line, 4, "", "clipboard copy", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "l2xx|l3xx|"},
        {"line change", Block::line, 3, "", "change /x/Y/ block", "l1xx|l2Yx|l3xx|l4Yx|l5xx|l6xx"},
        {"line change, hidden at the end", Block::line, 4, "", "change /x/Y/ block", "l1xx|l2Yx|l3Yx|l4xx|l5xx|l6xx"},
        {"line print with a shadow", Block::line, 3, "", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l2xx|~1~|l4xx|"},
        {"line print, hidden at the end", Block::line, 4, "", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l2xx|l3xx|~1~|"},
        {"line print without shadows", Block::line, 3, "shadow off", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l2xx|l4xx|"},
        {"line uppercase, hidden at the start", Block::line, 2, "", "uppercase block", "l1xx|l2xx|L3XX|L4XX|l5xx|l6xx"},
        {"line uppercase, hidden in the middle", Block::line, 3, "", "uppercase block",
         "l1xx|L2XX|l3xx|L4XX|l5xx|l6xx"},
        {"line uppercase, hidden at the end", Block::line, 4, "", "uppercase block", "l1xx|L2XX|L3XX|l4xx|l5xx|l6xx"},
        {"line uppercase under scope all", Block::line, 3, "scope all", "uppercase block",
         "l1xx|L2XX|L3XX|L4XX|l5xx|l6xx"},
        {"line shift", Block::line, 3, "", "shift right 1 block", "l1xx| l2xx|l3xx| l4xx|l5xx|l6xx"},
        {"line sort", Block::line, 3, "", "sort block d", "l1xx|l4xx|l3xx|l2xx|l5xx|l6xx"},

        // A box's columns of the shown lines.
        {"box move", Block::box, 3, "cursor 6", "move block", "l1xx|lx|l3xx|lx|l5xx|2xl6xx|4x"},
        {"box move under scope all", Block::box, 3, "scope all, cursor 6", "move block",
         "l1xx|lx|lx|lx|l5xx|2xl6xx|3x|4x"},
        {"box copy", Block::box, 3, "cursor 6", "copy block", "l1xx|l2xx|l3xx|l4xx|l5xx|2xl6xx|4x"},
        {"box copy from the shadow row", Block::box, 3, "cursor 3", "copy block", "l1xx|l2xx|l3xx|2xl4xx|4xl5xx|l6xx"},
        {"box delete, hidden at the start", Block::box, 2, "", "delete block", "l1xx|l2xx|lx|lx|l5xx|l6xx"},
        {"box delete", Block::box, 3, "", "delete block", "l1xx|lx|l3xx|lx|l5xx|l6xx"},
        {"box put", Block::box, 3, "", "put block clip:", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "2x|4x"},
        {"box putd", Block::box, 3, "", "putd block clip:", "l1xx|lx|l3xx|lx|l5xx|l6xx", "2x|4x"},
        {"box cut", Block::box, 4, "", "clipboard cut", "l1xx|lx|lx|l4xx|l5xx|l6xx", "2x|3x"},
        {"box change", Block::box, 3, "", "change /x/Y/ block", "l1xx|l2Yx|l3xx|l4Yx|l5xx|l6xx"},
        {"box print", Block::box, 3, "", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "2x|~1~|4x|"},
        {"box print under scope all", Block::box, 3, "scope all", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "2x|3x|4x|"},
        {"box uppercase, hidden at the end", Block::box, 4, "", "uppercase block", "l1xx|l2Xx|l3Xx|l4xx|l5xx|l6xx"},
        {"box uppercase without shadows", Block::box, 3, "shadow off", "uppercase block",
         "l1xx|l2Xx|l3xx|l4Xx|l5xx|l6xx"},
        {"box shift", Block::box, 3, "", "shift right 1 block", "l1xx|l 2xx|l3xx|l 4xx|l5xx|l6xx"},
        {"box sort", Block::box, 3, "", "sort block d", "l1xx|l4xx|l3xx|l2xx|l5xx|l6xx"},
        {"box fill", Block::box, 3, "", "fillbox *", "l1xx|l**x|l3xx|l**x|l5xx|l6xx"},
        {"box overlay", Block::box, 3, "cursor 5", "overlaybox", "l1xx|l2xx|l3xx|l4xx|2xxx|4xxx"},
        {"box overlay under scope all", Block::box, 3, "scope all, cursor 5", "overlaybox",
         "l1xx|l2xx|l3xx|l4xx|2xxx|3xxx|4x"},

        // A stream runs from its start on its first line to its end on its last; one that passed
        // over a hidden line leaves its first and last lines apart.
        {"stream move", Block::stream, 3, "cursor 6", "move block", "l1xx|l|l3xx|x|l5xx|2xx|l4xl6xx"},
        {"stream move, hidden at the start", Block::stream, 2, "cursor 6", "move block",
         "l1xx|l2xx|x|l5xx|l3xx|l4xl6xx"},
        {"stream move, hidden at the end", Block::stream, 4, "cursor 6", "move block", "l1xx|l|l4xx|l5xx|2xx|l3xxl6xx"},
        {"stream move under scope all", Block::stream, 3, "scope all, cursor 6", "move block",
         "l1xx|lx|l5xx|2xx|l3xx|l4xl6xx"},
        {"stream copy", Block::stream, 3, "cursor 6", "copy block", "l1xx|l2xx|l3xx|l4xx|l5xx|2xx|l4xl6xx"},
        {"stream delete", Block::stream, 3, "", "delete block", "l1xx|l|l3xx|x|l5xx|l6xx"},
        {"stream delete without shadows", Block::stream, 3, "shadow off", "delete block", "l1xx|l|l3xx|x|l5xx|l6xx"},
        {"stream delete under scope all", Block::stream, 3, "scope all", "delete block", "l1xx|lx|l5xx|l6xx"},
        {"stream put", Block::stream, 3, "", "put block clip:", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "2xx|l4x"},
        {"stream putd", Block::stream, 3, "", "putd block clip:", "l1xx|l|l3xx|x|l5xx|l6xx", "2xx|l4x"},
        {"stream cut", Block::stream, 3, "", "clipboard cut", "l1xx|l|l3xx|x|l5xx|l6xx", "2xx|l4x"},
        {"stream change", Block::stream, 3, "", "change /x/Y/ block", "l1xx|l2Yx|l3xx|l4Yx|l5xx|l6xx"},
        {"stream print", Block::stream, 3, "", "print block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "2xx|~1~|l4x|"},
        {"stream uppercase, hidden at the start", Block::stream, 2, "", "uppercase block",
         "l1xx|l2xx|L3XX|L4Xx|l5xx|l6xx"},
        {"stream uppercase", Block::stream, 3, "", "uppercase block", "l1xx|l2XX|l3xx|L4Xx|l5xx|l6xx"},
        {"stream uppercase, hidden at the end", Block::stream, 4, "", "uppercase block",
         "l1xx|l2XX|L3XX|l4xx|l5xx|l6xx"},
        {"stream shift is refused", Block::stream, 3, "", "shift right 1 block", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "",
         "", rc::invalid_operand},
        {"stream fill", Block::stream, 3, "", "fillbox *", "l1xx|l*******|l3xx|***x|l5xx|l6xx"},
        {"stream fill, hidden at the start", Block::stream, 2, "", "fillbox *", "l1xx|l2xx|********|***x|l5xx|l6xx"},
        {"stream overlay is refused", Block::stream, 3, "cursor 5", "overlaybox", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "",
         "", rc::refused},

        // A CUA block moves whole lines, and is a stream for the rest.
        {"cua move", Block::cua, 3, "cursor 6", "move block", "l1xx|l5xx|l6xx|l2xx|l3xx|l4xx"},
        {"cua copy", Block::cua, 3, "cursor 6", "copy block", "l1xx|l2xx|l3xx|l4xx|l5xx|2xx|l4xl6xx"},
        {"cua delete", Block::cua, 3, "", "delete block", "l1xx|l|l3xx|x|l5xx|l6xx"},
        {"cua put, hidden at the start", Block::cua, 2, "", "put block clip:", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l3xx|l4x"},
        {"cua cut", Block::cua, 3, "", "clipboard cut", "l1xx|l|l3xx|x|l5xx|l6xx", "2xx|l4x"},
        {"cua uppercase", Block::cua, 3, "", "uppercase block", "l1xx|l2XX|l3xx|L4Xx|l5xx|l6xx"},

        // A target from line 2 counts the lines it shows.
        {"target delete", Block::none, 3, "", "delete 3", "l1xx|l3xx|l6xx", "", "l2xx|l4xx|l5xx"},
        {"target delete from a hidden line", Block::none, 2, "", "delete 3", "l1xx|l2xx|l6xx", "", "l3xx|l4xx|l5xx"},
        {"target delete under scope all", Block::none, 3, "scope all", "delete 3", "l1xx|l5xx|l6xx", "",
         "l2xx|l3xx|l4xx"},
        {"target copy to target2's line", Block::none, 3, "", "copy 1 :5", "l1xx|l2xx|l3xx|l4xx|l5xx|l2xx|l6xx"},
        {"target copy to a line counted back", Block::none, 4, "cursor 5", "copy 1 -3",
         "l1xx|l5xx|l2xx|l3xx|l4xx|l5xx|l6xx"},
        {"target put", Block::none, 3, "", "put 3 clip:", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "l2xx|l4xx|l5xx|"},
        {"target putd", Block::none, 3, "", "putd 3 clip:", "l1xx|l3xx|l6xx", "l2xx|l4xx|l5xx|", "l2xx|l4xx|l5xx"},
        {"target change", Block::none, 3, "", "change /x/Y/ 3", "l1xx|l2Yx|l3xx|l4Yx|l5Yx|l6xx"},
        {"target print", Block::none, 3, "", "print 3", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx", "l2xx|~1~|l4xx|l5xx|"},
        {"target print without shadows", Block::none, 3, "shadow off", "print 3", "l1xx|l2xx|l3xx|l4xx|l5xx|l6xx",
         "l2xx|l4xx|l5xx|"},
        {"target uppercase", Block::none, 3, "", "uppercase 3", "l1xx|L2XX|l3xx|L4XX|L5XX|l6xx"},
        {"target shift", Block::none, 3, "", "shift right 1 3", "l1xx| l2xx|l3xx| l4xx| l5xx|l6xx"},
        {"target sort", Block::none, 3, "", "sort 3 d", "l1xx|l5xx|l3xx|l4xx|l2xx|l6xx"},
    };
    for (const Case& c : cases) {
        harness::ScratchDir dir;
        Session session({"l1xx", "l2xx", "l3xx", "l4xx", "l5xx", "l6xx"});
        Editor& editor = session.editor;
        ViewDetails& view = *editor.view();
        editor.settings.width = 8;
        editor.settings.printer = dir.path() + "/printer";
        view.settings.linend_on = true;  // for the '#' between commands
        // The block is marked while every line is still shown. The line is hidden afterwards,
        // inside or outside a block that already has its place.
        mark(session, c.block);
        editor.file()->lines.find_line(c.hidden)->select = 1;
        // The line's selection level of 1 lies outside DISPLAY 0 0, and that is what hides it. The
        // scope then decides whether commands pass over it or take it with the rest.
        session.run(c.how.find("scope all") != std::string_view::npos ? "set display 0 0#set scope all"
                                                                      : "set display 0 0#set scope display");
        view.settings.shadow = c.how.find("shadow off") == std::string_view::npos;
        session.on_command_line();
        view.current_line = 2;
        set_focus_line(editor, 2);
        if (size_t at = c.how.find("cursor "); at != std::string_view::npos) {
            // The current line is moved away to 1, so that a command that used it instead of the
            // cursor's line would give a different text.
            view.current_line = 1;
            // "cursor " is seven characters long, so the digit stands at + 7: "cursor 6" gives '6'
            // - '0', which is 6. Just one digit is read, enough for a file of six lines.
            session.cursor_at(c.how[at + 7] - '0', 1);
        }
        load_line_buffer(editor);
        EXPECT_EQ(session.run(c.command), c.result) << c.name << "\n" << session.messages();
        std::string text = session.text();
        EXPECT_EQ(joined(text.substr(0, text.size() - 1), "\n"), c.after) << c.name;
        if (*c.output) {
            // PRINT's output is read from the file that the printer setting names, the other
            // commands' from the clipboard. The printer is closed before its file is read.
            bool printed = std::string_view(c.command).starts_with("print");
            if (printed) session.run("print close");
            EXPECT_EQ(printed ? joined(dir.read("printer"), "\n\r") : joined(editor.clipboard, "\n"), c.output)
                << c.name;
        }
        EXPECT_EQ(recovered(editor, c.recovered), c.recovered) << c.name;
    }
}

TEST(HiddenLines, EveryRewriteOfABlockLeavesItsHiddenLineAlone) {
    const char* commands[] = {"lowercase block", "uppercase block",     "expand block",         "compress block",
                              "toascii block",   "shift right 1 block", "change /c/C/ block *", "shift left 1 block"};
    // The text is nine characters long, with the tab counted as one, so a box from column 1 to 9
    // covers all of it.
    for (const char* marking : {"mark line 2 4", "mark box 2 1 4 9"}) {
        for (const char* command : commands) {
            // Every line holds something each command changes: letters of both cases, a tab,
            // blanks that end at a tab stop.
            Session session({"aB\tc    d", "aB\tc    d", "aB\tc    d", "aB\tc    d", "aB\tc    d"});
            session.run(marking);
            session.editor.file()->lines.find_line(3)->select = 1;
            session.editor.view()->settings.linend_on = true;
            session.run("set display 0 0#set scope display");
            session.on_command_line();
            // Tabs are no work for a box.
            bool refused =
                std::string_view(marking).find("box") != std::string_view::npos &&
                (std::string_view(command).starts_with("expand") || std::string_view(command).starts_with("compress"));
            // EXPAND and COMPRESS have to refuse the box; the loop then goes on to the next
            // command, as there is no rewrite to look at.
            ASSERT_EQ(session.run(command), refused ? rc::invalid_operand : rc::ok) << command;
            if (refused) continue;
            const LineList& lines = session.editor.file()->lines;
            EXPECT_TRUE(lines.find_line(2)->changed_flag && lines.find_line(4)->changed_flag) << command;
            EXPECT_EQ(lines.find_line(3)->text, "aB\tc    d") << command;
            EXPECT_FALSE(lines.find_line(3)->changed_flag) << command;
        }
    }
}

TEST(HiddenLines, PrefixDeleteOverThemKeepsRecoverInFileOrder) {
    Session session({"r1", "r2", "r3", "r4", "r5", "r6"});
    Editor& editor = session.editor;
    editor.file()->lines.find_line(3)->select = 1;
    session.editor.view()->settings.linend_on = true;
    session.run("set display 0 0#set scope display");
    editor.view()->current_area = Area::prefix;
    set_focus_line(editor, 2);
    editor.buffer.prefix = "d3";
    editor.buffer.prefix_typed = true;
    commit_line_buffer(editor);
    ASSERT_EQ(execute_prefix_commands(editor), rc::ok);
    EXPECT_EQ(session.text(), "r1\nr3\nr6\n");
    session.on_command_line();
    // These are three commands, split at '#' because linend_on is set. SCOPE ALL brings r3 back
    // into the count, :1 makes r1 the current line, and RECOVER inserts after it, so r3 ends up
    // behind the three lines.
    session.run("set scope all#:1#recover 3");
    EXPECT_EQ(session.text(), "r1\nr2\nr4\nr5\nr3\nr6\n");
}

// Both views show one file, so the block's line numbers would fit in either. The commands still
// have to refuse, because the block belongs to the view it was marked in.
TEST(BlockTargets, ABlockInTheOtherViewOfTheFileIsNotThisViewsBlock) {
    for (const char* command : {"uppercase block", "delete block", "duplicate 1 block", "set lineflag change block"}) {
        Session session({"a", "b", "c"});
        ASSERT_EQ(session.run("set screen 2"), rc::ok);
        ViewDetails* first = session.editor.view();
        session.run("mark line 1 2");
        ASSERT_EQ(session.run("nextwindow"), rc::ok);
        // This check and the next make sure that NEXTWINDOW went to another view and that it shows
        // the same file; with a different file there, the refusal would prove less.
        ASSERT_NE(session.editor.view(), first);
        ASSERT_EQ(session.editor.view()->file, first->file);
        EXPECT_EQ(session.run(command), rc::target_not_found) << command;
        EXPECT_NE(session.messages().find("Error 0045"), std::string::npos) << command << session.messages();
        EXPECT_EQ(session.text(), "a\nb\nc\n") << command;
        // SET LINEFLAG alters no text, so the flag, not the text, is what would show that it had
        // acted.
        EXPECT_FALSE(session.editor.file()->lines.find_line(1)->changed_flag) << command;
    }
    // FILLBOX, which needs the block in this view, says why it refuses.
    Session session({"a", "b", "c"});
    session.run("set screen 2");
    session.run("mark line 1 2");
    session.run("nextwindow");
    // The message is the same 0045 as for the block targets, but the return code is rc::refused
    // and not rc::target_not_found.
    EXPECT_EQ(session.run("fillbox x"), rc::refused);
    EXPECT_NE(session.messages().find("Error 0045: Marked block not in current file"), std::string::npos)
        << session.messages();
    EXPECT_EQ(session.text(), "a\nb\nc\n");
}

// Here the mark comes first and the split second, the reverse of the test before. The second view
// is made while a block already exists, and it has to start without one.
TEST(BlockTargets, ABlockMarkedBeforeTheSplitStaysWithTheViewThatMarkedIt) {
    struct Case {
        const char* command;
        const char* in_marking_view;
    };
    // Each line has a small r and a capital letter, so UPPERCASE and LOWERCASE both find something
    // to change: r2 B becomes R2 B or r2 b.
    const Case cases[] = {
        {"uppercase block", "r1 A\nR2 B\nR3 C\nr4 D\n"},
        {"lowercase block", "r1 A\nr2 b\nr3 c\nr4 D\n"},
        {"delete block", "r1 A\nr4 D\n"},
    };
    for (const Case& c : cases) {
        Session session({"r1 A", "r2 B", "r3 C", "r4 D"});
        ViewDetails* marking = session.editor.view();
        session.run("mark line 2 3");
        ASSERT_EQ(session.run("set screen 2"), rc::ok);
        ASSERT_EQ(session.editor.view(), marking) << "the view that marked the block stays current";
        ASSERT_EQ(session.run("nextwindow"), rc::ok);
        ASSERT_NE(session.editor.view(), marking);
        EXPECT_EQ(session.editor.view()->block_type, BlockType::none) << c.command;
        EXPECT_EQ(session.run(c.command), rc::target_not_found) << c.command;
        EXPECT_NE(session.messages().find("Error 0045"), std::string::npos) << c.command << session.messages();
        EXPECT_EQ(session.text(), "r1 A\nr2 B\nr3 C\nr4 D\n") << c.command;
        ASSERT_EQ(session.run("nextwindow"), rc::ok);
        ASSERT_EQ(session.editor.view(), marking);
        EXPECT_EQ(session.run(c.command), rc::ok) << c.command << session.messages();
        EXPECT_EQ(session.text(), c.in_marking_view) << c.command;
    }
}

}  // namespace
}  // namespace pux
