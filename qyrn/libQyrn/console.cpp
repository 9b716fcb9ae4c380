#include "qyrn/libQyrn/console.h"

#include <fmt/format.h>

namespace qyrn {

std::string colour_sequence(ColourWord c) {
    std::string out;
    if (c & 8) {
        out += "\33[1m";
        c &= ~8u;
    } else {
        out += "\33[0m";
    }
    if (c & 0x100) out += "\33[49m";
    if (c & 0x200) out += "\33[39m";
    if ((c & 0x300) == 0x300) return out;
    if (!(c & 0x100)) out += fmt::format("\33[{}m", 40 + ((c & 0xF0) >> 4));
    if (!(c & 0x200)) out += fmt::format("\33[{}m", 30 + (c & 7));
    return out;
}

std::string title_sequence(const std::string& title) {
    return "\33]0;" + title + "\a";
}

}  // namespace qyrn
