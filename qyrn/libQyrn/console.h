// Console control by terminal escape sequences: colour, title, clearing the screen or a line.
// Each returns the sequence, so that the caller decides where it goes and whether it goes at all.
#pragma once

#include <string>

namespace qyrn {

// Bits 0-2 foreground, bit 3 bright, bits 4-7 background; 0x100 default background, 0x200 default
// foreground.
using ColourWord = unsigned;

inline constexpr ColourWord default_colours = 0x300;
inline constexpr ColourWord error_colours = 0x109;
inline constexpr ColourWord banner_colours = 0x4B;
inline ColourWord prompt_colours(ColourWord current) {
    return (current & 0x1F0) | 0x0A;
}

std::string colour_sequence(ColourWord colour);
std::string title_sequence(const std::string& title);
inline const char* clear_screen_sequence() {
    return "\33[H\33[2J";
}
inline const char* erase_line_sequence() {
    return "\33[1K\33[1G";
}

}  // namespace qyrn
