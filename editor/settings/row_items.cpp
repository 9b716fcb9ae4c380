// Where the messages are shown (MSGLINE): a row of the screen and how many rows they may take.
#include "editor/commands/selection.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/screen/row_map.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// Rows come back counted from 0, so set_msgline adds 1 before it compares one with the number of
// rows in the file area.
int row_of(RowPosition position, int rows) {
    return compute_screen_row(position, rows, true);
}

}  // namespace

// Reads ON or "=", a position, then an optional count and OVERLAY, and holds the results in
// locals. The settings are written after the last check, so a refused request leaves the old
// position and count as they were.
int set_msgline(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 5);
    if (words.size() == 1 && match_abbreviation("clear", words[0], 5)) {
        editor.screen.messages.clear();
        editor.screen.answer_rows = 0;
        return rc::ok;
    }
    if (words.size() < 2) return fail(editor, Message::too_few_operands);
    if (words.size() == 5) return fail(editor, Message::too_many_operands);
    ViewSettings& s = editor.view()->settings;
    if (!is_equivchar(editor, words[0])) {
        auto on = parse_on_off(editor, words[0]);
        if (!on) return rc::invalid_operand;
        // OFF parses as a valid switch but is refused here: the message lines can be moved, not
        // switched off, which is why item_msgline reports a constant ON.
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
            // 0 stands for "*", no fixed number of rows: it skips the fit check below, and
            // item_msgline turns it back into "*". A typed 0 is refused, so it can't be mistaken
            // for this.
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
    // The message lines stay within the file area of the current screen; a profile sets them before
    // anything was shown, so the layout is brought up to date first.
    update_layout(editor);
    int rows = file_area_rows(editor);
    int row = row_of(position, rows) + 1;
    // Lines anchored at the bottom grow upwards from their row, the others downwards. With 20
    // rows, row 18 and a count of 3 end at 18 + 3 - 1 = 20 and fit, while a count of 4 would end
    // at 21. Anchored at the bottom, row 2 has room for 2 lines, not 3.
    bool fits = position.anchor == RowAnchor::bottom ? row >= count : row + count - 1 <= rows;
    if (count > 0 && !fits) return fail(editor, Message::number_too_large, words[2]);
    s.msgline = position;
    s.msgline_rows = count;
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_msgline(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {"ON", row_position_text(s.msgline, false), s.msgline_rows == 0 ? "*" : number_text(s.msgline_rows),
              "OVERLAY"};
    return 0;
}

}  // namespace pux
