// The two routines that every command adding, copying, moving or deleting whole lines shares:
// `add_lines` and `copy_move_delete_lines`. Each takes a small options record; the marked block,
// the line pointers of every view on the file and the alteration count follow the lines.
#pragma once

#include <cstdint>
#include <string>

#include "editor/core/line_list.h"
#include "editor/core/targets.h"

namespace pux {

class Editor;
struct ViewDetails;

struct AddLinesOptions {
    std::string text;
    LineNumber count = 1;
    LineNumber after = 0;  // the new lines follow this line (and the hidden lines right after it)
    bool keep_column = false;
    bool move_current = false;  // from the command line, the current line goes to the first new line
    bool count_change = true;
    std::uint8_t select_level = 0;
    bool place_cursor = true;   // the cursor steps down onto the first new line
    bool keep_current = false;  // the host feel's current line stays when the cursor steps down
};

// 0, or 94 after error 30.
int add_lines(Editor& editor, ViewDetails& view, const AddLinesOptions& options);

enum class LineAction : std::uint8_t {
    copy,
    remove,
    duplicate,
    move_copy,          // the copy step of a move within one file
    move_copy_other,    // the copy step of a move to another file
    move_remove,        // the delete step of a move within one file
    move_remove_other,  // the delete step of a move from another file
    overlay_copy,
    overlay_remove,
};

enum class BlockFollow : std::uint8_t {
    none,         // no block or prefix bookkeeping
    targets,      // a command with targets
    prefix,       // a prefix command
    block,        // a marked block: the copy becomes the new block
    block_reset,  // a marked block with RESET: no block afterwards
};

struct LineOperation {
    LineAction action = LineAction::copy;
    BlockFollow follow = BlockFollow::targets;
    LineNumber first = 0;  // the range, in either order; last < first walks it backwards
    LineNumber last = 0;
    LineNumber destination = 0;  // copies go after it; after a delete it takes the focus
    LineNumber copies = 1;
    ViewDetails* source = nullptr;
    ViewDetails* target = nullptr;
    RangeWalk walk = RangeWalk::shown;
};

struct LineOperationResult {
    int code = 0;
    LineNumber lines_added = 0;  // signed change of the destination's line count
};

LineOperationResult copy_move_delete_lines(Editor& editor, const LineOperation& operation);

// After lines were added or removed in a file, the block of every view on it follows its lines, and
// the other views keep showing the lines they showed.
struct FileDescriptor;
void follow_insert_in_other_views(Editor& editor, const ViewDetails& except, const FileDescriptor& file,
                                  LineNumber after, LineNumber count);
void follow_delete_in_other_views(Editor& editor, const ViewDetails& except, const FileDescriptor& file,
                                  LineNumber first, LineNumber count);

}  // namespace pux
