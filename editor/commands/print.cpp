// PRINT: a target's lines, a line or string of text, or a form feed to the printer; PRINT CLOSE
// ends the job.
#include <algorithm>
#include <string>

#include "editor/commands/command_handlers.h"
#include "editor/commands/marked_block.h"
#include "editor/commands/target_range.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// Sends text to the editor's printer, which stays open from one PRINT to the next until PRINT
// CLOSE. command_print tries its keywords first and takes anything else as a target with an
// optional page length. print_target then walks the target's lines, gathers all output in one
// string and hands it to print_text, which opens the printer and writes. The line pointer moves
// only after that write has succeeded.
constexpr std::string_view line_end = "\n\r";
constexpr char form_feed = '\f';

int printing_error(Editor& editor, const platform::SystemError& error) {
    editor.display_error(Message::printing_error, error.message());
    return rc::cannot_edit;
}

// Sends text to the printer, opening it first; 0, or 12 after error 78.
int print_text(Editor& editor, std::string_view text) {
    if (auto opened = editor.printer.open(editor.settings.printer); !opened)
        return printing_error(editor, opened.error());
    if (auto written = editor.printer.write(text); !written) return printing_error(editor, written.error());
    return rc::ok;
}

// Centres the count in a row of dashes as wide as the terminal, within 1 to 511. With 80 columns
// and a count of 5 the text takes 25, so 27 dashes go before it and 28 after. Text wider than the
// row is cut first, which keeps the unsigned subtraction from wrapping.
std::string shadow_line(const Editor& editor, LineNumber count) {
    auto width = static_cast<size_t>(std::clamp(editor.screen.terminal_columns, 1, 511));
    std::string text = " " + std::to_string(count) + " line(s) not displayed ";
    if (text.size() > width) text.resize(width);
    std::string line((width - text.size()) / 2, '-');
    line += text;
    line.resize(width, '-');
    return line;
}

// The part of a line that PRINT writes: the zone, or a block's columns on this line.
std::string printed_part(const ViewDetails& view, const ViewDetails* block, LineNumber number,
                         const std::string& text) {
    // A line block prints whole lines, whatever the zone is.
    if (block && block->block_type == BlockType::line) return text;
    LineColumns columns = columns_on(view, block, number);
    // The remaining block types are padded with blanks to their full width, so that short lines
    // keep the right edge straight. Columns 4 to 9 of a 7-character line give 3 characters and 3
    // blanks.
    bool padded = block && block->block_type != BlockType::stream && block->block_type != BlockType::cua;
    auto first = static_cast<size_t>(columns.first);
    // Both ends are included and count from 0, so first 4 and last 9 make 6 characters.
    auto width = static_cast<size_t>(columns.last - columns.first + 1);
    std::string part = first < text.size() ? text.substr(first, width) : std::string();
    if (padded) part.resize(width, ' ');
    return part;
}

int print_target(Editor& editor, const Target& target, LineNumber page_length) {
    ViewDetails& view = *editor.view();
    ViewDetails* block = target.first_kind() == kind_block_current ? marked_block_view(editor) : nullptr;
    const LineList& lines = view.file->lines;
    LineNumber count = target.num_lines;
    LineNumber step = count < 0 ? -1 : 1;
    std::string out;
    LineNumber hidden = 0;
    LineNumber on_page = 0;
    // -1 means nothing printed yet; a backward walk that prints nothing then leaves the pointer on
    // its line.
    LineNumber last_printed = -1;
    LineNumber walked = 0;
    // Writes one shadow line for the whole run of hidden lines just passed. The count is cleared
    // even with SHADOW off, so that separate runs never add up.
    auto flush_shadow = [&] {
        if (hidden > 0 && view.settings.shadow) out += shadow_line(editor, hidden) + std::string(line_end);
        hidden = 0;
    };
    LineNumber number = target.start_line;
    LineNode* node = lines.find_line(number);
    while (walked < std::abs(count) && node) {
        // The list's end markers use up one of the count but print nothing.
        if (lines.is_sentinel(node)) {
            ++walked;
        } else if (!view.settings.scope_all && !is_displayed(view, *node)) {
            // A block's lines are counted by their place, a target's only when shown.
            ++hidden;
            if (block) ++walked;
        } else {
            flush_shadow();
            out += printed_part(view, block, number, node->text);
            out += line_end;
            last_printed = number;
            ++walked;
            // Only printed text lines count towards the page, not shadow lines. A length of 2 over
            // 4 lines gives a form feed after the second and the fourth.
            if (page_length > 0 && ++on_page >= page_length) {
                out += form_feed;
                on_page = 0;
            }
        }
        node = step > 0 ? node->next : node->prev;
        number += step;
    }
    // Hidden lines at the end of the target have no printed line after them to trigger their
    // shadow line.
    flush_shadow();
    if (int result = print_text(editor, out); result != rc::ok) return result;
    if (!view.settings.stay && count != 0) {
        // Forward the pointer moves by count - 1; backward it goes to the last line printed.
        LineNumber line = count > 0 ? std::min(view.current_line + count - 1, lines.count() + 1)
                                    : (last_printed >= 0 ? last_printed : view.current_line);
        view.current_line = line;
        set_focus_line(editor, line);
    }
    rebuild_rows(editor);
    return rc::ok;
}

// Shows the error itself, so a caller has only to return the code.
bool no_more(Editor& editor, const std::vector<std::string>& words) {
    if (words.size() < 2 || words[1].empty()) return true;
    editor.display_error(Message::invalid_operand, words[1]);
    return false;
}

}  // namespace

int command_print(Editor& editor, std::string_view operands) {
    // The second part is left unstripped because blanks in the text of LINE and STRING belong to
    // the output.
    std::vector<std::string> words = split_operands(operands, 2, " \t", {Strip::both, Strip::none});
    std::string word = words.empty() ? std::string() : words[0];
    std::string rest = words.size() > 1 ? words[1] : std::string();
    // LINE without text still sends the line end, which prints an empty line.
    if (!word.empty() && match_abbreviation("line", word, 4)) return print_text(editor, rest + std::string(line_end));
    if (!word.empty() && match_abbreviation("string", word, 5)) return print_text(editor, rest);
    if (!word.empty() && match_abbreviation("formfeed", word, 4)) {
        if (!no_more(editor, words)) return rc::invalid_operand;
        return print_text(editor, std::string(1, form_feed));
    }
    if (!word.empty() && match_abbreviation("close", word, 5)) {
        if (!no_more(editor, words)) return rc::invalid_operand;
        if (auto closed = editor.printer.close(); !closed) return printing_error(editor, closed.error());
        return rc::ok;
    }
    // Only a target reads the file's lines, so the keyword forms have returned before this point.
    commit_line_buffer(editor);
    std::string text(operands);
    if (text.find_first_not_of(" \t") == std::string::npos) text = "1";
    Target target;
    if (int result = validate_target(editor, text, target, target_mask::range_rest, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    std::vector<std::string> after = split_words(target.rest(), 2);
    LineNumber page_length = 0;
    if (!after.empty()) {
        // A second word after the page length makes the size 2 and is refused. Zero is refused as
        // well, since print_target takes 0 to mean no paging.
        bool valid = after.size() == 1 && valid_positive_integer(after[0]) && after[0] != "+";
        if (valid) page_length = saturated_number(after[0]);
        if (!valid || page_length == 0) {
            editor.display_error(Message::invalid_number, after[0]);
            return rc::invalid_operand;
        }
    }
    return print_target(editor, target, page_length);
}

}  // namespace pux
