#include "editor/screen/colours.h"

namespace pux {

namespace {

constexpr std::uint8_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, grey = 7;

constexpr ColourAttribute on(std::uint8_t foreground, std::uint8_t background, std::uint8_t mono,
                             std::uint8_t attributes = 0) {
    return {.foreground = foreground, .background = background, .attributes = attributes, .mono = mono};
}

constexpr std::uint8_t bold = colour_bold, reverse = colour_reverse, blink = colour_blink;

// One row per colour area, in area order.
constexpr ColourScheme pux_look = {{
    on(grey, blue, 0),                          // filearea
    on(grey, blue, bold, bold),                 // curline
    on(blue, grey, reverse),                    // block
    on(red, grey, bold | reverse),              // cblock
    on(black, cyan, bold),                      // cmdline
    on(blue, grey, reverse),                    // idline
    on(red, grey, blink),                       // msgline
    on(black, cyan, bold),                      // arrow
    on(black, cyan, reverse),                   // prefix
    on(black, cyan, reverse),                   // cprefix
    on(red, grey, bold | reverse),              // pending
    on(brown, blue, bold, bold),                // scale
    on(grey, blue, bold, bold),                 // tofeof
    on(grey, blue, bold, bold),                 // ctofeof
    on(brown, blue, bold, bold),                // tabline
    on(red, grey, bold),                        // shadow
    on(blue, grey, reverse),                    // statarea
    on(red, grey, bold),                        // divider
    on(grey, black, bold),                      // reserved
    on(magenta, cyan, blink | reverse, blink),  // nondisp
    on(grey, cyan, reverse, bold),              // highlight
    on(brown, cyan, bold | reverse, bold),      // chighlight
    on(grey, red, bold | reverse, bold),        // thighlight
    on(black, cyan, bold | reverse, bold),      // slk
    on(black, cyan, reverse),                   // gap
    on(black, cyan, reverse),                   // cgap
    on(grey, red, reverse),                     // alert
    on(black, grey, 0),                         // dialog
    on(grey, black, 0, bold),                   // boundmarker
    on(brown, blue, 0, bold),                   // filetabs
    on(grey, blue, 0),                          // filetabsdiv
    on(grey, blue, 0),                          // cursorline
    on(red, grey, bold),                        // dialogborder
    on(black, cyan, bold),                      // dialogeditfield
    on(blue, grey, reverse),                    // dialogbutton
    on(red, grey, bold | reverse),              // dialogabutton
    on(red, grey, bold),                        // popupborder
    on(grey, blue, 0),                          // popupcurline
    on(blue, grey, reverse),                    // popup
    on(blue, grey, reverse),                    // popupdivider
}};

constexpr std::string_view area_names[colour_area_count] = {
    "FILEAREA",      "CURLINE",     "BLOCK",        "CBLOCK",     "CMDLINE",      "IDLINE",          "MSGLINE",
    "ARROW",         "PREFIX",      "CPREFIX",      "PENDING",    "SCALE",        "TOFEOF",          "CTOFEOF",
    "TABLINE",       "SHADOW",      "STATAREA",     "DIVIDER",    "RESERVED",     "NONDISP",         "HIGHLIGHT",
    "CHIGHLIGHT",    "THIGHLIGHT",  "SLK",          "GAP",        "CGAP",         "ALERT",           "DIALOG",
    "BOUNDMARKER",   "FILETABS",    "FILETABSDIV",  "CURSORLINE", "DIALOGBORDER", "DIALOGEDITFIELD", "DIALOGBUTTON",
    "DIALOGABUTTON", "POPUPBORDER", "POPUPCURLINE", "POPUP",      "POPUPDIVIDER",
};

}  // namespace

const ColourScheme& default_colour_scheme() {
    return pux_look;
}

std::string_view colour_area_name(ColourArea area) {
    return area_names[static_cast<int>(area)];
}

}  // namespace pux
