// SHOWKEY: what each key does, one key at a time on the message line, or every binding as a list
// in a file of its own.
#include <fmt/format.h>

#include <memory>
#include <optional>

#include "editor/commands/command_handlers.h"
#include "editor/commands/key_prompt.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/line_buffer.h"
#include "editor/core/views.h"

namespace pux {

namespace {

constexpr std::string_view key_list_name = "KEY$$$.$$$";
constexpr std::string_view key_list_directory = "/";

std::string key_name(int code) {
    auto key = find_key_name(code);
    return key ? std::string(key->name) : fmt::format("\\{}", code);
}

// The commands DEFINE bound to a key, each as its row's name (or REXX) and its text, joined by the
// LINEND character; empty when DEFINE bound nothing to it.
std::string defined_text(const Editor& editor, int code) {
    char linend = editor.view() ? editor.view()->settings.linend_char : editor.settings.linend_char;
    std::string text;
    bool first = true;
    for (const KeyDefinition& definition : editor.key_definitions) {
        if (definition.key != code) continue;
        if (!first) text += linend;
        first = false;
        text += definition.row ? std::string(definition.row->name) : std::string("REXX");
        if (!definition.text.empty()) text += " " + definition.text;
    }
    return text;
}

std::string builtin_text(const CommandDefinition& row) {
    std::string text = row.kind == RowKind::set ? "set " : row.kind == RowKind::sos ? "sos " : "";
    text += row.name;
    if (!row.default_operands.empty()) text += " " + std::string(row.default_operands);
    return text;
}

// "Key: NAME - assigned to "what it does"", as the message line shows a key.
std::string key_description(const Editor& editor, int code) {
    std::string text = fmt::format("Key: {} ", key_name(code));
    std::string defined = defined_text(editor, code);
    if (!defined.empty()) return text + " - assigned to \"" + defined + "\"";
    if (const CommandDefinition* row = find_default_binding(code))
        return text + " - assigned to \"" + builtin_text(*row) + "\"";
    return text + " - unassigned";
}

// The key list: the built-in bindings and then those of DEFINE, each as a DEFINE command.
int show_key_list(Editor& editor) {
    LineList lines;
    lines.append("/* Default key definitions */");
    int previous = -1;
    for (const CommandDefinition& row : command_table()) {
        if (row.default_key < 0 || row.default_key == previous) continue;
        previous = row.default_key;
        lines.append(fmt::format("\"define {}  {}\"", key_name(row.default_key), builtin_text(row)));
    }
    lines.append("/* Key re-definitions */");
    previous = -1;
    for (const KeyDefinition& definition : editor.key_definitions) {
        if (definition.key == previous) continue;
        previous = definition.key;
        lines.append(fmt::format("\"define {}  {}\"", key_name(definition.key), defined_text(editor, definition.key)));
    }
    if (!editor.ring.empty()) commit_line_buffer(editor);
    // There is one list at a time: a new one takes the place of the old one's view.
    auto old = editor.ring.find(std::string(key_list_directory), std::string(key_list_name));
    if (old != editor.ring.views().end()) {
        editor.ring.make_current(old);
        editor.ring.remove_current();
    }
    auto file = std::make_unique<FileDescriptor>();
    file->settings = editor.file_defaults;
    file->pseudo_kind = PseudoKind::key_list;
    file->name = key_list_name;
    file->path = key_list_directory;
    file->name_as_typed = key_list_name;
    file->lines = std::move(lines);
    editor.ring.add_file(std::move(file), new_view_settings(editor));
    load_line_buffer(editor);
    return rc::ok;
}

}  // namespace

int command_showkey(Editor& editor, std::string_view operands) {
    std::string_view word = operands;
    while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
    while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.remove_suffix(1);
    if (!word.empty()) {
        if (!match_abbreviation("all", word, 3)) {
            editor.display_error(Message::invalid_operand, word);
            return rc::invalid_operand;
        }
        return show_key_list(editor);
    }
    // Each key pressed is described until the space bar ends it.
    std::string prompt = "Press the key to be translated...spacebar to exit";
    for (;;) {
        std::optional<int> key = prompt_for_key(editor, prompt);
        if (!key || *key == ' ') break;
        prompt = key_description(editor, *key);
    }
    editor.screen.messages.clear();
    return rc::ok;
}

}  // namespace pux
