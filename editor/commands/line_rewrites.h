// Shifting a target's lines, shared by SHIFT, the prefix shift commands and the SOS subcommands.
#pragma once

#include <cstdint>

namespace pux {

class Editor;
struct TargetRange;

// Shifts the text between the range's columns by `columns`; with keep_right_edge what stands right
// of the zone keeps its columns.
int shift_lines(Editor& editor, const TargetRange& range, bool to_left, std::int64_t columns, bool keep_right_edge);

}  // namespace pux
