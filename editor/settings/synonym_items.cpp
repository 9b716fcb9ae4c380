// SYNONYM: the view's switch for synonyms, or a new command name that stands for commands, and
// what the queries report of them.
#include <cctype>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/operands.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// The first word of text and the rest after the blanks that end it; the rest keeps trailing blanks.
std::pair<std::string_view, std::string_view> split_first_word(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    size_t end = text.find(' ');
    if (end == std::string_view::npos) return {text, {}};
    std::string_view rest = text.substr(end);
    // When only blanks follow, the search gives npos and min cuts it to the whole length, leaving
    // the rest empty. "  a  b " splits into "a" and "b ".
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
    return {text.substr(0, end), rest};
}

}  // namespace

// Reads ON or OFF, or else an optional LINEND and character, the name, an optional minimum length
// and the definition. Each check returns before add_definition is called, so a refused operand
// adds nothing.
int set_synonym(Editor& editor, std::string_view operands) {
    auto fail = [&](Message message, std::string_view text = {}) {
        editor.display_error(message, text);
        return rc::invalid_operand;
    };
    std::string_view stripped = operands;
    stripped.remove_prefix(std::min(stripped.size(), stripped.find_first_not_of(' ')));
    // If there is nothing but blanks, npos plus 1 wraps to 0 and trimmed is empty. Trimmed serves
    // only the ON and OFF test; the parsing below goes on from stripped, so a definition keeps its
    // trailing blanks.
    std::string_view trimmed = stripped.substr(0, stripped.find_last_not_of(' ') + 1);
    if (match_abbreviation("on", trimmed, 2) || match_abbreviation("off", trimmed, 3)) {
        editor.view()->settings.synonym = match_abbreviation("on", trimmed, 2);
        return rc::ok;
    }
    char linend = 0;
    std::string_view text = stripped;
    // The blank belongs to the comparison, so a name such as linendx is not taken for the keyword.
    if (text.size() > 6 && equal_ignore_case(text.substr(0, 7), "linend ")) {
        auto [keyword, after] = split_first_word(text);
        auto [character, rest] = split_first_word(after);
        // Also catches a missing character, since the rest is then empty as well.
        if (rest.empty()) return fail(Message::too_few_operands);
        if (character.size() != 1) return fail(Message::invalid_operand, character);
        linend = character[0];
        text = rest;
    }
    auto [name, rest] = split_first_word(text);
    if (rest.empty()) return fail(Message::too_few_operands);
    // Without a number the whole name must be typed: the minimum is its full length.
    int minimum = static_cast<int>(name.size());
    std::string_view definition = rest;
    auto [first, remaining] = split_first_word(rest);
    // A first word made up of digits is always the minimum length, never part of the definition.
    // "abc 2 locate" gives minimum 2 and definition "locate", while "abc 2" fails for want of a
    // definition.
    if (!first.empty() && first.find_first_not_of("0123456789") == std::string_view::npos) {
        if (remaining.empty()) return fail(Message::too_few_operands);
        auto length = whole_number(first);
        // The minimum may not exceed the name: for "abc" 3 is accepted and 4 is refused.
        if (!length || *length > static_cast<std::int64_t>(name.size())) return fail(Message::number_too_large);
        minimum = static_cast<int>(*length);
        definition = remaining;
    }
    if (equal_ignore_case(name, "command")) return fail(Message::invalid_operand, name);
    bool is_rexx = definition.size() >= 6 && equal_ignore_case(definition.substr(0, 5), "rexx ");
    if (is_rexx) definition.remove_prefix(5);
    // The minimum length travels as the definition's key, which is where item_synonym reads it
    // back.
    return add_definition(editor, editor.synonyms, minimum, definition, is_rexx, name, linend);
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_synonym(Editor& editor, const ItemRequest& request, ItemValues& values) {
    if (request.operand.empty()) {
        values.emplace_back(on_off(editor.view()->settings.synonym));
        return 0;
    }
    if (request.operand == "*") {
        if (request.call == item_query) {
            editor.display_error(Message::invalid_operand, request.operand);
            return item_failed;
        }
        // Entries of one name that follow each other are reported once, because the definition is
        // formatted by name and not by entry. This relies on entries with the same name standing
        // together in the list.
        const std::string* previous = nullptr;
        for (const KeyDefinition& entry : editor.synonyms) {
            if (previous && equal_ignore_case(*previous, entry.name)) continue;
            previous = &entry.name;
            values.push_back(format_synonym_definition(editor, entry.name, true));
        }
        return 0;
    }
    std::vector<const KeyDefinition*> found = find_synonym(editor, request.operand);
    // A synonym that is found is reported under its stored name, not as the caller typed it.
    std::string name = found.empty() ? std::string(request.operand) : found.front()->name;
    if (request.call == item_query) {
        editor.display_error(Message::text_only, "synonym " + format_synonym_definition(editor, name, true));
        return item_done;
    }
    if (found.empty()) {
        // A name without a synonym stands for itself: "foo" gives foo, 3, foo and an empty line
        // end.
        values = {name, number_text(static_cast<std::int64_t>(name.size())), name, ""};
        return 0;
    }
    char linend = found.front()->linend;
    values = {name, number_text(found.front()->key), format_synonym_definition(editor, name, false),
              linend ? std::string(1, linend) : std::string()};
    return 0;
}

}  // namespace pux
