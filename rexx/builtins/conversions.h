// Conversion between character, hexadecimal and binary forms, and the bit functions, as pure
// functions. A parse that can fail returns nothing; the handler raises the error that names it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rexx/builtins/strings.h"

namespace orvane::builtins {

std::string char_to_hex(std::string_view bytes);
// Hexadecimal digits in groups; white space only between whole bytes (an odd first group gets a
// leading zero nibble).
std::optional<std::string> hex_to_char(std::string_view hex);
// As hex_to_char's check, except that an odd last group is accepted; every digit gives four bits.
std::optional<std::string> hex_to_binary(std::string_view hex);
// Binary digits grouped in nibbles from the left; digits of an incomplete last nibble are dropped.
std::optional<std::string> binary_to_hex(std::string_view binary);

enum class BitOperation { and_, or_, xor_ };
std::string combine_bits(std::string_view a, std::string_view b, std::optional<char> pad, BitOperation operation);

// Bit n counts from the right end (bit 0 is the low bit of the last byte); nothing when the bit
// lies outside the string.
std::optional<bool> test_bit(std::string_view bytes, Count bit);
enum class BitChange { set, clear, invert };
std::optional<std::string> change_bit(std::string_view bytes, Count bit, BitChange change);
// The lowest bit in which the two differ, the shorter aligned on the right and filled with pad; -1
// when equal.
Count compare_bits(std::string_view a, std::string_view b, char pad);

// Helpers of the queue protocol's headers.
std::optional<std::int64_t> hex_digits_value(std::string_view digits);
std::string right_justify(std::string_view text, std::size_t width, char pad);
std::string int_to_hex(std::uint64_t value);

}  // namespace orvane::builtins
