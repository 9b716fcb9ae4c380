// SOS: each word names a subcommand, run in turn until one fails.
#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"

namespace pux {

int command_sos(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 10);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    for (const std::string& word : words)
        if (int code = execute_set_or_sos_command(editor, word, false); code != rc::ok) return code;
    return rc::ok;
}

}  // namespace pux
