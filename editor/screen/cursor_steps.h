// The cursor one step at a time in each style and feel, and the two line pointers of a view: the
// focus line, which the cursor is on, and the current line, which the file is shown around.
#pragma once

#include "editor/core/line_list.h"
#include "editor/screen/cursor.h"

namespace pux {

class Editor;

// One row up or down (1 when the focus line ends on a sentinel); on the command line they tab
// into the file area or retrieve earlier commands, as CMDARROWS says.
int cursor_up(Editor& editor, CursorStyle style);
int cursor_down(Editor& editor, CursorStyle style);
// One column left or right, shifting the window at its edge by AUTOSCROLL. With `kedit` and the
// prefix area on, the step is taken as in the SCREEN style.
int cursor_left(Editor& editor, CursorStyle style, bool kedit = false);
int cursor_right(Editor& editor, CursorStyle style, bool kedit = false);
// The step after a character typed: as CURSOR RIGHT, but a character typed in the last column,
// WIDTH, takes the cursor past it, where no more can be typed.
int cursor_right_after_typing(Editor& editor);

// A command of the command-line history onto the command line, the cursor after it: direction 0
// the one at the retrieval position, 1 `count` back, -1 `count` forward. Nothing found leaves the
// text as it was, the cursor at its start.
void retrieve_to_command_line(Editor& editor, int direction, int count);

// Moves the focus line by count lines in scope (negative up); the current line follows when the
// focus line leaves the screen. 1 when it ends on a sentinel.
int advance_focus_line(Editor& editor, LineNumber count);
// Moves the current line by count lines in scope; the focus line goes with it when it leaves the
// screen. 1 when it ends on a sentinel.
int advance_current_line(Editor& editor, LineNumber count);
// The mover of UP, DOWN, NEXT and the searches: the current line from the command line and in the
// host feel, else the focus line.
int move_line_pointer(Editor& editor, LineNumber count);

// Places the line pointers after a command that worked through `count` lines from `start`: the
// line reached is start + count - adjust. STAY keeps them (in the host feel only with
// `keep_when_stay`); `as_own` places them as the editor's own feel does whatever the feel.
struct TargetWalk {
    LineNumber start = 0;
    LineNumber count = 0;
    LineNumber adjust = 0;
    bool keep_when_stay = true;
    bool as_own = false;
};
void reposition_after_target_command(Editor& editor, const TargetWalk& walk);

}  // namespace pux
