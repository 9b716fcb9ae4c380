// The lines of a target and a block's columns on each of them: what the commands that rewrite
// lines in place (case, SHIFT, tabs, TOASCII, CHANGE) walk over.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/core/targets.h"

namespace pux {

class Editor;
struct ViewDetails;

struct TargetRange {
    LineNumber first = 0;
    LineNumber count = 0;  // signed: lines walked from `first`
    RangeWalk walk = RangeWalk::shown;
    const ViewDetails* block = nullptr;  // set for a BLOCK target
};

// Validates text (or default_text when it is blank) from the effective current line; 0 or the
// target's failure.
int resolve_target_range(Editor& editor, std::string_view text, std::string_view default_text, TargetRange& range);

// 0-based columns, last inclusive.
struct LineColumns {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// The zone, or for a BLOCK target the block's columns on this line: a stream or CUA block from its
// start column on its first line to its end column on its last, a line block the zone (or, with
// `line_block_whole`, the whole line).
LineColumns columns_on(const ViewDetails& view, const ViewDetails* block, LineNumber line,
                       bool line_block_whole = false);

// The line pointers after a command that walked a target: unless STAY keeps them, the last line
// walked becomes the focus or current line as the feel places it. 1 when the current line is then
// on a sentinel.
int finish_at(Editor& editor, LineNumber first, LineNumber count);

}  // namespace pux
