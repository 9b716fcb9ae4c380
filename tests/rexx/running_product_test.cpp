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

}  // namespace
}  // namespace orvane
