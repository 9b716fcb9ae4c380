// The integer expressions of SET /a.
#include <gtest/gtest.h>

#include "qyrn/core/int_eval.h"

namespace qyrn {
namespace {

TEST(IntEval, ComputesWithThisLanguagesPrecedence) {
    // Unlike in C, | binds more loosely than || and &&: 1 || 2 | 4 is (1 || 2) | 4 = 5. & binds
    // more tightly than &&, so 1&2&&3 is 0 && 3 = 0. Shift counts wrap at 32, so 1<<33 shifts by
    // 1. A sum wraps round, but a literal too large is cut to the maximum. Of several lines the
    // last gives the value.
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"1+2*3\n", 7},
        {"1-2-3\n", -4},
        {"8/2/2\n", 2},
        {"-2*3\n", -6},
        {"2*-3\n", -6},
        {"1- -2\n", 3},
        {"!0+1\n", 2},
        {"~0\n", -1},
        {"1<<33\n", 2},
        {"-8>>1\n", -4},
        {"2147483647+1\n", -2147483647 - 1},
        {"2147483648\n", 2147483647},
        {"017\n", 15},
        {"0x1F\n", 31},
        {"1&2&&3\n", 0},
        {"1&&2&3\n", 1},
        {"1 || 2 | 4\n", 5},
        {"1 && 0 | 1\n", 1},
        {"6 & 3 | 8\n", 10},
        {"12ab\n", 12},
        {"09\n", 0},
        {"7 % 3\n", 1},
        {"-7 % 3\n", -1},
        {"\n", 0},
        {"", 0},
        {"1\n2\n", 2},
    };
    for (const Case& c : cases) {
        IntEvalResult r = int_eval(c.text, [](const std::string&) { return 0; });
        EXPECT_EQ(r.state, IntEvalResult::State::ok) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

TEST(IntEval, SyntaxErrorsAndDivisionByZero) {
    // An expression that is not empty must end in a newline: 1+2 fails here for lack of one. There
    // is no unary plus either.
    for (const char* text : {"(1\n", "1+\n", "1 2\n", "+1\n", "1+2", "1$2\n"}) {
        EXPECT_EQ(int_eval(text, [](const std::string&) { return 0; }).state, IntEvalResult::State::syntax_error)
            << text;
    }
    EXPECT_EQ(int_eval("1/0\n", [](const std::string&) { return 0; }).state, IntEvalResult::State::divide_by_zero);
    EXPECT_EQ(int_eval("1.5\n", [](const std::string&) { return 0; }).ignored, ".");
}

TEST(IntEval, LooksUpEachNameOnceForEachOccurrence) {
    int calls = 0;
    auto variable = [&](const std::string& name) {
        ++calls;
        return name == "a" ? 21 : 0;
    };
    EXPECT_EQ(int_eval("a*2\n", variable).value, 42);
    // The count starts again because the expression above has already looked up a.
    calls = 0;
    EXPECT_EQ(int_eval("a+a\n", variable).value, 42);
    EXPECT_EQ(calls, 2);
    // The prefix of a hexadecimal number must be lower case: 0x1F is 31.
    EXPECT_EQ(int_eval("0X1F\n", variable).state, IntEvalResult::State::syntax_error);
}

}  // namespace
}  // namespace qyrn
