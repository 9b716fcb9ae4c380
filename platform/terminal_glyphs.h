// The pictures of the 256 PC character codes as UTF-8 text, for programs that show any byte on the
// screen as the PC would. A pure table: it needs no terminal.
#pragma once

#include <string_view>

namespace platform {

// The picture of code as UTF-8 text of one column. Code 0 is a blank, the printable ASCII codes are
// themselves, and the rest are the PC's symbols, letters and box-drawing characters.
std::string_view cp437_glyph(unsigned char code);

}  // namespace platform
