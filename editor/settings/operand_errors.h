// The operand errors that the SET items report alike: each shows its message and gives the
// invalid-operand return code, so that a handler can end with `return too_few(editor);`.
#pragma once

#include <string_view>

#include "editor/core/editor.h"

namespace pux {

inline int too_few(Editor& editor) {
    editor.display_error(Message::too_few_operands);
    return rc::invalid_operand;
}

inline int too_many(Editor& editor) {
    editor.display_error(Message::too_many_operands);
    return rc::invalid_operand;
}

inline int invalid(Editor& editor, std::string_view word) {
    editor.display_error(Message::invalid_operand, word);
    return rc::invalid_operand;
}

}  // namespace pux
