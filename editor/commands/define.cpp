// DEFINE: binding a key to editor commands.
#include <charconv>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"

namespace pux {

int command_define(Editor& editor, std::string_view operands) {
    size_t start = operands.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    size_t end = operands.find(' ', start);
    std::string_view word = operands.substr(start, end == std::string_view::npos ? end : end - start);
    std::string_view definition = end == std::string_view::npos ? std::string_view() : operands.substr(end + 1);
    int key = -1;
    if (word.size() > 1 && word.front() == '\\') {
        // A key by its code, for keys that have no name.
        auto [at, error] = std::from_chars(word.data() + 1, word.data() + word.size(), key);
        if (error != std::errc() || at != word.data() + word.size() || key <= 0) {
            editor.display_error(Message::invalid_operand, word);
            return rc::invalid_operand;
        }
    } else {
        key = find_key_code(word);
        if (key < 0) {
            editor.display_error(Message::invalid_key_name, word);
            return rc::invalid_operand;
        }
    }
    bool is_rexx = definition.size() > 5 && match_abbreviation("rexx ", definition.substr(0, 5), 5);
    return add_definition(editor, key, is_rexx ? definition.substr(5) : definition, is_rexx);
}

}  // namespace pux
