#include "editor/core/mouse_keys.h"

#include <array>
#include <cctype>

#include "editor/core/editor.h"
#include "editor/screen/colours.h"

namespace pux {

namespace {

constexpr int area_bits = 0x7f;
constexpr int button_shift = 7;
constexpr int action_shift = 14;
constexpr int modifier_shift = 17;

// The screen window each colour area is drawn in, in the colour-area table's order: 0 file area,
// 1 prefix area, 2 command line, 3 arrow, 4 id line, 6 status line, 7 message line, 8 divider and
// pop-ups, 9 reserved lines, 10 soft labels, 11 file tabs.
constexpr std::array<int, colour_area_count> area_windows = {
    0, 0, 0, 0,  2, 4, 7, 3, 1, 1,  1,  0, 0, 0, 0, 0, 6, 8, 9, 0,
    0, 0, 0, 10, 1, 1, 8, 8, 0, 11, 11, 0, 8, 8, 8, 8, 8, 8, 8, 8,
};

// The areas a mouse key may name, in the order their names are looked for by window number.
constexpr ColourArea mouse_areas[] = {
    ColourArea::filearea, ColourArea::cmdline,     ColourArea::idline,     ColourArea::arrow,
    ColourArea::prefix,   ColourArea::cprefix,     ColourArea::statarea,   ColourArea::divider,
    ColourArea::filetabs, ColourArea::filetabsdiv, ColourArea::cursorline,
};

int position_of(std::string_view letters, char c) {
    size_t at = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

int parse_mouse_key_name(Editor& editor, std::string_view name) {
    std::string full = name.size() == 3 ? "N-" + std::string(name) : std::string(name);
    auto invalid = [&] {
        editor.display_error(Message::invalid_operand, name);
        return -1;
    };
    if (full.size() != 5 || full[1] != '-' || (full[4] != 'B' && full[4] != 'b')) return invalid();
    // Modifier letters N, S, C, A stand for 0, 1, 2, 4; actions R, P, C, 2, D for 0, 1, 2, 3, 5.
    constexpr std::array<int, 4> modifiers = {0, 1, 2, 4};
    constexpr std::array<int, 5> actions = {0, 1, 2, 3, 5};
    int modifier = position_of("NSCA", full[0]);
    int action = position_of("RPC2D", full[2]);
    int button = position_of("LMR", full[3]);
    if (modifier < 0 || action < 0 || button < 0) return invalid();
    return (modifiers[static_cast<size_t>(modifier)] << modifier_shift) |
           (actions[static_cast<size_t>(action)] << action_shift) | ((button + 1) << button_shift);
}

int parse_mouse_key_definition(Editor& editor, std::string_view name, std::string_view area) {
    int code = parse_mouse_key_name(editor, name);
    if (code < 0) return -1;
    auto found = find_colour_area(area);
    if (!found) {
        editor.display_error(Message::invalid_operand, area);
        return -1;
    }
    return code | area_windows[static_cast<size_t>(*found)];
}

std::string format_mouse_key_name(int code) {
    constexpr std::array<std::string_view, 5> modifiers = {"", "S-", "C-", "?", "A-"};
    constexpr std::array<std::string_view, 7> actions = {"R", "P", "C", "2", "3", "D", "S"};
    constexpr std::array<std::string_view, 8> buttons = {"-button 0-", "LB", "MB", "RB", "UW", "DW", "LW", "RW"};
    int window = code & area_bits;
    std::string area = window == any_mouse_area ? "*" : "*** unknown ***";
    if (window != any_mouse_area)
        for (ColourArea candidate : mouse_areas)
            if (area_windows[static_cast<size_t>(candidate)] == window) {
                area = colour_area_name(candidate);
                break;
            }
    auto pick = [](auto& names, int value) {
        return value >= 0 && static_cast<size_t>(value) < names.size() ? names[static_cast<size_t>(value)]
                                                                       : std::string_view("?");
    };
    return std::string(pick(modifiers, (code >> modifier_shift) & 7)) +
           std::string(pick(actions, (code >> action_shift) & 7)) +
           std::string(pick(buttons, (code >> button_shift) & 0x1f)) + " in " + area;
}

}  // namespace pux
