// The digit work of TRUNC, SIGN, ABS, FORMAT and the conversions between numbers and bytes, for the
// built-in functions: they read and check their arguments, these do the rest. An omitted numeric
// option is -1.
#pragma once

#include <string>
#include <string_view>

#include "rexx/arith/decimal.h"

namespace orvane {

struct CoreSettings {
    NumericSettings numeric;
    bool strict_ansi = false;
};

// The number of a function's argument (the first unless told): 40.9 or 40.11 naming the function
// and the argument when it is none.
DecimalNumber number_argument(std::string_view text, std::string_view function, const CoreSettings& settings,
                              int argument = 1);

std::string truncate_number(std::string_view text, int64_t decimals, const CoreSettings& settings);
std::string number_sign(std::string_view text, const CoreSettings& settings);
std::string absolute_value(std::string_view text, const CoreSettings& settings);
std::string format_number(std::string_view text, int64_t before, int64_t after, int64_t exponent_places,
                          int64_t trigger, const CoreSettings& settings);

// D2C and D2X: the whole number as bytes, two's complement for negative numbers; a count of -1
// gives as many bytes as the magnitude needs.
std::string number_to_bytes(const DecimalNumber& number, int64_t count);
// C2D and X2D: the bytes as an unsigned or (two's complement) signed whole number.
std::string bytes_to_number(std::string_view bytes, bool is_signed, std::string_view function,
                            const CoreSettings& settings);

}  // namespace orvane
