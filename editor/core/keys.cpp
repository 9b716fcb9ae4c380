#include "editor/core/keys.h"

#include <string>
#include <string_view>

namespace pux {

namespace {

// The editor's codes of a cursor or page key under the Shift, Alt and Control modifiers; 0 where
// the editor names no such key.
struct Modified {
    int plain, shift, alt, control;
};

int with_modifier(const Modified& key, int modifier) {
    switch (modifier) {
    case 1: return key.plain;
    case 2: return key.shift;
    case 3: return key.alt;
    case 5: return key.control;
    default: return 0;
    }
}

}  // namespace

std::optional<int> decode_escape_sequence(std::string_view sequence) {
    if (sequence.size() < 2 || (sequence[0] != '[' && sequence[0] != 'O')) return std::nullopt;
    char final = sequence.back();
    std::string_view parameters = sequence.substr(1, sequence.size() - 2);
    int first = 0;
    int modifier = 1;
    size_t semicolon = parameters.find(';');
    auto number = [](std::string_view text) {
        int value = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    first = number(parameters.substr(0, semicolon));
    if (semicolon != std::string_view::npos) modifier = number(parameters.substr(semicolon + 1));
    if (first < 0 || modifier < 1) return std::nullopt;
    static constexpr Modified up{key::cursor_up, 0, 0, 0}, down{key::cursor_down, 0, 0, 0},
        left{key::cursor_left, 0, 0, key::control_left}, right{key::cursor_right, 0, 0, key::control_right},
        home{key::home, 0, 0, 0}, end{key::end, 0, 0, key::control_end}, ins{key::ins, 0, 0, 0}, del{key::del, 0, 0, 0},
        page_up{key::page_up, 0, 0, key::control_page_up}, page_down{key::page_down, 0, 0, key::control_page_down};
    const Modified* key = nullptr;
    int function = 0;
    switch (final) {
    case 'A': key = &up; break;
    case 'B': key = &down; break;
    case 'C': key = &right; break;
    case 'D': key = &left; break;
    case 'H': key = &home; break;
    case 'F': key = &end; break;
    case 'P': function = 1; break;
    case 'Q': function = 2; break;
    case 'R': function = 3; break;
    case 'S': function = 4; break;
    case 'Z': return key::shift_tab;
    case '~':
        switch (first) {
        case 1:
        case 7: key = &home; break;
        case 2: key = &ins; break;
        case 3: key = &del; break;
        case 4:
        case 8: key = &end; break;
        case 5: key = &page_up; break;
        case 6: key = &page_down; break;
        case 15: function = 5; break;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: function = first - 11; break;
        case 23:
        case 24: function = first - 12; break;
        default: return std::nullopt;
        }
        break;
    default: return std::nullopt;
    }
    if (function) {
        switch (modifier) {
        case 1: return key::function(function);
        case 2: return key::shift_function(function);
        case 3: return key::alt_f0 + function;
        case 5: return key::control_function(function);
        default: return std::nullopt;
        }
    }
    int code = with_modifier(*key, modifier);
    if (code == 0) return std::nullopt;
    return code;
}

}  // namespace pux
