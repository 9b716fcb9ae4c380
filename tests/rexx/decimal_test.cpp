// The decimal arithmetic on its own: conversion, the operators at NUMERIC DIGITS and comparison.
#include "rexx/arith/decimal.h"

#include <gtest/gtest.h>

#include "rexx/messages/errors.h"

namespace orvane {
namespace {

DecimalNumber number(std::string_view text, int digits = 9) {
    auto n = read_number(text, digits);
    EXPECT_TRUE(n.has_value()) << text;
    return n.value_or(DecimalNumber{});
}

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
    };
    for (const Case& c : cases) EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b;
}

// Leading zeros of a difference are not significant: DIGITS digits are kept after they go.
TEST(Decimal, DifferencesNearCancellationKeepDigitsSignificantDigits) {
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
    const Case cases[] = {
        {"10", "/", "27", "0.37037037"}, {"1", "/", "27", "0.037037037"}, {"8.368133404", "//", "-97", "8.3681334"},
        {"2.0", "**", "3", "8"},         {"1.50", "**", "2", "2.25"},     {"1.50", "*", "2", "3.00"},
        {"6.0", "%", "2", "3"},          {"1000", "/", "10", "100"},      {"0.99999999999", "/", "1", "1"},
        {"7.50", "//", "2", "1.5"},      {"2", "**", "-1", "0.5"},        {"100", "**", "2", "10000"},
    };
    for (const Case& c : cases) EXPECT_EQ(apply(c), c.expected) << c.a << " " << c.op << " " << c.b;
}

TEST(Decimal, ReadingAcceptsBlanksAndSignsAndRefusesFragments) {
    DecimalNumber n = number(" - 12.50 ");
    EXPECT_TRUE(n.negative);
    EXPECT_EQ(n.digits, "1250");
    EXPECT_EQ(n.exponent, 2);
    for (const char* bad : {"1e", ".", "+", "", "  ", "1..2", "12a", "- "}) EXPECT_FALSE(read_number(bad, 9)) << bad;
    EXPECT_TRUE(number("0.000").is_zero());
    EXPECT_EQ(number_to_string(number("1E3")), "1000");
}

TEST(Decimal, EngineeringFormLowersTheExponentToAMultipleOfThree) {
    NumericSettings numeric;
    DecimalNumber r = add_numbers(number("12345678901"), number("0"), numeric);
    EXPECT_EQ(number_to_string(r, NumericForm::engineering), "12.3456789E+9");
}

TEST(Decimal, ComparisonHonoursFuzzWithoutCarry) {
    NumericSettings numeric{.digits = 5, .fuzz = 1};
    EXPECT_NE(compare_numbers(number("12344"), number("12345"), numeric), 0);
    EXPECT_EQ(compare_numbers(number("12345"), number("12341"), numeric), 1);
    EXPECT_EQ(compare_numbers(number("12341"), number("12344"), numeric), 0);
    EXPECT_EQ(compare_numbers(number("-1"), number("0"), NumericSettings{}), -1);
    EXPECT_EQ(compare_numbers(number("0"), number("-3"), NumericSettings{}), 1);
}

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
    EXPECT_EQ(error_of([&] { power_numbers(number("0"), number("-1"), numeric); }), 4203);
    EXPECT_EQ(error_of([&] { divide_numbers(number("1"), number("0"), DivisionKind::divide, numeric); }), 4203);
    EXPECT_EQ(error_of([&] { power_numbers(number("2"), number("0.5"), numeric); }), 2600);
    EXPECT_EQ(error_of([&] { power_numbers(number("10"), number("999999999"), numeric); }), 4200);
    EXPECT_EQ(error_of([&] { multiply_numbers(number("1E999999999"), number("1E999999999"), numeric); }), 4200);
    EXPECT_EQ(error_of([&] { divide_numbers(number("1E20"), number("3"), DivisionKind::integer_divide, numeric); }),
              2611);
}

}  // namespace
}  // namespace orvane
