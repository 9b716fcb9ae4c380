// Whole programs through the interpreter's entry: what they say, and the errors they end with.
#include <gtest/gtest.h>

#include <span>

#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::run_rexx;

struct Program {
    const char* name;
    const char* source;
    const char* said;
};

void expect_says(std::span<const Program> programs) {
    for (const Program& p : programs) {
        auto outcome = run_rexx(p.source);
        EXPECT_EQ(outcome.said, p.said) << p.name << "\n" << p.source << "\n" << outcome.traced;
        EXPECT_EQ(outcome.status, 0) << p.name << "\n" << outcome.traced;
    }
}

TEST(Language, ExpressionsAndArithmetic) {
    const Program programs[] = {
        {"integer arithmetic", "say 1+2*3 7%2 7//2 (-7//2) 2**10", "7 3 1 -1 1024\n"},
        {"decimal results at digits", "say 1/3 2/3 10/4; numeric digits 20; say 1/3",
         "0.333333333 0.666666667 2.5\n0.33333333333333333333\n"},
        {"prefix binds tighter than power", "say -2**2 2**-1", "4 0.5\n"},
        {"concatenation with and without blanks", "a='x'; b='y'; say a b a||b a'-'a", "x y xy x-x\n"},
        {"unset variables are their names", "say hello world.1", "HELLO WORLD.1\n"},
        {"comparisons normal and strict", "say (1 = '1.0') (' a' = 'a ') ('a' == 'a ') (2 > 10) ('2' >> '10')",
         "1 1 0 0 1\n"},
        {"logical operators", "say (1 & 0) (1 | 0) (1 && 1) \\0", "0 1 0 1\n"},
        {"numbers grow into exponential form", "say 123456789 * 10 0.0000001 + 0", "1.23456789E+9 1E-7\n"},
        {"comments and continuations", "say 1 /* a /* nested */ comment */ + 2,\n  + 3 -- the rest\n", "6\n"},
        {"hex and binary strings", "say '414243'x '0100 0001'b", "ABC A\n"},
        {"a tab does not end a line comment", "say 5--3\tsay 9\n", "5\n"},
        {"v + 0 takes the current digits", "numeric digits 20; v = 12345678901234; say v + 0 (-v)",
         "12345678901234 -12345678901234\n"},
        {"negative zero compares as zero", "say (-0 = 0) (-0 < 0)", "1 0\n"},
    };
    expect_says(programs);
}

TEST(Language, ControlFlow) {
    const Program programs[] = {
        {"counted and controlled loops", "do 2; say 'a'; end; do i = 1 to 3; say i; end; say i", "a\na\n1\n2\n3\n4\n"},
        {"by, for, while and until",
         "do i = 10 to 1 by -3 for 3; say i; end; do j = 1 while j < 3; say j; end; do k = 1 until k >= 2; say k; end",
         "10\n7\n4\n1\n2\n1\n2\n"},
        {"leave and iterate by name",
         "do i = 1 to 3; do j = 1 to 3; if j = 2 then iterate i; if i = 3 then leave i; say i j; end; end",
         "1 1\n2 1\n"},
        {"select with otherwise",
         "do n = 1 to 3; select; when n = 1 then say 'one'; when n = 2 then say 'two'; otherwise say 'many'; end; end",
         "one\ntwo\nmany\n"},
        {"if else across lines", "if 0 then say 'no'\nelse do\n say 'yes'\nend", "yes\n"},
        {"signal leaves loops", "do forever; signal out; end; out: say 'out' sigl", "out 1\n"},
        {"stepping a compound control variable", "do s.1 = 1 to 2; say s.1; end", "1\n2\n"},
    };
    expect_says(programs);
}

TEST(Language, RoutinesAndVariables) {
    const Program programs[] = {
        {"functions and procedure",
         "say fact(10)\nexit\nfact: procedure\n arg n\n if n <= 1 then return 1\n return n * fact(n - 1)\n",
         "3628800\n"},
        {"expose shares variables", "x = 1; call bump; say x\nexit\nbump: procedure expose x\n x = x + 1\n return\n",
         "2\n"},
        {"result of a call", "call twice 21; say result\nexit\ntwice: parse arg n; return n * 2\n", "42\n"},
        {"stems and defaults", "s. = 0; s.1 = 'one'; i = 1; say s.i s.2 s.", "one 0 0\n"},
        {"an exposed element keeps the stem default",
         "s. = 0\ncall f\nsay s.1\nexit\nf: procedure expose s.1\nsay s.1\nreturn\n", "0\n0\n"},
        {"drop makes a variable unset", "a = 1; drop a; say a", "A\n"},
        {"numeric digits is local to a routine",
         "call r; say digits_seen 1/3\nexit\nr: numeric digits 4; digits_seen = 1/3; return\n", "0.3333 0.333333333\n"},
        {"the left operand keeps its value across a call", "v = 'a'; say v || f()\nexit\nf: v = 'b'; return 'c'\n",
         "ac\n"},
        {"interpret runs text in place", "interpret 'x = 2 + 3'; say x; interpret 'do i = 1 to 2; say i; end'",
         "5\n1\n2\n"},
        {"return inside interpret returns", "say f()\nexit\nf: interpret 'return 7'\nsay 'not here'\n", "7\n"},
        {"signal inside interpret does not come back", "interpret 'signal there'\nsay 'not here'\nthere: say 'there'\n",
         "there\n"},
    };
    expect_says(programs);
}

TEST(Language, Parse) {
    const Program programs[] = {
        {"words and the rest", "parse value 'a b  c d' with x y z; say '[' || x || '][' || y || '][' || z || ']'",
         "[a][b][ c d]\n"},
        {"literal patterns", "parse value 'key=value;rest' with k '=' v ';' r; say k v r", "key value rest\n"},
        {"positions", "parse value 'abcdefgh' with a 3 b +2 c 1 d; say a b c d", "ab cd efgh abcdefgh\n"},
        {"variable patterns", "sep = ','; parse value 'x,y' with a (sep) b; say a b", "x y\n"},
        {"upper and placeholders", "parse upper value 'one two three' with . b .; say b", "TWO\n"},
        {"arg with several templates", "call r 'a b', 'c'\nexit\nr: parse arg x y, z; say x y z; return\n", "a b c\n"},
        {"parse var", "s = 'hello world'; parse var s w1 w2; say w2 w1", "world hello\n"},
    };
    expect_says(programs);
}

TEST(Language, ConditionsAndCommands) {
    const Program programs[] = {
        {"signal on syntax catches an error", "signal on syntax\nsay 1 + 'a'\nexit\nsyntax: say 'caught' rc sigl\n",
         "caught 41 2\n"},
        {"signal on novalue", "signal on novalue\nsay undefined\nexit\nnovalue: say 'novalue at' sigl\n",
         "novalue at 2\n"},
        {"call on error runs the handler and comes back",
         "call on error\n'fail now'\nsay 'back' rc\nexit\nerror: say 'handler' rc; return\n", "handler 1\nback 1\n"},
        {"commands set rc", "'ok'; say rc", "0\n"},
        {"exit in a routine ends the run", "call r; say 'no'\nexit\nr: exit 3\n", ""},
    };
    expect_says(programs);
}

struct Failure {
    const char* name;
    const char* source;
    int status;
    const char* message;
};

TEST(Language, ErrorsEndTheRunWithTheirNumber) {
    const Failure failures[] = {
        {"non-numeric operand", "say 'a' +,\n 1", -41,
         "Error 41 running \"test\", line 1: Bad arithmetic conversion\nError 41.1: Non-numeric value (\"a\") to left "
         "of arithmetic operation \"+\"\n"},
        {"unmatched quote", "say 'abc", -6,
         "Error 6 running \"test\", line 1: Unmatched \"/*\" or quote\nError 6.2: Unmatched single quote (')\n"},
        {"missing end", "do i = 1 to 2\nsay i", -14, nullptr},
        {"routine not found", "call nowhere", -43, nullptr},
        {"zero divisor", "say 1/0", -42, nullptr},
        {"zero to a negative power", "say 0 ** -1", -42, nullptr},
        {"bad logical value", "if 2 then say 'x'", -34, nullptr},
        {"label not found", "signal nowhere", -16, nullptr},
        {"procedure at top level", "procedure", -17, nullptr},
        {"leave outside a loop", "leave", -28, nullptr},
        {"function without a result", "say f()\nexit\nf: return\n", -44, nullptr},
        {"exponent out of range", "x = 1e999999999; say x * x", -42, nullptr},
        {"runaway recursion", "call r\nr: call r\n", -11, nullptr},
    };
    for (const Failure& f : failures) {
        auto outcome = run_rexx(f.source);
        EXPECT_EQ(outcome.status, f.status) << f.name << "\n" << outcome.traced;
        EXPECT_FALSE(outcome.result) << f.name;
        if (f.message) {
            EXPECT_EQ(outcome.traced, f.message) << f.name;
        }
    }
}

TEST(Language, ResultAndStatusOfARun) {
    EXPECT_EQ(run_rexx("exit 'done'").result, "done");
    EXPECT_EQ(run_rexx("exit").status, 0);
    EXPECT_EQ(run_rexx("return 5").result, "5");
    // An earlier EXIT with a value does not make a later error pass.
    run_rexx("exit 1");
    auto failed = run_rexx("say 1/0");
    EXPECT_EQ(failed.status, -42);
    EXPECT_FALSE(failed.result);
    auto args = run_rexx("parse arg a; return a a", {"hi"});
    EXPECT_EQ(args.result, "hi hi");
}

TEST(Language, DeepRecursionWorks) {
    auto outcome = run_rexx(
        "say depth(2500)\nexit\ndepth: procedure\nparse arg n\nif n = 0 then return 0\nreturn 1 + depth(n - 1)\n");
    EXPECT_EQ(outcome.said, "2500\n") << outcome.traced;
}

}  // namespace
}  // namespace orvane
