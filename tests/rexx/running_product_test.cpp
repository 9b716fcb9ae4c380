// A running product of a long number and words stays limbs from one step to the next; whoever
// reads it later, as text, as a number, in a comparison or after NUMERIC FORM changes, sees what
// the decimal arithmetic on digits gives.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rexx/arith/decimal.h"
#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::run_rexx;

// Random chains of products, each step said, against the same chain on digits: an operand is
// read back from the text whenever the text does not show every digit, as the interpreter does.
TEST(RunningProduct, ChainsOfProductsByWordsGiveTheDigitsOfTheDecimalArithmetic) {
    std::mt19937_64 random(20261229);
    const char* starts[] = {"123456789012345678901", "-98765432109876543210.5", "1E+30", "9.99999999999999999999",
                            "0.000000000000000000000000123456789123456789"};
    for (int digits : {19, 20, 25, 40, 100}) {
        NumericSettings numeric{.digits = digits};
        for (const char* start : starts) {
            std::string program = "numeric digits " + std::to_string(digits) + "\nf = " + start + " + 0\n";
            std::string expected;
            DecimalNumber f = add_numbers(*read_number(start, digits), *read_number("0", digits), numeric);
            for (int step = 0; step < 60; ++step) {
                int64_t word = static_cast<int64_t>(random() % (random() % 4 ? 10000 : 2000000000));
                if (random() % 4 == 0) word = -word;
                if (word == 0) word = 7;
                program += "f = f * " + std::to_string(word) + "; say f\n";
                f = multiply_numbers(f, *read_number(std::to_string(word), digits), numeric);
                std::string text = number_to_string(f);
                expected += text + "\n";
                if (!reads_back_unchanged(f, NumericForm::scientific)) f = *read_number(text, digits);
            }
            auto outcome = run_rexx(program);
            EXPECT_EQ(outcome.status, 0) << outcome.traced;
            EXPECT_EQ(outcome.said, expected) << "digits " << digits << " from " << start;
        }
    }
}

TEST(RunningProduct, EveryReaderSeesTheNumberItsTextShows) {
    struct Case {
        const char* name;
        const char* program;
        const char* said;
    };
    // f is 2 * 10**25 + 2, twice 10**25 + 1, made on limbs.
    const char* prologue = "numeric digits 40\nf = 10**25 + 1\nf = f * 2\n";
    const Case cases[] = {
        {"its text", "say f", "20000000000000000000000002"},
        {"a join", "say f || 'x'", "20000000000000000000000002x"},
        {"a strict comparison with its text", "say f == '20000000000000000000000002'", "1"},
        {"a normal comparison", "say (f = 2.0000000000000000000000002E+25) (f < f + 1)", "1 1"},
        {"an addition and a subtraction", "say f + 1 f - 2", "20000000000000000000000003 20000000000000000000000000"},
        {"a prefix minus", "say -f", "-20000000000000000000000002"},
        {"a product that is no product by a word", "say f * 1.5 f * f",
         "30000000000000000000000003.0 4.000000000000000000000000800000000000000E+50"},
        {"a remainder and an integer division", "say f // 7 f % 1000000000000", "1 20000000000000"},
        {"a product by zero", "say f * 0", "0"},
        {"a number as a stem's tail", "s.f = 'here'; say s.20000000000000000000000002", "here"},
        {"parsed by columns", "parse var f head 3 . 25 tail; say head tail", "20 02"},
        {"a copy changed on its own", "g = f; g = g * 5; say f g",
         "20000000000000000000000002 100000000000000000000000010"},
        {"appended to", "f = f || 5; say f f * 1", "200000000000000000000000025 200000000000000000000000025"},
        {"its form is the one it was made under",
         "numeric digits 20; g = f * 3; numeric form engineering; h = f * 3; numeric form scientific; say g h",
         "6.0000000000000000000E+25 60.000000000000000000E+24"},
        {"a product that rounds on the limbs", "numeric digits 26; g = f * 999; say g; say g * 7",
         "1.9980000000000000000000002E+28\n1.3986000000000000000000001E+29"},
    };
    for (const Case& c : cases) {
        auto outcome = run_rexx(std::string(prologue) + c.program + "\n");
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.traced;
        EXPECT_EQ(outcome.said, std::string(c.said) + "\n") << c.name;
    }
}

// Random chains of sums, differences, quotients, remainders and comparisons of long whole numbers,
// which run on limbs, against the same chain on digits: the divisors are mostly words, at times
// too large for one or negative, and DIGITS changes along the way, so that operands longer than
// DIGITS and sums that round take the digit path again.
TEST(RunningProduct, ChainsOfWholeNumberSumsAndQuotientsGiveTheDigitsOfTheDecimalArithmetic) {
    std::mt19937_64 random(20261230);
    for (int start_digits : {19, 20, 27, 60, 200}) {
        int digits = start_digits;
        NumericSettings numeric{.digits = digits};
        auto number = [&](const std::string& text) { return *read_number(text, numeric.digits); };
        // Each variable as the interpreter holds it: its number, read back from its text whenever
        // the text does not show every digit.
        auto settled = [&](DecimalNumber n) {
            std::string text = number_to_string(n);
            return reads_back_unchanged(n, NumericForm::scientific) ? n : number(text);
        };
        std::string program = "numeric digits " + std::to_string(digits) + "\n";
        std::string expected;
        // A step whose digit arithmetic raises an error (a quotient beyond DIGITS) is left out.
        auto set = [&](const std::string& name, const std::string& expression, DecimalNumber& variable, auto compute) {
            DecimalNumber value;
            try {
                value = compute();
            } catch (...) {
                return;
            }
            variable = settled(std::move(value));
            program += name + " = " + expression + "; say " + name + "\n";
            expected += number_to_string(variable) + "\n";
        };
        std::string p_text(static_cast<size_t>(digits), '7');
        p_text[0] = '9';
        DecimalNumber p = number(p_text), s = number("1" + std::string(static_cast<size_t>(digits) - 1, '0')),
                      t = number("0");
        program += "p = " + p_text + "; s = " + number_to_string(s) + "; t = 0\n";
        for (int step = 0; step < 400; ++step) {
            uint64_t pick = random() % 100;
            int64_t word = static_cast<int64_t>(random() % (pick % 3 ? 1000 : pick % 2 ? 999999999 : 5000000000));
            if (random() % 5 == 0) word = -word;
            if (word == 0) word = 1;
            std::string w = std::to_string(word);
            DecimalNumber wn = number(w);
            if (pick < 20) {
                set("p", "p % " + w, p, [&] { return divide_numbers(p, wn, DivisionKind::integer_divide, numeric); });
            } else if (pick < 35) {
                set("t", "p // " + w, t, [&] { return divide_numbers(p, wn, DivisionKind::remainder, numeric); });
            } else if (pick < 50) {
                set("t", "p % " + w, t, [&] { return divide_numbers(p, wn, DivisionKind::integer_divide, numeric); });
            } else if (pick < 62) {
                set("s", "s + t", s, [&] { return add_numbers(s, t, numeric); });
            } else if (pick < 72) {
                set("s", "s - t", s, [&] { return subtract_numbers(s, t, numeric); });
            } else if (pick < 77) {
                set("s", "t - s", s, [&] { return subtract_numbers(t, s, numeric); });
            } else if (pick < 80) {
                set("s", "s + " + w, s, [&] { return add_numbers(s, wn, numeric); });
            } else if (pick < 88) {
                int order_t = compare_numbers(t, number("0"), numeric);
                int order_s = compare_numbers(s, wn, numeric);
                int order_p = compare_numbers(number("-3"), p, numeric);
                program += "say (t = 0) (t > 0) (s < " + w + ") (s >= " + w + ") (-3 < p) (-3 = p)\n";
                expected += std::to_string(order_t == 0) + " " + std::to_string(order_t > 0) + " " +
                            std::to_string(order_s < 0) + " " + std::to_string(order_s >= 0) + " " +
                            std::to_string(order_p < 0) + " " + std::to_string(order_p == 0) + "\n";
            } else if (pick < 96 || digits > start_digits + 5) {
                // p grows long again, at times beyond DIGITS once DIGITS has fallen.
                std::string grown =
                    std::to_string(random() % 1000000 + 1) + std::string(static_cast<size_t>(digits) - 6, '3');
                set("p", "p + " + grown, p, [&] { return add_numbers(p, number(grown), numeric); });
            } else {
                digits = std::max(19, digits + static_cast<int>(random() % 9) - 5);
                numeric.digits = digits;
                program += "numeric digits " + std::to_string(digits) + "\n";
            }
        }
        auto outcome = run_rexx(program);
        EXPECT_EQ(outcome.status, 0) << outcome.traced;
        EXPECT_EQ(outcome.said, expected) << "from digits " << start_digits;
    }
}

// Where the limbs must step aside: an operand that is no number, a zero divisor, a traced clause,
// and LOSTDIGITS on an operand longer than DIGITS.
TEST(RunningProduct, WholeNumberPathsStepAsideWhereTheyMust) {
    struct Case {
        const char* name;
        const char* program;
        const char* said;
    };
    const char* prologue = "numeric digits 30\np = 123456789012345678901234567890\n";
    const Case cases[] = {
        {"no number", "signal on syntax; say p + 'x'; exit; syntax: say rc", "41"},
        {"a zero divisor", "signal on syntax; say p % 0; exit; syntax: say rc", "42"},
        {"a divisor with a fraction", "say p % 7.5 p // 0.7", "16460905201646090520164609052 0"},
        {"a negative dividend", "q = -p; say q % 7 q // 7 q + 1 q - q",
         "-17636684144620811271604938270 0 -123456789012345678901234567889 0"},
        {"a sum that rounds", "say p + 999999999999999999999999999999", "1.12345678901234567890123456789E+30"},
        {"a long operand after DIGITS falls", "q = p % 3; numeric digits 20; say q + 0 q % 10000000000",
         "4.1152263004115226300E+28 4115226300411522630"},
        {"a quotient beyond DIGITS", "q = p % 3; numeric digits 20; signal on syntax; say q % 7; exit; syntax: say rc",
         "26"},
        {"lost digits", "signal on lostdigits; numeric digits 20; say p % 3; exit; lostdigits: say 'lost' sigl",
         "lost 3"},
    };
    for (const Case& c : cases) {
        auto outcome = run_rexx(std::string(prologue) + c.program + "\n");
        EXPECT_EQ(outcome.said, c.said[0] ? std::string(c.said) + "\n" : "") << c.name;
    }
    auto traced = run_rexx(std::string(prologue) + "trace i; q = p // 9 + p % 9; say q\n");
    EXPECT_EQ(traced.said, "13717421001371742100137174210\n");
    EXPECT_NE(traced.traced.find(">O>   \"0\"\n"), std::string::npos) << traced.traced;
    EXPECT_NE(traced.traced.find(">O>   \"13717421001371742100137174210\"\n"), std::string::npos) << traced.traced;
}

}  // namespace
}  // namespace orvane
