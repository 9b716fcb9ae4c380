/*
 * Draws the message area over the grid the terminal already shows and, when the area calls for a
 * pause at the current message count, prompts and waits for a key. The prompt is kept in the
 * editor's screen state, so it is set before one paint and cleared before the next, which takes it
 * off the terminal.
 */
#include "editor/core/message_display.h"

#include <optional>

#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/main_loop.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/message_area.h"
#include "editor/screen/painters.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

namespace {

constexpr std::string_view macro_pause = "Press SPACE to terminate macro or any other key to continue...";
constexpr std::string_view plain_pause = "Press any key to continue...";

bool pauses(const Editor& editor) {
    const ViewDetails* view = editor.view();
    const ScreenState& screen = editor.screen;
    auto count = static_cast<int>(screen.messages.size());
    int rows = screen.layout.screens[static_cast<size_t>(screen.current_screen)].screen.rows;
    MessageArea area =
        view ? message_area(view->settings.msgline, view->settings.msgline_rows, screen.answer_rows, rows, count)
             : message_area({RowAnchor::top, 2}, 5, screen.answer_rows, rows, count);
    return area.pauses(count);
}

void paint_over_terminal(Editor& editor, TerminalScreen& terminal) {
    CellGrid grid = terminal.shown();
    paint_message_area(grid, editor);
    terminal.show(grid, terminal.shown_cursor());
}

}  // namespace

int display_messages(Editor& editor) {
    TerminalScreen* terminal = editor.terminal;
    if (!editor.curses_running || !terminal || terminal->shown().rows() == 0 || editor.rexx_run.screen_handed_back)
        return rc::ok;
    if (!pauses(editor)) {
        paint_over_terminal(editor, *terminal);
        return rc::ok;
    }
    editor.screen.message_prompt = editor.in_macro ? macro_pause : plain_pause;
    paint_over_terminal(editor, *terminal);
    std::optional<int> key;
    // A modifier key alone does not end the pause. The empty result is tested first, so closed
    // input leaves the loop before the key is dereferenced.
    while ((key = read_prompt_key(editor)) && is_modifier_key(*key)) {
    }
    editor.screen.message_prompt.clear();
    paint_over_terminal(editor, *terminal);
    // An empty key also differs from a space, so closed input gives ok and halts nothing.
    if (key != ' ') return rc::ok;
    // Outside a macro SPACE still returns the stop code, but no halt is requested.
    if (editor.in_macro) request_macro_halt(editor);
    return rc::stop_macro_from_command;
}

}  // namespace pux
