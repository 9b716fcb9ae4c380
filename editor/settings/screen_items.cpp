// The items of the screen: how typing behaves (INSERTMODE) and the colours of its areas (COLOUR).
#include <algorithm>
#include <array>

#include "editor/core/editor.h"
#include "editor/settings/keywords.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

enum class Switch : std::uint8_t { off, on, toggle };

constexpr auto insertmode_words = std::to_array<Keyword<Switch>>({
    {"off", 3, Switch::off},
    {"on", 2, Switch::on},
    {"toggle", 6, Switch::toggle},
});

}  // namespace

int set_insertmode(Editor& editor, std::string_view operands) {
    auto value = find_keyword<Switch>(insertmode_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    bool& insert = editor.settings.insertmode;
    insert = *value == Switch::toggle ? !insert : *value == Switch::on;
    return rc::ok;
}

int set_colour(Editor& editor, std::string_view operands) {
    size_t start = operands.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    size_t end = std::min(operands.size(), operands.find_first_of(" \t", start));
    std::string_view word = operands.substr(start, end - start);
    std::string_view spec = operands.substr(end);
    bool every_area = word == "*";
    auto area = find_colour_area(word);
    if (!every_area && !area) {
        editor.display_error(Message::invalid_operand, word);
        return rc::invalid_operand;
    }
    FileDescriptor& file = *editor.file();
    bool colour_terminal = editor.screen.colour_terminal;
    // Each area is parsed over its own colour, and nothing is stored unless every one parses.
    ColourScheme colours = file.colours;
    for (int i = 0; i < colour_area_count; ++i) {
        if (!every_area && i != static_cast<int>(*area)) continue;
        if (int code = parse_colour_spec(editor, spec, colours[static_cast<size_t>(i)], colour_terminal); code != 0)
            return code;
    }
    file.colours = colours;
    return rc::ok;
}

}  // namespace pux
