#include "editor/core/key_definitions.h"

#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/keys.h"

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

bool ends_line(int key) {
    return key == key::enter || key == key::keypad_enter || key == key::numenter || key == key::tab;
}

// A binding while a line is read on the command line; null `row` for a REXX entry.
int run_reading_line(Editor& editor, int key, const CommandDefinition* row, std::string_view operands) {
    if (ends_line(key)) return line_read_ended;
    if (!row || !row->has(input_mode_ok)) return rc::refused;
    if (!row->handler) {
        editor.display_error(Message::feature_not_supported, row->name);
        return rc::invalid_command;
    }
    return row->handler(editor, operands);
}

}  // namespace

int add_definition(Editor& editor, int key, std::string_view text, bool is_rexx) {
    KeyDefinitions& list = editor.key_definitions;
    auto remove = [&] { std::erase_if(list, [&](const KeyDefinition& entry) { return entry.key == key; }); };
    if (text.empty()) {
        remove();
        return rc::ok;
    }
    if (is_rexx) {
        editor.display_error(Message::needs_rexx_support, "instore macros");
        return rc::invalid_operand;
    }
    const ViewDetails* view = editor.view();
    std::vector<std::string> commands;
    if (!view)
        commands = split_at_delimiter(text, '#', 10);
    else if (view->settings.linend_on)
        commands = split_at_delimiter(text, view->settings.linend_char, 10);
    else
        commands.emplace_back(text);
    KeyDefinitions entries;
    for (const std::string& command : commands) {
        CommandWord split = split_command_word(command);
        const CommandDefinition* row = find_command(split.word, Lookup::command_line);
        if (!row) {
            editor.display_error(Message::invalid_command, split.word);
            return rc::invalid_operand;
        }
        entries.push_back({.key = key, .row = row, .text = split.operands});
    }
    remove();
    list.insert(list.end(), entries.begin(), entries.end());
    return rc::ok;
}

const CommandDefinition* find_default_binding(int key) {
    for (const CommandDefinition& row : command_table())
        if (row.default_key == key) return &row;
    return nullptr;
}

int process_key_definitions(Editor& editor, int key, KeyMode mode) {
    const bool reading_line = mode == KeyMode::reading_line;
    // The entries run from a copy: an entry may define the key anew while it runs.
    KeyDefinitions entries;
    for (const KeyDefinition& entry : editor.key_definitions)
        if (entry.key == key) entries.push_back(entry);
    if (entries.empty()) {
        const CommandDefinition* row = find_default_binding(key);
        if (!row) return key_unbound;
        if (reading_line) return run_reading_line(editor, key, row, row->default_operands);
        return run_bound_row(editor, *row, row->default_operands, false);
    }
    int code = rc::ok;
    for (const KeyDefinition& entry : entries) {
        if (reading_line) {
            code = run_reading_line(editor, key, entry.row, entry.text);
            if (!goes_on(code)) break;
            continue;
        }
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
