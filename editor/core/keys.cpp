#include "editor/core/keys.h"

#include <curses.h>

#include <cstring>
#include <string_view>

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

}  // namespace

std::optional<int> editor_key_code(const platform::Key& key, bool after_escape) {
    using Kind = platform::Key::Kind;
    if (key.kind == Kind::character) {
        int code = key.code;
        if (code == 127 || code == 8) return key::backspace;
        if (code == '\n' || code == '\r') return key::enter;
        if (after_escape) {
            if (code >= 'a' && code <= 'z') return key::alt_letter(static_cast<char>(code));
            if (code >= 'A' && code <= 'Z') return key::alt_letter(static_cast<char>(code));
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
