/*
 * Converts between bytes, hexadecimal digits and binary digits, and combines, tests, changes and
 * compares bits, with no state kept between calls. Both hexadecimal parsers have one helper split
 * and check the text, then apply their own rule to groups of odd length; the binary parser does
 * its own splitting. Malformed text or a bit outside the string comes back as an empty optional,
 * so the caller chooses the error. Single bits and comparisons count from the right end of a
 * string, whereas combining two strings lines them up on the left.
 */
#include "rexx/builtins/conversions.h"

#include <vector>

#include "rexx/memory/text_size.h"

namespace orvane::builtins {

namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

// The groups of digits of a hexadecimal string, or nothing when a byte is neither a digit nor white
// space, or white space stands at an end.
std::optional<std::vector<std::string_view>> hex_groups(std::string_view hex) {
    // An empty string is valid and gives no groups, which is not the same as the empty optional
    // for bad text.
    std::vector<std::string_view> groups;
    if (hex.empty()) return groups;
    // With white space ruled out at both ends, each pass of the loop starts on a digit and no
    // group is empty.
    if (is_white_space(hex.front()) || is_white_space(hex.back())) return std::nullopt;
    std::size_t i = 0;
    while (i < hex.size()) {
        std::size_t start = i;
        while (i < hex.size() && !is_white_space(hex[i])) {
            if (hex_digit_value(hex[i]) < 0) return std::nullopt;
            ++i;
        }
        // The groups are views into the caller's text, which must outlive them.
        groups.push_back(hex.substr(start, i - start));
        while (i < hex.size() && is_white_space(hex[i])) ++i;
    }
    return groups;
}

}  // namespace

std::string char_to_hex(std::string_view bytes) {
    std::string result;
    result.reserve(checked_size(bytes.size(), 2));
    // The unsigned type matters: a byte of 128 or more held in a signed char would shift to a
    // negative index.
    for (unsigned char c : bytes) {
        result.push_back(hex_digits[c >> 4]);
        result.push_back(hex_digits[c & 15]);
    }
    return result;
}

std::optional<std::string> hex_to_char(std::string_view hex) {
    auto groups = hex_groups(hex);
    if (!groups) return std::nullopt;
    std::string digits;
    for (std::size_t g = 0; g < groups->size(); ++g) {
        auto group = (*groups)[g];
        if (group.size() % 2 != 0) {
            // Only the first group may be odd. 1 23 is read as 0123 and gives two bytes, while 12
            // 3 is refused.
            if (g != 0) return std::nullopt;
            digits.push_back('0');
        }
        digits.append(group);
    }
    std::string result;
    result.reserve(digits.size() / 2);
    // Every group has added an even number of digits by now, so the digit at i + 1 exists.
    for (std::size_t i = 0; i < digits.size(); i += 2)
        result.push_back(static_cast<char>(hex_digit_value(digits[i]) * 16 + hex_digit_value(digits[i + 1])));
    return result;
}

std::optional<std::string> hex_to_binary(std::string_view hex) {
    auto groups = hex_groups(hex);
    if (!groups) return std::nullopt;
    std::string result;
    // Each digit gives four.
    std::uint64_t digits = 0;
    for (auto group : *groups) digits += group.size();
    result.reserve(checked_size(digits, 4));
    for (std::size_t g = 0; g < groups->size(); ++g) {
        auto group = (*groups)[g];
        // The first and last groups may be odd, those between may not. No zero is added in front,
        // so a lone 1 gives 0001 and not eight digits.
        if (g != 0 && g + 1 != groups->size() && group.size() % 2 != 0) return std::nullopt;
        for (char c : group) {
            int value = hex_digit_value(c);
            // The high bit comes first: A is 10 and gives 1010.
            for (int bit = 3; bit >= 0; --bit) result.push_back((value >> bit) & 1 ? '1' : '0');
        }
    }
    return result;
}

std::optional<std::string> binary_to_hex(std::string_view binary) {
    if (binary.empty()) return std::string();
    // The test of the first character also refuses leading white space, so the first group is
    // never empty.
    if ((binary.front() != '0' && binary.front() != '1') || is_white_space(binary.back())) return std::nullopt;
    std::vector<std::string_view> groups;
    std::size_t i = 0;
    while (i < binary.size()) {
        std::size_t start = i;
        while (i < binary.size() && !is_white_space(binary[i])) {
            if (binary[i] != '0' && binary[i] != '1') return std::nullopt;
            ++i;
        }
        groups.push_back(binary.substr(start, i - start));
        while (i < binary.size() && is_white_space(binary[i])) ++i;
    }
    // Fills the first group on the left to whole nibbles: 10 1111 gets two zeros, reads 00101111
    // and gives 2F. A length that is already a multiple of 4 gets none.
    std::string digits(groups[0].size() % 4 == 0 ? 0 : 4 - groups[0].size() % 4, '0');
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // White space may stand only where a nibble ends.
        if (g > 0 && digits.size() % 4 != 0) return std::nullopt;
        digits.append(groups[g]);
    }
    std::string result;
    // Stops before an incomplete nibble: 1111 01 gives F and the last two digits are not used.
    for (std::size_t n = 0; n + 4 <= digits.size(); n += 4) {
        int value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = value * 2 + (digits[n + k] - '0');
        result.push_back(hex_digits[value]);
    }
    return result;
}

// Bytes pair up from the left. For AND, 0FFF with 3C gives 0CFF without a pad and 0C00 with a NUL
// pad.
std::string combine_bits(std::string_view a, std::string_view b, std::optional<char> pad, BitOperation operation) {
    auto apply = [operation](char x, char y) {
        switch (operation) {
        case BitOperation::and_: return static_cast<char>(x & y);
        case BitOperation::or_: return static_cast<char>(x | y);
        case BitOperation::xor_: break;
        }
        return static_cast<char>(x ^ y);
    };
    std::string_view longer = a.size() >= b.size() ? a : b;
    std::string_view shorter = a.size() >= b.size() ? b : a;
    // Starting from a copy of the longer string is what leaves its tail unchanged when there is no
    // pad.
    std::string result(longer);
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (i < shorter.size())
            result[i] = apply(a[i], b[i]);
        else if (pad)
            result[i] = apply(longer[i], *pad);
    }
    return result;
}

std::optional<bool> test_bit(std::string_view bytes, Count bit) {
    // Bit 10 is bit 2 of the second byte from the right. A negative number becomes huge as
    // unsigned and so falls outside the string.
    auto byte = static_cast<std::uint64_t>(bit) / 8;
    if (byte >= bytes.size()) return std::nullopt;
    return (static_cast<unsigned char>(bytes[bytes.size() - 1 - byte]) >> (bit % 8)) & 1;
}

std::optional<std::string> change_bit(std::string_view bytes, Count bit, BitChange change) {
    auto byte = static_cast<std::uint64_t>(bit) / 8;
    if (byte >= bytes.size()) return std::nullopt;
    std::string result(bytes);
    // A reference into the copy, so the caller's bytes are untouched and the length stays the
    // same.
    char& target = result[result.size() - 1 - byte];
    auto mask = static_cast<char>(1 << (bit % 8));
    switch (change) {
    case BitChange::set: target = static_cast<char>(target | mask); break;
    case BitChange::clear: target = static_cast<char>(target & ~mask); break;
    case BitChange::invert: target = static_cast<char>(target ^ mask); break;
    }
    return result;
}

Count compare_bits(std::string_view a, std::string_view b, char pad) {
    std::size_t longest = std::max(a.size(), b.size());
    for (std::size_t distance = 0; distance < longest; ++distance) {
        // Reads the byte at a distance from the right end. Past the start of the shorter string it
        // yields the pad, which thus acts as filling on the left.
        auto from_right = [&](std::string_view s) {
            return distance < s.size() ? static_cast<unsigned char>(s[s.size() - 1 - distance])
                                       : static_cast<unsigned char>(pad);
        };
        unsigned difference = from_right(a) ^ from_right(b);
        // The count of trailing zeros is undefined for 0, hence the test. A difference of 4 in the
        // second byte from the right gives 8 + 2 = 10.
        if (difference != 0) return static_cast<Count>(8 * distance) + __builtin_ctz(difference);
    }
    return -1;
}

std::optional<std::int64_t> hex_digits_value(std::string_view digits) {
    // Fifteen digits are 60 bits, so the value cannot overflow the signed 64-bit result.
    if (digits.empty() || digits.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        int v = hex_digit_value(c);
        if (v < 0) return std::nullopt;
        value = value * 16 + v;
    }
    return value;
}

std::string right_justify(std::string_view text, std::size_t width, char pad) {
    // Text that is too long loses its left part: 12345 in width 3 gives 345, while 7 padded with 0
    // gives 007.
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    std::string result(width - text.size(), pad);
    result.append(text);
    return result;
}

std::string int_to_hex(std::uint64_t value) {
    std::string result;
    // The body runs at least once, so that 0 gives one digit and not an empty string. Low digits
    // come first and each later one goes in front: 31 gives F, then 1F.
    do {
        result.insert(result.begin(), hex_digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return result;
}

}  // namespace orvane::builtins
