// The items that say how typing behaves on the screen: INSERTMODE.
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

}  // namespace pux
