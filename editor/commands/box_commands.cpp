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

// The block's lines, every one of them as a line copy takes them, go in before the destination as
// one run and become the block; then as many lines in scope as came in are removed after the run.
// Hidden lines among those are passed over and stay, after the new block: a line the user cannot
// see is never overlaid.
int overlay_line_block(Editor& editor, ViewDetails& block) {
    commit_line_buffer(editor);
    BlockExtent extent = block_extent(block);
    ViewDetails& here = *editor.view();
    LineNumber current = here.current_line;
    LineNumber at = std::clamp<LineNumber>(effective_current_line(editor), 1, here.file->lines.count() + 1);
    LineOperationResult copied = copy_move_delete_lines(editor, {.action = LineAction::overlay_copy,
                                                                 .follow = BlockFollow::block,
                                                                 .first = extent.first_line,
                                                                 .last = extent.last_line,
                                                                 .destination = at - 1,
                                                                 .source = &block,
                                                                 .target = &here,
                                                                 .walk = RangeWalk::every});
    int result = copied.code;
    if (&block != &here) block.block_marking = block.block_anchor = false;
    if (result == rc::ok && copied.lines_added > 0) {
        LineNumber first = at + copied.lines_added;
        LineOperationResult removed = copy_move_delete_lines(editor, {.action = LineAction::overlay_remove,
                                                                      .follow = BlockFollow::none,
                                                                      .first = first,
                                                                      .last = first + copied.lines_added - 1,
                                                                      .destination = at,
                                                                      .source = &here,
                                                                      .target = &here,
                                                                      .walk = RangeWalk::shown});
        result = removed.code;
        // Overlaid at the end of the file, nothing was removed to count the change.
        if (removed.lines_added == 0) FileEdit(editor, *here.file).note_change();
    }
    here.current_line = std::clamp<LineNumber>(current, 0, here.file->lines.count() + 1);
    load_line_buffer(editor);
    rebuild_rows(editor);
    return result;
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
