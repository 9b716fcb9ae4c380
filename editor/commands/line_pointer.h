// Moving a view's line pointers by a number of lines, as NEXT, UP, LOCATE and the FIND family do.
#pragma once

#include "editor/core/line_list.h"

namespace pux {

class Editor;

// Moves the current line by delta, stopping at the sentinels; 1 when it ends on one of them.
int move_line_pointer(Editor& editor, LineNumber delta);

}  // namespace pux
