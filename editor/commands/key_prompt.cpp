#include "editor/commands/key_prompt.h"

#include <ctime>

#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/main_loop.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

std::optional<int> prompt_for_key(Editor& editor, std::string_view prompt) {
    if (!editor.curses_running || !editor.terminal) return std::nullopt;
    editor.screen.messages.assign(1, std::string(prompt));
    rebuild_rows(editor);
    update_status_items(editor);
    editor.terminal->show(paint_screen(editor, std::time(nullptr)), cursor_place(editor));
    std::optional<int> answer;
    while ((answer = read_prompt_key(editor)) && is_modifier_key(*answer)) {
    }
    editor.screen.messages.clear();
    return answer;
}

}  // namespace pux
