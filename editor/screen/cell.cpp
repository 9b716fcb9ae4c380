/*
 * Turns colours into styles and writes text into the grid, one byte to a cell. The loops in text
 * and fill stop at the end of the writer's range, and put checks the grid's own bounds as well, so
 * a range that reaches past the grid is cut off there.
 */
#include "editor/screen/cell.h"

namespace pux {

Style style_of(const ColourAttribute& colour, bool colour_terminal) {
    constexpr std::uint8_t shown = colour_bold | colour_reverse | colour_underline | colour_italic;
    if (!colour_terminal) {
        // Without colours blink has no bright background to become, so it shows as bold.
        std::uint8_t attributes = colour.mono & shown;
        if (colour.mono & colour_blink) attributes |= colour_bold;
        return {.foreground = 7, .background = 0, .attributes = attributes};
    }
    // Bold and blink move into the colour numbers: grey 7 with bold gives foreground 15, blue 1
    // with blink background 9.
    return {.foreground = static_cast<std::uint8_t>(colour.foreground + ((colour.attributes & colour_bold) ? 8 : 0)),
            .background = static_cast<std::uint8_t>(colour.background + ((colour.attributes & colour_blink) ? 8 : 0)),
            .attributes =
                static_cast<std::uint8_t>(colour.attributes & (colour_reverse | colour_underline | colour_italic))};
}

std::string CellGrid::row_text(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) text += static_cast<char>(at(row, column).byte);
    return text;
}

void RowWriter::put(unsigned char byte, Style style) {
    if (column_ >= 0 && column_ < grid_.columns() && row_ >= 0 && row_ < grid_.rows()) {
        Cell& cell = grid_.at(row_, column_);
        // The table is asked first, so it can replace control bytes too.
        if (table_ && table_->substituted[byte]) {
            unsigned char shown = table_->substitute[byte];
            // The substitute itself must not be a control byte either.
            cell = {shown < 32 || shown == 127 ? static_cast<unsigned char>('?') : shown, nondisplay_};
        } else if (byte < 32) {
            // Byte 1 shows as 'A', 65.
            cell = {static_cast<unsigned char>(byte + 64), nondisplay_};
        } else if (byte == 127) {
            cell = {'?', nondisplay_};
        } else {
            cell = {byte, style};
        }
    }
    // Counts cells off the grid too: "abcd" written from column -2 shows "cd" from column 0.
    ++column_;
}

void RowWriter::text(std::string_view bytes, Style style) {
    for (char byte : bytes) {
        if (column_ >= end_) return;
        put(static_cast<unsigned char>(byte), style);
    }
}

void RowWriter::fill(unsigned char byte, int count, Style style) {
    for (int i = 0; i < count && column_ < end_; ++i) put(byte, style);
}

}  // namespace pux
