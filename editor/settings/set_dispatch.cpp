// SET: the first word names the item, the rest are its operands.
#include "editor/core/command_line.h"
#include "editor/settings/set_handlers.h"

namespace pux {

int command_set(Editor& editor, std::string_view operands) {
    return execute_set_or_sos_command(editor, operands, true);
}

}  // namespace pux
