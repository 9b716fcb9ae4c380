// The editor on the screen: curses starts, the files are edited into the ring, and keys are read
// one at a time until the ring is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pux {

class Editor;

// Runs the editor on the terminal; the exit status.
int run_interactive(Editor& editor);

// One key: its bindings run, or a character is typed. With `mouse` the key is a packed mouse
// code and its mouse definitions run. The ring may be empty afterwards.
void process_key(Editor& editor, int key, bool mouse = false);

// The next key for a command that asks the user while it runs (SCHANGE, POPUP, DIALOG, EDITV
// LIST): read as the main loop reads keys, a resize taken in and never taken for a key. None when
// there is no terminal or it closed.
std::optional<int> read_prompt_key(Editor& editor);

// A line typed on the command line for a command that asks for one (READV CMDLINE): it starts as
// `text` with the cursor at the 0-based `column` (-1: after the text); keys run their bindings as
// far as reading a line allows and unbound characters are typed. ENTER or TAB ends it with 101;
// 5 after error 86 when there is no command line, -3 when the input ends.
int read_command_line_text(Editor& editor, std::string_view text, int column);

// Shows the whole-screen text waiting in the screen model at once, page by page, rather than when
// the command line's run ends. False when there is no terminal or the input ended.
bool show_full_screen_now(Editor& editor);

}  // namespace pux
