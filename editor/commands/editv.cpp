// EDITV: named values that macros keep between their runs, in one global list and one list for
// each file, read and written through REXX variables or set directly.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/commands/macro_dialogs.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/main_loop.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"

namespace pux {

namespace {

enum class EditvAction : std::uint8_t { get, put, set, set_line, list };

struct EditvSubcommand {
    std::string_view name;
    int min_abbrev;
    EditvAction action;
    bool per_file;
};

constexpr EditvSubcommand subcommands[] = {
    {"get", 3, EditvAction::get, false},       {"put", 3, EditvAction::put, false},
    {"set", 3, EditvAction::set, false},       {"setl", 4, EditvAction::set_line, false},
    {"list", 4, EditvAction::list, false},     {"getf", 4, EditvAction::get, true},
    {"putf", 4, EditvAction::put, true},       {"setf", 4, EditvAction::set, true},
    {"setlf", 5, EditvAction::set_line, true}, {"setfl", 5, EditvAction::set_line, true},
    {"listf", 5, EditvAction::list, true},
};

EditorVariables::iterator find_variable(EditorVariables& variables, std::string_view name) {
    return std::find_if(variables.begin(), variables.end(), [&](const auto& entry) { return entry.first == name; });
}

// An existing variable takes the new value or, given an empty one, goes; a new name is kept even
// with an empty value.
void store(EditorVariables& variables, std::string_view name, std::string_view value) {
    std::string upper = uppercase(name);
    auto found = find_variable(variables, upper);
    if (found == variables.end())
        variables.emplace_back(std::move(upper), std::string(value));
    else if (value.empty())
        variables.erase(found);
    else
        found->second = value;
}

std::vector<std::string> words_of(std::string_view text) {
    return split_at_delimiter(text, ' ', text.size() + 1);
}

int get_variables(Editor& editor, EditorVariables& variables, std::string_view names) {
    for (const std::string& name : words_of(names)) {
        auto found = find_variable(variables, uppercase(name));
        if (set_rexx_variable(editor, uppercase(name), found == variables.end() ? std::string() : found->second) !=
            rc::ok)
            return rc::ok;
    }
    return rc::ok;
}

int put_variables(EditorVariables& variables, std::string_view names) {
    for (const std::string& name : words_of(names))
        if (std::optional<std::string> value = get_rexx_variable(uppercase(name))) store(variables, name, *value);
    return rc::ok;
}

int set_variables(EditorVariables& variables, std::string_view pairs) {
    std::vector<std::string> words = words_of(pairs);
    for (size_t i = 0; i < words.size(); i += 2) store(variables, words[i], i + 1 < words.size() ? words[i + 1] : "");
    return rc::ok;
}

int set_line_variable(EditorVariables& variables, std::string_view text) {
    size_t end = std::min(text.size(), text.find(' '));
    std::string_view value = end < text.size() ? text.substr(end + 1) : std::string_view{};
    store(variables, text.substr(0, end), value);
    return rc::ok;
}

// Each variable on a row of its own: the name in bold, then the value, carried on under its first
// character when it is longer than the row.
FullScreenText listing(const EditorVariables& variables, std::string_view names, int columns) {
    std::vector<const std::pair<std::string, std::string>*> shown;
    if (names.empty())
        for (const auto& entry : variables) shown.push_back(&entry);
    else
        for (const std::string& name : words_of(names)) {
            auto found = std::find_if(variables.begin(), variables.end(),
                                      [&](const auto& entry) { return entry.first == uppercase(name); });
            if (found != variables.end()) shown.push_back(&*found);
        }
    FullScreenText text;
    for (const auto* entry : shown) {
        const auto indent = entry->first.size() + 1;
        const size_t room = columns > static_cast<int>(indent) ? static_cast<size_t>(columns) - indent : 1;
        std::string_view value = entry->second;
        text.lines.push_back(
            {entry->first + " " + std::string(value.substr(0, room)), {{0, static_cast<int>(entry->first.size())}}});
        for (value.remove_prefix(std::min(room, value.size())); !value.empty();
             value.remove_prefix(std::min(room, value.size())))
            text.lines.push_back({std::string(indent, ' ') + std::string(value.substr(0, room)), {}});
    }
    return text;
}

}  // namespace

int command_editv(Editor& editor, std::string_view operands) {
    size_t end = std::min(operands.size(), operands.find(' '));
    std::string_view word = operands.substr(0, end);
    std::string_view rest = end < operands.size() ? operands.substr(end + 1) : std::string_view{};
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
    if (word.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    const EditvSubcommand* subcommand = nullptr;
    for (const EditvSubcommand& candidate : subcommands)
        if (match_abbreviation(candidate.name, word, candidate.min_abbrev)) {
            subcommand = &candidate;
            break;
        }
    if (!subcommand) {
        editor.display_error(Message::invalid_operand, word);
        return rc::invalid_operand;
    }
    if (subcommand->action != EditvAction::list && rest.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if ((subcommand->action == EditvAction::get || subcommand->action == EditvAction::put) &&
        !issued_from_rexx_macro(editor))
        return rc::refused;
    EditorVariables& variables = subcommand->per_file ? editor.file()->editv : editor.editv;
    switch (subcommand->action) {
    case EditvAction::get: return get_variables(editor, variables, rest);
    case EditvAction::put: return put_variables(variables, rest);
    case EditvAction::set: return set_variables(variables, rest);
    case EditvAction::set_line: return set_line_variable(variables, rest);
    case EditvAction::list:
        // The list takes the whole terminal, which batch mode does not have.
        if (editor.options.batch_mode) {
            editor.display_error(Message::invalid_in_batch, "editv list");
            return rc::refused;
        }
        editor.screen.full_screen = listing(variables, rest, editor.screen.terminal_columns);
        show_full_screen_now(editor);
        return rc::ok;
    }
    return rc::ok;
}

}  // namespace pux
