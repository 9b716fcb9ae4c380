// DEFINE and SHOWKEY: binding a key or a mouse button in a screen area to editor commands or REXX
// code, and showing what keys are bound to.
#include <charconv>

#include "editor/commands/command_handlers.h"
#include "editor/commands/key_prompt.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_list.h"
#include "editor/core/key_names.h"
#include "editor/core/mouse_keys.h"
#include "editor/core/operands.h"

namespace pux {

namespace {

// A definition that begins with "REXX " is REXX source, kept without that word.
int define_in(Editor& editor, KeyDefinitions& list, int key, std::string_view definition) {
    bool is_rexx = definition.size() > 5 && match_abbreviation("rexx ", definition.substr(0, 5), 5);
    return add_definition(editor, list, key, is_rexx ? definition.substr(5) : definition, is_rexx);
}

// DEFINE button IN area [definition]
int define_mouse_key(Editor& editor, std::string_view operands) {
    std::vector<std::string> words =
        split_operands(operands, 4, " ", {Strip::both, Strip::both, Strip::both, Strip::leading});
    if (words.size() < 3) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (!match_abbreviation("in", words[1], 2)) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::invalid_operand;
    }
    int code = parse_mouse_key_definition(editor, words[0], words[2]);
    if (code < 0) return rc::invalid_operand;
    return define_in(editor, editor.mouse_definitions, code, words.size() > 3 ? words[3] : std::string());
}

}  // namespace

int command_define(Editor& editor, std::string_view operands) {
    size_t start = operands.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    size_t end = operands.find(' ', start);
    std::string_view word = operands.substr(start, end == std::string_view::npos ? end : end - start);
    std::string_view definition = end == std::string_view::npos ? std::string_view() : operands.substr(end + 1);
    int key = -1;
    if (word.size() > 1 && word.front() == '\\') {
        // A key by its code, for keys that have no name.
        auto [at, error] = std::from_chars(word.data() + 1, word.data() + word.size(), key);
        if (error != std::errc() || at != word.data() + word.size() || key <= 0) {
            editor.display_error(Message::invalid_operand, word);
            return rc::invalid_operand;
        }
    } else {
        key = find_key_code(word);
        if (key < 0) {
            if (parse_mouse_key_name(editor, word) < 0) return rc::invalid_operand;
            return define_mouse_key(editor, operands.substr(start));
        }
    }
    return define_in(editor, editor.key_definitions, key, definition);
}

int command_showkey(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 2);
    if (!words.empty()) {
        if (words.size() > 1 || !match_abbreviation("all", words[0], 3)) {
            editor.display_error(Message::invalid_operand, operands);
            return rc::invalid_operand;
        }
        return build_key_list(editor);
    }
    // Each key pressed is shown with what it does, until the space bar.
    std::string prompt = "Press the key to be translated...spacebar to exit";
    for (;;) {
        std::optional<int> key = prompt_for_key(editor, prompt);
        if (!key || *key == ' ') break;
        prompt = describe_key_definition(editor, *key, KeyStyle::showkey);
    }
    editor.screen.messages.clear();
    return rc::ok;
}

}  // namespace pux
