// The rows of the file area that have a fixed place: the current line (CURLINE), the messages
// (MSGLINE), the scale and tab lines (SCALE, TABLINE) and the two rows of the hexadecimal display
// (HEXSHOW). No two of them may share the current line's row.
#include "editor/commands/selection.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/screen/row_map.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

int fail(Editor& editor, Message message, std::string_view text = {}) {
    editor.display_error(message, text);
    return rc::invalid_operand;
}

bool is_equivchar(const Editor& editor, std::string_view word) {
    return word.size() == 1 && word.front() == editor.settings.equivchar;
}

// The rows of the current screen's file area; batch mode lays out a terminal of the default size.
int area_rows(Editor& editor) {
    update_layout(editor);
    return file_area_rows(editor);
}

int row_of(RowPosition position, int rows) {
    return compute_screen_row(position, rows, true);
}

// After a fixed row moved: the focus line stored, the rows worked out again.
void relayout(Editor& editor) {
    commit_line_buffer(editor);
    rebuild_rows(editor);
    load_line_buffer(editor);
}

// SCALE, TABLINE and HEXSHOW: ON or OFF and an optional position.
struct RowSwitch {
    bool on = false;
    RowPosition position;
};

std::optional<RowSwitch> parse_row_switch(Editor& editor, std::string_view operands, RowPosition current) {
    auto words = split_words(operands, 2);
    if (words.empty()) {
        fail(editor, Message::too_few_operands);
        return std::nullopt;
    }
    auto on = parse_on_off(editor, words[0]);
    if (!on) return std::nullopt;
    RowSwitch result{*on, current};
    if (words.size() == 2) {
        auto position = parse_row_position(editor, words[1]);
        if (!position) return std::nullopt;
        result.position = *position;
    }
    return result;
}

}  // namespace

int set_curline(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    std::string position_word = words.back();
    if (words.size() == 1) {
        auto on = parse_on_off(editor, words[0], false);
        if (on && *on) return fail(editor, Message::too_few_operands);
        if (on && !*on) return fail(editor, Message::invalid_operand, words[0]);
    } else {
        auto on = parse_on_off(editor, words[0], false);
        if (!on) return fail(editor, Message::invalid_operand, words[0]);
        if (!*on) return fail(editor, Message::invalid_operand, words[1]);
    }
    auto position = parse_row_position(editor, position_word);
    if (!position) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    const ViewSettings& s = view.settings;
    int rows = area_rows(editor);
    int row = row_of(*position, rows);
    auto refuse = [&](std::string_view text) {
        editor.display_error(Message::line_not_reserved, text);
        return rc::refused;
    };
    if (s.scale_on && row_of(s.scale, rows) == row) return refuse("- same as SCALE");
    if (s.tabline_on && row_of(s.tabline, rows) == row) return refuse("- same as TABLINE");
    if (s.hexshow_on) {
        int hex = row_of(s.hexshow, rows);
        if (row == hex || row == hex + 1) return refuse("- same as HEXSHOW");
    }
    view.settings.curline =
        compute_screen_row(*position, rows, false) == row ? *position : RowPosition{RowAnchor::middle, 0};
    relayout(editor);
    return rc::ok;
}

int set_msgline(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 5);
    if (words.size() == 1 && match_abbreviation("clear", words[0], 5)) {
        editor.screen.messages.clear();
        return rc::ok;
    }
    if (words.size() < 2) return fail(editor, Message::too_few_operands);
    if (words.size() == 5) return fail(editor, Message::too_many_operands);
    ViewSettings& s = editor.view()->settings;
    if (!is_equivchar(editor, words[0])) {
        auto on = parse_on_off(editor, words[0]);
        if (!on) return rc::invalid_operand;
        if (!*on) return fail(editor, Message::invalid_operand, words[0]);
    }
    RowPosition position = s.msgline;
    if (!is_equivchar(editor, words[1])) {
        auto parsed = parse_row_position(editor, words[1]);
        if (!parsed) return rc::invalid_operand;
        position = *parsed;
    }
    int count = 1;
    if (words.size() >= 3) {
        const std::string& word = words[2];
        if (words.size() == 3 && match_abbreviation("overlay", word, 1)) {
            count = 1;
        } else if (is_equivchar(editor, word)) {
            count = s.msgline_rows;
        } else if (word == "*") {
            count = 0;
        } else if (!word.empty() && valid_positive_integer(word) && word != "+") {
            count = static_cast<int>(saturated_number(word, max_number));
            if (count == 0) return fail(editor, Message::number_too_small, word);
        } else {
            return fail(editor, Message::invalid_number, word);
        }
        if (words.size() == 4 && !match_abbreviation("overlay", words[3], 1) && !is_equivchar(editor, words[3]))
            return fail(editor, Message::invalid_operand, words[3]);
    }
    int rows = editor.screen.terminal_rows;
    int row = row_of(position, rows) + 1;
    bool fits = position.anchor == RowAnchor::bottom ? row >= count : row + count - 1 <= rows;
    if (count > 0 && !fits) return fail(editor, Message::number_too_large, words[2]);
    s.msgline = position;
    s.msgline_rows = count;
    return rc::ok;
}

int set_scale(Editor& editor, std::string_view operands) {
    ViewSettings& s = editor.view()->settings;
    auto parsed = parse_row_switch(editor, operands, s.scale);
    if (!parsed) return rc::invalid_operand;
    int rows = area_rows(editor);
    if (parsed->on && row_of(parsed->position, rows) == row_of(s.curline, rows)) {
        editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
        return rc::refused;
    }
    s.scale_on = parsed->on;
    s.scale = parsed->position;
    relayout(editor);
    return rc::ok;
}

int set_tabline(Editor& editor, std::string_view operands) {
    ViewSettings& s = editor.view()->settings;
    auto parsed = parse_row_switch(editor, operands, s.tabline);
    if (!parsed) return rc::invalid_operand;
    int rows = area_rows(editor);
    if (parsed->on && row_of(parsed->position, rows) == row_of(s.curline, rows)) {
        editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
        return rc::refused;
    }
    s.tabline_on = parsed->on;
    s.tabline = parsed->position;
    relayout(editor);
    return rc::ok;
}

int set_hexshow(Editor& editor, std::string_view operands) {
    ViewSettings& s = editor.view()->settings;
    auto parsed = parse_row_switch(editor, operands, s.hexshow);
    if (!parsed) return rc::invalid_operand;
    int rows = area_rows(editor);
    int hex = row_of(parsed->position, rows);
    int current = row_of(s.curline, rows);
    if (parsed->on && (current == hex || current == hex + 1)) {
        editor.display_error(Message::line_not_reserved, "- same line as CURLINE");
        return rc::refused;
    }
    s.hexshow_on = parsed->on;
    s.hexshow = parsed->position;
    relayout(editor);
    return rc::ok;
}

}  // namespace pux
