// The colours of the screen: the named colour areas, one colour record for each, and the built-in
// scheme that a new file starts with. Colour numbers are the PC's (1 blue, 4 red, 6 brown); only the
// terminal layer turns them into the terminal's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pux {

enum class ColourArea : std::uint8_t {
    filearea,
    curline,
    block,
    cblock,
    cmdline,
    idline,
    msgline,
    arrow,
    prefix,
    cprefix,
    pending,
    scale,
    tofeof,
    ctofeof,
    tabline,
    shadow,
    statarea,
    divider,
    reserved,
    nondisp,
    highlight,
    chighlight,
    thighlight,
    slk,
    gap,
    cgap,
    alert,
    dialog,
    boundmarker,
    filetabs,
    filetabsdiv,
    cursorline,
    dialogborder,
    dialogeditfield,
    dialogbutton,
    dialogabutton,
    popupborder,
    popupcurline,
    popup,
    popupdivider,
};
inline constexpr int colour_area_count = 40;

// Attribute bits of a colour, as the colour language names them.
enum ColourFlag : std::uint8_t {
    colour_bold = 1 << 0,
    colour_reverse = 1 << 1,
    colour_underline = 1 << 2,
    colour_blink = 1 << 3,
    colour_italic = 1 << 4,
    colour_leftline = 1 << 5,
    colour_rightline = 1 << 6,
};

// One area's colour: foreground and background (0 to 7) with attributes, and the attributes used
// on a terminal without colours.
struct ColourAttribute {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    std::uint8_t attributes = 0;
    std::uint8_t mono = 0;
    friend bool operator==(const ColourAttribute&, const ColourAttribute&) = default;
};

using ColourScheme = std::array<ColourAttribute, colour_area_count>;

// The colour area a word names (by the area's shortest abbreviation), or none.
std::optional<ColourArea> find_colour_area(std::string_view word);

// The colour number 0 to 7 of a colour word ("normal" is 0); -1 for any other word.
int find_colour_number(std::string_view word);

// Reads attribute words, a foreground, ON and a background (each optional) over `colour`. On a
// terminal without colours only the attributes, white and black count; another colour is error 61.
// Returns 0, or 5 after a message with `colour` unchanged. An empty text is grey on black.
class Editor;
int parse_colour_spec(Editor& editor, std::string_view text, ColourAttribute& colour, bool colour_terminal);

// The same for a colour that may stand in front of other text: reading stops at the first word
// that does not continue the colour, and `rest` is where that text begins. `changed` tells
// whether any colour word was read.
int parse_colour_spec_with_rest(Editor& editor, std::string_view text, ColourAttribute& colour, bool colour_terminal,
                                size_t& rest, bool& changed);

// Reads a list of attribute words that ends in ON or OFF: the attributes named, as colour bits on a
// colour terminal and as monochrome bits on one without colours, and whether ON was the switch.
// Returns 0, or 5 after a message.
struct ColourModifiers {
    std::uint8_t attributes = 0;
    std::uint8_t mono = 0;
    bool on = false;
};
int parse_colour_modifiers(Editor& editor, std::string_view text, bool colour_terminal, ColourModifiers& modifiers);

// The words that name a colour: its attributes, the foreground, "on" and the background, each
// followed by a blank, as QUERY COLOUR shows them.
std::string format_colour_attribute(const ColourAttribute& colour, bool colour_terminal);

// The colours of the editor's own look.
const ColourScheme& default_colour_scheme();

// The built-in colours of a look (1 the editor's own, 2 host, 4 desktop, 8 windowed desktop); null
// for the panel look, which has no scheme and leaves colours as they are.
const ColourScheme* look_colour_scheme(std::uint8_t look);

std::string_view colour_area_name(ColourArea area);

}  // namespace pux
