// The digit work behind TRUNC, SIGN, ABS, FORMAT and the byte conversions.
#include "rexx/arith/numeric_cores.h"

#include <gtest/gtest.h>

#include "rexx/messages/errors.h"

namespace orvane {
namespace {

const CoreSettings standard;

// Extra digits are cut off without rounding, and missing ones are filled with zeros. A result of
// zero loses its sign, so -0.5 with no decimals gives 0 and not -0.
TEST(NumericCores, TruncSignAndAbs) {
    EXPECT_EQ(truncate_number("12.789", 2, standard), "12.78");
    EXPECT_EQ(truncate_number("-0.5", 0, standard), "0");
    EXPECT_EQ(truncate_number("-0.5", 1, standard), "-0.5");
    EXPECT_EQ(truncate_number("0.05", 3, standard), "0.050");
    EXPECT_EQ(truncate_number("1E3", 1, standard), "1000.0");
    EXPECT_EQ(number_sign("-0.000", standard), "0");
    EXPECT_EQ(number_sign("-3", standard), "-1");
    EXPECT_EQ(absolute_value("-12345678901", standard), "12345678901");
}

// In the four settings -1 means not given. `before` is the width of the integer part with its
// sign, `after` the number of decimals, `places` the digits of the exponent, and `trigger` the
// integer digits above which the exponential form is used: 12345.678 has five, more than 3.
struct FormatCase {
    const char* number;
    int64_t before, after, places, trigger;
    const char* expected;
};

TEST(NumericCores, FormatLaysOutNumbers) {
    const FormatCase cases[] = {
        {"3.14159", 4, 2, -1, -1, "   3.14"},
        {"1.5", -1, 0, -1, -1, "2"},
        {"0.4", -1, 0, -1, -1, "0"},
        {"0.6", -1, 0, -1, -1, "1"},
        {"0.006", -1, 2, -1, -1, "0.01"},
        {"12345.678", -1, -1, 2, 3, "1.2345678E+04"},
        {"1.50", 2, -1, -1, -1, " 1.5"},
        {"-1.25", 3, 1, -1, -1, " -1.3"},
        {"99.96", -1, 1, -1, -1, "100.0"},
        {"0", 3, 2, -1, -1, "  0.00"},
        {"12.3", -1, -1, -1, -1, "12.3"},
        // A trigger of 0 asks for exponential notation; an exponent of 0 then keeps its places blank.
        {"1.5", -1, -1, 2, 0, "1.5    "},
        {"5", -1, -1, 2, 0, "5    "},
        {"50", -1, -1, 2, 0, "5E+01"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(format_number(c.number, c.before, c.after, c.places, c.trigger, standard), c.expected) << c.number;
}

// Packs an error into one number, so 40.38 becomes 4038; 0 means that nothing was thrown.
int error_of(auto operation) {
    try {
        operation();
    } catch (const RexxError& e) {
        return e.number * 100 + e.subcode;
    }
    return 0;
}

TEST(NumericCores, FormatRefusesTooLittleRoom) {
    // The integer part 123 needs three places and gets two.
    EXPECT_EQ(error_of([] { format_number("123.45", 2, -1, -1, -1, standard); }), 4038);
    // The exponent 200 does not fit in two digits.
    EXPECT_EQ(error_of([] { format_number("1E200", -1, -1, 2, -1, standard); }), 4038);
    EXPECT_EQ(error_of([] { format_number("abc", 2, -1, -1, -1, standard); }), 4011);
}

TEST(NumericCores, BytesAndNumbers) {
    // The second argument is the length in bytes, and -1 asks for the shortest that holds the
    // value. Negative numbers use two's complement: one byte reaches down to -128, so -129 takes
    // two, ff 7f.
    EXPECT_EQ(number_to_bytes(*read_number("-1", 9), 2), "\xff\xff");
    EXPECT_EQ(number_to_bytes(*read_number("65", 9), -1), "A");
    // The explicit length keeps the trailing zero byte in the expected string.
    EXPECT_EQ(number_to_bytes(*read_number("256", 9), -1), std::string("\x01\x00", 2));
    EXPECT_EQ(number_to_bytes(*read_number("-129", 9), -1), "\xff\x7f");
    EXPECT_EQ(bytes_to_number("\xff\xff", true, "C2D", standard), "-1");
    EXPECT_EQ(bytes_to_number("\xff\xff", false, "C2D", standard), "65535");
    EXPECT_EQ(bytes_to_number("", false, "C2D", standard), "0");
    // A byte 0x80 before nine zero bytes is 2 to the power 79, which no 64-bit integer could hold
    // on the way.
    EXPECT_EQ(bytes_to_number("\x80" + std::string(9, '\0'), false, "C2D", standard), "604462909807314587353088");
    EXPECT_EQ(error_of([] { number_to_bytes(*read_number("1.5", 9), -1); }), 2600);
}

}  // namespace
}  // namespace orvane
