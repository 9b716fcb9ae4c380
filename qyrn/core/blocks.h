// Where blocks in parentheses open and close in a logical line. A '(' opens a block when it starts
// a command or follows FOR or IF; quoted or escaped parentheses never count. A chain is a block and
// the blocks that follow it on the same line (ELSE, DO), ending at the ')' of an enclosing block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

// The '(' that opens the next block from position from, or npos.
size_t find_block_start(std::string_view text, size_t from = 0);
// The first '(' before any ')' or LF: a further block on the same line.
size_t find_block_on_same_line(std::string_view text, size_t from, bool nested);
// The ')' that matches the '(' at open, or npos when the block is not closed.
size_t find_block_end(std::string_view text, size_t open);
// The ')' that ends the chain whose first block opens at open, or npos.
size_t find_chain_end_from(std::string_view text, size_t open, bool nested = false);
// The ')' that ends the first chain of the text from position from, or npos.
size_t find_block_chain_end(std::string_view text, size_t from = 0);

// Whether the text forms a whole logical line: every block closed and no escaped final LF.
bool is_line_complete(std::string_view text);

// The lines of a block's text, each whole with its blocks, in the order they run.
std::vector<std::string> split_block_lines(std::string_view text);
// True when a line holds nothing to run: blanks, tabs, ',', ';', LF and '@'.
bool is_empty_line(std::string_view line);

}  // namespace qyrn
