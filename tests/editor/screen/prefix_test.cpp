#include "editor/screen/prefix_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/screen/screen_update.h"

namespace pux {
namespace {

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
    std::vector<LineNumber> hidden = {};
    const char* commands = "";  // run before the text is typed
};

std::string run_case(const PrefixCase& c, std::string& pending) {
    Editor editor;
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
    execute_command_line(editor, c.commands);
    view.current_area = Area::prefix;
    for (const auto& [line, text] : c.typed) {
        set_focus_line(editor, line);
        editor.buffer.prefix = text;
        editor.buffer.prefix_typed = true;
    }
    execute_prefix_commands(editor);
    std::string lines;
    for (LineNode* node = editor.file()->lines.top()->next; node != editor.file()->lines.bottom(); node = node->next)
        lines += " " + node->text;
    pending.clear();
    for (const PendingPrefix& entry : editor.file()->pending) pending += (pending.empty() ? "" : " ") + entry.text;
    std::fclose(editor.messages.error_stream);
    return lines.substr(std::min<size_t>(1, lines.size()));
}

TEST(PrefixCommands, CarryOutWhatWasTypedBesideTheLines) {
    const PrefixCase cases[] = {
        {"d deletes its line", {{2, "d"}}, "1 333 4444 55555 666666", ""},
        {"a count deletes that many", {{2, "d3"}}, "1 55555 666666", ""},
        {"dd deletes the block between its halves", {{2, "dd"}, {4, "dd"}}, "1 55555 666666", ""},
        {"a lone dd waits for its partner", {{2, "dd"}}, "1 22 333 4444 55555 666666", "dd"},
        {"i adds empty lines after its line", {{1, "i2"}}, "1   22 333 4444 55555 666666", ""},
        {"a on the top line adds the first line", {{0, "a"}}, " 1 22 333 4444 55555 666666", ""},
        {"a quote duplicates", {{3, "\"2"}}, "1 22 333 333 333 4444 55555 666666", ""},
        {"c copies after an f", {{1, "c2"}, {5, "f"}}, "1 22 333 4444 55555 1 22 666666", ""},
        {"m moves before a p", {{5, "m"}, {2, "p"}}, "1 55555 22 333 4444 666666", ""},
        {"cc copies a block", {{1, "cc"}, {2, "cc"}, {6, "f"}}, "1 22 333 4444 55555 666666 1 22", ""},
        {"mm moves a block down", {{1, "mm"}, {2, "mm"}, {4, "f"}}, "333 4444 1 22 55555 666666", ""},
        {"c without a destination waits", {{1, "c"}}, "1 22 333 4444 55555 666666", "c"},
        {"c with two markers uses the first", {{1, "c"}, {2, "f"}, {4, "p"}}, "1 22 1 333 4444 55555 666666", "p"},
        {"m into its own lines changes nothing", {{2, "m3"}, {3, "f"}}, "1 22 333 4444 55555 666666", "m3"},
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
        {")) makes room at the zone's end", {{4, "))"}, {5, "))"}}, "1 22 333  444  5555 666666", "", {},
         "set zone 1 3"},
        {"ucc upper-cases a block", {{1, "ucc"}, {2, "ucc"}}, "1 AB 333 4444 55555 666666", "", {},
         "change /22/ab/ all"},
        {"o and oo change nothing and stay pending", {{1, "o"}, {2, "oo"}, {4, "oo"}, {5, "f"}},
         "1 22 333 4444 55555 666666", "o oo oo f"},
        {"a prefix synonym runs its command", {{2, "kill"}}, "1 333 4444 55555 666666", "", {},
         "set prefix synonym kill d"},
        {"synonyms are case-sensitive", {{2, "KILL"}}, "1 22 333 4444 55555 666666", "?KILL", {},
         "set prefix synonym kill d"},
        {"table names are not", {{2, "D"}}, "1 333 4444 55555 666666", ""},
        {"a read-only file refuses a change", {{2, "d"}, {3, "x"}}, "1 22 333 4444 55555 666666", "?d", {},
         "set readonly force"},
        {"the panel table has b, a, r and rr, which takes its second half's count",
         {{1, "r"}, {2, "rr2"}, {3, "rr"}, {6, "a"}, {5, "c"}},
         "1 1 22 333 22 333 4444 55555 666666 55555", "", {}, "set compat = ispf ="},
        {"the panel table has no /", {{2, "/"}}, "1 22 333 4444 55555 666666", "?/", {}, "set compat = ispf ="},
        {"with SCOPE DISPLAY d waits on a hidden line", {{3, "d"}}, "1 22 333 4444 55555 666666", "d", {3},
         "set scope display"},
    };
    for (const PrefixCase& c : cases) {
        std::string pending;
        EXPECT_EQ(run_case(c, pending), c.after) << c.name;
        EXPECT_EQ(pending, c.still_pending) << c.name;
    }
}

}  // namespace
}  // namespace pux
