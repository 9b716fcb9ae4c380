// The 35 syntax colours of a file (ECOLOUR A to Z and 1 to 9) and the built-in sets of each look.
#pragma once

#include <array>
#include <cstdint>

#include "editor/screen/colours.h"

namespace pux {

inline constexpr int syntax_colour_count = 35;
using SyntaxColours = std::array<ColourAttribute, syntax_colour_count>;

// The syntax colours of a look (1 the editor's own, 2 host, 4 desktop, 8 windowed desktop); the
// panel look has none of its own and takes the editor's.
const SyntaxColours& default_syntax_colours(std::uint8_t look);

// The letter that names a syntax colour: A to Z, then 1 to 9.
char syntax_colour_letter(int index);

// An element's colour over the colour of its row: the element's foreground on the row's
// background, with the attributes of both.
ColourAttribute merge_colours(const ColourAttribute& base, const ColourAttribute& over);

}  // namespace pux
