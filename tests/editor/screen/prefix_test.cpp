#include "editor/screen/prefix_commands.h"

#include <gtest/gtest.h>

#include <map>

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
};

std::string run_case(const PrefixCase& c, std::string& pending) {
    Editor editor;
    auto file = std::make_unique<FileDescriptor>();
    for (int i = 1; i <= 6; ++i) file->lines.append(std::to_string(i));
    editor.ring.add_file(std::move(file), editor.view_defaults);
    editor.curses_running = true;
    ViewDetails& view = *editor.view();
    for (LineNumber n : c.hidden) editor.file()->lines.find_line(n)->select = 1;
    view.current_line = 1;
    view.focus_line = 1;
    view.current_area = Area::prefix;
    load_line_buffer(editor);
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
    return lines.substr(std::min<size_t>(1, lines.size()));
}

TEST(PrefixCommands, CarryOutWhatWasTypedBesideTheLines) {
    const PrefixCase cases[] = {
        {"d deletes its line", {{2, "d"}}, "1 3 4 5 6", ""},
        {"a count deletes that many", {{2, "d3"}}, "1 5 6", ""},
        {"dd deletes the block between its halves", {{2, "dd"}, {4, "dd"}}, "1 5 6", ""},
        {"a lone dd waits for its partner", {{2, "dd"}}, "1 2 3 4 5 6", "dd"},
        {"i adds empty lines after its line", {{1, "i2"}}, "1   2 3 4 5 6", ""},
        {"a on the top line adds the first line", {{0, "a"}}, " 1 2 3 4 5 6", ""},
        {"i adds after the hidden lines below its line", {{2, "i"}}, "1 2 3  4 5 6", "", {3}},
        {"a quote duplicates", {{3, "\"2"}}, "1 2 3 3 3 4 5 6", ""},
        {"c copies after an f", {{1, "c2"}, {5, "f"}}, "1 2 3 4 5 1 2 6", ""},
        {"m moves before a p", {{5, "m"}, {2, "p"}}, "1 5 2 3 4 6", ""},
        {"cc copies a block", {{1, "cc"}, {2, "cc"}, {6, "f"}}, "1 2 3 4 5 6 1 2", ""},
        {"mm moves a block down", {{1, "mm"}, {2, "mm"}, {4, "f"}}, "3 4 1 2 5 6", ""},
        {"c without a destination waits", {{1, "c"}}, "1 2 3 4 5 6", "c"},
        {"m into its own lines changes nothing", {{2, "m3"}, {3, "f"}}, "1 2 3 4 5 6", "m3 f"},
        {"mm right after the block's first line changes nothing",
         {{2, "mm"}, {3, "p"}, {4, "mm"}},
         "1 2 3 4 5 6",
         "mm p mm"},
        {"mm just below its block moves nothing away", {{2, "mm"}, {3, "mm"}, {3 + 2, "p"}}, "1 4 2 3 5 6", ""},
        {"a negative count takes the lines in scope upward", {{4, "d-2"}}, "1 2 5 6", "", {}},
        {"a hidden line is passed over when counting upward", {{4, "d-2"}}, "1 3 5 6", "", {3}},
        {"an unknown command is marked", {{1, "zz"}}, "1 2 3 4 5 6", "?zz"},
        {"a plain count past the largest is no count", {{1, "\"9999999999"}}, "1 2 3 4 5 6", "?\"9999"},
        {"a target counts the lines up to it", {{2, "d:4"}}, "1 4 5 6", ""},
        {"a target past the end takes the rest of the file", {{5, "d*"}}, "1 2 3 4", ""},
        {"a target that is not there is no count", {{2, "d/zz/"}}, "1 2 3 4 5 6", "?d/zz/"},
        {"a command that takes no count refuses one", {{1, "scale3"}}, "1 2 3 4 5 6", "?scale"},
    };
    for (const PrefixCase& c : cases) {
        std::string pending;
        EXPECT_EQ(run_case(c, pending), c.after) << c.name;
        EXPECT_EQ(pending, c.still_pending) << c.name;
    }
}

}  // namespace
}  // namespace pux
