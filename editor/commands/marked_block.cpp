/*
 * Finds, checks, clears and measures the marked block, whose state lives in the views of the
 * editor's ring. A block exists where a view's block_type is not none, and the search, the check
 * and the clearing all rest on that field. block_extent does not test it, so a caller should first
 * make sure that the view holds a block.
 */
#include "editor/commands/marked_block.h"

#include <algorithm>

#include "editor/core/editor.h"

namespace pux {

// Takes the first marked view in ring order, so the answer is definite only while at most one view
// is marked.
ViewDetails* marked_block_view(Editor& editor) {
    for (ViewDetails& view : editor.ring.views())
        if (view.block_type != BlockType::none) return &view;
    return nullptr;
}

int check_marked_block(Editor& editor, bool must_be_current) {
    if (editor.options.batch_mode) {
        editor.display_error(Message::invalid_in_batch);
        return rc::refused;
    }
    ViewDetails* block = marked_block_view(editor);
    if (!block) {
        editor.display_error(Message::no_marked_block);
        return rc::refused;
    }
    if (must_be_current && block != editor.view()) {
        editor.display_error(Message::block_not_in_current_file);
        return rc::refused;
    }
    return rc::ok;
}

// The corners keep their old values; with the type at none they no longer count.
void unmark_block(Editor& editor) {
    for (ViewDetails& view : editor.ring.views()) {
        view.block_type = BlockType::none;
        view.block_marking = false;
        view.block_anchor = false;
    }
}

BlockExtent block_extent(const ViewDetails& view) {
    BlockExtent extent{.type = view.block_type};
    LineNumber last = view.file->lines.count();
    bool reading_order = view.block_type == BlockType::stream || view.block_type == BlockType::cua;
    if (reading_order) {
        bool forwards = view.block_start_line < view.block_end_line ||
                        (view.block_start_line == view.block_end_line && view.block_start_col <= view.block_end_col);
        extent.first_line = forwards ? view.block_start_line : view.block_end_line;
        extent.last_line = forwards ? view.block_end_line : view.block_start_line;
        extent.first_col = forwards ? view.block_start_col : view.block_end_col;
        extent.last_col = forwards ? view.block_end_col : view.block_start_col;
    } else {
        extent.first_line = std::min(view.block_start_line, view.block_end_line);
        extent.last_line = std::max(view.block_start_line, view.block_end_line);
        extent.first_col = std::min(view.block_start_col, view.block_end_col);
        extent.last_col = std::max(view.block_start_col, view.block_end_col);
    }
    extent.first_col = std::max<std::int64_t>(extent.first_col, 1);
    extent.last_col = std::max<std::int64_t>(extent.last_col, 1);
    extent.first_line = std::clamp<LineNumber>(extent.first_line, 1, std::max<LineNumber>(last, 1));
    extent.last_line = std::clamp<LineNumber>(extent.last_line, 1, std::max<LineNumber>(last, 1));
    return extent;
}

}  // namespace pux
