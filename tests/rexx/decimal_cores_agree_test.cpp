// The products and quotients computed on machine words give, digit for digit, what the digit-by-digit
// arithmetic gave: random operands at many DIGITS through every operator.
#include <gtest/gtest.h>

#include <random>

#include "rexx/arith/decimal.h"
#include "rexx/arith/limbs.h"
#include "rexx/messages/errors.h"

namespace orvane {

namespace digit_by_digit {
// These are declared by hand rather than through a header, so a parameter type changed at the
// definitions shows up only when the test is linked.
std::optional<DecimalNumber> old_read_number(std::string_view text, int precision);
std::string old_number_to_string(const DecimalNumber& n, NumericForm form);
DecimalNumber old_add_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
DecimalNumber old_subtract_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
DecimalNumber old_multiply_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric);
DecimalNumber old_divide_numbers(const DecimalNumber& a, const DecimalNumber& b, DivisionKind kind,
                                 const NumericSettings& numeric);
DecimalNumber old_power_numbers(const DecimalNumber& base, const DecimalNumber& exponent,
                                const NumericSettings& numeric);
}  // namespace digit_by_digit

namespace {

// The values index op_names, so both lists keep this order; an operator added here also needs a
// place in all_ops and a case in outcome.
enum class Op { add, subtract, multiply, divide, integer_divide, remainder, power };
constexpr Op all_ops[] = {Op::add,       Op::subtract, Op::multiply, Op::divide, Op::integer_divide,
                          Op::remainder, Op::power};
constexpr const char* op_names[] = {"+", "-", "*", "/", "%", "//", "**"};

// The text of the result, or the error it raised.
template <typename Core>
std::string outcome(Core core, Op op, std::string_view a, std::string_view b, int digits) {
    NumericSettings numeric{.digits = digits};
    try {
        // Both reads are dereferenced without a check, so the texts passed in must be valid
        // numbers; random_operand and the integer powers meet that.
        auto x = core.read(a, digits), y = core.read(b, digits);
        DecimalNumber r;
        switch (op) {
        case Op::add: r = core.add(*x, *y, numeric); break;
        case Op::subtract: r = core.subtract(*x, *y, numeric); break;
        case Op::multiply: r = core.multiply(*x, *y, numeric); break;
        case Op::divide: r = core.divide(*x, *y, DivisionKind::divide, numeric); break;
        case Op::integer_divide: r = core.divide(*x, *y, DivisionKind::integer_divide, numeric); break;
        case Op::remainder: r = core.divide(*x, *y, DivisionKind::remainder, numeric); break;
        case Op::power: r = core.power(*x, *y, numeric); break;
        }
        // The stored digits and exponent are compared as well as the text, because two different
        // coefficients can print alike: digits 10 and digits 100, both with exponent 3, are the
        // number 100.
        return core.text(r) + " (" + r.digits + " e" + std::to_string(r.exponent) + ")";
    } catch (const RexxError& e) {
        // A raised error becomes an ordinary string, so both cores must also fail on the same
        // operands with the same number and subcode, for example "error 42.3" for a zero divisor.
        return "error " + std::to_string(e.number) + "." + std::to_string(e.subcode);
    }
}

// WordCore and DigitCore offer the same member names, which is all that outcome asks of its Core
// parameter; the arithmetic members are function pointers, so the calls need no wrappers.
struct WordCore {
    static std::optional<DecimalNumber> read(std::string_view t, int d) { return read_number(t, d); }
    static std::string text(const DecimalNumber& n) { return number_to_string(n); }
    static constexpr auto add = add_numbers;
    static constexpr auto subtract = subtract_numbers;
    static constexpr auto multiply = multiply_numbers;
    static constexpr auto divide = divide_numbers;
    static constexpr auto power = power_numbers;
};

struct DigitCore {
    static std::optional<DecimalNumber> read(std::string_view t, int d) {
        return digit_by_digit::old_read_number(t, d);
    }
    static std::string text(const DecimalNumber& n) {
        // The form is spelled out because this function has no default for it; the comparison
        // needs it to be the form that number_to_string uses when given the number alone.
        return digit_by_digit::old_number_to_string(n, NumericForm::scientific);
    }
    static constexpr auto add = digit_by_digit::old_add_numbers;
    static constexpr auto subtract = digit_by_digit::old_subtract_numbers;
    static constexpr auto multiply = digit_by_digit::old_multiply_numbers;
    static constexpr auto divide = digit_by_digit::old_divide_numbers;
    static constexpr auto power = digit_by_digit::old_power_numbers;
};

// Digits that favour the cases where carries and borrows run far: runs of 9s and 0s.
std::string random_operand(std::mt19937_64& random, size_t max_length, int max_exponent) {
    size_t length = std::uniform_int_distribution<size_t>(1, max_length)(random);
    int style = static_cast<int>(random() % 4);
    std::string digits;
    for (size_t i = 0; i < length; ++i) {
        // Styles 0 and 3 both draw even digits, so about half the operands are ordinary. Style 1
        // gives 9 two times in three and otherwise 0; style 2 gives 0 three times in four and
        // otherwise 1.
        int d = style == 0   ? static_cast<int>(random() % 10)
                : style == 1 ? (random() % 3 ? 9 : 0)
                : style == 2 ? (random() % 4 ? 0 : 1)
                             : static_cast<int>(random() % 10);
        digits.push_back(static_cast<char>('0' + d));
    }
    std::string text = random() % 2 ? "-" : "";
    // The point may fall anywhere from before the first digit to after the last: 905 becomes .905
    // at 0, 9.05 at 1 and plain 905 at 3. As length is at least 1, there is a digit to read in
    // each case.
    size_t point = std::uniform_int_distribution<size_t>(0, length)(random);
    text += digits.substr(0, point);
    if (point < length) text += "." + digits.substr(point);
    if (random() % 3 == 0)
        text += "E" + std::to_string(std::uniform_int_distribution<int>(-max_exponent, max_exponent)(random));
    return text;
}

TEST(DecimalCoresAgree, RandomOperandsAtManyDigits) {
    std::mt19937_64 random(20261229);
    const int precisions[] = {1, 2, 3, 5, 8, 9, 10, 17, 18, 19, 20, 27, 45, 100, 250};
    int compared = 0;
    for (int digits : precisions) {
        for (int round = 0; round < 600; ++round) {
            // Operands may run two digits past DIGITS, and in every third round up to three times
            // DIGITS plus two, so that inputs too long for the precision occur: at DIGITS 9 the
            // limits are 11 and 29.
            size_t longest = static_cast<size_t>(digits) * (round % 3 == 0 ? 3 : 1) + 2;
            std::string a = random_operand(random, longest, 12), b = random_operand(random, longest, 12);
            for (Op op : all_ops) {
                std::string right = b;
                // A power needs a whole exponent, so b is replaced by one from -8 to 31. The cast
                // comes before the subtraction because the generator's unsigned result would wrap
                // below zero.
                if (op == Op::power) right = std::to_string(static_cast<int>(random() % 40) - 8);
                std::string ours = outcome(WordCore{}, op, a, right, digits);
                std::string theirs = outcome(DigitCore{}, op, a, right, digits);
                ASSERT_EQ(ours, theirs) << a << " " << op_names[static_cast<int>(op)] << " " << right << " at DIGITS "
                                        << digits;
                ++compared;
            }
        }
    }
    // Fifteen precisions, 600 rounds and seven operators make 63000 comparisons; the bound catches
    // a loop cut down so far that the test proves little.
    EXPECT_GT(compared, 50000);
}

// Quotients and remainders checked by multiplying back, on limbs chosen to make the estimates of
// long division go wrong: zeros, ones, halves and the largest limb.
TEST(DecimalCoresAgree, LongDivisionOnLimbsMultipliesBack) {
    std::mt19937_64 random(7);
    const uint32_t edges[] = {0, 1, limb_base / 2, limb_base / 2 - 1, limb_base - 1, limb_base - 2};
    auto limb = [&] {
        return random() % 2 ? edges[random() % std::size(edges)] : static_cast<uint32_t>(random() % limb_base);
    };
    auto number = [&](size_t size) {
        Limbs n(size);
        for (uint32_t& l : n) l = limb();
        // A nonzero last limb means the number is never zero, so the divisor can be divided by and
        // the dividend is at least 1.
        if (n.back() == 0) n.back() = 1;
        return n;
    };
    for (int round = 0; round < 20000; ++round) {
        Limbs divisor = number(1 + random() % 5), quotient = number(1 + random() % 6);
        Limbs remainder = number(divisor.size());
        // The remainder must be smaller than the divisor, or dividing the sum would give a larger
        // quotient than the one chosen. With divisor 7, quotient 3 and remainder 9, the dividend
        // 30 would divide as 4 remainder 2.
        remainder = divide_limbs(remainder, divisor).remainder;
        Limbs dividend = multiply_limbs(quotient, divisor);
        // dividend += remainder, on the digits' text so that the check does not lean on the limbs.
        std::string sum_text = digits_from_limbs(dividend);
        {
            std::string r = digits_from_limbs(remainder);
            // The check relies on read_number keeping all the digits of a text longer than the
            // precision it is given, here 1.
            DecimalNumber x = *read_number(sum_text, 1), y = *read_number(r, 1);
            // The dividend has at most eleven limbs of 32 bits, so it stays below 2^352, a number
            // of 106 digits; at 200 digits the sum is therefore exact.
            DecimalNumber s = add_numbers(x, y, NumericSettings{.digits = 200});
            // The exponent counts the digits before the point, so a shorter coefficient is filled
            // up with zeros: digits 12 with exponent 4 become 1200. The sum is a whole number,
            // which keeps the count from going below zero.
            sum_text = s.digits + std::string(static_cast<size_t>(s.exponent) - s.digits.size(), '0');
        }
        LimbDivision d = divide_limbs(limbs_from_digits(sum_text), divisor);
        ASSERT_EQ(digits_from_limbs(d.quotient), digits_from_limbs(quotient))
            << sum_text << " / " << digits_from_limbs(divisor);
        ASSERT_EQ(digits_from_limbs(d.remainder), digits_from_limbs(remainder))
            << sum_text << " / " << digits_from_limbs(divisor);
    }
}

TEST(DecimalCoresAgree, DigitsSurviveTheTripThroughLimbs) {
    for (std::string digits : {"0", "7", "000000001", "1000000000", "999999999999999999", "0123456789012345678901"}) {
        // The last position caps the search result, so "0" keeps its one digit although no nonzero
        // digit is found; "000000001" is cut at position 8 and leaves "1".
        std::string expected = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        EXPECT_EQ(digits_from_limbs(limbs_from_digits(digits)), expected);
        // Given a width, the conversion must put back the leading zeros that the limbs do not
        // record.
        EXPECT_EQ(digits_from_limbs(limbs_from_digits(digits), digits.size()), digits);
    }
}

}  // namespace
}  // namespace orvane
