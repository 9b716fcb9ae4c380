/*
 * Supplies the built-in syntax colour tables, one per look, and the small helpers for naming and
 * combining their entries. A table is indexed by element number: 0 to 25 stand for the letters A
 * to Z and 26 to 34 for the digits 1 to 9, the same numbering syntax_colour_letter turns into a
 * character. default_syntax_colours picks a table by look number, and merge_colours lays one entry
 * over the colour of the row it appears in. Everything here is constant data or a pure function,
 * so no call depends on an earlier one.
 */
#include "editor/screen/highlighting/syntax_colours.h"

namespace pux {

namespace {

// The numbers follow the PC attribute order, with blue 1 and red 4, not the ANSI order, where
// those two are the other way round. Brighter shades have no number of their own; they come from
// adding bold.
constexpr std::uint8_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, grey = 7;
constexpr std::uint8_t bold = colour_bold, blink = colour_blink;

// The mono attribute is left at 0, so merging one of these entries over a row keeps the row's mono
// attribute as it was.
constexpr ColourAttribute colour(std::uint8_t foreground, std::uint8_t background, std::uint8_t attributes) {
    return {.foreground = foreground, .background = background, .attributes = attributes, .mono = 0};
}

// The position in the list is the element's index, so an entry added or removed in the middle
// would shift the letters of those after it. One entry too many fails to compile, but one too few
// would silently leave the last element with a default colour.
constexpr SyntaxColours own_look = {{
    colour(green, blue, 0),       // A
    colour(brown, blue, 0),       // B
    colour(red, blue, 0),         // C
    colour(cyan, blue, 0),        // D
    colour(red, blue, 0),         // E
    colour(red, blue, 0),         // F
    colour(red, blue, bold),      // G
    colour(black, blue, 0),       // H
    colour(green, blue, 0),       // I
    colour(blue, blue, bold),     // J
    colour(red, blue, 0),         // K
    colour(green, blue, 0),       // L
    colour(red, blue, bold),      // M
    colour(cyan, blue, 0),        // N
    colour(magenta, blue, 0),     // O
    colour(grey, blue, bold),     // P
    colour(blue, blue, 0),        // Q
    colour(magenta, blue, bold),  // R
    colour(magenta, blue, bold),  // S
    colour(cyan, blue, bold),     // T
    colour(red, blue, bold),      // U
    colour(magenta, blue, 0),     // V
    colour(brown, blue, bold),    // W
    colour(brown, blue, 0),       // X
    colour(black, blue, 0),       // Y
    colour(black, blue, 0),       // Z
    colour(red, blue, bold),      // 1
    colour(brown, blue, 0),       // 2
    colour(red, blue, 0),         // 3
    colour(magenta, blue, 0),     // 4
    colour(green, blue, 0),       // 5
    colour(cyan, blue, 0),        // 6
    colour(red, blue, bold),      // 7
    colour(black, blue, 0),       // 8
    colour(blue, blue, bold),     // 9
}};

// Besides the black background, five entries differ from the editor's own look: B and D trade cyan
// and brown, G is not bold, T is bold blue instead of bold cyan, and 2 is blue instead of brown.
constexpr SyntaxColours host_look = {{
    colour(green, black, 0),       // A
    colour(cyan, black, 0),        // B
    colour(red, black, 0),         // C
    colour(brown, black, 0),       // D
    colour(red, black, 0),         // E
    colour(red, black, 0),         // F
    colour(red, black, 0),         // G
    colour(black, black, 0),       // H
    colour(green, black, 0),       // I
    colour(blue, black, bold),     // J
    colour(red, black, 0),         // K
    colour(green, black, 0),       // L
    colour(red, black, bold),      // M
    colour(cyan, black, 0),        // N
    colour(magenta, black, 0),     // O
    colour(grey, black, bold),     // P
    colour(blue, black, 0),        // Q
    colour(magenta, black, bold),  // R
    colour(magenta, black, bold),  // S
    colour(blue, black, bold),     // T
    colour(red, black, bold),      // U
    colour(magenta, black, 0),     // V
    colour(brown, black, bold),    // W
    colour(brown, black, 0),       // X
    colour(black, black, 0),       // Y
    colour(black, black, 0),       // Z
    colour(red, black, bold),      // 1
    colour(blue, black, 0),        // 2
    colour(red, black, 0),         // 3
    colour(magenta, black, 0),     // 4
    colour(green, black, 0),       // 5
    colour(cyan, black, 0),        // 6
    colour(red, black, bold),      // 7
    colour(black, black, 0),       // 8
    colour(blue, black, bold),     // 9
}};

// The same as the editor's own look but for B (cyan), D (blue) and T (bold blue).
constexpr SyntaxColours desktop_look = {{
    colour(green, blue, 0),       // A
    colour(cyan, blue, 0),        // B
    colour(red, blue, 0),         // C
    colour(blue, blue, 0),        // D
    colour(red, blue, 0),         // E
    colour(red, blue, 0),         // F
    colour(red, blue, bold),      // G
    colour(black, blue, 0),       // H
    colour(green, blue, 0),       // I
    colour(blue, blue, bold),     // J
    colour(red, blue, 0),         // K
    colour(green, blue, 0),       // L
    colour(red, blue, bold),      // M
    colour(cyan, blue, 0),        // N
    colour(magenta, blue, 0),     // O
    colour(grey, blue, bold),     // P
    colour(blue, blue, 0),        // Q
    colour(magenta, blue, bold),  // R
    colour(magenta, blue, bold),  // S
    colour(blue, blue, bold),     // T
    colour(red, blue, bold),      // U
    colour(magenta, blue, 0),     // V
    colour(brown, blue, bold),    // W
    colour(brown, blue, 0),       // X
    colour(black, blue, 0),       // Y
    colour(black, blue, 0),       // Z
    colour(red, blue, bold),      // 1
    colour(brown, blue, 0),       // 2
    colour(red, blue, 0),         // 3
    colour(magenta, blue, 0),     // 4
    colour(green, blue, 0),       // 5
    colour(cyan, blue, 0),        // 6
    colour(red, blue, bold),      // 7
    colour(black, blue, 0),       // 8
    colour(blue, blue, bold),     // 9
}};

// Each entry carries blink, and merge_colours joins attributes with OR, so an element merged over
// a row brings blink with it. On the grey background some elements change shade as well: W loses
// its bold, while V gains it.
constexpr SyntaxColours windowed_look = {{
    colour(green, grey, blink),           // A
    colour(cyan, grey, blink),            // B
    colour(red, grey, blink),             // C
    colour(blue, grey, blink),            // D
    colour(red, grey, blink),             // E
    colour(red, grey, blink),             // F
    colour(red, grey, bold | blink),      // G
    colour(black, grey, blink),           // H
    colour(green, grey, blink),           // I
    colour(blue, grey, bold | blink),     // J
    colour(red, grey, blink),             // K
    colour(green, grey, blink),           // L
    colour(red, grey, bold | blink),      // M
    colour(cyan, grey, blink),            // N
    colour(magenta, grey, blink),         // O
    colour(grey, grey, blink),            // P
    colour(blue, grey, blink),            // Q
    colour(magenta, grey, bold | blink),  // R
    colour(magenta, grey, bold | blink),  // S
    colour(blue, grey, bold | blink),     // T
    colour(red, grey, bold | blink),      // U
    colour(magenta, grey, bold | blink),  // V
    colour(brown, grey, blink),           // W
    colour(green, grey, bold | blink),    // X
    colour(red, grey, blink),             // Y
    colour(black, grey, blink),           // Z
    colour(red, grey, bold | blink),      // 1
    colour(blue, grey, blink),            // 2
    colour(red, grey, blink),             // 3
    colour(magenta, grey, blink),         // 4
    colour(green, grey, blink),           // 5
    colour(cyan, grey, blink),            // 6
    colour(brown, grey, blink),           // 7
    colour(grey, grey, blink),            // 8
    colour(blue, grey, bold | blink),     // 9
}};

}  // namespace

// The look is compared as one whole number, not tested as a set of bits: 2 gives the host table,
// but 6 would fall to the default together with 1 and 16. The reference is to a constant table
// that lasts as long as the program, so a caller that wants to change colours needs its own copy.
const SyntaxColours& default_syntax_colours(std::uint8_t look) {
    switch (look) {
    case 2: return host_look;
    case 4: return desktop_look;
    case 8: return windowed_look;
    default: return own_look;
    }
}

// Index 25 gives 'Z', 26 gives '1' and 34 gives '9'. The range is not checked, so the caller must
// pass 0 to 34.
char syntax_colour_letter(int index) {
    return index < 26 ? static_cast<char>('A' + index) : static_cast<char>('1' + index - 26);
}

// Red on blue with bold, laid over black on grey with blink, gives red on grey with bold and
// blink. Because attributes are joined with OR, the element can add to the row's attributes but
// cannot switch one off. The casts are needed since OR on two bytes yields an int, which braces
// would refuse to narrow.
ColourAttribute merge_colours(const ColourAttribute& base, const ColourAttribute& over) {
    return {.foreground = over.foreground,
            .background = base.background,
            .attributes = static_cast<std::uint8_t>(over.attributes | base.attributes),
            .mono = static_cast<std::uint8_t>(over.mono | base.mono)};
}

}  // namespace pux
