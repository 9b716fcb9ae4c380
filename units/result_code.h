// The outcome of every algebra, reduction, parser and function routine, and the text shown for it.
#pragma once

#include <string_view>

namespace units {

enum class ResultCode {
    success = 0,
    parse_error = 1,
    product_overflow = 2,
    bad_reduction = 3,
    not_conformable_sum = 4,
    not_dimensionless = 5,
    not_a_root = 6,
    unknown_unit = 7,
    bad_argument = 8,
    weird_function = 9,
    wrong_argument_dimension = 10,
    outside_domain = 11,
    function_unit_error = 12,
    no_inverse = 13,
    parser_memory = 14,
    bad_function_use = 15,
    cannot_open_file = 16,
    file_has_errors = 17,
    memory = 18,
    malformed_number = 19,
    final_digit = 20,
    no_previous_result = 21,
    irrational_power = 22,
    base_not_a_root = 23,
    exponent_has_units = 24,
    unknown_function = 25,
    bad_utf8 = 26,
};

std::string_view result_text(ResultCode code);

}  // namespace units
