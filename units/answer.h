// How an answer is laid out: products, a value with its unit, the two lines of a conversion, the
// reciprocal and conformability reports, and input errors with a caret under the failing place.
#pragma once

#include <string>
#include <string_view>

#include "units/calculator.h"

namespace units {

void printproduct(Calculator& calc, const UnitProduct& product);
void printvalueunit(Calculator& calc, double value, std::string_view unit, bool print_value);
// 0, or -1 after a conformability error.
int printconversion(Calculator& calc, const std::string& have_text, const UnitProduct& have,
                    const std::string& want_text, const UnitProduct& want);
void reportmismatch(Calculator& calc, std::string_view have_text, const UnitProduct& have, std::string_view want_text,
                    const UnitProduct& want);

// Parses and reduces text into product: 0, or 1 after the error is shown. A prompt width of 0 or
// more puts a caret under the error; a negative one names the text instead.
int evaluateinput(Calculator& calc, UnitProduct& product, const std::string& text, int prompt_width);
void markcolumn(Calculator& calc, int n);
bool isfractionform(std::string_view text);

}  // namespace units
