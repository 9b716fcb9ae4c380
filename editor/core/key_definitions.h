// What a key does: the DEFINE entries that bind it (run in list order), else the command-table
// row whose built-in key it is, else, for a character, typing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pux {

class Editor;
struct CommandDefinition;

struct KeyDefinition {
    int key = 0;
    const CommandDefinition* row = nullptr;  // null: text is REXX source run as an in-store macro
    std::string text;                        // the operands passed to the row's handler
};

// The key definitions of DEFINE, in the order they run.
using KeyDefinitions = std::vector<KeyDefinition>;

// Key processing's own results, besides the handlers' codes.
inline constexpr int key_unbound = 128;

// The first command-table row whose built-in key is `key`, or null.
const CommandDefinition* find_default_binding(int key);

// Binds `key` to the commands of `text`, split at the LINEND character (of the current view when
// its LINEND is on, '#' without a view). Every command must name a row of the command table, or
// nothing changes (error 21, 5). Empty text removes the key's definitions. REXX text needs the
// interpreter (error 58, 5).
int add_definition(Editor& editor, int key, std::string_view text, bool is_rexx);

// How a key's bindings run: as the main loop runs them, or while a line is read on the command
// line, where ENTER and TAB end the line with `line_read_ended`, a binding that may not run there
// gives -3 and the others run without the read-only test.
enum class KeyMode : std::uint8_t { normal, reading_line };
inline constexpr int line_read_ended = 101;

// Runs what `key` is bound to and returns the last result; key_unbound when nothing is.
int process_key_definitions(Editor& editor, int key, KeyMode mode = KeyMode::normal);

}  // namespace pux
