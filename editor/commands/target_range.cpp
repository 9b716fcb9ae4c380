/*
 * Turns a target operand into a range of lines, gives the columns to work on for a line of it, and
 * places the line pointers afterwards. A command resolves its range first, then asks for columns
 * line by line, passing on the block view that the range carries, and finishes with the first line
 * and count it walked. Columns are 1-based in the view and 0-based in the result.
 */
#include "editor/commands/target_range.h"

#include <algorithm>

#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/targets.h"
#include "editor/screen/cursor_steps.h"

namespace pux {

int resolve_target_range(Editor& editor, std::string_view text, std::string_view default_text, TargetRange& range) {
    // An operand of blanks and tabs alone counts as missing, so the default is validated in its
    // place.
    if (text.find_first_not_of(" \t") == std::string_view::npos) text = default_text;
    Target target;
    if (int result = validate_target(editor, text, target, target_mask::range, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    // Reached only after validation succeeds, so on failure the caller's range keeps its old
    // contents.
    range = {target.start_line, target.num_lines, RangeWalk::shown, nullptr};
    if (target.first_kind() == kind_block_current) {
        // The marked block may belong to another view than the current one, so the whole ring is
        // searched. The pointer is borrowed from the ring.
        for (const ViewDetails& view : editor.ring.views())
            if (view.block_type != BlockType::none) range.block = &view;
        range.walk = RangeWalk::block;
    }
    return rc::ok;
}

LineColumns columns_on(const ViewDetails& view, const ViewDetails* block, LineNumber line, bool line_block_whole) {
    const ColumnRange& zone = view.settings.zone;
    LineColumns zone_columns{zone.start - 1, zone.end - 1};
    if (!block) return zone_columns;
    // The far end is a bound, not a real column: callers must still stop at the end of the text.
    if (block->block_type == BlockType::line) return line_block_whole ? LineColumns{0, INT64_MAX / 4} : zone_columns;
    // Every operation takes a box's columns in ascending order and column 0 as column 1.
    std::int64_t left = std::max<std::int64_t>(std::min(block->block_start_col, block->block_end_col), 1);
    // A box marked from column 7 back to column 3 gives {2, 6} on every line.
    std::int64_t right = std::max<std::int64_t>(std::max(block->block_start_col, block->block_end_col), 1);
    if (block->block_type != BlockType::stream && block->block_type != BlockType::cua) return {left - 1, right - 1};
    // A stream runs in reading order, whichever end was marked first.
    bool forwards =
        block->block_start_line < block->block_end_line ||
        (block->block_start_line == block->block_end_line && block->block_start_col <= block->block_end_col);
    LineNumber first_line = forwards ? block->block_start_line : block->block_end_line;
    LineNumber last_line = forwards ? block->block_end_line : block->block_start_line;
    std::int64_t start_col = std::max<std::int64_t>(forwards ? block->block_start_col : block->block_end_col, 1);
    std::int64_t end_col = std::max<std::int64_t>(forwards ? block->block_end_col : block->block_start_col, 1);
    LineColumns columns{0, INT64_MAX / 4};
    if (line == first_line) columns.first = start_col - 1;
    if (line == last_line) columns.last = end_col - 1;
    return columns;
}

int finish_at(Editor& editor, LineNumber first, LineNumber count) {
    ViewDetails& view = *editor.view();
    load_line_buffer(editor);
    // A negative count means the lines were walked upwards, so the adjustment is turned round with
    // it; a count of zero is treated as downwards.
    reposition_after_target_command(editor, {.start = first, .count = count, .adjust = count < 0 ? -1 : 1});
    return view.current_line == 0 || view.current_line == view.file->lines.count() + 1 ? rc::at_edge : rc::ok;
}

}  // namespace pux
