#include "tools/cpchart/cpchart.h"

#include "platform/output.h"
#include "platform/terminal_glyphs.h"

namespace cpchart {

namespace {

// The pictures of codes first to last, a row end after every sixteenth and after the last.
std::string glyph_rows(int first, int last, std::string_view row_end) {
    std::string text;
    for (int code = first; code <= last; ++code) {
        text += platform::cp437_glyph(static_cast<unsigned char>(code));
        if ((code - first) % 16 == 15 || code == last) text += row_end;
    }
    return text;
}

}  // namespace

std::string chart() {
    // The control codes as pictures; their rows end in CR LF, the rest in a line feed alone.
    std::string text = glyph_rows(0x00, 0x1f, "\r\n");
    for (int code = 0x20; code <= 0x7f; ++code) {
        text += static_cast<char>(code);
        if (code % 16 == 15) text += '\n';
    }
    // 0xFF, a blank on the PC, has no row of its own.
    return text + glyph_rows(0x80, 0xfe, "\n");
}

int main() {
    platform::StandardOutput out("cpchart");
    out.write(chart());
    return out.finish();
}

}  // namespace cpchart
