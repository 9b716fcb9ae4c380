// The decimal arithmetic on its own: conversion, the operators at NUMERIC DIGITS and comparison.
#include "rexx/arith/decimal.h"

#include <gtest/gtest.h>

#include <random>

#include "rexx/messages/errors.h"

namespace orvane {
namespace {

// A text that is not a number is reported as a failure without ending the test, since gtest's
// ASSERT macros cannot be used in a function that returns a value; the caller goes on with a
// default number.
DecimalNumber number(std::string_view text, int digits = 9) {
    auto n = read_number(text, digits);
    EXPECT_TRUE(n.has_value()) << text;
    return n.value_or(DecimalNumber{});
}

// Rows that leave out the last value are worked at DIGITS 9.
struct Case {
    const char* a;
    const char* op;
    const char* b;
    const char* expected;
    int digits = 9;
};

std::string apply(const Case& c) {
    NumericSettings numeric{.digits = c.digits};
    DecimalNumber a = number(c.a, c.digits), b = number(c.b, c.digits);
    std::string_view op = c.op;
    // The last branch takes every operator not named above it, so a mistyped one in a table would
    // be worked as a power. Operands are read and combined at the same DIGITS.
    DecimalNumber r = op == "+"    ? add_numbers(a, b, numeric)
                      : op == "-"  ? subtract_numbers(a, b, numeric)
                      : op == "*"  ? multiply_numbers(a, b, numeric)
                      : op == "/"  ? divide_numbers(a, b, DivisionKind::divide, numeric)
                      : op == "%"  ? divide_numbers(a, b, DivisionKind::integer_divide, numeric)
                      : op == "//" ? divide_numbers(a, b, DivisionKind::remainder, numeric)
                                   : power_numbers(a, b, numeric);
    return number_to_string(r);
}

TEST(Decimal, OperatorsGiveTheRexxResultAtDigits) {
    // The exact 50th power of 1.1 is about 117.3908529, which would round to 117.390853; the
    // 117.390854 expected here includes the rounding of the steps at nine digits. The sums around
    // 999999999 mark where plain notation ends: nine digits before the point still fit, ten do
    // not.
    const Case cases[] = {
        {"1", "/", "3", "0.333333333"},
        {"2", "/", "3", "0.666666667"},
        {"10", "/", "4", "2.5"},
        {"5", "/", "0.5", "10"},
        {"6", "%", "0.3", "20"},
        {"123456789", "*", "10", "1.23456789E+9"},
        {"0.0000001", "+", "0", "1E-7"},
        {"0.000001", "+", "0", "0.000001"},
        {"7", "%", "2", "3"},
        {"7", "//", "2", "1"},
        {"-7", "//", "2", "-1"},
        {"7.5", "//", "2", "1.5"},
        {"2", "**", "-2", "0.25"},
        {"1.1", "**", "50", "117.390854"},
        {"0.1", "+", "0.2", "0.3"},
        {"1.50", "+", "1", "2.50"},
        {"-5", "+", "5", "0"},
        {"99999999", "+", "1", "100000000"},
        {"999999999", "+", "1", "1.00000000E+9"},
        {"12", "*", "-3", "-36"},
        {"1", "/", "7", "0.14285714285714285714", 20},
        {"170", "-", "170.5", "-0.5"},
        // An exact quotient ends where the divisor, trailing zeros and all, has used the dividend up.
        {"1.230E+10", "/", "10", "1.23E+9", 5},
        {"4919377305411642085183780980E-5", "/", ".20E-75", "2.45968865270582104259189049E+98", 36},
    };
    for (const Case& c : cases) EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b;
}

// Leading zeros of a difference are not significant: DIGITS digits are kept after they go.
TEST(Decimal, DifferencesNearCancellationKeepDigitsSignificantDigits) {
    // Nothing is dropped from a difference except leading zeros: 99.5 - 0.49 is 99.01, and at
    // three digits it shows as 99.0. The two rows of 100000 - 0.00001 differ in DIGITS alone: the
    // exact answer has ten digits, so at nine it rounds back up to 100000.000.
    const Case cases[] = {
        {"1", "-", "0.999999999", "1E-9"},
        {"1000000000", "-", "1", "999999999"},
        {"133.123456", "-", "33.1234565", "99.9999995"},
        {"101", "-", "2.1", "98.9", 3},
        {"-101", "+", "2.1", "-98.9", 3},
        {"10.00", "-", "9.995", "0.005", 4},
        {"100000", "-", "0.00001", "99999.99999", 10},
        {"100000", "-", "0.00001", "100000.000", 9},
        {"1.0000000000000000001", "-", "1", "1E-19", 20},
        {"12345678901234567890", "-", "12345678901234567889", "1", 20},
        {"0.1000", "-", "0.0999", "0.0001", 4},
        {"1", "-", "1", "0"},
        {"99.5", "-", "0.49", "99.0", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b << " at DIGITS " << c.digits;
}

// Rounding and multiplying make zeros at the end of a fraction that /, //, % and ** drop again; the
// zeros of an integer part stay.
TEST(Decimal, DivisionAndPowerDropTheTrailingZerosTheyMake) {
    // 10 / 27 at nine digits is 0.370370370, whose last zero goes. The dividend 8.368133404 has
    // ten digits and rounds to 8.36813340 before its zero goes. The row 1.50 * 2 is the contrast:
    // a plain product keeps 3.00.
    const Case cases[] = {
        {"10", "/", "27", "0.37037037"}, {"1", "/", "27", "0.037037037"}, {"8.368133404", "//", "-97", "8.3681334"},
        {"2.0", "**", "3", "8"},         {"1.50", "**", "2", "2.25"},     {"1.50", "*", "2", "3.00"},
        {"6.0", "%", "2", "3"},          {"1000", "/", "10", "100"},      {"0.99999999999", "/", "1", "1"},
        {"7.50", "//", "2", "1.5"},      {"2", "**", "-1", "0.5"},        {"100", "**", "2", "10000"},
    };
    for (const Case& c : cases) EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b;
}

// A remainder reaches the units, so it shows the integer zeros of a dividend in exponential form,
// as far as DIGITS goes.
TEST(Decimal, RemaindersKeepTheZerosOfTheirIntegerPart) {
    // 1.23E+9 holds 7E+5 1757 times, which leaves 100000; its six digits do not fit DIGITS 5, so
    // it shows as 1.0000E+5 with the zeros that fit. The 10000 left by the last row fits nine
    // digits and stays plain.
    const Case cases[] = {
        {"1.23E+9", "//", "1E+10", "1.2300E+9", 5},
        {"1.23E+9", "//", "7E+5", "1.0000E+5", 5},
        {"-1.2E+20", "//", "1E+30", "-1.2000E+20", 5},
        {"1.23E+9", "//", "1E+10", "1.23000000E+9"},
        {"1E+5", "//", "3E+4", "10000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b << " at DIGITS " << c.digits;
}

TEST(Decimal, ReadingAcceptsBlanksAndSignsAndRefusesFragments) {
    DecimalNumber n = number(" - 12.50 ");
    EXPECT_TRUE(n.negative);
    EXPECT_EQ(n.digits, "1250");
    // The exponent is the number of digits before the point, not the scientific one: 12.50 is held
    // as 0.1250 times 10 to the power 2, with its trailing zero kept.
    EXPECT_EQ(n.exponent, 2);
    for (const char* bad : {"1e", ".", "+", "", "  ", "1..2", "12a", "- "}) EXPECT_FALSE(read_number(bad, 9)) << bad;
    EXPECT_TRUE(number("0.000").is_zero());
    EXPECT_EQ(number_to_string(number("1E3")), "1000");
}

TEST(Decimal, EngineeringFormLowersTheExponentToAMultipleOfThree) {
    NumericSettings numeric;
    // Adding zero is what rounds the eleven digits to nine. The result is 1.23456789E+10, and
    // lowering 10 to 9 moves one more digit in front of the point.
    DecimalNumber r = add_numbers(number("12345678901"), number("0"), numeric);
    EXPECT_EQ(number_to_string(r, NumericForm::engineering), "12.3456789E+9");
}

// A sum worked place by place over the whole width, as a reference for the one that works only
// the places the smaller operand reaches and stops its carry early.
DecimalNumber sum_by_every_place(const DecimalNumber& a, const DecimalNumber& b, int digits) {
    // The other operand is returned as it is, not rounded, so a caller that passes a zero must not
    // expect DIGITS to be applied.
    if (a.is_zero() || b.is_zero()) return a.is_zero() ? b : a;
    // The operand with the higher exponent sets the scale, so shift is never negative and the
    // other operand only moves to the right.
    const DecimalNumber& base = a.exponent >= b.exponent ? a : b;
    const DecimalNumber& other = a.exponent >= b.exponent ? b : a;
    // One place beyond DIGITS is worked. In 101 - 2.1 at three digits it gives 1010 - 0021 = 0989,
    // and so 98.9 once the leading zero has gone.
    size_t limit = static_cast<size_t>(digits) + 1;
    std::string base_digits = base.digits.substr(0, limit);
    int64_t shift = base.exponent - other.exponent;
    int64_t reach =
        std::max<int64_t>(static_cast<int64_t>(base_digits.size()), shift + static_cast<int64_t>(other.digits.size()));
    // Places of the other operand beyond the limit are ignored, not rounded in; this also bounds
    // the work when the exponents lie far apart.
    size_t width = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(limit), reach));
    // Place 0 is spare, for the carry out of a sum; the operands' digits begin at place 1.
    std::string work(width + 1, '0');
    std::copy(base_digits.begin(), base_digits.end(), work.begin() + 1);
    bool subtract = a.negative != b.negative;
    int carry = 0;
    for (size_t pos = width; pos >= 1; --pos) {
        // j is the digit of the other operand that stands under place pos. For 12.3 + 4.56 the
        // shift is 1, so place 2 takes its first digit, 4; places it does not reach count as 0.
        int64_t j = static_cast<int64_t>(pos) - 1 - shift;
        int d =
            j >= 0 && j < static_cast<int64_t>(other.digits.size()) ? other.digits[static_cast<size_t>(j)] - '0' : 0;
        int v = work[pos] - '0' + (subtract ? -d - carry : d + carry);
        carry = subtract ? v < 0 : v > 9;
        // v can go down to -10 in a subtraction, and adding 10 keeps the result of % from being
        // negative: -2 becomes 8 with a borrow.
        work[pos] = static_cast<char>('0' + (v + 10) % 10);
    }
    bool negative = base.negative;
    // A borrow left over means that the other operand was the larger, so the work holds the ten's
    // complement. For 3 - 5 it holds 8; taking that from zero gives 2, and the sign is turned
    // round.
    if (subtract && carry) {
        int borrow = 0;
        for (size_t pos = width; pos >= 1; --pos) {
            int v = 0 - (work[pos] - '0') - borrow;
            borrow = v < 0;
            work[pos] = static_cast<char>('0' + (v + 10) % 10);
        }
        negative = !negative;
    }
    DecimalNumber r{.negative = negative, .exponent = base.exponent, .precision = digits};
    // The sum has grown by a digit, so the spare place is used and the exponent rises: 7 + 5
    // leaves 2 with a carry and becomes 12 with exponent 2.
    if (!subtract && carry) {
        work[0] = '1';
        r.digits = work;
        ++r.exponent;
    } else {
        r.digits = work.substr(1);
    }
    // Stripping has to come before rounding, or a leading zero would use up one of the DIGITS:
    // 0989 rounded to three places first would be 099, and the answer 99 instead of 98.9.
    strip_leading_zeros(r);
    round_number(r, digits);
    return r;
}

TEST(Decimal, SumsMatchThePlaceByPlaceSumOnRandomOperands) {
    std::mt19937 random(20261230);
    // Runs of nines and zeros make the long carries and borrows; other digits the ordinary ones.
    auto digit_text = [&](size_t length) {
        std::string text;
        int style = static_cast<int>(random() % 3);
        for (size_t i = 0; i < length; ++i) {
            char c = static_cast<char>('0' + random() % 10);
            if (style == 1 && random() % 4 != 0) c = '9';
            if (style == 2 && random() % 4 != 0) c = '0';
            // The first digit is never 0, so no operand is zero and the early return of the
            // reference sum is not reached.
            text.push_back(i == 0 && c == '0' ? '1' : c);
        }
        return text;
    };
    for (int digits : {1, 2, 5, 9, 18, 40, 120, 2010}) {
        for (int round = 0; round < 400; ++round) {
            size_t longest = digits > 100 ? 2100 : 60;
            std::string a_text = (random() % 2 ? "-" : "") + digit_text(1 + random() % longest) + "E" +
                                 std::to_string(static_cast<int>(random() % 80) - 40);
            std::string b_text = (random() % 2 ? "-" : "") + digit_text(1 + random() % longest) + "E" +
                                 std::to_string(static_cast<int>(random() % 80) - 40);
            DecimalNumber a = number(a_text, digits), b = number(b_text, digits);
            NumericSettings numeric{.digits = digits};
            DecimalNumber expected = sum_by_every_place(a, b, digits);
            DecimalNumber sum = add_numbers(a, b, numeric);
            ASSERT_EQ(number_to_string(sum), number_to_string(expected))
                << a_text << " + " << b_text << " at " << digits;
            // The text alone would not show a difference in trailing zeros of a whole number, so
            // the coefficients are compared too.
            ASSERT_EQ(sum.digits, expected.digits) << a_text << " + " << b_text << " at " << digits;
            // The reference can only add, so a - b is worked as a + (-b). The sign is put back
            // before subtract_numbers gets b, which does its own negating.
            b.negative = !b.negative;
            expected = sum_by_every_place(a, b, digits);
            b.negative = !b.negative;
            ASSERT_EQ(number_to_string(subtract_numbers(a, b, numeric)), number_to_string(expected))
                << a_text << " - " << b_text << " at " << digits;
        }
    }
}

TEST(Decimal, ComparisonHonoursFuzzWithoutCarry) {
    NumericSettings numeric{.digits = 5, .fuzz = 1};
    // DIGITS 5 less FUZZ 1 leaves four digits. 12344 rounds to 1234 and 12345 to 1235, so these
    // neighbours differ, while 12341 and 12344 both round to 1234 and are equal.
    EXPECT_NE(compare_numbers(number("12344"), number("12345"), numeric), 0);
    EXPECT_EQ(compare_numbers(number("12345"), number("12341"), numeric), 1);
    EXPECT_EQ(compare_numbers(number("12341"), number("12344"), numeric), 0);
    EXPECT_EQ(compare_numbers(number("-1"), number("0"), NumericSettings{}), -1);
    EXPECT_EQ(compare_numbers(number("0"), number("-3"), NumericSettings{}), 1);
}

// Packs number and subcode into one value, so that 42.3 is 4203 and 26.11 is 2611; 0 means that
// nothing was raised. Exceptions of other types pass through and fail the test.
int error_of(auto operation) {
    try {
        operation();
    } catch (const RexxError& e) {
        return e.number * 100 + e.subcode;
    }
    return 0;
}

TEST(Decimal, RangeAndDivisorErrors) {
    NumericSettings numeric;
    // A negative power divides by the positive one, so zero to the power -1 is expected to raise
    // the same error as a division by zero. The 2611 below comes from a whole quotient of twenty
    // digits, which does not fit DIGITS 9.
    EXPECT_EQ(error_of([&] { power_numbers(number("0"), number("-1"), numeric); }), 4203);
    EXPECT_EQ(error_of([&] { divide_numbers(number("1"), number("0"), DivisionKind::divide, numeric); }), 4203);
    EXPECT_EQ(error_of([&] { power_numbers(number("2"), number("0.5"), numeric); }), 2600);
    EXPECT_EQ(error_of([&] { power_numbers(number("10"), number("999999999"), numeric); }), 4200);
    EXPECT_EQ(error_of([&] { multiply_numbers(number("1E999999999"), number("1E999999999"), numeric); }), 4200);
    EXPECT_EQ(error_of([&] { divide_numbers(number("1E20"), number("3"), DivisionKind::integer_divide, numeric); }),
              2611);
}

// The product of a number held as limbs and a word is the product on digits, field for field, on
// random operands at many DIGITS: coefficients of nines and zeros that make rounding carry, every
// position of the point, and words of either sign up to the base. Where the limbs decline, the
// digits would have had to cut an operand or the word is no word.
TEST(Decimal, AProductByAWordOnLimbsIsTheProductOnDigits) {
    auto check = [](const DecimalNumber& a, int64_t word, const NumericSettings& numeric) {
        std::optional<LimbNumber> on_limbs = multiply_by_word(limbs_from_decimal(a), word, numeric);
        uint64_t magnitude = word < 0 ? static_cast<uint64_t>(-word) : static_cast<uint64_t>(word);
        // The expected refusals are worked out here, so that a needless refusal fails as surely as
        // a wrong product. At DIGITS 2, for example, the word 100 has to be declined.
        bool declines = magnitude == 0 || magnitude >= limb_base ||
                        static_cast<int>(a.digits.size()) > numeric.digits ||
                        static_cast<int>(std::to_string(magnitude).size()) > numeric.digits;
        std::string shown = a.digits + "E" + std::to_string(a.exponent) + " * " + std::to_string(word) + " at " +
                            std::to_string(numeric.digits);
        ASSERT_EQ(on_limbs.has_value(), !declines) << shown;
        if (!on_limbs) return;
        DecimalNumber expected = multiply_numbers(a, *read_number(std::to_string(word), numeric.digits), numeric);
        DecimalNumber got = decimal_from_limbs(*on_limbs);
        ASSERT_EQ(got.digits, expected.digits) << shown;
        ASSERT_EQ(got.exponent, expected.exponent) << shown;
        ASSERT_EQ(got.negative, expected.negative) << shown;
        // The precision is compared too, because it travels with the number and the printed digits
        // would not reveal a difference.
        ASSERT_EQ(got.precision, expected.precision) << shown;
        for (NumericForm form : {NumericForm::scientific, NumericForm::engineering}) {
            ASSERT_EQ(reads_back_unchanged(*on_limbs, form), reads_back_unchanged(expected, form)) << shown;
            // The bound may be larger than the text but never smaller, in either form.
            ASSERT_LE(number_to_string(expected, form).size(), number_text_bound(*on_limbs)) << shown;
        }
    };
    // Rounding that carries through every digit: 12 * 83 is 996, and 11 * 909 is 9999.
    check(number("12"), 83, NumericSettings{.digits = 2});
    check(number("-0.12"), 83, NumericSettings{.digits = 2});
    check(number("11"), 909, NumericSettings{.digits = 3});
    check(number("1.1E+40"), -909, NumericSettings{.digits = 3});
    std::mt19937_64 random(20261229);
    const int64_t edge_words[] = {1, -1, 9, 10, 99, 100, 5000, 999999999, -999999999, 1000000000, 0, 500000000};
    for (int digits : {1, 2, 3, 5, 8, 9, 10, 17, 18, 19, 20, 27, 40, 101}) {
        NumericSettings numeric{.digits = digits};
        for (int round = 0; round < 1500; ++round) {
            // Lengths run to two digits past DIGITS, so some coefficients must be declined.
            std::string text(1 + random() % static_cast<size_t>(digits + 2), '0');
            int kind = static_cast<int>(random() % 3);
            for (char& c : text) {
                // Kind 0 is all nines, kind 1 any digits, and kind 2 a mix of nines and zeros.
                uint64_t d = kind == 0 ? 9 : kind == 1 ? random() % 10 : random() % 2 * 9;
                c = static_cast<char>('0' + d);
            }
            // A nonzero first digit keeps the coefficient free of leading zeros, which matters
            // because the number is built directly below and not by read_number.
            text[0] = kind == 0 || random() % 2 ? '9' : '1';
            int64_t exponent = static_cast<int64_t>(random() % 80) - 30;
            DecimalNumber a{.digits = text, .negative = random() % 2 == 1, .exponent = exponent, .precision = digits};
            // The first twelve rounds at each DIGITS go through the edge words; later ones draw
            // below 1000 or below 1000000000 with equal chance, so short words turn up often.
            int64_t word = round < static_cast<int>(std::size(edge_words))
                               ? edge_words[round]
                               : static_cast<int64_t>(random() % (random() % 2 ? 1000 : 1000000000));
            if (random() % 3 == 0) word = -word;
            check(a, word, numeric);
            // An ASSERT inside the lambda leaves only the lambda, so the loop has to look for the
            // failure itself to stop at the first one.
            if (HasFatalFailure()) return;
        }
    }
    NumericSettings numeric;
    // Doubling 9E999999999 gives 1.8E+1000000000, an exponent out of range. Both ways must raise
    // the overflow; the limbs may not simply decline.
    LimbNumber huge = limbs_from_decimal(number("9E999999999"));
    EXPECT_EQ(error_of([&] { multiply_by_word(huge, 2, numeric); }), 4200);
    EXPECT_EQ(error_of([&] { multiply_numbers(number("9E999999999"), number("2"), numeric); }), 4200);
}

}  // namespace
}  // namespace orvane
