// The editor's key codes and where they come from: each key the terminal reports becomes one code
// of the editor's own numbering, which key definitions, the built-in bindings and the key ring use.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pux::key {

// Characters 0 to 255 are their own codes; these are the others the editor names.
inline constexpr int backspace = 8, tab = 9, enter = 13, escape = 27;
inline constexpr int cursor_down = 258, cursor_up = 259, cursor_left = 260, cursor_right = 261, home = 262;
inline constexpr int f0 = 264;  // F1 is f0 + 1
inline constexpr int shift_f0 = 276, control_f0 = 288, alt_f0 = 300;
inline constexpr int del = 330, ins = 331, page_down = 338, page_up = 339, keypad_enter = 343;
inline constexpr int shift_tab = 351, end = 358, exit = 359;
inline constexpr int alt_a = 417;  // A-A to A-Z run on from here
inline constexpr int numenter = 459, mouse = 539;
inline constexpr int keypad_plus = 605;
// Keys whose codes are the editor's own choice, above every code given elsewhere.
inline constexpr int control_left = 600, control_right = 601, control_end = 602, control_page_up = 603,
                     control_page_down = 604;

constexpr int function(int n) {
    return f0 + n;
}
constexpr int shift_function(int n) {
    return shift_f0 + n;
}
constexpr int control_function(int n) {
    return control_f0 + n;
}
constexpr int alt_letter(char letter) {
    return alt_a + (letter | 0x20) - 'a';
}
constexpr int control_letter(char letter) {
    return (letter | 0x20) - 'a' + 1;
}

}  // namespace pux::key

namespace pux {

// The last eight keys, newest at `index`.
struct KeyRing {
    std::array<int, 8> codes{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, 8> mouse{};
    int index = -1;
    void store(int code, bool is_mouse = false) {
        index = index == -1 || index == 7 ? 0 : index + 1;
        codes[static_cast<size_t>(index)] = code;
        mouse[static_cast<size_t>(index)] = is_mouse;
    }
};

// The key of an xterm escape sequence that the terminal's description did not name: the bytes
// after ESC, such as "[1;5D" (Control-Left), "[5~" (PgUp) or "[27;5;13~" (Control-Enter). No code
// for one the editor does not name; an incomplete sequence is none either.
std::optional<int> decode_escape_sequence(std::string_view sequence);

// A key under a modifier as xterm numbers them (2 Shift, 3 Alt, 5 Control; 1 none), named by its
// plain name ("CURU", "PGDN", "ENTER"): the code of S-CURU, A-PGDN, C-ENTER ..., or none where the
// editor names no such key.
std::optional<int> modified_key(std::string_view plain_name, int modifier);

// The Alt form of a key that came after an ESC, which is how a terminal sends Alt with a key.
std::optional<int> alt_form(int code);

}  // namespace pux
