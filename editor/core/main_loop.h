// The editor on the screen: curses starts, the files are edited into the ring, and keys are read
// one at a time until the ring is empty.
#pragma once

#include <optional>
#include <string>

namespace pux {

class Editor;

// Runs the editor on the terminal; the exit status.
int run_interactive(Editor& editor);

// One key: its bindings run, or a character is typed. With `mouse` the key is a packed mouse
// code and its mouse definitions run. The ring may be empty afterwards.
void process_key(Editor& editor, int key, bool mouse = false);

}  // namespace pux
