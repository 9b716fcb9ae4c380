// What a key does: the DEFINE entries that bind it (run in list order), else the command-table
// row whose built-in key it is, else, for a character, typing it. The same entries hold the
// mouse definitions and the SYNONYM definitions (a new command name for one or more commands).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pux {

class Editor;
struct CommandDefinition;

struct KeyDefinition {
    int key = 0;                             // the key code, the packed mouse code, or a synonym's minimum abbreviation
    const CommandDefinition* row = nullptr;  // null: text is REXX source run as an in-store macro
    std::string text;                        // the operands passed to the row's handler
    std::string name;                        // a synonym's name; empty for keys and mouse keys
    char linend = 0;                         // the LINEND character given with a synonym, 0 none
    std::string image;                       // a REXX entry's tokenised form, once it has run; empty before
};

// The definitions of one list, in the order they run; a key or name may have several entries.
using KeyDefinitions = std::vector<KeyDefinition>;

// Key processing's own results, besides the handlers' codes.
inline constexpr int key_unbound = 128;

// The first command-table row whose built-in key is `key`, or null.
const CommandDefinition* find_default_binding(int key);

// Binds `key` (or, with a name, the synonym of that name) to the commands of `text`. A key's
// commands are split at the LINEND character (of the current view when its LINEND is on, '#'
// without a view), a synonym's at the LINEND character given with it, if any. Every command must
// name a row of the command table, or nothing changes (error 21, 5). Empty text removes the
// definitions. REXX text needs the interpreter (error 58, 5).
int add_definition(Editor& editor, KeyDefinitions& list, int key, std::string_view text, bool is_rexx,
                   std::string_view name = {}, char linend = 0);

// How a key's bindings run: as the main loop runs them, or while a line is read on the command
// line, where ENTER and TAB end the line with `line_read_ended`, a binding that may not run there
// gives -3 and the others run without the read-only test.
enum class KeyMode : std::uint8_t { normal, reading_line };
inline constexpr int line_read_ended = 101;

// Runs what `key` is bound to and returns the last result; key_unbound when nothing is.
int process_key_definitions(Editor& editor, int key, KeyMode mode = KeyMode::normal);
// Runs the mouse definitions of a packed mouse code; 0 when there are none.
int run_mouse_definitions(Editor& editor, int code);
// Runs every synonym that `word` abbreviates with the command's operands, as a command of a
// command line; nothing when no synonym matches.
std::optional<int> run_synonyms(Editor& editor, std::string_view word, std::string_view operands);

// Each command `key` runs, one text apiece: a DEFINE'd command as its row's name, a blank and its
// operands, REXX code as itself, else the built-in binding; empty when the key is unbound.
std::vector<std::string> key_binding_texts(const Editor& editor, int key);

// How a binding is described: 1 for SHOWKEY and the define stem ("Key: F1  - assigned to
// \"help\""), 2 a DEFINE command for the key list, 3 the command RECORD writes, 4 name and binding.
enum class KeyStyle { showkey = 1, define_command = 2, record = 3, listing = 4 };
std::string describe_key_definition(const Editor& editor, int key, KeyStyle style, bool builtin_only = false,
                                    bool mouse = false);

// A synonym's definition: full ("name 3 LINEND # top#bottom") or only its commands. A name
// without entries stands for itself.
std::string format_synonym_definition(const Editor& editor, std::string_view name, bool full);
// The entries of the first synonym whose name `word` abbreviates at its minimum length.
std::vector<const KeyDefinition*> find_synonym(const Editor& editor, std::string_view word);

}  // namespace pux
