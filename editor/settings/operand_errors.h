// How the SET items read their operands alike, and the errors they report alike: each error shows
// its message and gives the invalid-operand return code, so that a handler can end with
// `return too_few(editor);`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/settings/settings.h"

namespace pux {

inline int fail(Editor& editor, Message message, std::string_view text = {}) {
    editor.display_error(message, text);
    return rc::invalid_operand;
}

inline int too_few(Editor& editor) {
    editor.display_error(Message::too_few_operands);
    return rc::invalid_operand;
}

inline int too_many(Editor& editor) {
    editor.display_error(Message::too_many_operands);
    return rc::invalid_operand;
}

inline int invalid(Editor& editor, std::string_view word) {
    editor.display_error(Message::invalid_operand, word);
    return rc::invalid_operand;
}

// An operand that is the EQUIVCHAR character alone keeps the value of its position.
inline bool is_equivchar(const Editor& editor, std::string_view word) {
    return word.size() == 1 && word.front() == editor.settings.equivchar;
}

// Digits after an optional '+'.
inline bool is_number(std::string_view word) {
    return !word.empty() && word != "+" && valid_positive_integer(word);
}

// A count as given, up to the largest any setting takes; error 4 or 6 otherwise.
inline std::optional<std::int64_t> parse_count(Editor& editor, std::string_view word) {
    if (!is_number(word)) {
        editor.display_error(Message::invalid_number, word);
        return std::nullopt;
    }
    std::int64_t n = saturated_number(word, max_number + 1);
    if (n > max_number) {
        editor.display_error(Message::number_too_large, word);
        return std::nullopt;
    }
    return n;
}

// A count that must not pass the largest number any setting holds: error 4 naming a word that
// is not a number, error 6 giving the limit for a larger one.
inline std::optional<std::int64_t> bounded_count(Editor& editor, std::string_view word) {
    if (!is_number(word)) {
        editor.display_error(Message::invalid_number, word);
        return std::nullopt;
    }
    switch (check_number_bound(word, max_number)) {
    case NumberBound::too_large:
        editor.display_error(Message::number_too_large, "- MUST be <= " + std::to_string(max_number));
        return std::nullopt;
    case NumberBound::valid:
    case NumberBound::not_a_number: break;
    }
    return saturated_number(word, max_number);
}

}  // namespace pux
