// SOS: the first word names the subcommand, the rest are its operands.
#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"

namespace pux {

int command_sos(Editor& editor, std::string_view operands) {
    return execute_set_or_sos_command(editor, operands, false);
}

}  // namespace pux
