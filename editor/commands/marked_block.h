// The one marked block of the ring: which view holds it, the checks that block commands share, and
// its columns and lines in the order every operation takes them.
#pragma once

#include <cstdint>

#include "editor/core/line_list.h"
#include "editor/settings/settings.h"

namespace pux {

class Editor;
struct ViewDetails;

// The view that holds the block; null when no block is marked anywhere.
ViewDetails* marked_block_view(Editor& editor);

// 0 when a block is marked (and, with must_be_current, lies in the current view); otherwise -3
// after error 24 in batch mode, 44 without a block or 45 for a block in another file.
int check_marked_block(Editor& editor, bool must_be_current);

// Clears every view's block, so that none is marked anywhere.
void unmark_block(Editor& editor);

// A block's corners as operations use them: lines and columns ascending (a stream's or CUA
// block's ends in reading order), column 0 as column 1, a COLUMN block ending at the last line.
struct BlockExtent {
    BlockType type = BlockType::none;
    LineNumber first_line = 0;
    LineNumber last_line = 0;
    std::int64_t first_col = 1;  // 1-based
    std::int64_t last_col = 1;
};
BlockExtent block_extent(const ViewDetails& view);

}  // namespace pux
