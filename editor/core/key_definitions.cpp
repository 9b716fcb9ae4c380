/*
 * Stores what keys, mouse codes and synonyms are bound to, runs those bindings, and turns them
 * back into text. add_definition splits and checks a command text and keeps one entry for each
 * command. Later process_key_definitions, run_mouse_definitions and run_synonyms copy the matching
 * entries and run them in list order. A key without entries falls back on the built-in key of a
 * command-table row; mouse codes and synonyms have no such fallback. The lists belong to the
 * editor and a running entry may change them, which is why the entries are copied first. The
 * describing functions only read the same lists.
 */
#include "editor/core/key_definitions.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

#include "editor/commands/command_handlers.h"
#include "editor/commands/macro_commands.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "editor/core/mouse_keys.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// The read-only test and the handler, as for a command typed by name. Callers that run a list of
// entries test first whether the row may run with an empty ring.
int run_bound_row(Editor& editor, const CommandDefinition& row, std::string_view operands) {
    // The ring is tested first so that the read-only state is asked for only when there is a file.
    if (!editor.ring.empty() && row.has(changes_file) && editor.is_readonly()) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        return rc::invalid_command;
    }
    // These two steps come after both tests and before the handler, so a refused command or a row
    // without a handler leaves them undone.
    apply_cua_block_action(editor, row);
    apply_highlight_rule(editor, row);
    return row.handler(editor, operands);
}

// REXX source bound to a key or a name, run as an in-store macro; a key's entry brings the cache
// of its tokenised form.
int run_rexx_entry(Editor& editor, std::string_view source, std::string* cached_image = nullptr, int key = 0) {
    if (!editor.rexx_support) {
        editor.display_error(Message::needs_rexx_support, "instore macros");
        return rc::invalid_operand;
    }
    return run_rexx_text(editor, source, cached_image, key);
}

// Tells whether the next entry of a key may run after this result. Codes 0, 1, 2 and 4 let the
// sequence go on; any other value, 3 or a negative one for example, ends it.
bool goes_on(int code) {
    return code == 0 || code == 1 || code == 2 || code == 4;
}

bool ends_line(int key) {
    return key == key::enter || key == key::keypad_enter || key == key::numenter || key == key::tab;
}

// A binding while a line is read on the command line; null `row` for a REXX entry.
int run_reading_line(Editor& editor, int key, const CommandDefinition* row, std::string_view operands) {
    // Tested before the row, so a bound ENTER or TAB ends the line whatever its entry is, REXX
    // included. The result 101 does not pass goes_on, so further entries of the key are not
    // reached.
    if (ends_line(key)) return line_read_ended;
    if (!row || !row->has(input_mode_ok)) return rc::refused;
    if (!row->handler) {
        editor.display_error(Message::feature_not_supported, row->name);
        return rc::invalid_command;
    }
    return row->handler(editor, operands);
}

// The character that separates the commands of a description: the view's LINEND character.
char separator(const Editor& editor) {
    // Without a view the answer is '#', the same character at which add_definition then splits a
    // key's text.
    const ViewDetails* view = editor.view();
    return view ? view->settings.linend_char : '#';
}

std::string entry_text(const KeyDefinition& entry) {
    std::string text = entry.row ? std::string(entry.row->name) : "REXX";
    if (!entry.text.empty()) text += " " + entry.text;
    return text;
}

std::string row_text(const CommandDefinition& row) {
    std::string text = row.kind == RowKind::set ? "set " : row.kind == RowKind::sos ? "sos " : "";
    text += row.name;
    if (!row.default_operands.empty()) text += " " + std::string(row.default_operands);
    return text;
}

// For a synonym `key` holds the minimum abbreviation length, not a key code. The test for an empty
// name keeps an entry without a name from being matched by that number.
bool names_synonym(const KeyDefinition& entry, std::string_view word) {
    return !entry.name.empty() && match_abbreviation(entry.name, word, entry.key);
}

}  // namespace

int add_definition(Editor& editor, KeyDefinitions& list, int key, std::string_view text, bool is_rexx,
                   std::string_view name, char linend) {
    // Drops the old entries: by key code among the nameless ones, or by name without regard to
    // case. A synonym is never matched by its `key` here, since that number is only its minimum
    // length and other synonyms may share it.
    auto remove = [&] {
        std::erase_if(list, [&](const KeyDefinition& entry) {
            return name.empty() ? entry.name.empty() && entry.key == key : equal_ignore_case(entry.name, name);
        });
    };
    // Comes before the REXX test, so definitions can be removed even when REXX support is absent.
    if (text.empty()) {
        remove();
        return rc::ok;
    }
    if (is_rexx) {
        if (!editor.rexx_support) {
            editor.display_error(Message::needs_rexx_support, "instore macros");
            return rc::invalid_operand;
        }
        remove();
        list.push_back({.key = key, .text = std::string(text), .name = std::string(name), .linend = linend});
        return rc::ok;
    }
    const ViewDetails* view = editor.view();
    std::vector<std::string> commands;
    // A synonym without a LINEND character keeps its text as one command, so it gets a single
    // entry. The view's settings matter only for keys and mouse keys.
    if (!name.empty()) {
        if (linend != 0)
            commands = split_at_delimiter(text, linend, 10);
        else
            commands.emplace_back(text);
    } else if (!view) {
        commands = split_at_delimiter(text, '#', 10);
    } else if (view->settings.linend_on) {
        commands = split_at_delimiter(text, view->settings.linend_char, 10);
    } else {
        commands.emplace_back(text);
    }
    // New entries are gathered apart and the list is touched only after the loop. If the second of
    // three commands is unknown, the function returns with the old definitions still in place.
    KeyDefinitions entries;
    for (const std::string& command : commands) {
        CommandWord split = split_command_word(command);
        const CommandDefinition* row = find_command(split.word, Lookup::command_line);
        if (!row) {
            // A command that is not a name (a target, say) is its whole text: the message shows
            // its first word.
            std::string_view word = split.word;
            editor.display_error(Message::invalid_command, word.substr(0, word.find(' ')));
            return rc::invalid_operand;
        }
        entries.push_back(
            {.key = key, .row = row, .text = split.operands, .name = std::string(name), .linend = linend});
    }
    // The new entries go to the end as one block, in command order. find_synonym and
    // key_list_lines count on the entries of one name or key being neighbours.
    remove();
    list.insert(list.end(), entries.begin(), entries.end());
    return rc::ok;
}

const CommandDefinition* find_default_binding(int key) {
    for (const CommandDefinition& row : command_table())
        if (row.default_key == key) return &row;
    return nullptr;
}

namespace {

// A REXX entry's text tokenised for the first time: the image goes to the key's first entry in the
// list, when that is still this very text (the entry may have defined its key anew while it ran).
void keep_image(KeyDefinitions& list, const KeyDefinition& ran) {
    // The list is searched again, since an iterator or pointer taken before the run could dangle
    // if the macro changed the list.
    auto first = std::find_if(list.begin(), list.end(), [&](const KeyDefinition& e) { return e.key == ran.key; });
    if (first != list.end() && !first->row && first->text == ran.text && first->image.empty()) first->image = ran.image;
}

// Runs the entries of `list` for one code, from a copy: an entry may define its key anew while it
// runs.
int run_entries(Editor& editor, KeyDefinitions& list, KeyDefinitions entries) {
    int code = rc::ok;
    for (KeyDefinition& entry : entries) {
        // Once the ring is empty, the first command that needs a file ends the key.
        if (entry.row && editor.ring.empty() && !entry.row->has(empty_ring_ok)) return rc::ok;
        if (entry.row) {
            code = run_bound_row(editor, *entry.row, entry.text);
        } else {
            // Remembered before the run, so that only an image made by this run is passed to
            // keep_image and a cached one causes no search.
            bool had_image = !entry.image.empty();
            code = run_rexx_entry(editor, entry.text, &entry.image, entry.key);
            if (!had_image && !entry.image.empty()) keep_image(list, entry);
        }
        if (!goes_on(code)) break;
    }
    return code;
}

KeyDefinitions entries_of(const KeyDefinitions& list, int key) {
    KeyDefinitions entries;
    for (const KeyDefinition& entry : list)
        if (entry.key == key) entries.push_back(entry);
    return entries;
}

}  // namespace

// Entries made by DEFINE hide the built-in binding completely; the command table is consulted only
// when the key has none. The result is that of the last entry run, so entries returning 0 and then
// 2 give 2, while a first entry returning 3 gives 3 and the second does not run.
int process_key_definitions(Editor& editor, int key, KeyMode mode) {
    KeyDefinitions entries = entries_of(editor.key_definitions, key);
    if (mode == KeyMode::reading_line) {
        if (entries.empty()) {
            const CommandDefinition* row = find_default_binding(key);
            return row ? run_reading_line(editor, key, row, row->default_operands) : key_unbound;
        }
        int code = rc::ok;
        // Loops here instead of calling run_entries, because this mode has its own rules: a REXX
        // entry or a row without input_mode_ok is refused, which also ends the key.
        for (const KeyDefinition& entry : entries) {
            code = run_reading_line(editor, key, entry.row, entry.text);
            if (!goes_on(code)) break;
        }
        return code;
    }
    if (entries.empty()) {
        const CommandDefinition* row = find_default_binding(key);
        if (!row) return key_unbound;
        return run_bound_row(editor, *row, row->default_operands);
    }
    return run_entries(editor, editor.key_definitions, std::move(entries));
}

int run_mouse_definitions(Editor& editor, int code) {
    return run_entries(editor, editor.mouse_definitions, entries_of(editor.mouse_definitions, code));
}

// Takes all matching entries, even from synonyms with different names, while find_synonym stops
// after the first name. An empty optional means that no synonym matched, which a caller can tell
// from a synonym that ran and returned 0.
std::optional<int> run_synonyms(Editor& editor, std::string_view word, std::string_view operands) {
    KeyDefinitions entries;
    for (const KeyDefinition& entry : editor.synonyms)
        if (names_synonym(entry, word)) entries.push_back(entry);
    if (entries.empty()) return std::nullopt;
    int result = rc::ok;
    int rexx_rc = 0;
    bool refused = false;
    for (const KeyDefinition& entry : entries) {
        const CommandDefinition* row = entry.row;
        // An earlier entry may have closed the last file. The result of that entry then stands.
        if (editor.ring.empty() && row && !row->has(empty_ring_ok)) break;
        // run_bound_row makes the same test, but here it must also set `refused` and end the loop.
        if (row && row->has(changes_file) && editor.is_readonly()) {
            editor.display_error(Message::readonly_action);
            result = rc::refused;
            refused = true;
            break;
        }
        std::string text = entry.text;
        // The typed operands follow the stored ones after a single blank: stored "a" and typed "b"
        // give "a b". With nothing stored the typed operands stand alone, and for REXX they are
        // appended to the source itself.
        if (!text.empty() && !operands.empty()) text += ' ';
        text += operands;
        if (!row) {
            result = rexx_rc = run_rexx_entry(editor, text);
            if (!editor.ring.empty()) rebuild_rows(editor);
        } else {
            result = run_bound_row(editor, *row, text);
        }
        // Unlike a key's entries, a synonym's go on after other error codes; goes_on is not asked.
        if (result == rc::memory_shortage) break;
    }
    // last_rc receives the code of the last REXX entry, or 0 if none ran, while the function
    // returns the result of the last entry of either kind. A REXX entry returning 4 followed by a
    // command returning 0 leaves last_rc at 4 and returns 0. `refused` keeps a read-only refusal
    // from being taken for stop_macro.
    editor.last_rc = result == rc::stop_macro && !refused ? rc::stop_macro : rexx_rc;
    return result;
}

std::vector<std::string> key_binding_texts(const Editor& editor, int key) {
    std::vector<std::string> texts;
    for (const KeyDefinition& entry : editor.key_definitions)
        if (entry.key == key && entry.name.empty())
            texts.push_back(entry.row ? std::string(entry.row->name) + " " + entry.text : entry.text);
    if (texts.empty())
        if (const CommandDefinition* row = find_default_binding(key)) texts.push_back(row_text(*row));
    return texts;
}

// Builds a prefix for the style, then adds the DEFINE entries or else the built-in binding, and
// closes the quote for the two quoted styles. For SHOWKEY and F1 bound to help, "Key: F1 " and " -
// assigned to \"" join with two blanks between them. A key without a name is shown as a backslash
// and its code.
std::string describe_key_definition(const Editor& editor, int key, KeyStyle style, bool builtin_only, bool mouse) {
    std::string name;
    if (mouse) {
        name = format_mouse_key_name(key);
    } else if (auto found = find_key_name(key)) {
        name = found->name;
    }
    std::string text;
    switch (style) {
    case KeyStyle::showkey: text = name.empty() ? fmt::format("Key: \\{}", key) : "Key: " + name + " "; break;
    case KeyStyle::define_command:
        text = name.empty() ? fmt::format("\"define \\{} ", key) : "\"define " + name + " ";
        break;
    case KeyStyle::listing: text = name + " "; break;
    case KeyStyle::record: break;
    }
    bool quoted = style == KeyStyle::showkey || style == KeyStyle::define_command;
    // The define style shows one source at a time: with builtin_only just the built-in binding,
    // without it just the DEFINE entries. The other styles try the entries first and then the
    // command table.
    if (!(style == KeyStyle::define_command && builtin_only)) {
        bool first = true;
        for (const KeyDefinition& entry : mouse ? editor.mouse_definitions : editor.key_definitions) {
            if (entry.key != key || !entry.name.empty()) continue;
            if (first) {
                text += style == KeyStyle::showkey ? " - assigned to \"" : style == KeyStyle::record ? "" : " ";
                first = false;
            } else {
                text += separator(editor);
            }
            text += entry_text(entry);
        }
        // `first` is still true when no entry matched, so control goes on to the built-in binding
        // with only the prefix in `text`.
        if (!first) {
            if (quoted) text += '"';
            return text;
        }
    }
    if (!mouse && !(style == KeyStyle::define_command && !builtin_only)) {
        if (const CommandDefinition* row = find_default_binding(key)) {
            if (style == KeyStyle::showkey) text += " - assigned to \"";
            if (style == KeyStyle::define_command) text += ' ';
            text += row_text(*row);
            if (quoted) text += '"';
            return text;
        }
    }
    // What remains is unbound. RECORD has no prefix and writes a command that types the character:
    // code 9 gives TEXT d'9', since control characters and 127 are written as numbers, and code 97
    // gives TEXT a. A code outside 0 to 255 is no single character and gives an empty text.
    if (style != KeyStyle::record) return text + " - unassigned";
    if (key < 0 || key > 255) return text;
    auto c = static_cast<unsigned char>(key);
    if (c < 32 || c == 127) return text + fmt::format("TEXT d'{}'", key);
    return text + "TEXT " + static_cast<char>(c);
}

// The pointers lead into editor.synonyms and hold only until that list changes.
std::vector<const KeyDefinition*> find_synonym(const Editor& editor, std::string_view word) {
    std::vector<const KeyDefinition*> found;
    for (const KeyDefinition& entry : editor.synonyms) {
        if (!found.empty()) {
            // After the first match only the name counts, and the first different name ends the
            // search, as add_definition stores a synonym's entries side by side.
            if (!equal_ignore_case(entry.name, found.front()->name)) break;
            found.push_back(&entry);
        } else if (names_synonym(entry, word)) {
            found.push_back(&entry);
        }
    }
    return found;
}

std::string format_synonym_definition(const Editor& editor, std::string_view word, bool full) {
    std::vector<const KeyDefinition*> entries = find_synonym(editor, word);
    // The minimum length is then the whole word: "top" gives "top 3 top".
    if (entries.empty()) return full ? fmt::format("{} {} {}", word, word.size(), word) : std::string(word);
    const KeyDefinition& first = *entries.front();
    std::string commands;
    for (const KeyDefinition* entry : entries) {
        if (!commands.empty()) commands += first.linend ? first.linend : ' ';
        commands += entry_text(*entry);
    }
    if (!full) return commands;
    std::string linend = first.linend ? std::string(" LINEND ") + first.linend : std::string();
    return fmt::format("{} {}{} {}", first.name, first.key, linend, commands);
}

}  // namespace pux
