// The items of the screen: how typing behaves (INSERTMODE), the colours of its areas (COLOUR) and
// the rows kept for a text of their own (RESERVED).
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "editor/commands/selection.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/keywords.h"
#include "editor/settings/set_handlers.h"

namespace pux {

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
    insert = *value == Switch::toggle ? !insert : *value == Switch::on;
    return rc::ok;
}

int set_colour(Editor& editor, std::string_view operands) {
    size_t start = operands.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    size_t end = std::min(operands.size(), operands.find_first_of(" \t", start));
    std::string_view word = operands.substr(start, end - start);
    std::string_view spec = operands.substr(end);
    bool every_area = word == "*";
    auto area = find_colour_area(word);
    if (!every_area && !area) {
        editor.display_error(Message::invalid_operand, word);
        return rc::invalid_operand;
    }
    FileDescriptor& file = *editor.file();
    bool colour_terminal = editor.screen.colour_terminal;
    // Each area is parsed over its own colour, and nothing is stored unless every one parses.
    ColourScheme colours = file.colours;
    for (int i = 0; i < colour_area_count; ++i) {
        if (!every_area && i != static_cast<int>(*area)) continue;
        if (int code = parse_colour_spec(editor, spec, colours[static_cast<size_t>(i)], colour_terminal); code != 0)
            return code;
    }
    file.colours = colours;
    return rc::ok;
}

namespace {

std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    size_t end = std::min(text.size(), text.find_first_of(" \t", start));
    std::string_view rest = end < text.size() ? text.substr(end + 1) : std::string_view();
    return {text.substr(start, end - start), rest};
}

}  // namespace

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
        line.position_text = word;
        auto [text_word, text_rest] = first_word(rest);
        if (match_abbreviation("off", text_word, 3) && first_word(text_rest).first.empty()) {
            if (!delete_reserved_line(file.reserved, *position)) {
                editor.display_error(Message::line_not_reserved);
                code = rc::unchanged;
            }
        } else {
            const ColourAttribute& own = file.colours[static_cast<size_t>(ColourArea::reserved)];
            ColourAttribute colour = own;
            size_t text_start = 0;
            bool changed = false;
            if (int parsed = parse_colour_spec_with_rest(editor, rest, colour, editor.screen.colour_terminal,
                                                         text_start, changed);
                parsed != rc::ok)
                return parsed;
            int rows = file_area_rows(editor);
            if (compute_screen_row(*position, rows, false) == current_line_row(view, rows)) {
                editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
                return rc::refused;
            }
            if (changed && !(colour == own)) line.colour = colour;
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
    view.settings.cmdline_position = position;
    // Without a command line the cursor has to be somewhere else.
    if (position == CmdlinePosition::off && view.current_area == Area::command) view.current_area = Area::file;
    rebuild_rows(editor);
    return rc::ok;
}

int set_prefix(Editor& editor, std::string_view operands) {
    auto [word, rest] = first_word(operands);
    ViewSettings& settings = editor.view()->settings;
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
        set_prefix_synonym(editor, words[1], words[2]);
        return rc::ok;
    }
    if (match_abbreviation("off", word, 3)) {
        changed.prefix_on = false;
    } else if (match_abbreviation("on", word, 2) || match_abbreviation("nulls", word, 1)) {
        changed.prefix_on = true;
        changed.prefix_nulls = !match_abbreviation("on", word, 2);
        auto [side, numbers] = first_word(rest);
        if (match_abbreviation("left", side, 1) || match_abbreviation("right", side, 1)) {
            changed.prefix_right = match_abbreviation("right", side, 1);
        } else if (!side.empty()) {
            numbers = rest;
        }
        auto [width, after] = first_word(numbers);
        auto [gap, extra] = first_word(after);
        auto number = [](std::string_view text) -> int {
            if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
                return -1;
            return std::stoi(std::string(text));
        };
        if (!width.empty()) {
            int w = number(width);
            if (w < 2 || w > 20) {
                editor.display_error(Message::invalid_operand, width);
                return rc::invalid_operand;
            }
            changed.prefix_width = w;
            changed.prefix_gap = 0;
        }
        if (!gap.empty()) {
            int g = number(gap);
            if (g < 0 || g >= changed.prefix_width) {
                editor.display_error(Message::invalid_operand, gap);
                return rc::invalid_operand;
            }
            changed.prefix_gap = g;
        }
        if (!first_word(extra).first.empty()) {
            editor.display_error(Message::too_many_operands);
            return rc::invalid_operand;
        }
    } else {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    settings = changed;
    if (!settings.prefix_on && editor.view()->current_area == Area::prefix) editor.view()->current_area = Area::file;
    rebuild_rows(editor);
    return rc::ok;
}

namespace {

// SCALE and TABLINE: ON or OFF, and the row where the line stands.
int set_fixed_line(Editor& editor, std::string_view operands, bool ViewSettings::*on, RowPosition ViewSettings::*row) {
    auto [word, rest] = first_word(operands);
    auto value = parse_on_off(editor, word);
    if (!value) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    RowPosition position = view.settings.*row;
    if (!first_word(rest).first.empty()) {
        auto given = parse_row_position(editor, first_word(rest).first);
        if (!given) return rc::invalid_operand;
        position = *given;
    }
    int rows = file_area_rows(editor);
    if (*value && compute_screen_row(position, rows, false) == current_line_row(view, rows)) {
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
    return set_fixed_line(editor, operands, &ViewSettings::hexshow_on, &ViewSettings::hexshow);
}

int set_curline(Editor& editor, std::string_view operands) {
    auto position = parse_row_position(editor, operands);
    if (!position) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    int rows = file_area_rows(editor);
    int row = compute_screen_row(*position, rows, true);
    const ViewSettings& settings = view.settings;
    bool taken = (settings.scale_on && compute_screen_row(settings.scale, rows, true) == row) ||
                 (settings.tabline_on && compute_screen_row(settings.tabline, rows, true) == row) ||
                 (settings.hexshow_on && (compute_screen_row(settings.hexshow, rows, true) == row ||
                                          compute_screen_row(settings.hexshow, rows, true) + 1 == row)) ||
                 find_reserved_line(view.file->reserved, row, rows);
    if (taken) {
        editor.display_error(Message::line_not_reserved, "- row is already taken");
        return rc::refused;
    }
    commit_line_buffer(editor);
    view.settings.curline = *position;
    rebuild_rows(editor);
    return rc::ok;
}

int set_screen(Editor& editor, std::string_view operands) {
    auto [count_word, rest] = first_word(operands);
    auto [orientation, extra] = first_word(rest);
    if (count_word != "1" && count_word != "2") {
        editor.display_error(count_word.empty() ? Message::too_few_operands : Message::invalid_operand, count_word);
        return rc::invalid_operand;
    }
    bool vertical = false;
    if (!orientation.empty()) {
        vertical = match_abbreviation("vertical", orientation, 1);
        if (!vertical && !match_abbreviation("horizontal", orientation, 1)) {
            editor.display_error(Message::invalid_operand, orientation);
            return rc::invalid_operand;
        }
    }
    if (!first_word(extra).first.empty()) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    commit_line_buffer(editor);
    Ring& ring = editor.ring;
    ViewDetails* other = other_screen_view(editor);
    if (count_word == "2") {
        if (!other) editor.screen.other_view = &*ring.add_view();
        editor.settings.screen_vertical = vertical;
    } else if (other) {
        // The second view of the file goes with its screen.
        auto current = ring.current_iterator();
        for (auto at = ring.views().begin(); at != ring.views().end(); ++at) {
            if (&*at == other && at->file == current->file) {
                ring.make_current(at);
                ring.remove_current();
                ring.make_current(current);
                break;
            }
        }
        editor.screen.other_view = nullptr;
    }
    editor.settings.screen_count = count_word == "2" ? 2 : 1;
    editor.screen.current_screen = 0;
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace pux
