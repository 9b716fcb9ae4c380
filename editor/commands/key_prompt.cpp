#include "editor/commands/key_prompt.h"

#include <ctime>

#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

std::optional<int> prompt_for_key(Editor& editor, std::string_view prompt) {
    if (!editor.curses_running || !editor.terminal) return std::nullopt;
    TerminalScreen& terminal = *editor.terminal;
    editor.screen.messages.assign(1, std::string(prompt));
    rebuild_rows(editor);
    update_status_items(editor);
    terminal.show(paint_screen(editor, std::time(nullptr)), cursor_place(editor));
    std::optional<int> answer;
    for (;;) {
        platform::Key key = terminal.read_key();
        if (key.kind == platform::Key::Kind::end_of_input) break;
        if (key.kind != platform::Key::Kind::character && key.kind != platform::Key::Kind::function) continue;
        std::optional<int> code = editor_key_code(key);
        if (!code || is_modifier_key(*code)) continue;
        answer = code;
        break;
    }
    editor.screen.messages.clear();
    return answer;
}

}  // namespace pux
