// REXX decimal numbers: digit strings with a sign and an exponent, converted from and to text and
// combined by the arithmetic operators at the precision of NUMERIC DIGITS. Pure functions of their
// operands and settings; errors are raised through raise_error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/arith/limbs.h"
#include "rexx/arith/numeric_settings.h"

namespace orvane {

// The value is 0.d1 d2 ... dn x 10^exponent; "123" has exponent 3, "0.05" has digits "5" and
// exponent -1. Zero is the single digit '0', positive, exponent 1.
struct DecimalNumber {
    std::string digits = "0";  // ASCII '0'..'9', no sign, no point
    bool negative = false;
    int64_t exponent = 1;
    int precision = 9;  // the DIGITS it was made under; to_string rounds to it

    bool is_zero() const { return digits.size() == 1 && digits[0] == '0'; }
    // A whole number written without fraction digits.
    bool is_whole() const { return static_cast<int64_t>(digits.size()) <= exponent || is_zero(); }
};

// A number whose digits are held as limbs, the form in which a running product stays from one
// operation to the next: its digits are those of the coefficient, the first of them not zero, with
// the sign, exponent and precision of DecimalNumber.
struct LimbNumber {
    Limbs coefficient;  // never zero
    bool negative = false;
    int64_t exponent = 1;
    int precision = 9;
};

DecimalNumber decimal_from_limbs(const LimbNumber& n);
// The number is not zero and has no leading zeros.
LimbNumber limbs_from_decimal(const DecimalNumber& n);

enum class NumberParse { ok, not_a_number, exponent_too_large };

// Reads a REXX number: blanks around it, an optional sign (blanks may follow it), digits with at
// most one point, and an optional exponent. No rounding: every significant digit is kept.
NumberParse parse_number(std::string_view text, DecimalNumber& out, int precision);
std::optional<DecimalNumber> read_number(std::string_view text, int precision);

// The standard text of a number, rounded to its precision; exponential notation when the
// exponent is below -6 or at least the precision. Raises 42.0 when the exponent leaves the range.
std::string number_to_string(const DecimalNumber& n, NumericForm form = NumericForm::scientific);

// Whether reading the standard text of a number gives back the same digits and exponent: true
// unless the text rounds the number or pads it with zeros.
bool reads_back_unchanged(const DecimalNumber& n, NumericForm form);
bool reads_back_unchanged(const LimbNumber& n, NumericForm form);
// At least the length of the standard text of the number.
size_t number_text_bound(const LimbNumber& n);

// Rounds half up to the given count of significant digits.
void round_number(DecimalNumber& n, int digits);
void strip_leading_zeros(DecimalNumber& n);

enum class DivisionKind { divide, integer_divide, remainder };

// Operator names serve only the texts of the errors the operations raise.
DecimalNumber add_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
DecimalNumber subtract_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
DecimalNumber multiply_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
// The product of a number held as limbs and a whole number that fits a limb, exactly as
// multiply_numbers gives it, made in one pass over the limbs; none when the word is zero or too
// large, or when either operand has more than DIGITS digits.
std::optional<LimbNumber> multiply_by_word(const LimbNumber& a, int64_t word, const NumericSettings& numeric);
DecimalNumber divide_numbers(const DecimalNumber& a, const DecimalNumber& b, DivisionKind kind,
                             const NumericSettings& numeric);

// Whole numbers held as limbs whose coefficient is the number itself (an exponent equal to its
// count of digits), as the operators on long whole numbers keep them from one step to the next.
// Each gives exactly what the digit path gives, made on the limbs alone; zero comes back as no
// limbs with exponent 1. None when an operand is not such a number of at most DIGITS digits, or
// when the answer would need rounding.
bool is_plain_whole(const LimbNumber& n);
// The quotient (%) or remainder (//) of such a number by a whole number that fits a limb.
std::optional<LimbNumber> divide_whole_by_word(const LimbNumber& a, int64_t word, DivisionKind kind,
                                               const NumericSettings& numeric);
// The sum, or with `subtract` the difference, of two such numbers; either may be a small integer
// made into limbs by whole_limbs.
std::optional<LimbNumber> add_whole_limbs(const LimbNumber& a, const LimbNumber& b, bool subtract,
                                          const NumericSettings& numeric);
// A machine integer as such a number.
LimbNumber whole_limbs(int64_t n, int precision);
DecimalNumber power_numbers(const DecimalNumber& base, const DecimalNumber& exponent, const NumericSettings& numeric);
// A DO loop's step without BY.
DecimalNumber increment_number(const DecimalNumber& n, const NumericSettings& numeric);
// Prefix + and -: the same digits at the current precision; zero is never negative.
DecimalNumber plus_number(const DecimalNumber& n, bool negate, const NumericSettings& numeric);

// -1, 0 or 1, comparing DIGITS - FUZZ significant digits.
int compare_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);

// Significant digits beyond DIGITS that are not zero: the test behind LOSTDIGITS.
bool loses_digits(const DecimalNumber& n, int digits);

// A whole number that fits the type, or none (fraction digits that are not zero, too large).
std::optional<int64_t> whole_number_value(const DecimalNumber& n);
DecimalNumber number_from_integer(int64_t n, int precision);

// The exponent range of every result, once leading zeros are stripped.
inline constexpr int64_t max_exponent = 1000000000;

}  // namespace orvane
