// The interpreter's character classes and case maps: those of the "C" locale for every byte, and
// caseless work that folds ASCII letters only.
#include "rexx/values/characters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstring>

namespace orvane {
namespace {

TEST(Characters, EveryByteHasTheClassesOfTheCLocale) {
    // The standard functions used for comparison follow the current locale, so in another one they
    // would give other answers for bytes above 127. The call with nullptr only asks for the
    // locale.
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    for (int byte = 0; byte < 256; ++byte) {
        // The loop counts in int because the <cctype> functions accept only 0 to 255 and EOF; a
        // signed char above 127 would reach them as a negative number.
        char c = static_cast<char>(byte);
        EXPECT_EQ(is_lower(c), std::islower(byte) != 0) << byte;
        EXPECT_EQ(is_upper(c), std::isupper(byte) != 0) << byte;
        EXPECT_EQ(is_alpha(c), std::isalpha(byte) != 0) << byte;
        EXPECT_EQ(is_alnum(c), std::isalnum(byte) != 0) << byte;
        EXPECT_EQ(is_digit(c), std::isdigit(byte) != 0) << byte;
        EXPECT_EQ(is_hex_digit(c), std::isxdigit(byte) != 0) << byte;
        EXPECT_EQ(is_white_space(c), std::isspace(byte) != 0) << byte;
        EXPECT_EQ(is_printable(c), std::isprint(byte) != 0) << byte;
        EXPECT_EQ(static_cast<unsigned char>(to_upper(c)), std::toupper(byte)) << byte;
        EXPECT_EQ(static_cast<unsigned char>(to_lower(c)), std::tolower(byte)) << byte;
        const char* digits = "0123456789abcdef";
        // Zero is kept away from strchr, which would find the terminator and give 16. For 'A' the
        // lower-case 'a' is found at offset 10.
        const char* found = byte ? std::strchr(digits, std::tolower(byte)) : nullptr;
        EXPECT_EQ(hex_digit_value(c), found ? static_cast<int>(found - digits) : -1) << byte;
    }
}

TEST(Characters, CaselessWorkFoldsAsciiLettersOnly) {
    EXPECT_EQ(upper_case("abc xyz-09\xe4\xc4"), "ABC XYZ-09\xe4\xc4");
    EXPECT_EQ(lower_case("ABC XYZ-09\xe4\xc4"), "abc xyz-09\xe4\xc4");
    EXPECT_EQ(upper_case(std::string_view("a\0b", 3)), std::string("A\0B", 3));
    // '[' and '{' differ only in the bit 0x20, just as 'A' and 'a' do, and so do '@' and '`'. A
    // comparison that merely ignored that bit would wrongly call them equal.
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Stdout", "stdout", true}, {"", "", true},    {"ab", "abc", false},
        {"\xc4", "\xe4", false},    {"[", "{", false}, {"@", "`", false},
    };
    for (const auto& c : cases) EXPECT_EQ(equal_caseless(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace orvane
