// Whole numbers held as limbs of nine decimal digits, the machine form in which the decimal
// arithmetic multiplies and divides: conversion from and to digit text, and the products and
// quotients themselves. A word-sized operand takes one pass; anything longer, long multiplication
// and division on the limbs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The lowest limb first; each limb is below limb_base. No limbs is zero.
using Limbs = std::vector<uint32_t>;
inline constexpr uint32_t limb_base = 1000000000;
inline constexpr size_t limb_digits = 9;

// ASCII digits, most significant first, with as many leading zeros as they come with.
Limbs limbs_from_digits(std::string_view digits);
// Exactly `width` digits, padded with leading zeros; the number must fit them.
std::string digits_from_limbs(const Limbs& n, size_t width);
// The digits without leading zeros; "0" for zero.
std::string digits_from_limbs(const Limbs& n);

// How many digits the number has without leading zeros; 0 for zero.
size_t digit_count(const Limbs& n);

Limbs multiply_limbs(const Limbs& a, const Limbs& b);
Limbs multiply_limbs_by_word(const Limbs& a, uint32_t word);
// Drops the lowest `count` digits, fewer than the number has, and rounds half up on the first of
// them; the carry of rounding may add a digit at the top.
void round_off_digits(Limbs& n, size_t count);
// The product of ASCII digits and a word, in one pass, as exactly `width` digits.
std::string multiply_digits_by_word(std::string_view digits, uint32_t word, size_t width);

struct LimbDivision {
    Limbs quotient;
    Limbs remainder;
};
// The divisor is not zero.
LimbDivision divide_limbs(const Limbs& dividend, const Limbs& divisor);

}  // namespace orvane
