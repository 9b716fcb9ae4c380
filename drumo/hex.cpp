/*
 * Lays out and prints fixed-width dump lines, and moves a cursor over the bytes they show. The
 * layout fixes how many bytes fit on a line, and both the printing and the cursor arithmetic
 * depend on it. The cursor's state is the top line, a row below it and a position in that row,
 * from which the file offset is derived. Moves change the row first and scroll the top line at the
 * window's edge.
 */
#include "drumo/hex.h"

#include <algorithm>

#include <fmt/format.h>

namespace drumo {

HexLayout HexLayout::for_screen(int lines, int columns, bool hex_offsets) {
    HexLayout layout;
    layout.rows = std::max(lines - 6, 1);
    layout.width = std::max(columns - 2, 14);
    // Each byte takes three hex cells and one character cell. For 80 columns the width is 78 and
    // (78 - 13) / 4 gives 16 bytes.
    layout.per_line = std::max((layout.width - 13) / 4, 1);
    layout.hex_offsets = hex_offsets;
    return layout;
}

std::string hex_line(const HexLayout& layout, int64_t offset, std::string_view bytes) {
    int n = layout.per_line;
    std::string out = layout.hex_offsets ? fmt::format("{:010X}  ", offset) : fmt::format("{:010d}  ", offset);
    for (int i = 0; i < n; ++i) {
        // A short last line is padded with blanks, so its characters keep their column.
        if (i < static_cast<int>(bytes.size()))
            out += fmt::format("{:02X} ", static_cast<unsigned char>(bytes[i]));
        else
            out += "   ";
        if (i + 1 == n / 2 || i + 1 == n) out += ' ';
    }
    int text_column = layout.width - n;
    if (static_cast<int>(out.size()) < text_column) out.append(text_column - out.size(), ' ');
    out.resize(text_column, ' ');
    for (int i = 0; i < n; ++i) {
        if (i >= static_cast<int>(bytes.size())) {
            out += ' ';
            continue;
        }
        unsigned char c = bytes[i];
        out += c >= 32 && c < 127 ? static_cast<char>(c) : '#';
    }
    return out;
}

int64_t HexCursor::offset() const {
    return line_start(row) + byte_of(position);
}

int HexCursor::column() const {
    int n = layout_.per_line;
    if (text_mode) return layout_.width - n + position;
    // Each byte is two digits and a blank, after a 12-cell offset. With 16 bytes a line, position
    // 17 is at 12 + 17 + 8 + 1 = 38.
    return 12 + position + position / 2 + (position >= n ? 1 : 0);
}

int HexCursor::last_position_in(int r) const {
    int64_t remaining = size_ - line_start(r);
    // The minimum is taken in 64 bits, before narrowing to int.
    int bytes = static_cast<int>(std::min<int64_t>(remaining, layout_.per_line));
    if (bytes <= 0) return 0;
    return text_mode ? bytes - 1 : 2 * bytes - 1;
}

bool HexCursor::up() {
    if (row > 0) {
        --row;
        return true;
    }
    if (first_line <= 1) return false;
    --first_line;
    return true;
}

bool HexCursor::down() {
    if (!holds(row, position)) return false;
    int next = row + 1;
    if (line_start(next) >= size_) return true;  // no next line: nothing happens
    if (next >= layout_.rows) {
        ++first_line;
        next = row;
    }
    row = next;
    // On a shorter line the cursor goes to its last byte; in hex mode the 1 taken off selects that
    // byte's first digit.
    if (!holds(row, position)) position = last_position_in(row) - (text_mode ? 0 : 1);
    return true;
}

bool HexCursor::left() {
    if (position > 0) {
        --position;
        return true;
    }
    if (offset() == 0) return false;
    up();
    position = positions() - 1;
    return true;
}

bool HexCursor::right() {
    if (position + 1 < positions()) {
        if (!holds(row, position + 1)) return false;
        ++position;
        return true;
    }
    if (line_start(row + 1) >= size_) return false;
    position = 0;
    if (row + 1 >= layout_.rows)
        ++first_line;
    else
        ++row;
    return true;
}

bool HexCursor::home() {
    // In hex mode position 1 is still in the first byte, so it counts as home.
    if (text_mode ? position == 0 : position < 2) return false;
    position = 0;
    return true;
}

void HexCursor::end() {
    position = std::max(holds(row, positions() - 1) ? positions() - 1 : last_position_in(row), 0);
}

bool HexCursor::page_down() {
    int64_t n = layout_.per_line;
    int64_t last_line = std::max<int64_t>((size_ + n - 1) / n, 1);
    // Tests whether a byte exists just past this page; otherwise the last line becomes the top
    // one.
    if ((first_line + layout_.rows - 1) * n < size_) {
        first_line += layout_.rows;
    } else {
        if (first_line == last_line) return false;
        first_line = last_line;
    }
    // The new page may be shorter than the old row or position.
    if (line_start(row) >= size_) row = 0;
    if (!holds(row, position)) position = last_position_in(row);
    return true;
}

bool HexCursor::page_up() {
    if (first_line > layout_.rows) {
        first_line -= layout_.rows;
        return true;
    }
    if (first_line == 1) return false;
    first_line = 1;
    return true;
}

void HexCursor::tab() {
    // Keeps the byte: digit 9 becomes character 4, and going back gives digit 8.
    position = text_mode ? 2 * position : position / 2;
    text_mode = !text_mode;
}

int HexCursor::edited(int key, unsigned char old) const {
    if (text_mode) return key >= 0 && key <= 255 ? key : -1;
    int digit = key >= '0' && key <= '9'   ? key - '0'
                : key >= 'A' && key <= 'F' ? key - 'A' + 10
                : key >= 'a' && key <= 'f' ? key - 'a' + 10
                                           : -1;
    if (digit < 0) return -1;
    // An even position replaces the high half: 'f' over 0x3A gives 0xFA there and 0x3F at an odd
    // position.
    return position % 2 == 0 ? (digit << 4) | (old & 0x0F) : (old & 0xF0) | digit;
}

}  // namespace drumo
