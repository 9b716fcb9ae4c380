// FILLBOX, OVERLAYBOX and CLIPBOARD: the block commands that work at the cursor.
#include <algorithm>
#include <optional>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/key_prompt.h"
#include "editor/commands/line_operations.h"
#include "editor/commands/marked_block.h"
#include "editor/core/clipboard.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

int refuse_readonly(Editor& editor) {
    editor.display_error(Message::readonly_action);
    return rc::refused;
}

// Replaces the shown lines from the destination on with the block's lines, every one of them as a
// line copy takes them, hidden or not; hidden lines between the lines replaced stay, and the
// replaced lines become the block.
int overlay_line_block(Editor& editor, ViewDetails& block) {
    commit_line_buffer(editor);
    BlockExtent extent = block_extent(block);
    std::vector<std::string> texts;
    for (const LineRef& line :
         range_lines(block, extent.first_line, extent.last_line - extent.first_line + 1, RangeWalk::every))
        texts.push_back(line.node->text);
    ViewDetails& here = *editor.view();
    LineNumber n = std::max<LineNumber>(effective_current_line(editor), 1);
    LineNumber first = 0;
    LineNumber last = 0;
    {
        FileEdit edit(editor, *here.file);
        LineList& lines = here.file->lines;
        for (std::string& text : texts) {
            while (n <= lines.count() && !here.settings.scope_all && !is_displayed(here, *lines.find_line(n))) ++n;
            LineNode* line = n <= lines.count() ? lines.find_line(n) : edit.insert_after(lines.count(), std::string());
            edit.replace(*line, std::move(text));
            if (first == 0) first = n;
            last = n++;
        }
        edit.note_change();
    }
    unmark_block(editor);
    if (first > 0) {
        here.block_type = BlockType::line;
        here.block_start_line = first;
        here.block_end_line = last;
        here.block_start_col = 1;
        here.block_end_col = editor.settings.width;
    }
    load_line_buffer(editor);
    rebuild_rows(editor);
    return rc::ok;
}

// The marked block's text into the clipboard; with `cut`, the text written is then removed.
int clip_block(Editor& editor, bool cut) {
    ViewDetails* block = marked_block_view(editor);
    if (!block) {
        editor.display_error(Message::no_marked_block);
        return rc::target_not_found;
    }
    if (editor.curses_running && block != editor.view()) {
        editor.display_error(Message::improper_cursor_position);
        return rc::invalid_operand;
    }
    if (cut && editor.is_readonly()) return refuse_readonly(editor);
    editor.clipboard = clipboard_text(extract_block_text(editor), block->block_type == BlockType::line);
    if (!cut) return rc::ok;
    if (block->block_type != BlockType::line)
        return execute_box_operation(editor, {.action = BoxAction::remove, .reset = true});
    // Only the lines written go: the block's lines by their place, the hidden ones left.
    BlockExtent extent = block_extent(*block);
    LineOperation remove{.action = LineAction::remove,
                         .follow = BlockFollow::none,
                         .first = extent.first_line,
                         .last = extent.last_line,
                         .destination = extent.first_line,
                         .source = block,
                         .target = block,
                         .walk = RangeWalk::block};
    int result = copy_move_delete_lines(editor, remove).code;
    unmark_block(editor);
    rebuild_rows(editor);
    return result;
}

}  // namespace

int command_fillbox(Editor& editor, std::string_view operands) {
    commit_line_buffer(editor);
    if (int result = check_marked_block(editor, true); result != rc::ok) return result;
    auto typed = typed_text(editor, operands);
    if (!typed) return rc::invalid_operand;
    std::string fill = std::move(*typed);
    if (fill.size() > 1) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    if (fill.empty() && editor.view()->current_area != Area::command) {
        std::optional<int> key = prompt_for_key(editor, "Enter fill character...");
        if (key) fill.assign(1, static_cast<char>(*key & 0xFF));
    }
    return execute_box_operation(editor,
                                 {.action = BoxAction::fill, .overlay = true, .fill = fill.empty() ? ' ' : fill[0]});
}

int command_overlaybox(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    ViewDetails* block = marked_block_view(editor);
    if (!block) {
        editor.display_error(Message::no_marked_block);
        return rc::refused;
    }
    BlockExtent extent = block_extent(*block);
    if (extent.type == BlockType::stream && extent.first_line != extent.last_line) {
        editor.display_error(Message::invalid_for_multiline_stream);
        return rc::refused;
    }
    const ViewDetails& here = *editor.view();
    if (editor.curses_running && here.current_area != Area::command && !here.settings.scope_all &&
        !is_displayed(here, *here.file->lines.find_line(here.focus_line))) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::refused;
    }
    if (extent.type == BlockType::line) return overlay_line_block(editor, *block);
    return execute_box_operation(editor, {.action = BoxAction::copy, .overlay = true});
}

int command_clipboard(Editor& editor, std::string_view operands) {
    std::string word(operands);
    if (match_abbreviation("copy", word, 4)) return clip_block(editor, false);
    if (match_abbreviation("cut", word, 3)) return clip_block(editor, true);
    if (match_abbreviation("clear", word, 5)) {
        editor.clipboard.clear();
        return rc::ok;
    }
    if (match_abbreviation("paste", word, 5)) {
        if (editor.is_readonly()) return refuse_readonly(editor);
        if (editor.clipboard.empty()) {
            editor.display_error(Message::clipboard_empty);
            return rc::refused;
        }
        // The line end after copied whole lines ends the last of them: the rest of the cursor's
        // line joins it, as with any other stream.
        return paste_lines_at_cursor(editor, clipboard_lines(editor.clipboard, editor.settings.width));
    }
    editor.display_error(Message::invalid_operand, operands);
    return rc::invalid_operand;
}

}  // namespace pux
