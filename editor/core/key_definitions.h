// What a key does: the DEFINE entries that bind it (run in list order), else the command-table
// row whose built-in key it is, else, for a character, typing it.
#pragma once

#include <string>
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

// Runs what `key` is bound to and returns the last result; key_unbound when nothing is.
int process_key_definitions(Editor& editor, int key);

}  // namespace pux
