/*
 * Turns a result code into the sentence shown for it, using the code's number as the index into a
 * fixed table.
 */
#include "units/result_code.h"

#include <array>

namespace units {

std::string_view result_text(ResultCode code) {
    // Entries stand in the order of the ResultCode values, 0 to 26: not_dimensionless is 5, so
    // texts[5] must be its sentence. A new code needs its text at the matching position.
    static constexpr std::array<std::string_view, 27> texts = {
        "Successful completion",
        "Parse error",
        "Product overflow",
        "Unit reduction error (bad unit definition)",
        "Invalid sum or difference of non-conformable units",
        "Unit not dimensionless",
        "Unit not a root",
        "Unknown unit",
        "Bad argument",
        "Weird nonlinear unit type (bug in program)",
        "Function argument has wrong dimension",
        "Argument of function outside domain",
        "Nonlinear unit definition has unit error",
        "No inverse defined",
        "Parser memory overflow (recursive function definition?)",
        "Argument wrong dimension or bad nonlinear unit definition",
        "Cannot open units file",
        "Units file contains errors",
        "Memory allocation error",
        "Malformed number",
        "Unit name ends with nonzero digit without preceding '_'",
        "No previous result; '_' not set",
        "Base unit not dimensionless; rational exponent required",
        "Base unit not a root",
        "Exponent not dimensionless",
        "Unknown function name",
        "invalid/nonprinting UTF-8",
    };
    // A negative value turns into a huge index, so one comparison covers both ends; outside the
    // table the parse error text is returned.
    auto index = static_cast<size_t>(code);
    return index < texts.size() ? texts[index] : texts[1];
}

}  // namespace units
