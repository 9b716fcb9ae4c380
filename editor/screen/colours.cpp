/*
 * Holds the built-in colour schemes and translates between colour words and ColourAttribute
 * values. The parsers cut a text at blanks and look each word up in one table of abbreviations;
 * the same table supplies the names when a colour is written out. They build their result in a
 * local copy and store it only on success, so a failed parse leaves the caller's colour or
 * modifiers as they were. A colour carries one set of attributes for colour terminals and one for
 * monochrome ones, and the colour_terminal flag picks the set that is used.
 */
#include "editor/screen/colours.h"

#include <algorithm>
#include <cctype>

#include "editor/core/editor.h"

namespace pux {

namespace {

// The PC order of colours, with blue 1 and red 4 where ANSI has them the other way round. The
// bright forms have no numbers here; they come from bold for the foreground and blink for the
// background.
constexpr std::uint8_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, grey = 7;

// Mono comes before attributes here. on(grey, blue, bold, bold) is bold on both kinds of terminal,
// while on(blue, grey, reverse) is reversed only without colours, because attributes stays 0.
constexpr ColourAttribute on(std::uint8_t foreground, std::uint8_t background, std::uint8_t mono,
                             std::uint8_t attributes = 0) {
    return {.foreground = foreground, .background = background, .attributes = attributes, .mono = mono};
}

constexpr std::uint8_t bold = colour_bold, reverse = colour_reverse, blink = colour_blink;

// The built-in schemes of the looks, one row per colour area in area order; the panel look has
// none of its own.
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

// Leaving out the last argument makes the two kinds of terminal differ: curline is plain cyan with
// colours and bold without, while pending is bold on both.
constexpr ColourScheme host_look = {{
    on(green, black, 0),                        // filearea
    on(cyan, black, bold),                      // curline
    on(black, green, reverse),                  // block
    on(cyan, green, bold | reverse, bold),      // cblock
    on(brown, black, 0),                        // cmdline
    on(cyan, black, bold),                      // idline
    on(red, black, bold, bold),                 // msgline
    on(cyan, black, bold),                      // arrow
    on(green, black, 0),                        // prefix
    on(green, black, 0),                        // cprefix
    on(green, black, bold, bold),               // pending
    on(cyan, black, bold),                      // scale
    on(green, black, 0),                        // tofeof
    on(green, black, bold, bold),               // ctofeof
    on(green, black, bold, bold),               // tabline
    on(green, black, 0),                        // shadow
    on(cyan, black, bold),                      // statarea
    on(green, black, bold, bold),               // divider
    on(green, black, bold, bold),               // reserved
    on(magenta, cyan, blink | reverse, blink),  // nondisp
    on(grey, cyan, reverse, bold),              // highlight
    on(brown, cyan, bold | reverse, bold),      // chighlight
    on(grey, red, reverse),                     // thighlight
    on(black, green, bold | reverse, bold),     // slk
    on(green, black, 0),                        // gap
    on(green, black, 0),                        // cgap
    on(grey, red, reverse),                     // alert
    on(black, grey, 0),                         // dialog
    on(grey, black, 0, bold),                   // boundmarker
    on(green, grey, 0, bold),                   // filetabs
    on(green, grey, 0),                         // filetabsdiv
    on(green, black, 0),                        // cursorline
    on(green, black, bold, bold),               // dialogborder
    on(brown, black, 0),                        // dialogeditfield
    on(black, green, reverse),                  // dialogbutton
    on(cyan, green, bold | reverse, bold),      // dialogabutton
    on(green, black, bold, bold),               // popupborder
    on(green, black, 0),                        // popupcurline
    on(black, green, reverse),                  // popup
    on(cyan, black, bold),                      // popupdivider
}};

// Here filearea is the opposite case: nothing without colours, but bold with them, so cyan 3 shows
// as 11.
constexpr ColourScheme desktop_look = {{
    on(cyan, blue, 0, bold),                    // filearea
    on(brown, blue, bold, bold),                // curline
    on(cyan, grey, reverse, bold),              // block
    on(brown, grey, bold | reverse, bold),      // cblock
    on(brown, blue, 0, bold),                   // cmdline
    on(brown, blue, 0, bold),                   // idline
    on(brown, blue, bold, bold),                // msgline
    on(brown, blue, bold, bold),                // arrow
    on(brown, blue, 0),                         // prefix
    on(brown, blue, 0),                         // cprefix
    on(grey, blue, bold, bold),                 // pending
    on(brown, blue, 0, bold),                   // scale
    on(cyan, blue, 0, bold),                    // tofeof
    on(brown, blue, bold, bold),                // ctofeof
    on(brown, blue, 0, bold),                   // tabline
    on(brown, blue, 0),                         // shadow
    on(brown, blue, bold, bold),                // statarea
    on(cyan, blue, 0, bold),                    // divider
    on(brown, blue, 0, bold),                   // reserved
    on(magenta, cyan, blink | reverse, blink),  // nondisp
    on(grey, cyan, reverse, bold),              // highlight
    on(brown, cyan, bold | reverse, bold),      // chighlight
    on(grey, red, reverse),                     // thighlight
    on(black, cyan, bold | reverse, bold),      // slk
    on(cyan, blue, 0, bold),                    // gap
    on(cyan, blue, 0, bold),                    // cgap
    on(grey, red, reverse),                     // alert
    on(black, grey, 0),                         // dialog
    on(grey, black, 0, bold),                   // boundmarker
    on(brown, black, 0, bold),                  // filetabs
    on(grey, black, 0),                         // filetabsdiv
    on(cyan, blue, 0, bold),                    // cursorline
    on(cyan, blue, 0, bold),                    // dialogborder
    on(brown, blue, 0, bold),                   // dialogeditfield
    on(cyan, grey, reverse, bold),              // dialogbutton
    on(brown, grey, bold | reverse, bold),      // dialogabutton
    on(cyan, blue, 0, bold),                    // popupborder
    on(cyan, blue, 0, bold),                    // popupcurline
    on(cyan, grey, reverse, bold),              // popup
    on(brown, blue, bold, bold),                // popupdivider
}};

// Blink as the last argument asks for a bright background: filearea is black on 7 + 8 = 15 and
// msgline black on 3 + 8 = 11, while idline, without it, stays on plain grey 7.
constexpr ColourScheme windowed_look = {{
    on(black, grey, 0, blink),                // filearea
    on(black, grey, bold, blink | bold),      // curline
    on(grey, black, reverse, bold),           // block
    on(cyan, black, bold | reverse),          // cblock
    on(blue, grey, 0, blink),                 // cmdline
    on(blue, grey, 0),                        // idline
    on(black, cyan, bold, blink),             // msgline
    on(cyan, grey, bold, blink),              // arrow
    on(black, grey, 0, blink),                // prefix
    on(cyan, grey, 0, blink),                 // cprefix
    on(red, grey, bold, blink),               // pending
    on(blue, grey, 0, blink),                 // scale
    on(green, grey, 0, blink),                // tofeof
    on(green, grey, bold, blink | bold),      // ctofeof
    on(blue, grey, 0, blink),                 // tabline
    on(blue, grey, 0, blink | bold),          // shadow
    on(blue, grey, bold),                     // statarea
    on(blue, grey, 0),                        // divider
    on(blue, grey, 0, blink),                 // reserved
    on(magenta, grey, blink | reverse),       // nondisp
    on(black, brown, reverse, blink | bold),  // highlight
    on(green, brown, bold | reverse),         // chighlight
    on(black, green, bold, blink),            // thighlight
    on(black, cyan, bold | reverse),          // slk
    on(black, grey, 0, blink),                // gap
    on(black, grey, 0, blink),                // cgap
    on(grey, red, reverse, bold),             // alert
    on(black, grey, 0),                       // dialog
    on(black, grey, 0, blink),                // boundmarker
    on(magenta, grey, 0),                     // filetabs
    on(brown, grey, 0, bold),                 // filetabsdiv
    on(black, grey, 0, blink | bold),         // cursorline
    on(blue, grey, 0),                        // dialogborder
    on(blue, grey, 0, blink),                 // dialogeditfield
    on(grey, black, reverse, bold),           // dialogbutton
    on(cyan, black, bold | reverse),          // dialogabutton
    on(blue, grey, 0),                        // popupborder
    on(black, grey, 0, blink),                // popupcurline
    on(grey, black, reverse, bold),           // popup
    on(blue, grey, bold),                     // popupdivider
}};

// Indexed by ColourArea, in step with area_minimum and the rows of the schemes. A new area needs
// its entry at the same place in all of them: too few entries still compile and leave the last
// ones empty, and a shifted row gives an area the name or colours of its neighbour.
constexpr std::string_view area_names[colour_area_count] = {
    "FILEAREA",      "CURLINE",     "BLOCK",        "CBLOCK",     "CMDLINE",      "IDLINE",          "MSGLINE",
    "ARROW",         "PREFIX",      "CPREFIX",      "PENDING",    "SCALE",        "TOFEOF",          "CTOFEOF",
    "TABLINE",       "SHADOW",      "STATAREA",     "DIVIDER",    "RESERVED",     "NONDISP",         "HIGHLIGHT",
    "CHIGHLIGHT",    "THIGHLIGHT",  "SLK",          "GAP",        "CGAP",         "ALERT",           "DIALOG",
    "BOUNDMARKER",   "FILETABS",    "FILETABSDIV",  "CURSORLINE", "DIALOGBORDER", "DIALOGEDITFIELD", "DIALOGBUTTON",
    "DIALOGABUTTON", "POPUPBORDER", "POPUPCURLINE", "POPUP",      "POPUPDIVIDER",
};

// The shortest abbreviation accepted for the area at the same index. The lengths settle words that
// several names begin with: "c" is CMDLINE because CURLINE and CBLOCK need two letters, and "p" is
// PENDING because PREFIX needs two.
constexpr int area_minimum[colour_area_count] = {1, 2, 1, 2, 1, 1, 1, 1, 2, 3, 1,  1, 2,  2,  1,  2,  2,  1,  1, 1,
                                                 2, 3, 5, 3, 3, 4, 5, 6, 5, 8, 11, 6, 12, 15, 12, 13, 11, 12, 5, 12};

// What a word does in a colour specification. A word of kind both is read there as an attribute,
// yet has a number when find_colour_number is asked; keep fills the place of a colour and leaves
// that colour as it was.
enum class ColourWordKind : std::uint8_t { colour, attribute, both, keep };

struct ColourWord {
    std::string_view name;
    int min_abbrev;
    std::uint8_t value;  // a colour number, or attribute bits
    std::uint8_t extra;  // the attribute that makes a colour's bright form
    ColourWordKind kind;
    // Whether the word is accepted without colours; a colour that passes this must still be the
    // one allowed in its place.
    bool mono_ok;
};

// The first matching row wins, so order and minimum lengths work together: "g" and "gr" are green
// because grey needs three letters, "gre" is grey because its row comes first, and "gree" is green
// again. The order also decides which name is written out for a value: "backbold" before "blink",
// "cyan" before "turquoise".
constexpr ColourWord colour_words[] = {
    {"black", 3, black, 0, ColourWordKind::colour, true},
    {"grey", 3, grey, 0, ColourWordKind::colour, false},
    {"gray", 3, grey, 0, ColourWordKind::colour, false},
    {"white", 1, grey, bold, ColourWordKind::colour, true},
    {"blue", 3, blue, 0, ColourWordKind::colour, false},
    {"green", 1, green, 0, ColourWordKind::colour, false},
    {"cyan", 1, cyan, 0, ColourWordKind::colour, false},
    {"red", 3, red, 0, ColourWordKind::colour, false},
    {"magenta", 1, magenta, 0, ColourWordKind::colour, false},
    {"pink", 1, magenta, bold, ColourWordKind::colour, false},
    {"brown", 1, brown, 0, ColourWordKind::colour, false},
    {"yellow", 1, brown, bold, ColourWordKind::colour, false},
    {"turquoise", 1, cyan, 0, ColourWordKind::colour, false},
    {"normal", 3, 0, 0, ColourWordKind::both, true},
    {"backbold", 8, blink, 0, ColourWordKind::attribute, true},
    {"blink", 3, blink, 0, ColourWordKind::attribute, true},
    {"bold", 2, bold, 0, ColourWordKind::attribute, true},
    {"bright", 3, bold, 0, ColourWordKind::attribute, true},
    {"high", 1, bold, 0, ColourWordKind::attribute, true},
    {"reverse", 3, reverse, 0, ColourWordKind::attribute, true},
    {"underline", 1, colour_underline, 0, ColourWordKind::attribute, true},
    {"dark", 4, 0, 0, ColourWordKind::attribute, true},
    {"italic", 1, colour_italic, 0, ColourWordKind::attribute, true},
    {"rightline", 5, colour_rightline, 0, ColourWordKind::attribute, true},
    {"leftline", 4, colour_leftline, 0, ColourWordKind::attribute, true},
    {",", 1, 8, 0, ColourWordKind::keep, true},
};

// Ignores case in word only; name must already be lower case. An empty word fails because the
// minimums are at least 1, and a longer word than the name is turned away before the loop could
// index past the name's end.
bool abbreviates(std::string_view name, std::string_view word, int min_abbrev) {
    if (word.size() < static_cast<size_t>(min_abbrev) || word.size() > name.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(name[i])) return false;
    return true;
}

const ColourWord* find_colour_word(std::string_view word) {
    for (const ColourWord& row : colour_words)
        if (abbreviates(row.name, word, row.min_abbrev)) return &row;
    return nullptr;
}

}  // namespace

std::optional<ColourArea> find_colour_area(std::string_view word) {
    for (int i = 0; i < colour_area_count; ++i) {
        std::string lower(area_names[i]);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (abbreviates(lower, word, area_minimum[i])) return static_cast<ColourArea>(i);
    }
    return std::nullopt;
}

// Gives the plain number: "yellow" is 6 just like "brown", without its bright form, and "normal"
// is 0 like "black". Attributes, "," and unknown words give -1.
int find_colour_number(std::string_view word) {
    for (const ColourWord& row : colour_words)
        if ((row.kind == ColourWordKind::colour || row.kind == ColourWordKind::both) &&
            abbreviates(row.name, word, row.min_abbrev))
            return row.value;
    return -1;
}

namespace {

// The blank-separated word that starts at or after `at`, leaving `at` just behind it; empty when
// only blanks are left.
std::string_view next_word(std::string_view text, size_t& at) {
    // A search that finds nothing returns npos, which min turns into the length of the text; from
    // then on each call gives an empty word, which ends the callers' loops.
    at = std::min(text.size(), text.find_first_not_of(" \t", at));
    size_t end = std::min(text.size(), text.find_first_of(" \t", at));
    std::string_view word = text.substr(at, end - at);
    at = end;
    return word;
}

// Reads a foreground, then a background, with attributes allowed before, between and after them.
// With rest null, a word that does not fit is an error; with rest given, reading stops there
// without a message and *rest is the offset of what is left. A word that needs colours the
// terminal lacks is an error in both cases.
int read_colour(Editor& editor, std::string_view text, ColourAttribute& colour, bool colour_terminal, size_t* rest,
                bool& changed) {
    ColourAttribute result = colour;
    changed = false;
    size_t accepted_end = 0;  // just behind the blank after the last word taken
    std::uint8_t attributes = 0;
    // Starting from the old bits lets a colour terminal pass them through unchanged. The colour
    // attributes start from 0 instead, so there the words replace the old set.
    std::uint8_t mono = colour.mono;
    int state = 0;  // 1 once a foreground is read, 2 once a background is
    auto fail = [&](Message message, std::string_view word) {
        editor.display_error(message, word);
        return rc::invalid_operand;
    };
    for (size_t at = 0;;) {
        std::string_view word = next_word(text, at);
        if (word.empty()) break;
        const ColourWord* row = find_colour_word(word);
        // With both colours read, another colour or a "," no longer fits, but attributes do: "red
        // on blue bold" is taken whole.
        bool stops =
            !row || (state == 2 && row->kind != ColourWordKind::attribute && row->kind != ColourWordKind::both);
        // Skipping "on" does not move accepted_end. In "red on foo" with rest given, reading stops
        // at "foo" and the remainder begins at 4, so the caller still sees "on foo".
        if (!row && state == 1 && abbreviates("on", word, 2)) continue;
        if (stops && rest) break;
        if (!row) return fail(Message::invalid_operand, word);
        if (!colour_terminal && !row->mono_ok) return fail(Message::no_colour_support, word);
        // Stays false when no word was taken; the call then still returns ok and the colour
        // becomes grey on black, so only this flag tells the caller that nothing was read.
        changed = true;
        accepted_end = std::min(text.size(), at + 1);
        // "normal" is handled here and not as a colour, so it uses up no place: in "normal red"
        // red is the foreground.
        if (row->kind == ColourWordKind::attribute || row->kind == ColourWordKind::both) {
            // "normal" and "dark" clear the attributes gathered so far.
            std::uint8_t& into = colour_terminal ? attributes : mono;
            into = row->value == 0 ? 0 : static_cast<std::uint8_t>(into | row->value);
            continue;
        }
        if (state == 2) return fail(Message::invalid_operand, word);
        std::uint8_t& part = state == 0 ? result.foreground : result.background;
        if (row->kind != ColourWordKind::keep) {
            // Without colours "white" is the only name that passes as foreground and "black" the
            // only one as background. "grey" has the right number too, but mono_ok has already
            // refused it.
            if (!colour_terminal && row->value != (state == 0 ? grey : black))
                return fail(Message::no_colour_support, word);
            part = row->value;
            // Only a foreground brings its bright form: "yellow" is brown with bold, shown as 6 +
            // 8 = 14, while "on yellow" is plain brown. Words apply in order, so "yellow dark"
            // drops the bold again and "dark yellow" keeps it.
            if (state == 0) attributes = static_cast<std::uint8_t>(attributes | row->extra);
        }
        // A "," counts as well: ", red" keeps the old foreground and sets the background.
        ++state;
    }
    // With no colour named the old pair is not kept: "bold" alone gives bold grey on black. One
    // named colour leaves the other part alone: "red" over grey on blue gives red on blue.
    if (state == 0) {
        result.foreground = grey;
        result.background = black;
    }
    result.attributes = attributes;
    result.mono = mono;
    colour = result;
    if (rest) *rest = accepted_end;
    return rc::ok;
}

}  // namespace

int parse_colour_spec(Editor& editor, std::string_view text, ColourAttribute& colour, bool colour_terminal) {
    bool changed = false;
    return read_colour(editor, text, colour, colour_terminal, nullptr, changed);
}

// The same reading, but text may follow the colour: "red on blue foo" sets rest to 12, where "foo"
// begins.
int parse_colour_spec_with_rest(Editor& editor, std::string_view text, ColourAttribute& colour, bool colour_terminal,
                                size_t& rest, bool& changed) {
    return read_colour(editor, text, colour, colour_terminal, &rest, changed);
}

// Collects attribute words and a switch in any order. One "on" or "off" is required and the last
// one counts: "bold" alone is an error, "bold on off" means off.
int parse_colour_modifiers(Editor& editor, std::string_view text, bool colour_terminal, ColourModifiers& modifiers) {
    ColourModifiers result;
    bool switched = false;
    for (size_t at = 0;;) {
        std::string_view word = next_word(text, at);
        if (word.empty()) break;
        const ColourWord* row = nullptr;
        // Rows for colours are passed over, so a colour name ends in the error below: "red on"
        // fails at "red".
        for (const ColourWord& candidate : colour_words)
            if ((candidate.kind == ColourWordKind::attribute || candidate.kind == ColourWordKind::both) &&
                abbreviates(candidate.name, word, candidate.min_abbrev)) {
                row = &candidate;
                break;
            }
        if (row) {
            if (!colour_terminal && !row->mono_ok) {
                editor.display_error(Message::no_colour_support, word);
                return rc::invalid_operand;
            }
            // Only the set for this kind of terminal is filled. A word of value 0 empties it:
            // "bold dark underline on" leaves underline alone.
            std::uint8_t& into = colour_terminal ? result.attributes : result.mono;
            into = row->value == 0 ? 0 : static_cast<std::uint8_t>(into | row->value);
        } else if (abbreviates("on", word, 2) || abbreviates("off", word, 3)) {
            switched = true;
            result.on = abbreviates("on", word, 2);
        } else {
            editor.display_error(Message::invalid_operand, word);
            return rc::invalid_operand;
        }
    }
    if (!switched) {
        editor.display_error(Message::invalid_operand);
        return rc::invalid_operand;
    }
    modifiers = result;
    return rc::ok;
}

// Writes the attributes first, then the two colours and a closing blank: brown on blue with bold
// gives "bold brown on blue ".
std::string format_colour_attribute(const ColourAttribute& colour, bool colour_terminal) {
    std::string text;
    std::uint8_t attributes = colour_terminal ? colour.attributes : colour.mono;
    std::uint8_t written = 0;
    for (const ColourWord& row : colour_words) {
        if (row.kind != ColourWordKind::attribute || row.value == 0) continue;
        // Several rows share a bit, and written lets only the first of them name it; otherwise
        // bold would come out as "bold bright high ".
        if ((attributes & row.value) && !(written & row.value)) {
            text += std::string(row.name) + ' ';
            written = static_cast<std::uint8_t>(written | row.value);
        }
    }
    auto name_of = [](std::uint8_t number) {
        // Rows with an extra attribute are passed over, so 7 is "grey" and never "white";
        // brightness is told by the word "bold" in front.
        for (const ColourWord& row : colour_words)
            if (row.kind == ColourWordKind::colour && row.value == number && row.extra == 0) return row.name;
        return std::string_view("black");
    };
    text += std::string(name_of(colour.foreground)) + " on " + std::string(name_of(colour.background)) + ' ';
    return text;
}

const ColourScheme& default_colour_scheme() {
    return pux_look;
}

// Each look is a single bit, so 0 or a combination such as 3 has no scheme and gives null, which
// the caller has to expect. The schemes are constants that last as long as the program and are not
// the caller's to free.
const ColourScheme* look_colour_scheme(std::uint8_t look) {
    switch (look) {
    case 1: return &pux_look;
    case 2: return &host_look;
    case 4: return &desktop_look;
    case 8: return &windowed_look;
    default: return nullptr;
    }
}

// The index is not checked, so area must be one of the colour_area_count areas. The name comes
// back in upper case.
std::string_view colour_area_name(ColourArea area) {
    return area_names[static_cast<int>(area)];
}

}  // namespace pux
