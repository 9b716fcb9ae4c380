#include "editor/core/key_definitions.h"

#include "editor/core/command_table.h"
#include "editor/core/editor.h"

namespace pux {

namespace {

// The read-only test, the empty-ring test and the handler, as for a command typed by name.
int run_bound_row(Editor& editor, const CommandDefinition& row, std::string_view operands, bool test_empty_ring) {
    if (editor.ring.empty()) {
        if (test_empty_ring && !row.has(empty_ring_ok)) return rc::ok;
    } else if (row.has(changes_file) && editor.is_readonly()) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        return rc::invalid_command;
    }
    if (row.has(clears_highlight) && editor.view()) editor.view()->target_highlighted = false;
    return row.handler(editor, operands);
}

bool goes_on(int code) {
    return code == 0 || code == 1 || code == 2 || code == 4;
}

}  // namespace

const CommandDefinition* find_default_binding(int key) {
    for (const CommandDefinition& row : command_table())
        if (row.default_key == key) return &row;
    return nullptr;
}

int process_key_definitions(Editor& editor, int key) {
    // The entries run from a copy: an entry may define the key anew while it runs.
    KeyDefinitions entries;
    for (const KeyDefinition& entry : editor.key_definitions)
        if (entry.key == key) entries.push_back(entry);
    if (entries.empty()) {
        const CommandDefinition* row = find_default_binding(key);
        if (!row) return key_unbound;
        return run_bound_row(editor, *row, row->default_operands, false);
    }
    int code = rc::ok;
    for (const KeyDefinition& entry : entries) {
        if (!entry.row) {
            editor.display_error(Message::needs_rexx_support, "instore macros");
            return rc::invalid_operand;
        }
        code = run_bound_row(editor, *entry.row, entry.text, true);
        if (!goes_on(code)) break;
    }
    return code;
}

}  // namespace pux
