// The items about keys: the last keys pressed (LASTKEY), a key read for a macro (READV), and what
// keys and mouse actions are bound to (SHOWKEY, DEFINE).
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/main_loop.h"
#include "editor/core/mouse_keys.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"

namespace pux {

int item_lastkey(Editor& editor, const ItemRequest& request, ItemValues& values) {
    // A function call passes its operand as an argument; the other calls, and a function called
    // without arguments, use the operand text.
    std::string_view operand =
        request.call == item_function && request.argument_count > 0 ? request.argument : request.operand;
    int back = 1;
    if (!operand.empty()) {
        // A lone "+" has to be refused separately, as it is not ruled out by the digit check.
        if (!valid_positive_integer(operand) || operand == "+") return item_failed;
        back = static_cast<int>(saturated_number(operand, 100));
        if (back < 1 || back > 8) return item_failed;
    }
    const KeyRing& ring = editor.key_ring;
    int code = -1;
    // The ring holds eight codes and `index` is the newest. Adding 8 before the remainder keeps
    // the index from going negative: with index 2, the 4th key back is (2 - 3 + 8) % 8 = 7. A
    // negative index means nothing was stored yet, and the code stays -1.
    if (ring.index >= 0) code = ring.codes[static_cast<size_t>((ring.index - (back - 1) + 8) % 8)];
    auto key = code >= 0 ? find_key_name(code) : std::nullopt;
    // The four values are the key's name, its character code, its key code and its status digits.
    // The character code is left empty for codes from 256 up, which are not single characters; for
    // no key, the name is empty too and the key code reads "-1".
    values = {key ? std::string(key->name) : "", code >= 0 && code < 256 ? number_text(code) : "", number_text(code),
              key_status_text(editor, code)};
    return 0;
}

int readv_key(Editor& editor, const ItemRequest&, ItemValues& values) {
    // A key can only be read from a terminal; in batch mode there is none.
    if (editor.options.batch_mode || !editor.curses_running || !editor.terminal) {
        values.emplace_back("0");
        return 0;
    }
    // The macro's changes are shown before the user answers them with a key.
    rebuild_rows(editor);
    update_status_items(editor);
    editor.terminal->show(paint_screen(editor, std::time(nullptr)), cursor_place(editor));
    std::optional<int> code = read_prompt_key(editor);
    // Without a key the call fails before the ring is touched, so LASTKEY still reports the
    // earlier key.
    if (!code) return item_failed;
    editor.key_ring.store(*code);
    auto key = find_key_name(*code);
    values = {key ? std::string(key->name) : "", *code < 256 ? number_text(*code) : "", number_text(*code),
              key_status_text(editor, *code)};
    return 0;
}

int item_showkey(Editor& editor, const ItemRequest& request, ItemValues& values) {
    // An unknown name is an answer and not a failure, so the macro reads INVALID KEY from the
    // value.
    int key = find_key_code(request.operand);
    if (key < 0) {
        values.emplace_back("INVALID KEY");
        return 0;
    }
    int count = 0;
    for (const std::string& text : key_binding_texts(editor, key))
        if (set_rexx_variable(editor, "showkey", text, ++count) != rc::ok) return item_failed;
    // The count is written last, at index 0, so it is set only after each text was stored. A key
    // without bindings just sets the count to 0.
    if (set_rexx_variable(editor, "showkey", number_text(count), 0) != rc::ok) return item_failed;
    return item_done;
}

namespace {

// The style-1 text of every binding the stem lists: keyboard keys (the built-in ones in table
// order, then the DEFINE'd ones), mouse keys, or both; a key repeated next to itself counts once.
std::vector<std::string> binding_descriptions(const Editor& editor, bool keyboard, bool mouse) {
    std::vector<std::string> lines;
    if (keyboard) {
        // A key may stand in several rows in a row, one for each command bound to it, and one
        // description covers the key. Only neighbours are compared, so this relies on the rows of
        // a key standing together.
        int previous = -1;
        for (const CommandDefinition& row : command_table()) {
            if (row.default_key < 0 || row.default_key == previous) continue;
            previous = row.default_key;
            lines.push_back(describe_key_definition(editor, row.default_key, KeyStyle::showkey));
        }
        // Starting over from -1 lets a key that ended the built-in table be listed again as a
        // DEFINE'd one.
        previous = -1;
        for (const KeyDefinition& entry : editor.key_definitions) {
            if (entry.key == previous) continue;
            previous = entry.key;
            lines.push_back(describe_key_definition(editor, entry.key, KeyStyle::showkey));
        }
    }
    if (mouse) {
        int previous = -1;
        for (const KeyDefinition& entry : editor.mouse_definitions) {
            if (entry.key == previous) continue;
            previous = entry.key;
            lines.push_back(describe_key_definition(editor, entry.key, KeyStyle::showkey, false, true));
        }
    }
    return lines;
}

}  // namespace

int item_define(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string_view operand = request.operand;
    bool keys = match_abbreviation("key", operand, 3);
    bool mice = match_abbreviation("mouse", operand, 5);
    if (operand.empty() || operand == "*" || keys || mice) {
        if (request.call != item_extract) return item_failed;
        int count = 0;
        // Each word switches off the other family: "key" leaves the keyboard, "mouse" leaves the
        // mouse, and an empty operand or "*" leaves both.
        for (const std::string& line : binding_descriptions(editor, !mice, !keys)) {
            if (set_rexx_variable(editor, "define", line, ++count) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
        }
        if (set_rexx_variable(editor, "define", number_text(count), 0) != rc::ok) {
            editor.display_error(Message::rexx_returned_error);
            return item_failed;
        }
        return item_done;
    }
    KeyStyle style = request.call == item_extract ? KeyStyle::showkey : KeyStyle::listing;
    int code = find_key_code(operand);
    // Key names are tried first; an operand goes on to be read as a mouse action only when it
    // names no key.
    if (code >= 0) {
        values.push_back(describe_key_definition(editor, code, style));
        return 0;
    }
    // Room for four words lets a surplus word be noticed: exactly three are right, the action,
    // "in" and the window.
    auto words = split_words(operand, 4);
    if (words.size() < 3) {
        editor.display_error(Message::too_few_operands);
        editor.display_error(Message::invalid_operand, operand);
        return item_failed;
    }
    if (words.size() > 3 || !match_abbreviation("in", words[1], 2)) {
        editor.display_error(Message::invalid_operand, operand);
        return item_failed;
    }
    code = parse_mouse_key_definition(editor, words[0], words[2]);
    // No message is shown here when the mouse action cannot be parsed; the call just fails.
    if (code < 0) return item_failed;
    values.push_back(describe_key_definition(editor, code, style, false, true));
    return 0;
}

}  // namespace pux
