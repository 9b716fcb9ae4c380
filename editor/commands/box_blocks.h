// Blocks that are not whole lines (box, stream, column, word, CUA): copying, moving, deleting,
// filling and overlaying them, each as extract, erase, insert and overlay of pieces of lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pux {

class Editor;

enum class BoxAction : std::uint8_t { copy, move, remove, fill };

struct BoxOptions {
    BoxAction action = BoxAction::copy;
    bool reset = false;    // unmark afterwards instead of marking the result
    bool overlay = false;  // write over the destination instead of inserting
    char fill = ' ';
};

// Works on the marked block of the ring with the cursor as the destination; 0, or the code of
// the error it showed.
int execute_box_operation(Editor& editor, const BoxOptions& options);

// The block's text as lines: a box's columns blank-filled, a stream from its start to its end.
std::vector<std::string> extract_block_text(Editor& editor);

// The text of lines as the clipboard holds it: joined by LF, and with whole lines each ending in one.
std::string clipboard_text(const std::vector<std::string>& lines, bool whole_lines);

// Inserts lines of text at the cursor as a stream: one line goes in at the cursor column, more
// split the line there.
int paste_lines_at_cursor(Editor& editor, const std::vector<std::string>& pieces);

}  // namespace pux
