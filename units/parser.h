// The expression parser: turns a text such as '3 ft^2 + 2 in*ft', 'tempF(75)' or 'sqrt(acre)' into
// one computed product. Parses nest: a function body or a unit definition is parsed from inside
// the parse of the expression that uses it.
#pragma once

#include <string>
#include <string_view>

#include "units/calculator.h"

namespace units {

// Fills product with the value of text. On failure error_text (when given) receives the message and
// error_position the index just after the token that failed, or the length of the text.
ResultCode parseexpression(Calculator& calc, UnitProduct& product, std::string_view text,
                           std::string* error_text = nullptr, int* error_position = nullptr);

}  // namespace units
