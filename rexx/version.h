// The interpreter's version text, as PARSE VERSION, the application's VERSION query and the
// pre-parsed images give it.
#pragma once

#include <string_view>

namespace orvane {

inline constexpr std::string_view version_text = "REXX-Orvane_1.0 5.00 26 Dec 2026";

}  // namespace orvane
