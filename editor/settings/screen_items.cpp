// The items of the screen: how typing behaves (INSERTMODE), the colours of its areas (COLOUR), the
// rows kept for a text of their own (RESERVED), the screens (SCREEN, LSCREEN) and the fixed rows and
// areas (CMDLINE, PREFIX, IDLINE, SCALE, TABLINE, CURLINE, HEXSHOW).
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "editor/commands/selection.h"
#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/keywords.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// The rows of the current file area, laid out for the settings as they stand: a profile sets rows
// before anything was shown.
int laid_out_rows(Editor& editor) {
    update_layout(editor);
    return file_area_rows(editor);
}

}  // namespace

namespace {

enum class Switch : std::uint8_t { off, on, toggle };

constexpr auto insertmode_words = std::to_array<Keyword<Switch>>({
    {"off", 3, Switch::off},
    {"on", 2, Switch::on},
    {"toggle", 6, Switch::toggle},
});

}  // namespace

int set_insertmode(Editor& editor, std::string_view operands) {
    auto value = find_keyword<Switch>(insertmode_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    bool& insert = editor.settings.insertmode;
    // The reference still holds the old value while the right side is worked out, so TOGGLE
    // inverts the present state; ON and OFF ignore it.
    insert = *value == Switch::toggle ? !insert : *value == Switch::on;
    return rc::ok;
}

namespace {

std::string_view stripped(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The first word of a text and the rest, both stripped.
std::pair<std::string_view, std::string_view> word_and_rest(std::string_view text) {
    text = stripped(text);
    // Without a blank the search gives npos; the minimum turns that into the text's length, so the
    // rest comes out empty instead of substr throwing. "red" gives "red" and "", and an empty text
    // gives two empty parts.
    size_t end = std::min(text.size(), text.find_first_of(" \t"));
    return {text.substr(0, end), stripped(text.substr(end))};
}

// Only the text is folded to lower case, so the word has to be passed in lower case. set_colour
// puts a blank in front of it, which makes the match start at a word: " on" matches "bold ON" but
// not "boldon".
bool ends_with_word(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    std::string_view tail = text.substr(text.size() - word.size());
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != word[i]) return false;
    return true;
}

// SET COLOUR red r g b: a new mixture for one of the eight colours, where the terminal allows it.
int redefine_colour(Editor& editor, int colour, std::string_view operands) {
    if (!editor.terminal) {
        editor.display_error(Message::no_colour_support, "Changing colors unsupported.");
        return rc::refused;
    }
    // The operands still begin with the colour's name, so the three numbers are words 1 to 3 and a
    // correct request has four words. The limit of 5 lets a surplus word be noticed.
    auto words = split_words(operands, 5);
    if (words.size() != 4) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    std::array<int, 3> parts{};
    for (size_t i = 1; i < 4; ++i) {
        const std::string& word = words[i];
        if (!valid_positive_integer(word) || word.empty() || word == "+") {
            editor.display_error(Message::invalid_number, word);
            return rc::invalid_operand;
        }
        std::int64_t value = saturated_number(word);
        // Each part runs from 0 to 1000, both included: 1000 passes and 1001 is refused. The
        // terminal is not called until all three parts have passed.
        if (value > 1000) {
            editor.display_error(Message::number_too_large, word);
            return rc::invalid_operand;
        }
        parts[i - 1] = static_cast<int>(value);
    }
    // The terminal may still turn the change down at run time, which is answered like having no
    // terminal at all: an error and rc::refused.
    if (!editor.terminal->redefine_colour(colour, parts[0], parts[1], parts[2])) {
        editor.display_error(Message::no_colour_support, "Changing colors unsupported.");
        return rc::refused;
    }
    return rc::ok;
}

// Adds or takes away the attributes of "... ON" or "... OFF" in each of the colours chosen.
template <size_t N>
int modify_colours(Editor& editor, std::string_view words, std::array<ColourAttribute, N>& colours,
                   const std::array<bool, N>& chosen) {
    // A colour keeps separate attributes for colour and for monochrome terminals. Only the set
    // belonging to the present kind of terminal is read from the request and changed; the other
    // stays as it is.
    bool colour_terminal = editor.screen.colour_terminal;
    ColourModifiers change;
    if (int code = parse_colour_modifiers(editor, words, colour_terminal, change); code != rc::ok) return code;
    std::uint8_t bits = colour_terminal ? change.attributes : change.mono;
    for (size_t i = 0; i < N; ++i) {
        if (!chosen[i]) continue;
        std::uint8_t& into = colour_terminal ? colours[i].attributes : colours[i].mono;
        // ON adds the bits and OFF clears just those bits, so attributes not mentioned survive.
        // With bits 0010, ON turns 0101 into 0111; with bits 0001, OFF turns 0101 into 0100.
        into = change.on ? static_cast<std::uint8_t>(into | bits) : static_cast<std::uint8_t>(into & ~bits);
    }
    return rc::ok;
}

}  // namespace

// Takes one of three paths: redefining a colour of the terminal, switching attributes on or off in
// the chosen areas, or parsing a whole colour specification for them. The last two work on a copy
// of the file's colour scheme, which replaces the original at the end.
int set_colour(Editor& editor, std::string_view operands) {
    auto [word, rest] = word_and_rest(operands);
    if (word.empty() || rest.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    // A colour's name with numbers after it redefines the colour; a lone letter otherwise names an
    // area (C is CMDLINE, not cyan).
    int colour = find_colour_number(word);
    bool number_follows = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()));
    // A word that names a colour but no area goes to redefine_colour even without a number after
    // it, and that function reports what is wrong with the numbers. A word that names both is
    // taken as the colour only when a digit follows.
    if (colour >= 0 && (number_follows || !find_colour_area(word))) return redefine_colour(editor, colour, operands);
    bool every_area = word == "*";
    auto area = find_colour_area(word);
    if (!every_area && !area) {
        editor.display_error(Message::invalid_operand, word);
        return rc::invalid_operand;
    }
    FileDescriptor& file = *editor.file();
    ColourScheme colours = file.colours;
    std::array<bool, colour_area_count> chosen{};
    // The area is dereferenced only when "*" was not given, because the test for every area comes
    // first; in that case the check above has made sure that there is one.
    for (int i = 0; i < colour_area_count; ++i)
        chosen[static_cast<size_t>(i)] = every_area || i == static_cast<int>(*area);
    if (ends_with_word(rest, " on") || ends_with_word(rest, " off") || rest == "on" || rest == "off") {
        if (int code = modify_colours(editor, rest, colours, chosen); code != rc::ok) return code;
    } else {
        // Each area is parsed over its own colour, and nothing is stored unless every one parses.
        for (int i = 0; i < colour_area_count; ++i) {
            if (!chosen[static_cast<size_t>(i)]) continue;
            if (int code =
                    parse_colour_spec(editor, rest, colours[static_cast<size_t>(i)], editor.screen.colour_terminal);
                code != 0)
                return code;
        }
    }
    file.colours = colours;
    return rc::ok;
}

namespace {

// Unlike word_and_rest, this removes just one blank after the word and leaves the rest untouched,
// because the text of a reserved line may begin or end with blanks that matter. "5   Total " gives
// "5" and "  Total ". A text of blanks gives two empty parts.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    size_t end = std::min(text.size(), text.find_first_of(" \t", start));
    std::string_view rest = end < text.size() ? text.substr(end + 1) : std::string_view();
    return {text.substr(start, end - start), rest};
}

}  // namespace

// Handles three requests: "* OFF" drops every reserved line, a position with OFF drops one, and a
// position with anything else reserves a row, optionally with AUTOSCROLL in front and a colour
// before the text. The new line is built in a local and added after all checks, so a refused one
// leaves the list alone.
int set_reserved(Editor& editor, std::string_view operands) {
    auto [word, rest] = first_word(operands);
    if (word.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    FileDescriptor& file = *editor.file();
    ViewDetails& view = *editor.view();
    int code = rc::ok;
    if (word == "*" && match_abbreviation("off", first_word(rest).first, 3)) {
        file.reserved.clear();
    } else {
        ReservedLine line;
        if (match_abbreviation("autoscroll", word, 6)) {
            line.autoscroll = true;
            std::tie(word, rest) = first_word(rest);
            if (word.empty()) {
                editor.display_error(Message::too_few_operands);
                return rc::invalid_operand;
            }
        }
        auto position = parse_row_position(editor, word);
        if (!position) return rc::invalid_operand;
        line.position = *position;
        // The position is kept as typed beside its parsed form, since item_reserved reports this
        // text.
        line.position_text = word;
        auto [text_word, text_rest] = first_word(rest);
        // OFF counts as a request to delete only when nothing but blanks follows it. "5 off duty"
        // goes on to the other branch and is treated as colour and text to show.
        if (match_abbreviation("off", text_word, 3) && first_word(text_rest).first.empty()) {
            if (!delete_reserved_line(file.reserved, *position)) {
                editor.display_error(Message::line_not_reserved);
                // Nothing to delete is reported but does not end the command: the rows are still
                // rebuilt below, and this code is returned afterwards.
                code = rc::unchanged;
            }
        } else {
            const ColourAttribute& own = file.colours[static_cast<size_t>(ColourArea::reserved)];
            // The colour is parsed over a copy of the file's colour for reserved lines, so
            // whatever the operands leave out comes from there and the file's own colour is not
            // touched.
            ColourAttribute colour = own;
            size_t text_start = 0;
            bool changed = false;
            if (int parsed = parse_colour_spec_with_rest(editor, rest, colour, editor.screen.colour_terminal,
                                                         text_start, changed);
                parsed != rc::ok)
                return parsed;
            int rows = laid_out_rows(editor);
            // The current line must keep its row, so a reserved line may not be placed on it.
            // set_curline makes the opposite check and refuses a row that a reserved line holds.
            if (compute_screen_row(*position, rows, false) == current_line_row(view, rows)) {
                editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
                return rc::refused;
            }
            // A colour is stored only when it differs from the file's colour for reserved lines.
            // Otherwise it stays unset, and item_reserved looks up the file's colour each time, so
            // such a line follows a later SET COLOUR.
            if (changed && !(colour == own)) line.colour = colour;
            // When the operands began with a colour, the text starts where the colour ended;
            // otherwise the whole rest is text, its leading blanks included.
            line.text = changed ? rest.substr(text_start) : rest;
            add_reserved_line(file.reserved, std::move(line));
        }
    }
    commit_line_buffer(editor);
    rebuild_rows(editor);
    return code;
}

int set_cmdline(Editor& editor, std::string_view operands) {
    auto [word, extra] = first_word(operands);
    ViewDetails& view = *editor.view();
    CmdlinePosition position;
    if (match_abbreviation("top", word, 1))
        position = CmdlinePosition::top;
    else if (match_abbreviation("bottom", word, 1) || match_abbreviation("on", word, 2))
        position = CmdlinePosition::bottom;
    else if (match_abbreviation("off", word, 3))
        position = CmdlinePosition::off;
    else {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    // ON has been turned into bottom by now, so it is not kept as a state of its own and
    // item_cmdline answers TOP, BOTTOM or OFF.
    view.settings.cmdline_position = position;
    // Without a command line the cursor has to be somewhere else.
    if (position == CmdlinePosition::off && view.current_area == Area::command) view.current_area = Area::file;
    rebuild_rows(editor);
    return rc::ok;
}

int set_prefix(Editor& editor, std::string_view operands) {
    auto [word, rest] = first_word(operands);
    if (word.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    ViewSettings& settings = editor.view()->settings;
    // The operands are applied to this copy, which replaces the settings in one step at the end.
    // An error in a later word, such as a bad gap after a good width, therefore leaves the prefix
    // area as it was.
    ViewSettings changed = settings;
    if (match_abbreviation("synonym", word, 1)) {
        std::vector<std::string> words = split_words(operands, 4);
        if (words.size() < 3) {
            editor.display_error(Message::too_few_operands);
            return rc::invalid_operand;
        }
        if (words.size() > 3) {
            editor.display_error(Message::too_many_operands);
            return rc::invalid_operand;
        }
        if (words[1].size() > 20) {
            editor.display_error(Message::operand_too_long, words[1]);
            return rc::invalid_operand;
        }
        // A synonym belongs to the editor and not to the view, so this path returns without
        // touching the view's settings or rebuilding the rows.
        set_prefix_synonym(editor, words[1], words[2]);
        return rc::ok;
    }
    std::vector<std::string> words = split_words(operands, 6);
    auto fail = [&](Message message, std::string_view text = {}) {
        editor.display_error(message, text);
        return rc::invalid_operand;
    };
    if (match_abbreviation("off", word, 3)) {
        if (words.size() > 1) return fail(Message::too_many_operands);
        changed.prefix_on = false;
    } else if (match_abbreviation("on", word, 2) || match_abbreviation("nulls", word, 1)) {
        if (words.size() > 4) return fail(Message::too_many_operands);
        changed.prefix_on = true;
        // Both words switch the prefix area on; NULLS differs by this flag alone.
        changed.prefix_nulls = !match_abbreviation("on", word, 2);
        // The side falls back to left each time, while width and gap change only when a width is
        // given. After "ON RIGHT 8 2", a plain "ON" gives the left side with width 8 and gap 2;
        // "ON LEFT 8" sets the gap to 0.
        changed.prefix_right = false;
        if (words.size() > 1) {
            changed.prefix_right = match_abbreviation("right", words[1], 1);
            if (!changed.prefix_right && !match_abbreviation("left", words[1], 1))
                return fail(Message::invalid_operand, words[1]);
        }
        auto number = [](std::string_view text) -> std::optional<std::int64_t> {
            if (text.empty() || text == "+" || !valid_positive_integer(text)) return std::nullopt;
            return saturated_number(text);
        };
        if (words.size() > 2) {
            auto width = number(words[2]);
            if (!width) return fail(Message::invalid_operand, words[2]);
            if (*width < 2) return fail(Message::number_too_small, words[2]);
            if (*width > 20) return fail(Message::number_too_large, words[2]);
            std::int64_t gap = 0;
            if (words.size() > 3) {
                auto given = number(words[3]);
                if (!given) return fail(Message::invalid_operand, words[3]);
                // The gap has to be smaller than the width, which itself runs from 2 to 20: a
                // width of 6 accepts gaps from 0 to 5.
                if (*given >= *width) return fail(Message::number_too_large, words[3]);
                gap = *given;
            }
            changed.prefix_width = static_cast<int>(*width);
            changed.prefix_gap = static_cast<int>(gap);
        }
    } else {
        return fail(Message::invalid_operand, word);
    }
    // With the cursor on the command line, the area remembered as the previous one could be the
    // prefix area that is about to go. It is set to the file area, so that it can't name an area
    // no longer shown.
    if (!changed.prefix_on && editor.view()->current_area == Area::command) editor.view()->previous_area = Area::file;
    settings = changed;
    // The same care for the cursor itself: if it stands in the prefix area, it moves to the file
    // area before the rows are rebuilt without that area.
    if (!settings.prefix_on && editor.view()->current_area == Area::prefix) editor.view()->current_area = Area::file;
    rebuild_rows(editor);
    return rc::ok;
}

namespace {

// SCALE and TABLINE: ON or OFF, and the row where the line stands.
int set_fixed_line(Editor& editor, std::string_view operands, bool ViewSettings::*on, RowPosition ViewSettings::*row,
                   bool two_rows = false) {
    // The member pointers choose which switch and which row are meant, so SCALE, TABLINE and
    // HEXSHOW share one set of checks. Both members are written together after the last check.
    auto [word, rest] = first_word(operands);
    if (word.empty()) return too_few(editor);
    auto value = parse_on_off(editor, word);
    if (!value) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    // Without a position the line keeps the row it already has, so "ON" brings it back to where it
    // last stood.
    RowPosition position = view.settings.*row;
    if (!first_word(rest).first.empty()) {
        auto given = parse_row_position(editor, first_word(rest).first);
        if (!given) return rc::invalid_operand;
        position = *given;
    }
    int rows = laid_out_rows(editor);
    // HEXSHOW takes its row and the one below it.
    int at = compute_screen_row(position, rows, true);
    int current = current_line_row(view, rows);
    // The clash with the current line matters only when switching on; OFF is accepted with any
    // valid position, which is then stored. With the current line at row 9, HEXSHOW at 8 is
    // refused because 8 + 1 = 9, while SCALE at 8 is accepted.
    if (*value && (at == current || (two_rows && at + 1 == current))) {
        editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
        return rc::refused;
    }
    view.settings.*on = *value;
    view.settings.*row = position;
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace

int set_scale(Editor& editor, std::string_view operands) {
    return set_fixed_line(editor, operands, &ViewSettings::scale_on, &ViewSettings::scale);
}

int set_tabline(Editor& editor, std::string_view operands) {
    return set_fixed_line(editor, operands, &ViewSettings::tabline_on, &ViewSettings::tabline);
}

int set_hexshow(Editor& editor, std::string_view operands) {
    return set_fixed_line(editor, operands, &ViewSettings::hexshow_on, &ViewSettings::hexshow, true);
}

int set_curline(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() > 2) return too_many(editor);
    // "[ON] position": the line can be put elsewhere, never switched off.
    std::string_view place = words.back();
    // A single word has to be the position itself: ON alone lacks one, and OFF is refused. "ON 5"
    // and "5" ask for the same thing.
    if (words.size() == 1) {
        if (match_abbreviation("on", words[0], 2)) return too_few(editor);
        if (match_abbreviation("off", words[0], 3)) return invalid(editor, words[0]);
    } else {
        auto value = parse_on_off(editor, words[0]);
        if (!value) return rc::invalid_operand;
        if (!*value) return invalid(editor, words[1]);
    }
    auto position = parse_row_position(editor, place);
    if (!position) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    int rows = laid_out_rows(editor);
    // The row is computed here with true and again further down with false; the position counts as
    // on the screen when both give the same row. The lines compared below are computed with true
    // as well, so like is compared with like.
    int row = compute_screen_row(*position, rows, true);
    const ViewSettings& settings = view.settings;
    auto row_of = [rows](RowPosition at) { return compute_screen_row(at, rows, true); };
    // Stays null while the row is free. Lines that are switched off don't block it, HEXSHOW blocks
    // two rows, and the first match supplies the text of the error. set_fixed_line guards the same
    // rule from the other side.
    const char* taken = nullptr;
    if (settings.scale_on && row_of(settings.scale) == row)
        taken = "- same as SCALE";
    else if (settings.tabline_on && row_of(settings.tabline) == row)
        taken = "- same as TABLINE";
    else if (settings.hexshow_on && (row_of(settings.hexshow) == row || row_of(settings.hexshow) + 1 == row))
        taken = "- same as HEXSHOW";
    else if (find_reserved_line(view.file->reserved, row, rows))
        taken = "- same as RESERVED line";
    if (taken) {
        editor.display_error(Message::line_not_reserved, taken);
        return rc::refused;
    }
    // Comes after the last refusal and before the view's settings change, so a refused request
    // doesn't commit the line buffer.
    commit_line_buffer(editor);
    // A row off the screen puts the line in the middle, and says so.
    bool on_screen = compute_screen_row(*position, rows, false) == row;
    view.settings.curline = on_screen ? *position : RowPosition{RowAnchor::middle, 0};
    rebuild_rows(editor);
    return rc::ok;
}

namespace {

// What SET SCREEN asks for: the number of screens, how they are split and the first one's size.
struct ScreenSplit {
    // Either 1 or 2; parse_screen_split refuses any other number.
    int count = 1;
    bool vertical = false;
    int first_size = 0;  // 0 shares evenly
};

// SIZE r1 r2 and WIDTH c1 c2: two sizes that fill exactly what the terminal offers, "*" standing
// for what the other leaves. A second size left out counts as "*".
std::optional<int> parse_screen_sizes(Editor& editor, std::string_view first, std::string_view second, int available,
                                      int least) {
    if (second.empty()) second = "*";
    std::array<std::string_view, 2> words{first, second};
    // A "*" leaves its size at 0 until the loop that works out the remainder.
    std::array<std::int64_t, 2> sizes{};
    for (size_t i = 0; i < 2; ++i) {
        if (words[i] == "*") continue;
        if (!valid_positive_integer(words[i]) || words[i] == "+") {
            editor.display_error(Message::invalid_operand, words[i]);
            return std::nullopt;
        }
        sizes[i] = saturated_number(words[i]);
    }
    // At least one size must be a number, or there is nothing to compute the other from. Because a
    // missing second size counts as "*", a lone "SIZE *" ends here too.
    if (words[0] == "*" && words[1] == "*") {
        editor.display_error(Message::invalid_operand, words[1]);
        return std::nullopt;
    }
    for (size_t i = 0; i < 2; ++i) {
        if (words[i] != "*") continue;
        // At most one "*" is left at this point, so the other entry is a typed number. With 24
        // rows available and at least 3 per screen, "SIZE 10" gives 10 and 14, while "SIZE 22"
        // would leave 2 and is refused as too large.
        sizes[i] = available - sizes[1 - i];
        if (sizes[i] < least) {
            editor.display_error(Message::number_too_large, words[i]);
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        if (sizes[i] < least) {
            editor.display_error(Message::number_too_small, words[i]);
            return std::nullopt;
        }
    }
    // Two typed sizes must add up exactly. With 24 available, 10 and 15 make 25 and are too large,
    // 10 and 12 make 22 and are too small. A size filled in for "*" meets this by construction.
    if (sizes[0] + sizes[1] > available) {
        editor.display_error(Message::number_too_large, words[0]);
        return std::nullopt;
    }
    if (sizes[0] + sizes[1] < available) {
        editor.display_error(Message::number_too_small, words[1]);
        return std::nullopt;
    }
    // The first size is enough for the caller, as the second is what remains of the available
    // space.
    return static_cast<int>(sizes[0]);
}

// Reads either SIZE or WIDTH with one or two sizes, or a number of screens with an optional
// direction. Errors have been shown by the time it returns nothing, so set_screen just passes on a
// return code.
std::optional<ScreenSplit> parse_screen_split(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 4);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return std::nullopt;
    }
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return std::nullopt;
    }
    std::string_view second = words.size() > 1 ? words[1] : std::string_view{};
    std::string_view third = words.size() > 2 ? words[2] : std::string_view{};
    bool by_rows = match_abbreviation("size", words[0], 1);
    if (by_rows || match_abbreviation("width", words[0], 1)) {
        if (second.empty()) {
            editor.display_error(Message::too_few_operands);
            return std::nullopt;
        }
        const ScreenState& screen = editor.screen;
        bool status_row = editor.settings.statusline == StatusLinePosition::top ||
                          editor.settings.statusline == StatusLinePosition::bottom;
        // Rows are shared after the soft labels and the status line have taken theirs: 30 rows
        // with 2 rows of labels and a status line at the top leave 27. Columns are shared in full.
        // A screen needs at least 3 rows or 10 columns.
        int available =
            by_rows ? screen.terminal_rows - soft_label_rows(editor) - (status_row ? 1 : 0) : screen.terminal_columns;
        auto first_size = parse_screen_sizes(editor, second, third, available, by_rows ? 3 : 10);
        if (!first_size) return std::nullopt;
        return ScreenSplit{.count = 2, .vertical = !by_rows, .first_size = *first_size};
    }
    if (!valid_positive_integer(words[0]) || words[0] == "+") {
        editor.display_error(Message::invalid_operand, words[0]);
        return std::nullopt;
    }
    std::int64_t count = saturated_number(words[0]);
    if (count < 1 || count > 2) {
        editor.display_error(count < 1 ? Message::number_too_small : Message::number_too_large, words[0]);
        return std::nullopt;
    }
    ScreenSplit split{.count = static_cast<int>(count)};
    if (!second.empty()) {
        // Without a direction the split stays horizontal. A direction is also accepted after 1,
        // though set_screen stores it only for two screens.
        split.vertical = match_abbreviation("vertical", second, 1);
        if (!split.vertical && !match_abbreviation("horizontal", second, 1)) {
            editor.display_error(Message::invalid_operand, second);
            return std::nullopt;
        }
    }
    // A third word has a meaning only after SIZE or WIDTH, which have returned by now.
    if (!third.empty()) {
        editor.display_error(Message::too_many_operands);
        return std::nullopt;
    }
    return split;
}

}  // namespace

int set_screen(Editor& editor, std::string_view operands) {
    auto split = parse_screen_split(editor, operands);
    if (!split) return rc::invalid_operand;
    EditorSettings& settings = editor.settings;
    // An unchanged split returns early, before the first screen is made current and the rows are
    // rebuilt. The direction is compared only for two screens, so "1 VERTICAL" on a single evenly
    // sized screen changes nothing and item_screen goes on reporting the stored direction.
    if (split->count == settings.screen_count && split->first_size == settings.screen_fixed_size &&
        (split->count == 1 || split->vertical == settings.screen_vertical))
        return rc::ok;
    commit_line_buffer(editor);
    Ring& ring = editor.ring;
    ViewDetails* other = other_screen_view(editor);
    if (split->count == 2) {
        // A second screen that already exists keeps its view; then only the direction and the
        // sizes change.
        if (!other) {
            // The other screen shows the next view of the ring, or a second view of the only one.
            if (ring.view_count() == 1) {
                editor.screen.other_view = &*ring.add_view();
            } else {
                // The next view wraps round to the front of the ring when the current one is the
                // last.
                auto next = std::next(ring.current_iterator());
                editor.screen.other_view = next == ring.views().end() ? &ring.views().front() : &*next;
            }
        }
        settings.screen_vertical = split->vertical;
    } else if (other) {
        // The second view of the file goes with its screen.
        auto current = ring.current_iterator();
        for (auto at = ring.views().begin(); at != ring.views().end(); ++at) {
            // The view is removed only if it shows the same file as the current one. A view of
            // another file stays in the ring and merely loses its screen.
            if (&*at == other && at->file == current->file) {
                // The ring removes its current view, so the other one is made current, removed,
                // and the saved position restored. The loop has to end right after this, because
                // its iterator refers to the removed view and can't be advanced.
                ring.make_current(at);
                ring.remove_current();
                ring.make_current(current);
                break;
            }
        }
        // Cleared whether or not the view was removed; otherwise the pointer could refer to a view
        // that no longer exists. The count and the sizes follow before the rows are rebuilt from
        // them.
        editor.screen.other_view = nullptr;
    }
    settings.screen_count = split->count;
    settings.screen_fixed_size = split->first_size;
    editor.screen.current_screen = 0;
    rebuild_rows(editor);
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_colour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ColourScheme& colours = editor.file()->colours;
    std::string_view word = request.operand;
    for (int area = 0; area < colour_area_count; ++area) {
        std::string_view name = colour_area_name(static_cast<ColourArea>(area));
        // The name is cut to the length of the word before comparing, so any leading part of an
        // area's name selects it. No word, or "*", lets every area through.
        if (!word.empty() && word != "*" &&
            !equal_ignore_case(name.substr(0, std::min(name.size(), word.size())), word))
            continue;
        values.push_back(fmt::format("{} {}", name, colour_text(editor, colours[static_cast<size_t>(area)])));
        // The first area in order that fits the word ends the search, so an ambiguous abbreviation
        // gives one value and not several.
        if (!word.empty() && word != "*") break;
    }
    if (values.empty()) {
        editor.display_error(Message::invalid_operand, word);
        return item_failed;
    }
    return 0;
}

int item_reserved(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    // EXTRACT with "*" sets the REXX variables itself, one per reserved line with its colour and
    // text, and returns item_done with no values. Other requests get a single value listing the
    // positions.
    if (request.call == item_extract && request.operand == "*") {
        int count = 0;
        for (const ReservedLine& line : file.reserved) {
            const ColourAttribute& colour =
                line.colour ? *line.colour : file.colours[static_cast<size_t>(ColourArea::reserved)];
            std::string entry = (line.autoscroll ? "AUTOSCROLL " : "") + line.position_text + " " +
                                colour_text(editor, colour) + line.text;
            // Counting up before the call numbers the entries from 1. Entry 0 receives the total
            // after the loop, so a failure on the way returns before the total is set.
            if (set_rexx_variable(editor, "reserved", entry, ++count) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
        }
        if (set_rexx_variable(editor, "reserved", number_text(count), 0) != rc::ok) {
            editor.display_error(Message::rexx_returned_error);
            return item_failed;
        }
        return item_done;
    }
    if (file.reserved.empty()) return 0;
    std::string rows;
    for (const ReservedLine& line : file.reserved) {
        // Positions are added whole, each with a blank after it, while the list stays within 1001
        // characters. At 998 characters a position of 2 still fits, since 998 + 2 + 1 = 1001; one
        // of 3 ends the list.
        if (rows.size() + line.position_text.size() + 1 > 1001) break;
        rows += line.position_text + " ";
    }
    values.push_back(std::move(rows));
    return 0;
}

int item_screen(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {number_text(editor.settings.screen_count), editor.settings.screen_vertical ? "VERTICAL" : "HORIZONTAL"};
    return 0;
}

int item_lscreen(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ScreenLayout& screen = current_screen_layout(editor);
    // The size of the current screen, its top left corner and the size of the terminal, in that
    // order. The corner is stored from 0 and reported from 1.
    values = {number_text(screen.screen.rows),          number_text(screen.screen.columns),
              number_text(screen.screen.row + 1),       number_text(screen.screen.column + 1),
              number_text(editor.screen.terminal_rows), number_text(editor.screen.terminal_columns)};
    return 0;
}

int item_cmdline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    CmdlinePosition position = editor.view()->settings.cmdline_position;
    values.emplace_back(position == CmdlinePosition::top      ? "TOP"
                        : position == CmdlinePosition::bottom ? "BOTTOM"
                                                              : "OFF");
    // The number of values depends on the request: EXTRACT and the REXX functions also get the
    // row, counted from 1, and the text of the command line, three values in all. Other requests,
    // and a command line that is off, get one.
    if (position != CmdlinePosition::off && (request.call == item_extract || request.call == item_function)) {
        const ScreenLayout& screen = current_screen_layout(editor);
        values.push_back(number_text(screen.window(Window::command).row + 1));
        values.push_back(editor.screen.command_line.text);
    }
    return 0;
}

int item_prefix(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    // Operands are accepted only in the form "SYNONYM name" or "SYNONYM *"; without any, the
    // settings of the prefix area are reported.
    if (!request.operand.empty()) {
        auto words = split_words(request.operand, 3);
        if (words.size() < 2) {
            editor.display_error(Message::too_few_operands);
            return item_failed;
        }
        if (words.size() > 2) {
            editor.display_error(Message::too_many_operands);
            return item_failed;
        }
        if (!match_abbreviation("synonym", words[0], 1)) {
            editor.display_error(Message::invalid_key_name, words[0]);
            return item_failed;
        }
        if (words[1] == "*") {
            int count = 0;
            for (const PrefixSynonym& synonym : editor.prefix_synonyms) {
                std::string line = synonym.synonym + " " + synonym.command;
                // EXTRACT stores each synonym as a REXX variable and counts it, while other
                // requests show it as a message line. Both end in item_done, since the output is
                // already out.
                if (request.call != item_extract) {
                    editor.display_error(Message::text_only, line);
                } else if (set_rexx_variable(editor, "prefix", line, ++count) != rc::ok) {
                    editor.display_error(Message::rexx_returned_error);
                    return item_failed;
                }
            }
            // Runs after the loop even when there are no synonyms, so a macro then finds a count
            // of 0.
            if (request.call == item_extract && set_rexx_variable(editor, "prefix", number_text(count), 0) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
            return item_done;
        }
        values.emplace_back(resolve_prefix_synonym(editor, words[1]));
        return 0;
    }
    if (!s.prefix_on) {
        values.emplace_back("OFF");
        return 0;
    }
    // These come in the order in which set_prefix reads them, so "NULLS RIGHT 6 1" can be given
    // back to it unchanged. An area that is off reports just OFF, without its side and sizes.
    values = {s.prefix_nulls ? "NULLS" : "ON", s.prefix_right ? "RIGHT" : "LEFT", number_text(s.prefix_width),
              number_text(s.prefix_gap)};
    return 0;
}

int item_idline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    values.emplace_back(on_off(editor.view()->settings.idline));
    // A macro also gets the id line's text, as the current screen shows it or would.
    if (request.call == item_extract && request.operand.empty())
        values.push_back(idline_text(editor, current_screen_layout(editor).screen.columns));
    return 0;
}

int item_scale(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    // The switch and then the row, in the order set_fixed_line takes them. The row is reported
    // even while the line is off, because it is kept for the next ON.
    values = {std::string(on_off(s.scale_on)), row_position_text(s.scale, false)};
    return 0;
}

int item_tabline(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.tabline_on)), row_position_text(s.tabline, false)};
    return 0;
}

namespace {

std::string_view line_status(const LineNode& line) {
    // A new line stays NEW after it is changed and gains CHANGED, so the two flags give four
    // distinct answers.
    if (line.new_flag) return line.changed_flag ? "NEW CHANGED" : "NEW";
    return line.changed_flag ? "OLD CHANGED" : "OLD";
}

}  // namespace

int item_curline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.push_back(row_position_text(view.settings.curline, true));
    // Other requests end with the position alone; EXTRACT and the REXX functions get six values,
    // the rest describing the current line itself.
    if (request.call != item_extract && request.call != item_function) return 0;
    LineNumber number = view.current_line;
    const LineNode& line = line_at(editor, number);
    values.push_back(number_text(current_line_screen_row(editor) + 1));
    values.emplace_back(line_text(editor, number));
    // ON if the line is new or changed, whichever it is; the next value tells the cases apart.
    values.emplace_back(on_off(line.new_flag || line.changed_flag));
    values.emplace_back(line_status(line));
    values.push_back(number_text(line.select));
    return 0;
}

int item_hexshow(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.hexshow_on)), row_position_text(s.hexshow, false)};
    return 0;
}

}  // namespace pux
