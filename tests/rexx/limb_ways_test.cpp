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

// Whole numbers of `size` digits in the shapes that test rounding and carries hardest.
std::string digits_of_shape(std::mt19937_64& random, size_t size, int shape) {
    std::string digits(size, '0');
    for (char& c : digits) {
        switch (shape) {
        case 0: c = static_cast<char>('0' + random() % 10); break;
        case 1: c = '9'; break;
        case 2: c = random() % 2 ? '9' : '0'; break;
        default: c = random() % 2 ? '4' : '5';
        }
    }
    if (digits[0] == '0') digits[0] = '1';
    return digits;
}

DecimalNumber whole(std::string digits) {
    auto exponent = static_cast<int64_t>(digits.size());
    return DecimalNumber{.digits = std::move(digits), .exponent = exponent, .precision = 9};
}

// The products and quotients that NUMERIC DIGITS gives for operands long enough to take each way
// of multiplying and dividing, against results made on the long ways and rounded on digits: a
// product is the exact product rounded half up, and a quotient the DIGITS + 1 digits of long
// division rounded half up, whatever the remainder. DIGITS is chosen so that the last kept digit
// is often followed by exactly a 5, which rounds up.
TEST(LimbWays, LongOperandsGiveTheProductsAndQuotientsOfTheRules) {
    std::mt19937_64 random(41);
    std::vector<size_t> sizes;
    for (size_t threshold : {karatsuba_threshold, transform_threshold, reciprocal_threshold})
        for (size_t limbs : {threshold - 1, threshold + 1, 2 * threshold + 1}) sizes.push_back(limbs * limb_digits + 4);
    for (size_t size : sizes) {
        for (int shape = 0; shape < 4; ++shape) {
            std::string a = digits_of_shape(random, size, shape),
                        b = digits_of_shape(random, size - random() % 40, shape);
            // A product of a 5 and an odd last digit ends in 5: rounded at its last digit, it
            // rounds exactly at half.
            if (random() % 2) {
                a.back() = '5';
                b.back() = static_cast<char>('1' + 2 * (random() % 5));
            }
            std::string exact = digits_from_limbs(long_multiply_limbs(limbs_from_digits(a), limbs_from_digits(b)));
            for (size_t cut : {size_t{0}, size_t{1}, size_t{1 + random() % 30}}) {
                int digits = static_cast<int>(exact.size() - cut);
                DecimalNumber expected = whole(exact);
                round_number(expected, digits);
                DecimalNumber got = multiply_numbers(whole(a), whole(b), NumericSettings{.digits = digits});
                ASSERT_EQ(got.digits, expected.digits) << a.size() << " by " << b.size() << " digits at " << digits;
                ASSERT_EQ(got.exponent, expected.exponent) << a.size() << " by " << b.size() << " digits at " << digits;
            }
            // The quotient's DIGITS + 1 digits are q, so the rules round q; the remainder only
            // decides nothing, or whether the result is exact.
            std::string q = digits_of_shape(random, size + random() % 40, shape);
            if (random() % 2) q.back() = '5';
            int digits = static_cast<int>(q.size() - 1);
            Limbs divisor = limbs_from_digits(b);
            Limbs dividend = long_multiply_limbs(limbs_from_digits(q), divisor);
            if (random() % 2) {
                Limbs remainder =
                    long_divide_limbs(limbs_from_digits(digits_of_shape(random, b.size(), 0)), divisor).remainder;
                dividend = sum_of(dividend, remainder);
            }
            DecimalNumber expected = whole(q);
            round_number(expected, digits);
            DecimalNumber got = divide_numbers(whole(digits_from_limbs(dividend)), whole(b), DivisionKind::divide,
                                               NumericSettings{.digits = digits});
            ASSERT_EQ(got.digits, expected.digits) << q.size() << "-digit quotient by " << b.size() << " digits";
            ASSERT_EQ(got.exponent, expected.exponent) << q.size() << "-digit quotient by " << b.size() << " digits";
        }
    }
}

}  // namespace
}  // namespace orvane
