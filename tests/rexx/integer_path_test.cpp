// Whole numbers within the precision take a machine-integer path; random operands, many of them
// near the bounds of that path, must give exactly what the decimal arithmetic gives, whether the
// operands are literals or variables and whether an expression or an IF asks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rexx/arith/decimal.h"
#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

std::string decimal_result(const std::string& a, const std::string& op, const std::string& b, int digits, int fuzz) {
    NumericSettings numeric{.digits = digits, .fuzz = fuzz};
    DecimalNumber x = *read_number(a, digits), y = *read_number(b, digits);
    if (op == "+") return number_to_string(add_numbers(x, y, numeric));
    if (op == "-") return number_to_string(subtract_numbers(x, y, numeric));
    if (op == "*") return number_to_string(multiply_numbers(x, y, numeric));
    if (op == "%") return number_to_string(divide_numbers(x, y, DivisionKind::integer_divide, numeric));
    if (op == "//") return number_to_string(divide_numbers(x, y, DivisionKind::remainder, numeric));
    if (op == "/") return number_to_string(divide_numbers(x, y, DivisionKind::divide, numeric));
    int order = compare_numbers(x, y, numeric);
    if (op == "<") return order < 0 ? "1" : "0";
    return order == 0 ? "1" : "0";
}

TEST(IntegerPath, AgreesWithTheDecimalPath) {
    std::mt19937_64 random(20261228);
    const std::string ops[] = {"+", "-", "*", "%", "//", "/", "<", "="};
    for (int digits : {1, 2, 3, 5, 9, 12, 17, 18, 19}) {
        int64_t bound = 1;
        for (int i = 0; i < std::min(digits, 18); ++i) bound *= 10;
        auto operand = [&]() -> int64_t {
            switch (random() % 4) {
            case 0: return static_cast<int64_t>(random() % 21) - 10;
            case 1: return bound - 1 - static_cast<int64_t>(random() % 3);
            case 2: return -(bound - 1) + static_cast<int64_t>(random() % 3);
            default: return static_cast<int64_t>(random() % static_cast<uint64_t>(bound)) * (random() % 2 ? 1 : -1);
            }
        };
        int fuzz = digits > 2 ? digits % 2 : 0;
        std::string program =
            "numeric digits " + std::to_string(digits) + "; numeric fuzz " + std::to_string(fuzz) + "\n";
        std::string expected;
        for (int i = 0; i < 300; ++i) {
            std::string a = std::to_string(operand()), b = std::to_string(operand());
            const std::string& op = ops[random() % std::size(ops)];
            if ((op == "%" || op == "//" || op == "/") && b == "0") b = "7";
            // Integer quotients that need exponential notation are errors on both paths alike.
            if (op == "%" || op == "//") {
                int64_t q = std::stoll(a) / std::stoll(b);
                if (std::to_string(q < 0 ? -q : q).size() > static_cast<size_t>(digits)) continue;
            }
            std::string result = decimal_result(a, op, b, digits, fuzz) + "\n";
            program += "say " + a + " " + op + " (" + b + ")\n";
            program += "x = " + a + "; y = " + b + "; say x " + op + " y\n";
            expected += result + result;
            // A variable beside a literal: a negative number is a prefix operator on a literal.
            bool b_literal = b[0] != '-', a_literal = a[0] != '-';
            if (b_literal) program += "say x " + op + " " + b + "\n", expected += result;
            if (a_literal) program += "say " + a + " " + op + " y\n", expected += result;
            if (op == "<" || op == "=") {
                program += "if x " + op + " y then say 1; else say 0\n";
                expected += result;
                if (b_literal) program += "if x " + op + " " + b + " then say 1; else say 0\n", expected += result;
                if (a_literal) program += "if " + a + " " + op + " y then say 1; else say 0\n", expected += result;
            }
        }
        auto outcome = testing::run_rexx(program);
        EXPECT_EQ(outcome.status, 0) << outcome.traced;
        EXPECT_EQ(outcome.said, expected) << "digits " << digits;
    }
}

// An operator beside a literal keeps the literal's integer from its first evaluation; the
// precision, the variable's value and the literal's own text still decide each evaluation.
TEST(IntegerPath, VariableBesideALiteral) {
    const struct {
        const char* program;
        const char* said;
    } cases[] = {
        // The same node under each precision: 100 is beyond DIGITS 2, and 1000 beyond 3.
        {"n = 5; do d = 2 to 4; numeric digits d; say n + 100 (n < 1000) 1000 - n; end",
         "1.1E+2 1 1.0E+3\n105 1 995\n105 1 995\n"},
        {"numeric digits 2; numeric fuzz 1; n = 10; if n = 11 then say 'fuzzy'; else say 'exact'", "fuzzy\n"},
        // Literals that are numbers but not plain whole numbers take the decimal path.
        {"n = 3; say n + 2.0 n * 1E1 n - 0007 (n < 3.5) (n = 3.0)", "5.0 30 -4 1 1\n"},
        {"n = 12345678901234567890; say n + 1", "1.23456789E+19\n"},
        {"n = ' 4 '; say n + 1 (n < 5); n = 4.5; say n - 1 (2 > n)", "5 1\n3.5 0\n"},
        {"drop n; say (n < 1) (n > 1)", "0 1\n"},
    };
    for (const auto& c : cases) {
        auto outcome = testing::run_rexx(c.program);
        EXPECT_EQ(outcome.said, c.said) << c.program << "\n" << outcome.traced;
    }
    auto failed = testing::run_rexx("n = 'abc'; say n + 1");
    EXPECT_NE(failed.status, 0);
    auto trapped = testing::run_rexx("signal on novalue; say n - 1; exit; novalue: say 'novalue'");
    EXPECT_EQ(trapped.said, "novalue\n") << trapped.traced;
}

// Two computed operands, such as calls, are evaluated before either is looked at; the integer
// answer needs both to be integers within the precision.
TEST(IntegerPath, ComputedOperands) {
    const struct {
        const char* program;
        const char* said;
    } cases[] = {
        {"say f(40) + f(2) f(7) * f(6) f(85) % f(2) f(85) // f(2) f(1) / f(4) f(6) - f(48); exit; f: parse arg n; "
         "return n",
         "42 42 42 1 0.25 -42\n"},
        {"numeric digits 2; say f(99) + f(1) f(10) * f(10) f(98) + f(1); exit; f: parse arg n; return n",
         "1.0E+2 1.0E+2 99\n"},
        {"say f(' 4') + f(2.5) f('a') || f('b') f(3) f(4) (f(1) < f(2)); exit; f: parse arg n; return n",
         "6.5 ab 3 4 1\n"},
        {"say f(3) + f(4); exit; f: numeric digits 1; parse arg n; return n", "7\n"},
    };
    for (const auto& c : cases) {
        auto outcome = testing::run_rexx(c.program);
        EXPECT_EQ(outcome.said, c.said) << c.program << "\n" << outcome.traced;
    }
    auto traced = testing::run_rexx("trace i; x = f(2) + f(3); exit; f: parse arg n; return n");
    EXPECT_NE(traced.traced.find(">O>   \"5\""), std::string::npos) << traced.traced;
}

}  // namespace
}  // namespace orvane
