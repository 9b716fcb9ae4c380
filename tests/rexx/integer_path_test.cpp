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
            if (op == "<" || op == "=") {
                program += "if x " + op + " y then say 1; else say 0\n";
                expected += result;
            }
        }
        auto outcome = testing::run_rexx(program);
        EXPECT_EQ(outcome.status, 0) << outcome.traced;
        EXPECT_EQ(outcome.said, expected) << "digits " << digits;
    }
}

}  // namespace
}  // namespace orvane
