// PENDING: a prefix command put on the current line by a command, or the line's pending prefix
// command cleared; and EXTRACT PENDING, the first pending prefix command that matches.
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/set_handlers.h"

namespace pux {

// Every operand check comes before commit_line_buffer, so a refused command changes neither the
// line nor its pending entry. Both successful paths keep one order: commit the buffer, change the
// pending command, load the buffer, rebuild the rows.
int set_pending(Editor& editor, std::string_view operands) {
    // The longest valid form has two words, so asking for three is enough to detect a surplus one.
    std::vector<std::string> words = split_words(operands, 3);
    auto fail = [&](Message message, std::string_view text = {}) {
        editor.display_error(message, text);
        return rc::invalid_operand;
    };
    if (words.empty()) return fail(Message::too_few_operands);
    if (words.size() == 3) return fail(Message::too_many_operands);
    ViewDetails& view = *editor.view();
    const std::string& word = words[0];
    // The minimum length equals the length of the word, so "off" must be given in full; the same
    // goes for "block" and "on" below.
    if (match_abbreviation("off", word, 3)) {
        if (words.size() > 1) return fail(Message::too_many_operands);
        commit_line_buffer(editor);
        LineNode* line = view.file->lines.find_line(effective_current_line(editor, true));
        // A line without a pending entry is not an error: nothing is cleared and the result is
        // still ok.
        if (line->pending) clear_pending_prefix_entry(*line->pending);
        load_line_buffer(editor);
        rebuild_rows(editor);
        return rc::ok;
    }
    bool block = match_abbreviation("block", word, 5);
    if (!block && !match_abbreviation("on", word, 2)) return fail(Message::invalid_operand, word);
    if (words.size() < 2) return fail(Message::too_few_operands);
    const std::string& text = words[1];
    // A text as long as the view's prefix width is accepted: with a width of 6, six characters
    // pass and seven are refused.
    if (static_cast<int>(text.size()) > view.settings.prefix_width) return fail(Message::invalid_operand, text);
    commit_line_buffer(editor);
    LineNode* line = view.file->lines.find_line(effective_current_line(editor, true));
    set_pending_prefix_command(editor, *view.file, *line, text, block, true);
    load_line_buffer(editor);
    rebuild_rows(editor);
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

namespace {

// The line a target given as a limit reaches from the effective current line; none when it does
// not parse or is not found.
std::optional<LineNumber> target_line(Editor& editor, std::string_view text) {
    Target target;
    if (validate_target(editor, text, target, target_mask::lines, effective_current_line(editor), {}) != rc::ok)
        return std::nullopt;
    return target.start_line + target.num_lines;
}

}  // namespace

// Takes [BLOCK] [OLDNAME] name [first [last]], then walks the file's pending list in its stored
// order and stops at the first entry that passes every filter.
int item_pending(Editor& editor, const ItemRequest& request, ItemValues& values) {
    auto words = split_words(request.operand, 7);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return item_failed;
    }
    if (words.size() > 6) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    size_t at = 0;
    bool block = false;
    bool oldname = false;
    // Stops before the last word, so that a name is left: "block" alone looks for a command of
    // that name. The options come in either order, once each; a repeated one is taken as the name.
    for (; at + 1 < words.size(); ++at) {
        if (!block && match_abbreviation("block", words[at], 5))
            block = true;
        else if (!oldname && match_abbreviation("oldname", words[at], 7))
            oldname = true;
        else
            break;
    }
    std::string name = words[at++];
    if (oldname) name = find_prefix_synonym(editor, name);
    const FileDescriptor& file = *editor.file();
    LineNumber first = 0;
    // Without limits the range runs one line past each end of the text: 0 to 11 for a file of 10
    // lines.
    LineNumber last = file.lines.count() + 1;
    if (at < words.size()) {
        auto line = target_line(editor, words[at++]);
        if (!line) return item_failed;
        first = *line;
    }
    if (at < words.size()) {
        auto line = target_line(editor, words[at++]);
        if (!line) return item_failed;
        last = *line;
    }
    // At most five words have a place, and fewer when an option is absent, so leftovers are caught
    // here: "a 1 2 3" fails on its fourth word.
    if (at < words.size()) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    const ViewDetails& view = *editor.view();
    for (const PendingPrefix& entry : file.pending) {
        // Must come first, as the tests below use entry.line.
        if (entry.done || !entry.line) continue;
        if (!view.settings.scope_all && !is_displayed(view, *entry.line) && !entry.shadow) continue;
        LineNumber line = file.lines.number_of(entry.line);
        // Both limits are inclusive; if first is greater than last, nothing matches.
        if (line < first || line > last) continue;
        int row = find_prefix_command(editor, entry.command);
        // A command not found in the table has a negative row, which must not be used as an index;
        // the entry's own flag then decides.
        bool is_block = entry.block || (row >= 0 && prefix_command(editor, row).block);
        if (block && !is_block) continue;
        if (name != "*" && !equal_ignore_case(name, entry.command)) continue;
        values = {
            number_text(line),       entry.command,     std::string(resolve_prefix_synonym(editor, entry.command)),
            is_block ? "BLOCK" : "", entry.operands[0], entry.operands[1],
            entry.operands[2]};
        return 0;
    }
    // No match is a success with no values, not a failure.
    return 0;
}

}  // namespace pux
