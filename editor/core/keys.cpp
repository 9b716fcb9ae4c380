#include "editor/core/keys.h"

#include <curses.h>

#include <cstring>
#include <string>
#include <string_view>

#include "editor/core/key_names.h"

namespace pux {

namespace {

// The modified cursor and page keys of an xterm arrive as codes that curses names at run time
// ("kLFT5" is Control-Left); the name tells which key it is.
std::optional<int> from_extended_name(int code) {
    const char* name = ::keyname(code);
    if (!name) return std::nullopt;
    std::string_view text(name);
    struct Named {
        std::string_view name;
        int code;
    };
    static constexpr Named named[] = {
        {"kLFT5", key::control_left},    {"kRIT5", key::control_right},     {"kEND5", key::control_end},
        {"kPRV5", key::control_page_up}, {"kNXT5", key::control_page_down},
    };
    for (const Named& entry : named)
        if (entry.name == text) return entry.code;
    return std::nullopt;
}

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

std::optional<int> editor_key_code(const platform::Key& key, bool after_escape) {
    using Kind = platform::Key::Kind;
    if (key.kind == Kind::character) {
        int code = key.code;
        if (code == 127 || code == 8) return key::backspace;
        if (code == '\n' || code == '\r') return key::enter;
        if (after_escape) {
            if (code >= 'a' && code <= 'z') return key::alt_letter(static_cast<char>(code));
            if (code >= 'A' && code <= 'Z') return key::alt_letter(static_cast<char>(code));
            if (code == key::escape || code == 127 || code == 8 || code == '\t' || code == '\r') return std::nullopt;
            // Alt with a digit or a punctuation key, where the editor names one.
            int alt = code > 32 && code < 127 ? find_key_code(std::string("A-") + static_cast<char>(code)) : -1;
            if (alt >= 0) return alt;
        }
        if (code > 255) return std::nullopt;  // one byte is one character in the editor
        return code;
    }
    if (key.kind != Kind::function) return std::nullopt;
    int code = key.code;
    if (code >= KEY_F(1) && code <= KEY_F(12)) return key::function(code - KEY_F0);
    if (code >= KEY_F(13) && code <= KEY_F(24)) return key::shift_function(code - KEY_F(12));
    if (code >= KEY_F(25) && code <= KEY_F(36)) return key::control_function(code - KEY_F(24));
    if (code >= KEY_F(49) && code <= KEY_F(60)) return key::alt_f0 + code - KEY_F(48);
    switch (code) {
    case KEY_DOWN: return key::cursor_down;
    case KEY_UP: return key::cursor_up;
    case KEY_LEFT: return key::cursor_left;
    case KEY_RIGHT: return key::cursor_right;
    case KEY_HOME: return key::home;
    case KEY_BACKSPACE: return key::backspace;
    case KEY_DC: return key::del;
    case KEY_IC: return key::ins;
    case KEY_NPAGE: return key::page_down;
    case KEY_PPAGE: return key::page_up;
    case KEY_ENTER: return key::enter;
    case KEY_BTAB: return key::shift_tab;
    case KEY_END: return key::end;
    case KEY_EXIT: return key::exit;
    default: return from_extended_name(code);
    }
}

}  // namespace pux
