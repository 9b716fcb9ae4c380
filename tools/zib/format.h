// The one printf-style format through which zib prints every value: checked so that it holds at
// most one conversion of the kinds zib can feed, completed when it holds none, and applied to a value.
#pragma once

#include <string>
#include <string_view>

#include "platform/expected.h"

namespace zib {

// The argument a format's conversion takes.
enum class Conversion {
    none,              // the format is literal text
    signed_integer,    // d i D, and c
    unsigned_integer,  // o u x X O U
    floating,          // e E f g G
};

// A checked format, split around its conversion so that printing a value formats only the conversion.
struct Format {
    std::string prefix{};      // literal text before the conversion, "%%" already read as "%"
    std::string conversion{};  // the conversion as the C library's printf takes it ("%-5d"); may be empty
    std::string suffix{};      // literal text after it
    Conversion kind = Conversion::none;
    bool character = false;  // the conversion is %c
    int fixed_digits = -1;   // the conversion is plain "%.Nf" with N this, which has a faster way
};

// What completing a format needs besides its text.
struct FormatRequest {
    bool character_mode = false;  // no conversion given: print characters, %c
    int precision = 0;            // no conversion given and not characters: %.Nf
};

// The user's format (empty when none was given), checked and completed: a format with no conversion
// gets "%c" or "%.Nf" appended; a lone '%' at the very end stands for itself. The error is the
// message to show.
platform::Expected<Format, std::string> complete_format(std::string_view text, const FormatRequest& request);

// The format with every value printed as an unsigned integer (or a character).
Format unsigned_format(bool character);

// Appends the value printed through the format to out. In character mode, and for a signed integer
// conversion, the value must fit an int; for an unsigned one, an unsigned 32-bit integer; either is
// truncated toward zero. The error: the value does not fit, and nothing was appended.
struct RangeError {};
platform::Expected<void, RangeError> format_value(const Format& format, double value, bool character_mode,
                                                  std::string& out);

}  // namespace zib
