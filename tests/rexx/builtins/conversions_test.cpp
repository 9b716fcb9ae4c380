/*
 * Checks the conversions between characters, hexadecimal and binary digits, and the bit functions,
 * by calling them directly without the interpreter. Each table row wraps one call in a lambda, and
 * one loop runs the rows and compares results, with an empty optional meaning that the argument
 * was refused. The small helpers for hexadecimal numbers are tested apart.
 */
#include "rexx/builtins/conversions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvane::builtins;
using namespace std::string_literals;

namespace {

// One call and its outcome. The call is deferred to the loop, and its optional result lets
// functions that can refuse an argument share the table with those that cannot.
struct Case {
    const char* name;
    std::function<std::optional<std::string>()> run;
    std::optional<std::string> expected;  // nothing: the argument is refused
};

std::string n(Count value) {
    return std::to_string(value);
}

TEST(ConversionFunctions, GiveTheDocumentedResults) {
    const auto refused = std::nullopt;
    // Literals holding a zero byte need the s suffix, since a plain literal would end at that
    // byte. Only the first group of digits may be short: "abc de" reads as 0A BC DE, while "ab
    // cde" is refused. Bits are numbered from the right, starting at 0: comparing 80 01 with 01
    // pads the shorter on the left with 00, and the difference in the top bit of the second byte
    // from the right is bit 8 + 7 = 15.
    const Case cases[] = {
        {"c2x of nothing", [] { return char_to_hex(""); }, ""},
        {"c2x", [] { return char_to_hex("\x0a\xff"); }, "0AFF"},
        {"x2c of an odd digit", [] { return hex_to_char("a"); }, "\x0a"},
        {"x2c with an odd first group", [] { return hex_to_char("abc de"); }, "\x0a\xbc\xde"},
        {"x2c with an odd later group", [] { return hex_to_char("ab cde"); }, refused},
        {"x2c with leading white space", [] { return hex_to_char(" ab"); }, refused},
        {"x2c with a non-digit", [] { return hex_to_char("ag"); }, refused},
        {"b2x across groups", [] { return binary_to_hex("1 0000"); }, "10"},
        {"b2x in one group", [] { return binary_to_hex("10000"); }, "10"},
        {"b2x with a misplaced blank", [] { return binary_to_hex("1 00 0000"); }, refused},
        {"b2x drops an incomplete last nibble", [] { return binary_to_hex("10 00"); }, "2"},
        {"b2x of a non-digit", [] { return binary_to_hex("102"); }, refused},
        {"x2b with an odd last group", [] { return hex_to_binary("A 1"); }, "10100001"},
        {"x2b with an odd middle group", [] { return hex_to_binary("A 1 B"); }, refused},
        {"x2b", [] { return hex_to_binary("a1"); }, "10100001"},
        {"bitand leaves the rest", [] { return combine_bits("\xf0\xf0", "\x0f", {}, BitOperation::and_); },
         "\x00\xf0"s},
        {"bitand with a pad", [] { return combine_bits("\xf0\xf0", "\x0f", '\xff', BitOperation::and_); }, "\x00\xf0"s},
        {"bitor of nothing with a pad", [] { return combine_bits("\x01", "", '\x10', BitOperation::or_); }, "\x11"},
        {"bitxor", [] { return combine_bits("\xff", "\xff\x00"s, {}, BitOperation::xor_); }, "\x00\x00"s},
        {"bittst", [] { return std::optional(n(*test_bit("\x01", 0))); }, "1"},
        {"bitset beyond the string", [] { return change_bit("\x00"s, 9, BitChange::set); }, refused},
        {"bitchg in the first byte", [] { return change_bit("\x00\x00"s, 8, BitChange::invert); }, "\x01\x00"s},
        {"bitclr", [] { return change_bit("\xff", 7, BitChange::clear); }, "\x7f"},
        {"bitcomp", [] { return n(compare_bits("\x01", "\x03", 0)); }, "1"},
        {"bitcomp aligns on the right", [] { return n(compare_bits("\x00\x01"s, "\x01", 0)); }, "-1"},
        {"bitcomp in the longer part", [] { return n(compare_bits("\x80\x01"s, "\x01", 0)); }, "15"},
        {"bitcomp equal", [] { return n(compare_bits("\xff", "\xff", '\xff')); }, "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(ConversionFunctions, HeaderHelpers) {
    EXPECT_EQ(hex_digits_value("00001A"), 26);
    // No digits at all give nothing, not zero, so a caller can tell an empty field from "0".
    EXPECT_EQ(hex_digits_value(""), std::nullopt);
    EXPECT_EQ(hex_digits_value("1G"), std::nullopt);
    EXPECT_EQ(right_justify("1A", 6, '0'), "00001A");
    // Zero still has to yield one digit; a loop that stops as soon as the value is zero would give
    // an empty text.
    EXPECT_EQ(int_to_hex(0), "0");
    EXPECT_EQ(int_to_hex(0xFFFFFF), "FFFFFF");
}

}  // namespace
