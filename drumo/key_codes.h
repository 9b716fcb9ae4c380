// Keys that arrive as single bytes, by name, for the key tables and the loops that read keys.
#pragma once

namespace drumo {

inline constexpr int key_enter = 13;
inline constexpr int key_line_feed = 10;
inline constexpr int key_escape = 27;
inline constexpr int key_del_char = 127;

// The code that a control key sends: ctrl('S') is 19.
constexpr int ctrl(char letter) {
    return letter & 0x1F;
}

}  // namespace drumo
