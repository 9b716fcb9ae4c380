// What the painters produce: a grid of cells, each one byte of text in one style. The terminal
// layer alone turns styles into terminal attributes and bytes into glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen/colours.h"
#include "editor/settings/settings.h"

namespace pux {

// How a cell looks: PC colours 0 to 15 (8 and up the bright ones) and attributes.
struct Style {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    std::uint8_t attributes = 0;  // ColourFlag bits other than blink, which a background colour shows
    friend bool operator==(const Style&, const Style&) = default;
};

// The style of a colour on this terminal: bold is the bright foreground and blink the bright
// background on a colour terminal; without colours only the monochrome attributes count.
Style style_of(const ColourAttribute& colour, bool colour_terminal);

struct Cell {
    unsigned char byte = ' ';
    Style style;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int columns) : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
    // The bytes of one row, for tests and for reading what was painted.
    std::string row_text(int row) const;

private:
    size_t index(int row, int column) const {
        int at = row * columns_ + column;
        return static_cast<size_t>(at);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<Cell> cells_;
};

// Writes text into one row of a grid from a column, at most `width` cells, never outside the grid.
// A control byte shows as the letter it is the control of (127 as '?') in the nondisplay style, so
// that no byte of a file or a name can reach the terminal as a control sequence.
class RowWriter {
public:
    // With a display table, the bytes it substitutes show as their substitute in the nondisplay style.
    RowWriter(CellGrid& grid, int row, int column, int width, Style nondisplay, const DisplayTable* table = nullptr)
        : grid_(grid), row_(row), column_(column), end_(column + width), nondisplay_(nondisplay), table_(table) {}
    void text(std::string_view bytes, Style style);
    void fill(unsigned char byte, int count, Style style);
    // Blanks to the end of the row's range.
    void finish(Style style) { fill(' ', end_ - column_, style); }
    int column() const { return column_; }
    int remaining() const { return end_ - column_; }

private:
    void put(unsigned char byte, Style style);
    CellGrid& grid_;
    int row_;
    int column_;
    int end_;
    Style nondisplay_;
    const DisplayTable* table_;
};

}  // namespace pux
