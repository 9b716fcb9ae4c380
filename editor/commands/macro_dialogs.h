// What the commands that talk to a macro's user share (POPUP, DIALOG, ALERT, EDITV): the test that
// a REXX macro issued them, the fault that an operand parser reports, key names as operands, and a
// bordered box drawn over the painted screen.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/messages.h"
#include "editor/core/return_codes.h"
#include "editor/screen/cell.h"
#include "editor/screen/layout.h"

namespace pux {

class Editor;

// An operand that a parser refused: the message to show with its text, and the return code.
struct OperandFault {
    Message message = Message::invalid_operand;
    std::string text;
    int code = rc::invalid_operand;
};

// Shows the fault's message and returns its code.
int report(Editor& editor, const OperandFault& fault);

// True inside a REXX macro; otherwise error 53 is shown.
bool issued_from_rexx_macro(Editor& editor);

// The code of a key named by an operand: a whole key name first, else the first name the word
// begins, so that C-P is C-P and not C-PGUP. -1 when none.
int key_code_of_operand(std::string_view word);

// A border around `box`, its inside blanked; lines of the PC's box characters where the terminal
// shows them, else ASCII.
void paint_box(CellGrid& grid, const Rect& box, Style border, Style inside, bool box_glyphs);

// Writes text into the grid from (row, column), at most `width` cells, clipped to the grid.
void paint_text(CellGrid& grid, int row, int column, int width, std::string_view text, Style style);

}  // namespace pux
