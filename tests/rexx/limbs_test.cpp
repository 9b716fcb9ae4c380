// Whole numbers on limbs of nine digits: the long division checked by multiplying back, and the
// trip from digits to limbs and back.
#include "rexx/arith/limbs.h"

#include <gtest/gtest.h>

#include <random>

#include "rexx/arith/decimal.h"

namespace orvane {
namespace {

// Quotients and remainders checked by multiplying back, on limbs chosen to make the estimates of
// long division go wrong: zeros, ones, halves and the largest limb.
TEST(Limbs, LongDivisionOnLimbsMultipliesBack) {
    std::mt19937_64 random(7);
    const uint32_t edges[] = {0, 1, limb_base / 2, limb_base / 2 - 1, limb_base - 1, limb_base - 2};
    auto limb = [&] {
        return random() % 2 ? edges[random() % std::size(edges)] : static_cast<uint32_t>(random() % limb_base);
    };
    auto number = [&](size_t size) {
        Limbs n(size);
        for (uint32_t& l : n) l = limb();
        if (n.back() == 0) n.back() = 1;
        return n;
    };
    for (int round = 0; round < 20000; ++round) {
        Limbs divisor = number(1 + random() % 5), quotient = number(1 + random() % 6);
        Limbs remainder = number(divisor.size());
        remainder = divide_limbs(remainder, divisor).remainder;
        Limbs dividend = multiply_limbs(quotient, divisor);
        // dividend += remainder, on the digits' text so that the check does not lean on the limbs.
        std::string sum_text = digits_from_limbs(dividend);
        {
            std::string r = digits_from_limbs(remainder);
            DecimalNumber x = *read_number(sum_text, 1), y = *read_number(r, 1);
            DecimalNumber s = add_numbers(x, y, NumericSettings{.digits = 200});
            sum_text = s.digits + std::string(static_cast<size_t>(s.exponent) - s.digits.size(), '0');
        }
        LimbDivision d = divide_limbs(limbs_from_digits(sum_text), divisor);
        ASSERT_EQ(digits_from_limbs(d.quotient), digits_from_limbs(quotient))
            << sum_text << " / " << digits_from_limbs(divisor);
        ASSERT_EQ(digits_from_limbs(d.remainder), digits_from_limbs(remainder))
            << sum_text << " / " << digits_from_limbs(divisor);
    }
}

// The one-pass product of digits and a word is the long product of their limbs, leading zeros
// of the width included.
TEST(Limbs, AWordMultipliesDigitsInOnePass) {
    std::mt19937_64 random(11);
    const uint32_t words[] = {0, 1, 9, 10, 999999999, 123456789, 100000000};
    for (int round = 0; round < 2000; ++round) {
        std::string digits(1 + random() % 60, '0');
        for (char& c : digits) c = static_cast<char>('0' + (random() % 3 ? random() % 10 : 9));
        // Small words take a path of their own, on which carries are rare: digits of nines make them.
        uint32_t word = round < 7        ? words[round]
                        : round % 2 == 0 ? static_cast<uint32_t>(random() % limb_base)
                                         : static_cast<uint32_t>(random() % 3000);
        size_t width = digits.size() + 9;
        std::string expected = digits_from_limbs(multiply_limbs(limbs_from_digits(digits), Limbs{word}), width);
        if (word == 0) expected = std::string(width, '0');
        ASSERT_EQ(multiply_digits_by_word(digits, word, width), expected) << digits << " * " << word;
    }
}

// Dropping digits rounds half up on the first digit dropped, across limb boundaries, and a carry
// through every nine grows the number; random cases are checked against rounding on the digits.
// A small word carries from one limb into the next only now and then: a limb of (base - 1) / word
// above a limb of nines makes it happen for every word that does not divide the base.
TEST(Limbs, ASmallWordCarriesBetweenLimbs) {
    for (uint32_t word = 2; word < 200; ++word) {
        std::string limb = std::to_string((limb_base - 1) / word);
        limb.insert(0, limb_digits - limb.size(), '0');
        std::string digits = "7" + limb + "999999999" + limb + "999999999";
        size_t width = digits.size() + 9;
        std::string expected = multiply_digits_by_word(digits, word, width);
        EXPECT_EQ(digits_from_limbs(multiply_limbs(limbs_from_digits(digits), Limbs{word}), width), expected)
            << digits << " * " << word;
    }
}

TEST(Limbs, RoundingOffDigitsRoundsHalfUp) {
    struct Case {
        const char* digits;
        size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"123456789123", 3, "123456789"},
        {"123456789500", 3, "123456790"},
        {"1449", 2, "14"},
        {"1450", 2, "15"},
        {"999999999999", 3, "1000000000"},
        {"1999999999", 9, "2"},
        {"1000000000000000000", 18, "1"},
        {"1499999999999999999", 18, "1"},
        {"9999999999999999999", 18, "10"},
        {"123456789012345678901", 10, "12345678901"},
    };
    for (const Case& c : cases) {
        Limbs n = limbs_from_digits(c.digits);
        round_off_digits(n, c.count);
        EXPECT_EQ(digits_from_limbs(n), c.expected) << c.digits << " less " << c.count;
    }
    std::mt19937_64 random(13);
    for (int round = 0; round < 3000; ++round) {
        std::string digits(2 + random() % 50, '9');
        for (char& c : digits) c = random() % 2 ? '9' : static_cast<char>('0' + random() % 10);
        if (digits[0] == '0') digits[0] = '1';
        size_t count = 1 + random() % (digits.size() - 1);
        DecimalNumber on_digits = *read_number(digits, 1);
        round_number(on_digits, static_cast<int>(digits.size() - count));
        int64_t places = on_digits.exponent - static_cast<int64_t>(count);
        std::string expected =
            on_digits.digits + std::string(static_cast<size_t>(places) - on_digits.digits.size(), '0');
        Limbs n = limbs_from_digits(digits);
        round_off_digits(n, count);
        ASSERT_EQ(digits_from_limbs(n), expected) << digits << " less " << count;
        ASSERT_EQ(digit_count(n), expected.size());
    }
}

TEST(Limbs, DigitsSurviveTheTripThroughLimbs) {
    for (std::string digits : {"0", "7", "000000001", "1000000000", "999999999999999999", "0123456789012345678901"}) {
        std::string expected = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        EXPECT_EQ(digits_from_limbs(limbs_from_digits(digits)), expected);
        EXPECT_EQ(digits_from_limbs(limbs_from_digits(digits), digits.size()), digits);
    }
}

}  // namespace
}  // namespace orvane
