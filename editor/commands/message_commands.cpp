// MSG, EMSG, CMSG and NOMSG: text for the user, and a command run without its messages.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"

namespace pux {

int command_msg(Editor& editor, std::string_view operands) {
    editor.display_error(Message::text_only, operands, true);
    return rc::ok;
}

int command_emsg(Editor& editor, std::string_view operands) {
    editor.display_error(Message::text_only, operands, false);
    return rc::ok;
}

int command_cmsg(Editor& editor, std::string_view operands) {
    CommandLineState& line = editor.screen.command_line;
    auto width = static_cast<size_t>(std::max<std::int64_t>(editor.settings.width, 0));
    line.text = std::string(operands.substr(0, std::min(operands.size(), width)));
    line.cursor = static_cast<int>(line.text.size());
    line.offset = 1;
    return rc::ok;
}

int command_nomsg(Editor& editor, std::string_view operands) {
    // Restored, not cleared, so that a NOMSG inside another keeps the outer one quiet.
    ScopedFlag quiet(editor.messages.suppressed, true);
    return execute_command_line(editor, operands);
}

}  // namespace pux
