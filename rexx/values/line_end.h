// The line end of this system's text files: what .ENDOFLINE holds and what LINEOUT writes.
#pragma once

#include <string_view>

namespace orvane {

inline constexpr std::string_view line_end = "\r\n";

}  // namespace orvane
