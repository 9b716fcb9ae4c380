// SET PENDING: a prefix command put on the current line by a command, or the line's pending
// prefix command cleared.
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/set_handlers.h"

namespace pux {

int set_pending(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 3);
    auto fail = [&](Message message, std::string_view text = {}) {
        editor.display_error(message, text);
        return rc::invalid_operand;
    };
    if (words.empty()) return fail(Message::too_few_operands);
    if (words.size() == 3) return fail(Message::too_many_operands);
    ViewDetails& view = *editor.view();
    const std::string& word = words[0];
    if (match_abbreviation("off", word, 3)) {
        if (words.size() > 1) return fail(Message::too_many_operands);
        commit_line_buffer(editor);
        LineNode* line = view.file->lines.find_line(effective_current_line(editor, true));
        if (line->pending) clear_pending_prefix_entry(*line->pending);
        load_line_buffer(editor);
        rebuild_rows(editor);
        return rc::ok;
    }
    bool block = match_abbreviation("block", word, 5);
    if (!block && !match_abbreviation("on", word, 2)) return fail(Message::invalid_operand, word);
    if (words.size() < 2) return fail(Message::too_few_operands);
    const std::string& text = words[1];
    if (static_cast<int>(text.size()) > view.settings.prefix_width) return fail(Message::invalid_operand, text);
    commit_line_buffer(editor);
    LineNode* line = view.file->lines.find_line(effective_current_line(editor, true));
    set_pending_prefix_command(editor, *view.file, *line, text, block, true);
    load_line_buffer(editor);
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace pux
