/*
 * Checks and drawing that commands talking to a macro's user have in common. The checks show their
 * own message, so a caller needs only to return a code after a refusal. The painters write into a
 * CellGrid that the caller has already filled and cut off whatever lies outside it, so a box may
 * hang over an edge.
 */
#include "editor/commands/macro_dialogs.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/key_names.h"

namespace pux {

int report(Editor& editor, const OperandFault& fault) {
    editor.display_error(fault.message, fault.text);
    return fault.code;
}

// in_macro is raised for macros of both kinds, so rexx_support is needed as well to know that REXX
// is running this one.
bool issued_from_rexx_macro(Editor& editor) {
    if (editor.in_macro && editor.rexx_support) return true;
    editor.display_error(Message::only_from_rexx_macro);
    return false;
}

int key_code_of_operand(std::string_view word) {
    // An empty word is refused first, because as a prefix it would fit every key name.
    if (word.empty()) return -1;
    int code = find_key_code(word);
    return code >= 0 ? code : find_key_code_by_prefix(word);
}

void paint_text(CellGrid& grid, int row, int column, int width, std::string_view text, Style style) {
    if (row < 0 || row >= grid.rows() || width <= 0) return;
    // Cells left of the grid use up both width and text: "hello" at column -2 with width 5 becomes
    // "llo" at column 0 with width 3.
    if (column < 0) {
        width += column;
        if (static_cast<size_t>(-column) >= text.size()) return;
        text.remove_prefix(static_cast<size_t>(-column));
        column = 0;
    }
    width = std::min(width, grid.columns() - column);
    if (width <= 0) return;
    RowWriter(grid, row, column, width, style).text(text.substr(0, static_cast<size_t>(width)), style);
}

void paint_box(CellGrid& grid, const Rect& box, Style border, Style inside, bool box_glyphs) {
    const unsigned char horizontal = box_glyphs ? 0xC4 : '-';
    const unsigned char vertical = box_glyphs ? 0xB3 : '|';
    const unsigned char corners[4] = {
        static_cast<unsigned char>(box_glyphs ? 0xDA : '+'), static_cast<unsigned char>(box_glyphs ? 0xBF : '+'),
        static_cast<unsigned char>(box_glyphs ? 0xC0 : '+'), static_cast<unsigned char>(box_glyphs ? 0xD9 : '+')};
    // Each cell is checked by itself, which is what lets the box reach past the grid.
    auto put = [&](int row, int column, unsigned char byte, Style style) {
        if (row >= 0 && row < grid.rows() && column >= 0 && column < grid.columns())
            grid.at(row, column) = {byte, style};
    };
    // Last row and column are inclusive: a box at row 3 with 4 rows ends at row 6.
    const int bottom = box.row + box.rows - 1;
    const int right = box.column + box.columns - 1;
    for (int row = box.row; row <= bottom; ++row)
        for (int column = box.column; column <= right; ++column) {
            bool top_or_bottom = row == box.row || row == bottom;
            bool side = column == box.column || column == right;
            // Corners are stored top left, top right, bottom left, bottom right, so the bottom
            // right one is 2 + 1 = 3. A box of a single row takes the lower corners.
            if (top_or_bottom && side)
                put(row, column, corners[(row == bottom ? 2 : 0) + (column == right ? 1 : 0)], border);
            else if (top_or_bottom)
                put(row, column, horizontal, border);
            else if (side)
                put(row, column, vertical, border);
            else
                put(row, column, ' ', inside);
        }
}

}  // namespace pux
