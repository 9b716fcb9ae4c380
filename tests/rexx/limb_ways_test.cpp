// The ways of multiplying and dividing limbs agree, product for product and quotient for quotient,
// at sizes around and above each size where the choice among them changes: long multiplication
// and long division are the yardstick that the faster ways are held to.
#include <gtest/gtest.h>

#include <random>

#include "rexx/arith/decimal.h"
#include "rexx/arith/limbs.h"

namespace orvane {
namespace {

// Operands that make carries, borrows and estimates go wrong: every limb the largest, a power
// of the base, halves of the base, runs of zeros, and plain random limbs.
enum class Shape { random, nines, power, halves, sparse };
constexpr Shape all_shapes[] = {Shape::random, Shape::nines, Shape::power, Shape::halves, Shape::sparse};

Limbs operand(std::mt19937_64& random, size_t size, Shape shape) {
    Limbs n(size);
    for (uint32_t& limb : n) {
        switch (shape) {
        case Shape::random: limb = static_cast<uint32_t>(random() % limb_base); break;
        case Shape::nines: limb = limb_base - 1; break;
        case Shape::power: limb = 0; break;
        case Shape::halves: limb = random() % 2 ? limb_base / 2 : limb_base / 2 - 1; break;
        case Shape::sparse: limb = random() % 8 ? 0 : static_cast<uint32_t>(random() % limb_base); break;
        }
    }
    if (size > 0 && n.back() == 0) n.back() = shape == Shape::power ? 1 : 1 + static_cast<uint32_t>(random() % 9);
    return n;
}

std::string shown(const Limbs& a) {
    std::string digits = digits_from_limbs(a);
    return digits.size() <= 40 ? digits : digits.substr(0, 20) + "..(" + std::to_string(digits.size()) + " digits)";
}

Limbs sum_of(const Limbs& a, const Limbs& b) {
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
        uint64_t s = (i < a.size() ? a[i] : 0) + uint64_t{i < b.size() ? b[i] : 0} + carry;
        sum[i] = static_cast<uint32_t>(s % limb_base);
        carry = s / limb_base;
    }
    while (!sum.empty() && sum.back() == 0) sum.pop_back();
    return sum;
}

Limbs one_less(Limbs a) {
    size_t i = 0;
    for (; a[i] == 0; ++i) a[i] = limb_base - 1;
    --a[i];
    while (!a.empty() && a.back() == 0) a.pop_back();
    return a;
}

// The sizes where a choice changes, and some either side of them.
std::vector<size_t> sizes_around(size_t threshold) {
    return {threshold - 1, threshold, threshold + 1, threshold + 7, 2 * threshold - 1, 2 * threshold + 3};
}

TEST(LimbWays, EveryWayOfMultiplyingGivesTheLongProduct) {
    std::mt19937_64 random(31);
    std::vector<size_t> sizes = {1, 2, 17};
    for (size_t threshold : {karatsuba_threshold, transform_threshold})
        for (size_t size : sizes_around(threshold)) sizes.push_back(size);
    sizes.push_back(3 * transform_threshold + 11);
    for (size_t a_size : sizes) {
        for (Shape shape : all_shapes) {
            // Balanced, a little unbalanced, and far apart.
            for (size_t b_size : {a_size, a_size / 2 + 1, a_size / 7 + 1, a_size + 3}) {
                Limbs a = operand(random, a_size, shape);
                Limbs b = operand(random, b_size, random() % 2 ? shape : Shape::random);
                Limbs expected = long_multiply_limbs(a, b);
                std::string what = shown(a) + " * " + shown(b);
                ASSERT_EQ(multiply_limbs(a, b), expected) << what;
                ASSERT_EQ(karatsuba_multiply_limbs(a, b), expected) << what;
                ASSERT_EQ(transform_multiply_limbs(a, b), expected) << what;
            }
            Limbs a = operand(random, a_size, shape);
            ASSERT_EQ(multiply_limbs(a, a), long_multiply_limbs(a, a)) << shown(a) << " squared";
        }
    }
}

// A dividend made as quotient * divisor + remainder, so that the answer is known beforehand,
// with remainders of zero, one and one less than the divisor.
TEST(LimbWays, DivisionThroughTheReciprocalGivesTheLongQuotientAndRemainder) {
    std::mt19937_64 random(37);
    std::vector<size_t> sizes = {1, 2, 16, 17, 33};
    for (size_t size : sizes_around(reciprocal_threshold)) sizes.push_back(size);
    sizes.push_back(transform_threshold + 5);
    for (size_t divisor_size : sizes) {
        for (size_t quotient_size : {divisor_size, divisor_size / 3 + 1, divisor_size + 1, 2 * divisor_size + 5}) {
            for (Shape shape : all_shapes) {
                Limbs divisor = operand(random, divisor_size, shape);
                Limbs quotient = operand(random, quotient_size, random() % 2 ? shape : Shape::random);
                Limbs remainder;
                switch (random() % 4) {
                case 0: break;
                case 1: remainder = divisor == Limbs{1} ? Limbs{} : Limbs{1}; break;
                case 2: remainder = one_less(divisor); break;
                default: remainder = long_divide_limbs(operand(random, divisor_size, Shape::random), divisor).remainder;
                }
                Limbs sum = sum_of(long_multiply_limbs(quotient, divisor), remainder);
                std::string what = shown(sum) + " / " + shown(divisor);
                LimbDivision by_long = long_divide_limbs(sum, divisor);
                ASSERT_EQ(by_long.quotient, quotient) << what;
                ASSERT_EQ(by_long.remainder, remainder) << what;
                LimbDivision by_reciprocal = reciprocal_divide_limbs(sum, divisor);
                ASSERT_EQ(by_reciprocal.quotient, quotient) << what;
                ASSERT_EQ(by_reciprocal.remainder, remainder) << what;
                LimbDivision chosen = divide_limbs(sum, divisor);
                ASSERT_EQ(chosen.quotient, quotient) << what;
                ASSERT_EQ(chosen.remainder, remainder) << what;
            }
        }
    }
}

}  // namespace
}  // namespace orvane
