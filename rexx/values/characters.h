// The character classes and case maps that every test of a character and every caseless operation
// of the interpreter go through. They are fixed to ASCII whatever locale the application sets, so
// that a program means the same under every locale: a byte above 127 is never a letter, a digit or
// white space, and every case mapping passes it unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

namespace character_class {

inline constexpr std::uint16_t lower_case = 1;
inline constexpr std::uint16_t upper_case = 2;
inline constexpr std::uint16_t letter = 4;
inline constexpr std::uint16_t letter_or_digit = 8;
inline constexpr std::uint16_t decimal_digit = 16;
inline constexpr std::uint16_t hexadecimal_digit = 32;
inline constexpr std::uint16_t white_space = 128;
inline constexpr std::uint16_t printable = 256;

// The classes of each byte value, as the C library's classification gives them in the "C" locale.
inline constexpr std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned c = 0; c < t.size(); ++c) {
        bool lower = c >= 'a' && c <= 'z';
        bool upper = c >= 'A' && c <= 'Z';
        bool digit = c >= '0' && c <= '9';
        std::uint16_t bits = 0;
        if (lower) bits |= lower_case;
        if (upper) bits |= upper_case;
        if (lower || upper) bits |= letter;
        if (lower || upper || digit) bits |= letter_or_digit;
        if (digit) bits |= decimal_digit;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) bits |= hexadecimal_digit;
        if (c == ' ' || (c >= '\t' && c <= '\r')) bits |= white_space;
        if (c >= ' ' && c <= '~') bits |= printable;
        t[c] = bits;
    }
    return t;
}();

constexpr bool has(char c, std::uint16_t bits) {
    return (table[static_cast<unsigned char>(c)] & bits) != 0;
}

}  // namespace character_class

constexpr bool is_lower(char c) {
    return character_class::has(c, character_class::lower_case);
}
constexpr bool is_upper(char c) {
    return character_class::has(c, character_class::upper_case);
}
constexpr bool is_alpha(char c) {
    return character_class::has(c, character_class::letter);
}
constexpr bool is_alnum(char c) {
    return character_class::has(c, character_class::letter_or_digit);
}
constexpr bool is_digit(char c) {
    return character_class::has(c, character_class::decimal_digit);
}
constexpr bool is_hex_digit(char c) {
    return character_class::has(c, character_class::hexadecimal_digit);
}
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool is_white_space(char c) {
    return character_class::has(c, character_class::white_space);
}
constexpr bool is_printable(char c) {
    return character_class::has(c, character_class::printable);
}

constexpr char to_upper(char c) {
    return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char to_lower(char c) {
    return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of a hexadecimal digit, or -1 for any other character.
constexpr int hex_digit_value(char c) {
    if (is_digit(c)) return c - '0';
    if (!is_hex_digit(c)) return -1;
    return to_lower(c) - 'a' + 10;
}

inline std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_upper(c);
    return result;
}
inline std::string lower_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_lower(c);
    return result;
}

constexpr bool equal_caseless(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (to_lower(a[i]) != to_lower(b[i])) return false;
    return true;
}

}  // namespace orvane
