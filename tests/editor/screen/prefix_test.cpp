/*
 * Checks the commands typed in the prefix area, from splitting their text to running them over a
 * file. A test puts texts beside lines, lets execute_prefix_commands make one pass, and then
 * compares the file's lines with the entries still pending. Typed text first sits in the line
 * buffer and becomes a pending entry when the focus moves on or the buffer is committed. The plain
 * command table runs on a bare editor in run_case, while the macro, display, cursor and settings
 * tests use a Session, which can also run command lines. A leading question mark on a pending text
 * means that the command was refused.
 */
#include "editor/screen/prefix_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/rexx_interface.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"
#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

// A count may stand before or after the command, so "5c" and "c5" split alike. A sign goes with
// the count, a blank between two < signs is dropped, and the third operand takes whatever is left,
// as "7 8" does.
TEST(PrefixText, SplitsIntoCommandAndOperands) {
    const struct {
        const char* typed;
        const char* command;
        std::array<const char*, 3> operands;
    } cases[] = {
        {"cc", "cc", {"", "", ""}},     {"c5", "c", {"5", "", ""}},
        {"5c", "c", {"5", "", ""}},     {"x-3", "x", {"-3", "", ""}},
        {".top", ".", {"top", "", ""}}, {"< <", "<<", {"", "", ""}},
        {"s 3", "s", {"3", "", ""}},    {"c 5 6 7 8", "c", {"5", "6", "7 8"}},
    };
    for (const auto& c : cases) {
        PrefixParts parts = split_prefix_text(c.typed);
        EXPECT_EQ(parts.command, c.command) << c.typed;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(parts.operands[i], c.operands[i]) << c.typed << " operand " << i;
    }
}

// A file of lines "1" to "6", prefix texts typed beside some of them, one pass of the executor.
struct PrefixCase {
    const char* name;
    std::map<LineNumber, const char*> typed;
    std::string after;          // the lines, joined by blanks
    std::string still_pending;  // the texts left in the prefix area, joined by blanks
    // The defaults here let the rows of the case table stop after the pending texts.
    std::vector<LineNumber> hidden = {};
    const char* commands = "";  // run before the text is typed
};

// Builds a fresh editor, hides lines, runs the set-up command, types the texts and makes one pass.
// It returns the resulting lines and passes the remaining pending texts back through the second
// argument, whose old content is discarded.
std::string run_case(const PrefixCase& c, std::string& pending) {
    Editor editor;
    // Messages go to a temporary file to keep refused commands out of the test output. The stream
    // is closed by hand once the pass is over.
    editor.messages.error_stream = std::tmpfile();
    auto file = std::make_unique<FileDescriptor>();
    for (int i = 1; i <= 6; ++i) file->lines.append(std::string(i, static_cast<char>('0' + i)));
    editor.ring.add_file(std::move(file), editor.view_defaults);
    editor.curses_running = true;
    ViewDetails& view = *editor.view();
    for (LineNumber n : c.hidden) editor.file()->lines.find_line(n)->select = 1;
    view.current_line = 1;
    view.focus_line = 1;
    load_line_buffer(editor);
    // The set-up command runs before the view changes to the prefix area, so scope, zone and
    // synonyms are in force when the texts are executed.
    execute_command_line(editor, c.commands);
    view.current_area = Area::prefix;
    // The map hands out lines in ascending order, whatever order the case lists them in. Moving
    // the focus stores the text of the line before; the last text is still in the buffer when the
    // pass starts, so the pass has to pick it up itself.
    for (const auto& [line, text] : c.typed) {
        set_focus_line(editor, line);
        editor.buffer.prefix = text;
        editor.buffer.prefix_typed = true;
    }
    execute_prefix_commands(editor);
    std::string lines;
    // The walk begins after the top sentinel and stops at the bottom one, so neither shows up
    // among the lines.
    for (LineNode* node = editor.file()->lines.top()->next; node != editor.file()->lines.bottom(); node = node->next)
        lines += " " + node->text;
    pending.clear();
    for (const PendingPrefix& entry : editor.file()->pending) pending += (pending.empty() ? "" : " ") + entry.text;
    std::fclose(editor.messages.error_stream);
    // Drops the leading blank. The min covers a file left with no lines, where substr(1) on an
    // empty string would throw.
    return lines.substr(std::min<size_t>(1, lines.size()));
}

// Finished commands leave the pending list. Half blocks, and copies or moves without a
// destination, stay as typed, while refused ones come back with a question mark and are cut to the
// width of the prefix area, as "?scale" shows for "scale3".
TEST(PrefixCommands, CarryOutWhatWasTypedBesideTheLines) {
    const PrefixCase cases[] = {
        {"d deletes its line", {{2, "d"}}, "1 333 4444 55555 666666", ""},
        {"a count deletes that many", {{2, "d3"}}, "1 55555 666666", ""},
        {"dd deletes the block between its halves", {{2, "dd"}, {4, "dd"}}, "1 55555 666666", ""},
        {"a lone dd waits for its partner", {{2, "dd"}}, "1 22 333 4444 55555 666666", "dd"},
        {"i adds empty lines after its line", {{1, "i2"}}, "1   22 333 4444 55555 666666", ""},
        {"a on the top line adds the first line", {{0, "a"}}, " 1 22 333 4444 55555 666666", ""},
        {"i adds after the hidden lines below its line",
         {{2, "i"}},
         "1 22 333  4444 55555 666666",
         "",
         {3},
         "set scope display"},
        {"a quote duplicates", {{3, "\"2"}}, "1 22 333 333 333 4444 55555 666666", ""},
        {"c copies after an f", {{1, "c2"}, {5, "f"}}, "1 22 333 4444 55555 1 22 666666", ""},
        {"m moves before a p", {{5, "m"}, {2, "p"}}, "1 55555 22 333 4444 666666", ""},
        {"cc copies a block", {{1, "cc"}, {2, "cc"}, {6, "f"}}, "1 22 333 4444 55555 666666 1 22", ""},
        {"mm moves a block down", {{1, "mm"}, {2, "mm"}, {4, "f"}}, "333 4444 1 22 55555 666666", ""},
        {"c without a destination waits", {{1, "c"}}, "1 22 333 4444 55555 666666", "c"},
        {"c with two markers uses the first", {{1, "c"}, {2, "f"}, {4, "p"}}, "1 22 1 333 4444 55555 666666", "p"},
        {"m into its own lines changes nothing and marks the destination",
         {{2, "m3"}, {3, "f"}},
         "1 22 333 4444 55555 666666",
         "m3 ?f"},
        {"mm right after the block's first line changes nothing",
         {{2, "mm"}, {3, "p"}, {4, "mm"}},
         "1 22 333 4444 55555 666666",
         "mm ?p mm"},
        {"mm just below its block", {{2, "mm"}, {3, "mm"}, {5, "p"}}, "1 4444 22 333 55555 666666", ""},
        {"a negative count takes the lines in scope upward", {{4, "d-2"}}, "1 22 55555 666666", "", {}},
        {"a hidden line is passed over when counting upward", {{4, "d-2"}}, "1 333 55555 666666", "", {3}},
        {"an unknown command is marked", {{1, "zz"}}, "1 22 333 4444 55555 666666", "?zz"},
        {"a plain count past the largest is no count", {{1, "\"9999999999"}}, "1 22 333 4444 55555 666666", "?\"9999"},
        {"a target counts the lines up to it", {{2, "d:4"}}, "1 4444 55555 666666", ""},
        {"a target past the end takes the rest of the file", {{5, "d*"}}, "1 22 333 4444", ""},
        {"a target that is not there is no count", {{2, "d/zz/"}}, "1 22 333 4444 55555 666666", "?d/zz/"},
        {"a command that takes no count refuses one", {{1, "scale3"}}, "1 22 333 4444 55555 666666", "?scale"},
        {"a number alone leaves nothing", {{1, "5"}}, "1 22 333 4444 55555 666666", ""},
        {"> shifts its line right", {{2, ">2"}}, "1   22 333 4444 55555 666666", ""},
        {"<< shifts a block left", {{2, "<<"}, {3, "<<"}}, "1 2 33 4444 55555 666666", ""},
        {"( keeps what stands right of the zone", {{4, "("}}, "1 22 333 44 4 55555 666666", "", {}, "set zone 1 3"},
        {")) makes room at the zone's end",
         {{4, "))"}, {5, "))"}},
         "1 22 333  444  5555 666666",
         "",
         {},
         "set zone 1 3"},
        {"ucc upper-cases a block",
         {{1, "ucc"}, {2, "ucc"}},
         "1 AB 333 4444 55555 666666",
         "",
         {},
         "change /22/ab/ all"},
        {"o and oo change nothing and stay pending",
         {{1, "o"}, {2, "oo"}, {4, "oo"}, {5, "f"}},
         "1 22 333 4444 55555 666666",
         "o oo oo f"},
        {"a prefix synonym runs its command",
         {{2, "kill"}},
         "1 333 4444 55555 666666",
         "",
         {},
         "set prefix synonym kill d"},
        {"synonyms are case-sensitive",
         {{2, "KILL"}},
         "1 22 333 4444 55555 666666",
         "?KILL",
         {},
         "set prefix synonym kill d"},
        {"table names are not", {{2, "D"}}, "1 333 4444 55555 666666", ""},
        {"a read-only file refuses a change",
         {{2, "d"}, {3, "x"}},
         "1 22 333 4444 55555 666666",
         "?d",
         {},
         "set readonly force"},
        {"the panel table has b, a, r and rr, which takes its second half's count",
         {{1, "r"}, {2, "rr2"}, {3, "rr"}, {6, "a"}, {5, "c"}},
         "1 1 22 333 22 333 4444 55555 666666 55555",
         "",
         {},
         "set compat = ispf ="},
        {"the panel table has no /", {{2, "/"}}, "1 22 333 4444 55555 666666", "?/", {}, "set compat = ispf ="},
        {"with SCOPE DISPLAY d waits on a hidden line",
         {{3, "d"}},
         "1 22 333 4444 55555 666666",
         "d",
         {3},
         "set scope display"},
        {"with SCOPE DISPLAY a block half on a hidden line waits, and so does its partner",
         {{3, "dd"}, {5, "dd"}},
         "1 22 333 4444 55555 666666",
         "dd dd",
         {2, 3, 4},
         "set scope display"},
        {"a copied block is not paired with a half on a hidden line",
         {{2, "cc"}, {5, "cc"}, {6, "f"}},
         "1 22 333 4444 55555 666666",
         "cc cc f",
         {2, 3, 4},
         "set scope display"},
        {"nor a moved or shifted one",
         {{2, "mm"}, {3, ">>2"}, {5, "mm"}, {6, ">>"}},
         "1 22 333 4444 55555 666666",
         "mm >>2 mm >>",
         {2, 3},
         "set scope display"},
        {"m moves after an f", {{2, "m"}, {6, "f"}}, "1 333 4444 55555 666666 22", ""},
        {"the top- and bottom-of-file lines count as shown whatever the display range; new lines follow the "
         "hidden ones",
         {{0, "a"}, {7, "i"}},
         "1 22 333 4444 55555 666666  ",
         "",
         {},
         "set display 1 1"},
    };
    // Each case gets its own editor inside run_case, so a synonym, zone or read-only setting
    // cannot leak into the next one.
    for (const PrefixCase& c : cases) {
        std::string pending;
        EXPECT_EQ(run_case(c, pending), c.after) << c.name;
        EXPECT_EQ(pending, c.still_pending) << c.name;
    }
}

}  // namespace
}  // namespace pux

namespace pux {
namespace {

using harness::ScratchDir;
using testing::Session;

// The texts typed beside lines, as the prefix area would store them when the cursor leaves each.
void type_prefixes(Session& session, const std::map<LineNumber, const char*>& typed) {
    ViewDetails& view = *session.editor.view();
    view.current_area = Area::prefix;
    for (const auto& [line, text] : typed) {
        set_focus_line(session.editor, line);
        session.editor.buffer.prefix = text;
        session.editor.buffer.prefix_typed = true;
    }
    // No further focus change follows the last text, so it has to be committed here to become a
    // pending entry.
    commit_line_buffer(session.editor);
}

std::string pending_texts(const Editor& editor) {
    std::string texts;
    for (const PendingPrefix& entry : editor.view()->file->pending) texts += (texts.empty() ? "" : " ") + entry.text;
    return texts;
}

// The interpreter answers for this editor while the test runs.
class RexxSession : public Session {
public:
    explicit RexxSession(std::initializer_list<const char*> lines) : Session(lines) {
        // Registration needs the editor, which belongs to the Session base and is therefore
        // already built. The result is kept in the editor, and the macro tests check it before
        // relying on macros.
        editor.rexx_support = register_rexx_interface(editor);
    }
    // This body runs before the base class is destroyed, so the interpreter lets go of the editor
    // while it still exists.
    ~RexxSession() { deregister_rexx_interface(); }
};

TEST(PrefixMacros, RunInPlaceOfTheCommandWithWhereItWasTyped) {
    // The macro directory has a blank in its name, so the macro path setting must cope with one
    // too.
    ScratchDir dir;
    // The macro writes its arguments over the line it was typed on.
    dir.write("macros dir/zz.pux", "parse arg args\nparse var args . . . line .\n':'line\n'replace' args\n");
    dir.write("macros dir/d.pux", "exit 0\n");
    dir.write("macros dir/vt.pux", "parse arg . . . line .\nt = valid_target(':3')\n':'line\n'replace' t\n");
    dir.write("macros dir/x.pux", "'set pending off'\n");
    dir.write("macros dir/again.pux", "'sos doprefix'\n");
    dir.write("macros dir/clear.pux", "'reset prefix'\n");
    // A return of -1 hands the text back to the built-in table. That table has no such command, so
    // the entry ends up marked and cut to "?decli".
    dir.write("macros dir/declines.pux", "exit -1\n");
    struct Case {
        const char* name;
        std::map<LineNumber, const char*> typed;
        const char* after;
        const char* pending;
        const char* commands = "";
    } cases[] = {
        {"a macro gets the command, the line and the operands", {{2, "zz 5 6"}}, "1\nPREFIX zz SET 2 5 6\n3\n", ""},
        {"a command typed in capitals finds the macro in lower case", {{2, "ZZ"}}, "1\nPREFIX ZZ SET 2\n3\n", ""},
        {"a prefix synonym names the macro", {{3, "q"}}, "1\n2\nPREFIX q SET 3\n", "", "set prefix synonym q zz"},
        {"a macro named like a table row leaves it pending", {{2, "d"}}, "1\n2\n3\n", "d"},
        {"its targets count from the line it was typed on", {{2, "vt"}}, "1\n2 1\n3\n", ""},
        {"unless the macro clears it", {{2, "x"}}, "1\n2\n3\n", ""},
        {"a macro that starts another pass does not run itself again",
         {{1, "again"}, {2, "zz"}},
         "1\nPREFIX zz SET 2\n3\n",
         ""},
        {"a macro that removes every entry ends with them", {{1, "clear"}, {2, "zz"}}, "1\n2\n3\n", ""},
        {"a macro that declines leaves the built-in command", {{2, "declines"}}, "1\n2\n3\n", "?decli"},
    };
    // A new session per case registers the interpreter afresh and starts without the synonym or
    // leftover entries of the case before.
    for (const Case& c : cases) {
        RexxSession session({"1", "2", "3"});
        ASSERT_TRUE(session.editor.rexx_support);
        session.run("set macropath " + (dir / "macros dir"));
        session.run(c.commands);
        type_prefixes(session, c.typed);
        // The pass returns ok even when a macro declines or its command ends up marked as refused;
        // the outcome shows in the pending texts.
        EXPECT_EQ(execute_prefix_commands(session.editor), rc::ok) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
        EXPECT_EQ(pending_texts(session.editor), c.pending) << c.name;
    }
    // Typed on a line outside the display range, the macro is told so.
    RexxSession session({"1", "2", "3"});
    session.run("set macropath " + (dir / "macros dir"));
    session.run("set scope all");
    session.editor.file()->lines.find_line(2)->select = 1;
    type_prefixes(session, {{2, "zz"}});
    EXPECT_EQ(execute_prefix_commands(session.editor), rc::ok);
    EXPECT_EQ(session.text(), "1\nPREFIX zz SHADOW 2\n3\n");
}

TEST(PrefixMacros, AMacroThatLeavesTheFileEndsThePass) {
    ScratchDir dir;
    dir.write("gone.pux", "'qquit'\n");
    dir.write("away.pux", "'edit other'\n");
    {
        // The braces end this session, and with it the interpreter's registration, before the
        // second session registers its own editor.
        RexxSession session({"1", "2"});
        session.run("set macropath " + dir.path());
        type_prefixes(session, {{1, "gone"}, {2, "d"}});
        EXPECT_EQ(execute_prefix_commands(session.editor), 6);
        EXPECT_TRUE(session.editor.ring.empty());
    }
    RexxSession session({"1", "2"});
    session.run("set macropath " + dir.path());
    type_prefixes(session, {{1, "away"}, {2, "d"}});
    const ViewDetails* first = session.editor.view();
    EXPECT_EQ(execute_prefix_commands(session.editor), rc::ok);
    EXPECT_NE(session.editor.view(), first);
    EXPECT_EQ(session.text(first), "1\n2\n");  // the d after it did not run on the other file
}

// The lines that DISPLAY shows after one pass: x hides, s shows again.
TEST(PrefixCommands, ExcludeAndShowLines) {
    const struct {
        const char* name;
        std::map<LineNumber, const char*> typed;
        const char* shown;  // the numbers of the lines shown
        // A range of 0 to 0 shows lines at selection level 0, so a line raised above that
        // disappears. The case with an open upper end shows why x then hides nothing.
        const char* display = "display 0 0";
    } cases[] = {
        {"x hides its line and xx a block", {{1, "x"}, {3, "xx"}, {5, "xx"}}, "2 6"},
        {"x with a count", {{2, "x3"}}, "1 5 6"},
        {"nothing is hidden when every level is shown", {{2, "x"}}, "1 2 3 4 5 6", "display 0 *"},
        {"s on the first hidden line shows the whole run", {{2, "s"}}, "1 2 3 4 5 6"},
        {"s2 shows its first two lines", {{2, "s2"}}, "1 2 3 6"},
        {"s-2 shows its last two lines", {{2, "s-2"}}, "1 4 5 6"},
        {"s on a shown line shows nothing", {{1, "s"}}, "1 6"},
    };
    for (const auto& c : cases) {
        Session session({"1", "2", "3", "4", "5", "6"});
        session.run(c.display);
        session.run("set scope all");
        if (std::string_view(c.name).starts_with("s"))
            for (LineNumber n = 2; n <= 5; ++n) session.editor.file()->lines.find_line(n)->select = 1;
        type_prefixes(session, c.typed);
        execute_prefix_commands(session.editor);
        std::string shown;
        for (LineNumber n = 1; n <= 6; ++n)
            if (is_displayed(*session.editor.view(), *session.editor.file()->lines.find_line(n)))
                shown += (shown.empty() ? "" : " ") + std::to_string(n);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(session.editor.file()->pending.empty()) << c.name;
    }
}

// Deleting the lines up to the end of the file leaves the current line inside the shorter file,
// so that the next line number means the line it names.
TEST(PrefixCommands, ADeletedBlockAtTheEndKeepsTheCurrentLineInTheFile) {
    const struct {
        const char* name;
        std::map<LineNumber, const char*> typed;
        const char* after;
    } cases[] = {
        {"dd ending on the bottom-of-file line", {{5, "dd"}, {7, "dd"}}, "X b c d\n"},
        {"d with a count that reaches the end", {{4, "d9"}}, "X b c\n"},
    };
    for (const auto& c : cases) {
        Session session({"a", "b", "c", "d", "e", "f"});
        // The file has six lines, so 7 is the bottom-of-file line. Starting there means that the
        // deletion pulls the end of the file up past the current line.
        session.run(":7");
        type_prefixes(session, c.typed);
        session.on_command_line();
        execute_prefix_commands(session.editor);
        LineNumber count = session.editor.file()->lines.count();
        EXPECT_LE(session.editor.view()->current_line, count + 1) << c.name;
        EXPECT_LE(session.editor.view()->focus_line, count + 1) << c.name;
        session.run(":1");
        // Replacing the text shows where :1 really led: X must take the place of a. A stale
        // current line would put it elsewhere.
        session.run("replace X");
        std::string all = session.text();
        for (char& ch : all)
            if (ch == '\n') ch = ' ';
        // Line ends were turned into blanks, so the last one is cut off and a single line end put
        // back to match the expected form.
        EXPECT_EQ(all.substr(0, all.size() - 1) + "\n", c.after) << c.name;
    }
}

TEST(PrefixCommands, AddedLinesTakeTheCursor) {
    Session session({"1", "2"});
    type_prefixes(session, {{3, "i2"}});  // on the bottom-of-file line
    session.editor.view()->cursor_row = find_row_of_line(screen_rows(session.editor), 3);
    execute_prefix_commands(session.editor);
    EXPECT_EQ(session.text(), "1\n2\n\n\n");
    EXPECT_EQ(session.editor.view()->current_area, Area::file);
    EXPECT_EQ(session.editor.view()->focus_line, 3);
}

TEST(PrefixCommands, LinesAddedBelowTheLastRowScrollIntoView) {
    Session session({"1"});
    for (int i = 2; i <= 60; ++i) session.editor.file()->lines.append(std::to_string(i));
    // The lines were appended to the file directly, so the rows have to be rebuilt before the last
    // visible line can be read from them.
    rebuild_rows(session.editor);
    const RowMap& rows = screen_rows(session.editor);
    // Taken from the row map rather than written as a number, so the test does not depend on the
    // height of the screen.
    LineNumber last_shown = rows[static_cast<size_t>(find_last_line_row(rows))].line_number;
    type_prefixes(session, {{last_shown, "i"}});
    session.editor.view()->cursor_row = find_row_of_line(rows, last_shown);
    execute_prefix_commands(session.editor);
    ViewDetails& view = *session.editor.view();
    EXPECT_EQ(view.focus_line, last_shown + 1);
    EXPECT_EQ(view.cursor_row, find_row_of_line(screen_rows(session.editor), last_shown + 1));
    // Without this check the comparison above would also pass if the new line had no row and both
    // sides were negative.
    EXPECT_GE(view.cursor_row, 0);
    EXPECT_EQ(session.editor.file()->lines.find_line(last_shown + 1)->text, "");
}

TEST(PrefixCommands, NameLinesAndMakeThemCurrent) {
    Session session({"1", "2", "3", "4"});
    // A dot with a name labels its line; a dot alone is refused with a message. Unlike an unknown
    // command, the refused dot leaves no marked entry behind.
    type_prefixes(session, {{3, ".here"}, {4, "."}});
    execute_prefix_commands(session.editor);
    EXPECT_NE(session.messages().find("Invalid prefix subcommand: ."), std::string::npos) << session.messages();
    EXPECT_TRUE(session.editor.file()->pending.empty());
    session.on_command_line();
    EXPECT_EQ(session.run("locate .here"), rc::ok);
    EXPECT_EQ(session.editor.view()->current_line, 3);

    // / makes its line current and sets the column pointer, at most to WIDTH.
    type_prefixes(session, {{2, "/9999999"}});
    execute_prefix_commands(session.editor);
    EXPECT_EQ(session.editor.view()->current_line, 2);
    // The operand asks for a column far beyond the line width, so the pointer is held at the width
    // setting.
    EXPECT_EQ(session.editor.view()->current_column, session.editor.settings.width);
}

TEST(PendingSetting, PutsAndClearsACommandOnTheCurrentLine) {
    Session session({"1", "2", "3"}, 2);
    EXPECT_EQ(session.run("set pending on cc"), rc::ok);
    EXPECT_EQ(pending_texts(session.editor), "cc");
    EXPECT_TRUE(session.editor.file()->pending.front().set_by_command);
    EXPECT_EQ(session.run("set pending off"), rc::ok);
    // Switching off marks the entry as done and leaves it in the list. Code that walks the list
    // between passes has to look at this flag.
    EXPECT_TRUE(session.editor.file()->pending.front().done);

    // An entry set by command that names no row survives the pass; one typed does not.
    session.run("set pending on zz");
    execute_prefix_commands(session.editor);
    EXPECT_EQ(pending_texts(session.editor), "?zz");

    // Missing text, extra words, an unknown keyword and a text too long for the prefix area are
    // turned down as invalid operands.
    for (const char* refused : {"set pending", "set pending on", "set pending on a b", "set pending off x",
                                "set pending maybe x", "set pending on toolongtext"})
        EXPECT_EQ(session.run(refused), rc::invalid_operand) << refused;

    // RESET PREFIX removes every entry of the file.
    session.run("set pending block dd");
    EXPECT_EQ(session.run("reset prefix"), rc::ok);
    EXPECT_TRUE(session.editor.file()->pending.empty());
    // The line holds its own pointer to its pending entry. It must be cleared together with the
    // list, or it would point to an entry that is gone.
    EXPECT_EQ(session.editor.file()->lines.find_line(2)->pending, nullptr);
}

TEST(PrefixSynonyms, AreReplacedAndDeletedByName) {
    Session session({"1"});
    session.run("set prefix synonym kill d");
    session.run("set prefix synonym kill dd");
    // The second definition of the same name replaced the first, so kill now stands for dd, and
    // the reverse lookup finds kill from dd.
    EXPECT_EQ(resolve_prefix_synonym(session.editor, "kill"), "dd");
    EXPECT_EQ(find_prefix_synonym(session.editor, "dd"), "kill");
    // Names are compared with their case, and a name without a synonym comes back unchanged.
    EXPECT_EQ(resolve_prefix_synonym(session.editor, "KILL"), "KILL");
    // Defining a name as itself is the way to delete its synonym, which leaves the list empty.
    session.run("set prefix synonym kill kill");  // a synonym for itself is none
    EXPECT_TRUE(session.editor.prefix_synonyms.empty());
    EXPECT_EQ(session.run("set prefix synonym a"), rc::invalid_operand);
    EXPECT_EQ(session.run("set prefix synonym a b c"), rc::invalid_operand);
    // A name of 21 letters is refused as too long, just as a wrong number of operands is.
    EXPECT_EQ(session.run("set prefix synonym abcdefghijklmnopqrstu d"), rc::invalid_operand);
}

}  // namespace
}  // namespace pux
