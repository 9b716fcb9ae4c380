// How numbers look: the printf-style conversion built from --digits and --exponential or checked
// from --output-format, and the value a number has once shown that way.
#pragma once

#include <string>
#include <string_view>

namespace units {

struct NumberFormat {
    std::string text = "%.8g";
    int digits = 8;
    char type = 'g';
    int width = 0;
};

NumberFormat setnumformat(int digits, char type);

// Checks an --output-format text; false after its messages on standard error.
bool parsenumformat(std::string_view program, const std::string& text, NumberFormat& format);

std::string format_number(const NumberFormat& format, double value);

// The value as the format shows it. shows_non_digits tells whether the shown text holds anything
// but digits (a point, a sign, an exponent).
double round_to_displayed(const NumberFormat& format, double value, bool* shows_non_digits = nullptr);

}  // namespace units
