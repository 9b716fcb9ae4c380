// The items that say how the current file is written: EOLOUT and TRAILING.
#include <array>

#include "editor/core/editor.h"
#include "editor/settings/keywords.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

constexpr auto eolout_words = std::to_array<Keyword<EolOut>>({
    {"lf", 2, EolOut::lf},
    {"cr", 2, EolOut::cr},
    {"crlf", 4, EolOut::crlf},
    {"none", 4, EolOut::none},
});

constexpr auto trailing_words = std::to_array<Keyword<Trailing>>({
    {"on", 2, Trailing::on},
    {"off", 3, Trailing::off},
    {"single", 6, Trailing::single},
    {"empty", 5, Trailing::empty},
    {"remove", 6, Trailing::remove},
});

// "cr" abbreviates "crlf" as well, so a whole word is looked for before an abbreviation.
template <typename T>
std::optional<T> exact_or_abbreviated(std::span<const Keyword<T>> table, std::string_view word) {
    for (const Keyword<T>& keyword : table)
        if (match_abbreviation(keyword.word, word, static_cast<int>(keyword.word.size()))) return keyword.value;
    return find_keyword(table, word);
}

}  // namespace

int set_eolout(Editor& editor, std::string_view operands) {
    auto value = exact_or_abbreviated<EolOut>(eolout_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    if (editor.options.display_length > 0 && *value != EolOut::none)
        editor.display_error(Message::text_only,
                             "Warning: Setting EOLOUT will result in extra characters appended to each line on "
                             "SAVE/FILE!");
    editor.file()->settings.eolout = *value;
    editor.settings.eolout_default = *value;
    editor.settings.eolout_given = true;
    return rc::ok;
}

int set_trailing(Editor& editor, std::string_view operands) {
    auto value = find_keyword<Trailing>(trailing_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    FileDescriptor& file = *editor.file();
    file.settings.trailing = *value;
    if (*value == Trailing::off && editor.options.display_length == 0) {
        for (LineNode* line = file.lines.top()->next; line != file.lines.bottom(); line = line->next) {
            size_t end = line->text.find_last_not_of(' ');
            line->text.resize(end == std::string::npos ? 0 : end + 1);
        }
    }
    return rc::ok;
}

}  // namespace pux
