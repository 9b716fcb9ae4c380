// Whole numbers held as limbs of nine decimal digits, the machine form in which the decimal
// arithmetic multiplies and divides: conversion from and to digit text, and the products and
// quotients themselves. A word-sized operand takes one pass; longer ones long multiplication and
// division, and long ones ways whose cost grows more slowly than the square of their length:
// Karatsuba's product, a product through number-theoretic transforms, and division through a
// reciprocal found by Newton's iteration.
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

// The sizes, in limbs, from which each faster way pays, as measured on this code: Karatsuba's
// product from the shorter operand's size, the transforms from it too, and the reciprocal once
// both the divisor and the quotient are that long.
inline constexpr size_t karatsuba_threshold = 96;
inline constexpr size_t transform_threshold = 1250;
inline constexpr size_t reciprocal_threshold = 70;

// The ways multiply_limbs and divide_limbs choose among, each exact at every size, so that each
// can be held to the others: Karatsuba's product splits its operands once and then chooses again
// for the parts.
Limbs long_multiply_limbs(const Limbs& a, const Limbs& b);
Limbs karatsuba_multiply_limbs(const Limbs& a, const Limbs& b);
Limbs transform_multiply_limbs(const Limbs& a, const Limbs& b);
LimbDivision long_divide_limbs(const Limbs& dividend, const Limbs& divisor);
LimbDivision reciprocal_divide_limbs(const Limbs& dividend, const Limbs& divisor);

}  // namespace orvane
