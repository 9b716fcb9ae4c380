// The hexadecimal viewer's lines and the editor's cursor, without a screen: the layout of one line
// of bytes, and a cursor over the hex digits or the characters of the rows shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drumo {

struct HexLayout {
    int rows = 1;      // R
    int width = 14;    // W
    int per_line = 1;  // N: at least one byte a line
    bool hex_offsets = true;

    static HexLayout for_screen(int lines, int columns, bool hex_offsets);
};

// The text of one line: offset, the hex groups and the characters. Unprintable bytes are '#'.
std::string hex_line(const HexLayout& layout, int64_t offset, std::string_view bytes);

class HexCursor {
public:
    HexCursor(const HexLayout& layout, int64_t size) : layout_(layout), size_(size) {}

    int64_t first_line = 1;  // T, counted from 1
    int row = 0;
    int position = 0;  // k: hex digit (0 .. 2N-1) or character (0 .. N-1)
    bool text_mode = false;

    void resize(const HexLayout& layout, int64_t size) {
        layout_ = layout;
        size_ = size;
    }
    int64_t offset() const;  // of the byte under the cursor
    int column() const;      // of the cursor in the window

    // Each returns false (a beep) when it cannot move.
    bool up();
    bool down();
    bool left();
    bool right();
    bool home();
    void end();
    bool page_down();
    bool page_up();
    void tab();

    // The byte a key makes of the old one, or none: hex digits in hex mode, bytes 0 to 255 in text
    // mode; any other key changes nothing.
    int edited(int key, unsigned char old) const;

private:
    int positions() const { return text_mode ? layout_.per_line : 2 * layout_.per_line; }
    int byte_of(int pos) const { return text_mode ? pos : pos / 2; }
    int64_t line_start(int r) const { return (first_line - 1 + r) * layout_.per_line; }
    bool holds(int r, int pos) const { return line_start(r) + byte_of(pos) < size_; }
    int last_position_in(int r) const;
    HexLayout layout_;
    int64_t size_;
};

}  // namespace drumo
