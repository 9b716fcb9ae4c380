// Whole programs through the interpreter's entry: what they say, and the errors they end with.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::run_rexx;

// One row of the tables. The source is a whole program, in which \n starts a new REXX line and so
// decides the numbers that SIGL and messages show. The expected text is the complete output, with
// one \n after each SAY, so a missing or an extra line fails as well as a wrong one. The name is
// used just in failure messages.
struct Program {
    const char* name;
    const char* source;
    const char* said;
};

// Runs each program as text and then as an image, and holds the second run against the first
// rather than against the table. A wrong answer common to both forms is thus reported once, and a
// difference between the forms stands out on its own. The checks are EXPECT and not ASSERT, so a
// failing program does not keep the rest of the table from running.
void expect_says(std::span<const Program> programs) {
    for (const Program& p : programs) {
        auto outcome = run_rexx(p.source);
        EXPECT_EQ(outcome.said, p.said) << p.name << "\n" << p.source << "\n" << outcome.traced;
        // The status is zero or a negated error number, not the value given to EXIT: a program in
        // a table below ends with exit 3 and still passes here. An error that the program traps
        // itself leaves zero too.
        EXPECT_EQ(outcome.status, 0) << p.name << "\n" << outcome.traced;
        // A program kept as a pre-parsed image runs exactly as freshly parsed.
        auto again = run_rexx(p.source, {}, testing::Form::image);
        EXPECT_EQ(again.said, outcome.said) << "image of: " << p.name;
        // The trace shows clauses with their line numbers and their own text, so an image has to
        // carry both for this to hold.
        EXPECT_EQ(again.traced, outcome.traced) << "image of: " << p.name;
    }
}

// The long prefix case turns on how many digits a value keeps. Under the default DIGITS 9,
// -2795849243 is shown as -2.79584924E+9, yet x % 11 gives -254168113, the exact quotient of all
// ten digits; the rounded 2795849240 would give 254168112. An addition does round what it keeps:
// with DIGITS 3, 1.2351 + 0 becomes 1.24, and 1.24 - 0.005 is 1.235, shown as 1.24, while a kept
// 1.2351 would lead to 1.2301 and so to 1.23.
TEST(Language, ExpressionsAndArithmetic) {
    // Some results need tracing. In -2**2 the sign belongs to the 2, so the answer is (-2)**2 = 4.
    // A remainder takes the sign of its left operand, hence (-7//2) is -1. The strict '2' >> '10'
    // compares characters and is 1, while the normal 2 > 10 compares numbers and is 0. A comment
    // that spans a line end does not end its clause, so the second SAY in that case is an unset
    // variable and prints as its name.
    const Program programs[] = {
        {"a variable or a literal is a truth value by its number", "x = ' 1 '; if x then say 'v'; if '01' then say 'l'",
         "v\nl\n"},
        {"integer arithmetic", "say 1+2*3 7%2 7//2 (-7//2) 2**10", "7 3 1 -1 1024\n"},
        {"decimal results at digits", "say 1/3 2/3 10/4; numeric digits 20; say 1/3",
         "0.333333333 0.666666667 2.5\n0.33333333333333333333\n"},
        {"a variable's number is read once and still follows DIGITS and changes of its text",
         "x = 1.23456 + 0; say x + 0; numeric digits 3; say x + 0 (x > 1.2345); numeric digits; say x * 2\n"
         "y = 1.5 + 0; say y * 2; y = y || 5; say y * 2 (y = 1.55)",
         "1.23456\n1.23 0\n2.46912\n3.0\n3.10 1\n"},
        {"prefix binds tighter than power", "say -2**2 2**-1", "4 0.5\n"},
        {"concatenation with and without blanks", "a='x'; b='y'; say a b a||b a'-'a", "x y xy x-x\n"},
        {"a chain of joins leaves the values it starts from as they were",
         "a = 'ab'; b = a || 'c' || 'd' a; say a b; c = f() || 'y' || 'z'; say c f(); d = 1 + 1 || 2 3 ''; say d'.'\n"
         "e = a; e = e || e; say a e; exit\n"
         "f: procedure; s = 'x'; return s",
         "ab abcd ab\nxyz x\n22 3 .\nab abab\n"},
        {"unset variables are their names", "say hello world.1", "HELLO WORLD.1\n"},
        {"comparisons normal and strict", "say (1 = '1.0') (' a' = 'a ') ('a' == 'a ') (2 > 10) ('2' >> '10')",
         "1 1 0 0 1\n"},
        {"a normal comparison trims all white space, or only blanks under the strict options",
         "t = '09'x; say (t'a ' = 'a') (t = ''); options strict_white_space_comparisons; say (t'a ' = 'a') (' a ' = "
         "'a')\n"
         "options nostrict_white_space_comparisons strict_ansi; say (t'a' = 'a') (t = '')",
         "1 1\n0 1\n0 0\n"},
        {"logical operators", "say (1 & 0) (1 | 0) (1 && 1) \\0", "0 1 0 1\n"},
        {"numbers grow into exponential form", "say 123456789 * 10 0.0000001 + 0", "1.23456789E+9 1E-7\n"},
        {"comments and continuations", "say 1 /* a /* nested */ comment */ + 2,\n  + 3 -- the rest\n", "6\n"},
        {"a comment across lines keeps the clause", "say 1 /* c\n*/ say 2\nsay a,/* c\nc */\nb", "1 SAY 2\nA B\n"},
        {"hex and binary strings", "say '414243'x '0100 0001'b", "ABC A\n"},
        {"a tab does not end a line comment", "say 5--3\tsay 9\n", "5\n"},
        {"v + 0 takes the current digits", "numeric digits 20; v = 12345678901234; say v + 0 (-v)",
         "12345678901234 -12345678901234\n"},
        {"negative zero compares as zero", "say (-0 = 0) (-0 < 0)", "1 0\n"},
        {"prefix + and - hand their whole operand on, also through an assignment and a comparison",
         "say -2795849243 % 11 (+2795849243 // 7) (- -2795849243 % 11); x = -2795849243; say x (x % 11)\n"
         "n = 2147483648; x = -n; y = x; numeric digits 20; say x + 0 (y - 1) x\n"
         "numeric digits 2; numeric fuzz 1; say (-496 = -456) (+496 <= 456); x = -496; say (x = -456) x\n"
         "numeric digits 9; numeric fuzz 0; x = +123456789.4; say x (x // 1) (x > 123456789) (x = 123456789.4)\n"
         "numeric digits 3; y = 1.2351 + 0; say y (y - 0.005) (y = 1.2351)",
         "-254168113 5 254168113\n-2.79584924E+9 -254168113\n-2147483648 -2147483649 -2.14748365E+9\n"
         "1 1\n1 -5.0E+2\n123456789 0.4 0 1\n1.24 1.24 0\n"},
        {"a whole-number literal is its own text, at any DIGITS and in any use",
         "say 007 10 0 123456789012345678 1234567890123456789 (10 == '10') (7 || 0) 1E2\n"
         "numeric digits 3; say 12345 + 1 12345 (12345 = 12346) 999 + 1\n"
         "parse value 'abcdef' with 3 x +2 y; say x y; x = 10; x = x || 5; say x (x + 0)",
         "007 10 0 123456789012345678 1234567890123456789 1 70 1E2\n1.23E+4 12345 1 1.00E+3\ncd ef\n105 105\n"},
        {"the numbers a computation keeps are those its text shows",
         "numeric digits 40; f = 1; do i = 1 to 30; f = f * i; end; say f; numeric digits 9; say f + 0\n"
         "a = 1.50 * 2; say a (a || 1) (a + 0); numeric form engineering; b = 1E10 * 1; say b (b + 0)",
         "265252859812191058636308480000000\n2.65252860E+32\n3.00 3.001 3.00\n10E+9 10E+9\n"},
    };
    expect_says(programs);
}

// SIGL after a trapped syntax error in interpreted text is the INTERPRET clause's line.
TEST(Language, SyntaxErrorsInInterpretedTextHaveTheClausesLine) {
    auto outcome = run_rexx("signal on syntax\nnop\nnop\nnop\ninterpret 'x = 1 +* 2'\nexit\nsyntax: say sigl rc");
    EXPECT_EQ(outcome.said, "5 35\n") << outcome.traced;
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
        {"a control variable that the body changes steps from its new value, whole or not",
         "do i = 1 to 9; say i; if i = 2 then i = 6.5; end; do j = 1 to 3 by 0.5; say j; end\n"
         "numeric digits 3; do k = 997 by 2 for 3; say k; end; say k; numeric digits\n"
         "do m = 1 to 3; say m; m = m 'x'; parse var m m .; m = m + 1; end",
         "1\n2\n7.5\n8.5\n1\n1.5\n2.0\n2.5\n3.0\n997\n999\n1.00E+3\n1.00E+3\n1\n3\n"},
        {"labels after THEN and ELSE belong to the branch",
         "do i = 0 to 1; if i then a: say 'then' i; else\nb:\nsay 'else' i; end", "else 0\nthen 1\n"},
        {"labels before THEN and among the WHENs",
         "do i = 0 to 2; if i = 1\nc: then say 'if' i\nselect\nd: when i = 0\ne: then f: say 'when' i\n"
         "g: when i = 1 then nop\nh: otherwise say 'otherwise' i; end; end",
         "when 0\nif 1\notherwise 2\n"},
        {"a label alone after THEN is its instruction", "if 1 then lone:\nelse say 'no'; say 'done'", "done\n"},
    };
    expect_says(programs);
}

// Programs that read as they are written: a comment is filler, labels match ignoring case and may
// be strings, and TRACE takes an expression.
TEST(Language, FillerLabelsAndTraceExpressions) {
    const Program programs[] = {
        {"a comment between a name and its parenthesis keeps the call",
         "say f/* c */(1)\nexit\nf: parse arg a; return 'called' a", "called 1\n"},
        {"a comment between two terms abuts them; blanks around it are a blank",
         "say 'a'/**/'b' 'a' /**/ 'b' 'a'/**/ 'b'", "ab a b a b\n"},
        {"a string calls only when its parenthesis follows it directly", "say 'a'/**/(1)", "a1\n"},
        {"a hex or binary string calls by its bytes, a label first, as a symbol does",
         "say '41'x(2) '01000001'b(3) '41'x/* c */(4)\nexit\na: parse arg n; return 'label' n",
         "label 2 label 3 label 4\n"},
        {"hex and binary groups may stand several blanks apart",
         "say '41  42'x '0100   0001'b ('1  4243'x == '01'x || 'BC')", "AB A 1\n"},
        {"SIGNAL VALUE finds a label whatever its case", "x = 'lab'; signal value x; say 'no'\nlab: say 'lab'",
         "lab\n"},
        {"a string followed by blanks and a colon is a label",
         "call lbl; signal sl\n'Lbl' : say 'in Lbl'; return\n'sl': say 'sl'", "in Lbl\nsl\n"},
        {"TRACE takes a parenthesised expression or a concatenation",
         "trace ('o'); trace '?' || 'o'; trace 'o' ; say 'ok'", "ok\n"},
    };
    expect_says(programs);
    // The TRACE row in the table shows no more than that such expressions are accepted. Here the
    // evaluated 'r' has to take effect, and from the next clause on, since the TRACE clause itself
    // leaves no line.
    EXPECT_EQ(run_rexx("trace ('r'); x = 1").traced, "     1 *-* x = 1\n");
}

TEST(Language, RoutinesAndVariables) {
    const Program programs[] = {
        {"an indirect EXPOSE list names its variables in any case",
         "l = 'a b.' 'd23456789012345678901234567890123456789012345678901234567890123'\n"
         "a = 1; b.1 = 2; d23456789012345678901234567890123456789012345678901234567890123 = 3; call p; exit\n"
         "p: procedure expose (l); say a b.1 d23456789012345678901234567890123456789012345678901234567890123; return",
         "1 2 3\n"},
        {"functions and procedure",
         "say fact(10)\nexit\nfact: procedure\n arg n\n if n <= 1 then return 1\n return n * fact(n - 1)\n",
         "3628800\n"},
        {"each call of a procedure starts without the variables of the call before it at its depth",
         "call p 1; call p 2; say x\nexit\n"
         "p: procedure expose x; parse arg n\n"
         "if n = 1 then do; a = 'set'; s.1 = 'tail'; s. = 'stem'; x = 'kept'; interpret 'far'n '= 1'; call q; end\n"
         "say n a s.1 s.2 far1 sigl; return\n"
         "q: return\n",
         "1 set stem stem 1 4\n2 A S.1 S.2 FAR1 SIGL\nkept\n"},
        {"expose shares variables", "x = 1; call bump; say x\nexit\nbump: procedure expose x\n x = x + 1\n return\n",
         "2\n"},
        {"result of a call", "call twice 21; say result\nexit\ntwice: parse arg n; return n * 2\n", "42\n"},
        {"stems and defaults", "s. = 0; s.1 = 'one'; i = 1; say s.i s.2 s.", "one 0 0\n"},
        {"an exposed element keeps the stem default",
         "s. = 0\ncall f\nsay s.1\nexit\nf: procedure expose s.1\nsay s.1\nreturn\n", "0\n0\n"},
        {"drop makes a variable unset", "a = 1; drop a; say a", "A\n"},
        {"a call may end with an omitted argument", "say f(1, ) f(,)\nexit\nf: parse arg a, b; return a || '/' || b",
         "1/ /\n"},
        {"with CALLS_AS_FUNCS a parenthesised list after CALL is the argument list",
         "options calls_as_funcs; interpret 'call f (1, 2); call f (1) + 2, 3; call f (4)'; exit\n"
         "f: parse arg a, b; say a b; return",
         "1 2\n3 3\n4 \n"},
        {"UPPER of an indirect list, and of an unset variable",
         "x = 'a b'; a = 'p'; b = 'q'; upper (x); say a b x\n"
         "drop c; upper c; signal on novalue; say c; exit\nnovalue: say 'still unset'",
         "P Q a b\nstill unset\n"},
        {"indirect lists drop and expose the names they hold",
         "a = 1; b = 2; names = 'a b'; call f; say a b; drop (names); say a b names\nexit\n"
         "f: procedure expose (names); a = a + 10; b = b + 10; return\n",
         "11 12\nA B a b\n"},
        {"the words of an indirect list are parted by any white space",
         "a = 1; b = 2; c = 3; names = 'a' || '0a'x || 'b' || '09'x || 'c'; call f; say a b c; drop (names); say a b "
         "c\n"
         "exit\nf: procedure expose (names); a = a + 10; b = b + 10; c = c + 10; return\n",
         "11 12 13\nA B C\n"},
        {"a stem assignment resets every tail", "s.1 = 'x'; s. = 0; s.2 = 5; say s.1 s.2 s.3; drop s.2; say s.2",
         "0 5 0\nS.2\n"},
        {"an exposed tail follows the names exposed before it",
         "i = 2; a.2 = 'two'; a.i2 = 'tail I'; call f; call g\nexit\n"
         "f: procedure expose i a.i; say a.i; return\n"
         "g: procedure expose a.i i; say a.i; return\n",
         "two\nA.2\n"},
        {"names made by INTERPRET are the same variables as the symbols that name them, in every level",
         "do i = 1 to 30; interpret 'v'i '= i'; end\ncall p\nsay v1 v30 w v29\nexit\n"
         "p: procedure expose v1 v30 w\nw = v1 + v30; interpret 'v30 = 99'; say v29; return\n",
         "V29\n1 99 31 29\n"},
        {"a routine's first names after thousands of others keep their values as its table grows",
         "do i = 1 to 3000; interpret 'v'i '= i'; end\ncall p\nsay v2999 w\nexit\n"
         "p: procedure expose v2999 w\nlate = 'kept'; w = v2999 + 1; v2999 = 'new'\n"
         "do i = 1 to 3000; interpret 'v'i '= 0'; end\nsay late v1 v2999\nreturn\n",
         "kept 0 0\n0 3000\n"},
        {"a routine of a run of many names starts unset at every call, its exposed and stem names too",
         "do i = 1 to 300; interpret 'v'i '= i'; end\ndo k = 1 to 3; call p k // 2; end\nsay v7 v300\nexit\n"
         "p: procedure expose v7; parse arg n\n"
         "if n = 1 then do; v300 = 'set' n; late = 'x'; t.1 = 1; v7 = v7 'shared'; end\nsay n v300 late t.1 v7; return",
         "1 set 1 x 1 7 shared\n0 V300 LATE T.1 7 shared\n1 set 1 x 1 7 shared shared\n7 shared shared 300\n"},
        {"a routine's variables start unset at every call, whatever the last call left",
         "do k = 1 to 3; call f k; end\nexit\n"
         "f: procedure; parse arg n; say n t u; if n = 1 then t = 'set'; else drop u; u = n; return\n",
         "1 T U\n2 T U\n3 T U\n"},
        {"conditions compare numbers and texts alike",
         "a = 10; b = 9; c = 'abc'; d = ' abc '; if a > b then say 'num'; if c = d then say 'text'; "
         "if 1E1 = a then say 'form'; numeric digits 2; if 100 = 101 then say 'fuzzy'",
         "num\ntext\nform\nfuzzy\n"},
        {"numeric digits is local to a routine",
         "call r; say digits_seen 1/3\nexit\nr: numeric digits 4; digits_seen = 1/3; return\n", "0.3333 0.333333333\n"},
        {"a routine reads its own arguments while the calls it makes and the calls in its arguments have theirs",
         "say f(1, g(3), 'c')\nexit\n"
         "f: procedure\n  parse arg p, q, r\n  x = h(7, , 9)\n  parse arg p2, q2, r2\n"
         "  return p q r '|' p2 q2 r2 '|' x\n"
         "g: procedure; parse arg n; if n = 0 then return 0; return n + g(n - 1)\n"
         "h: parse arg a, b, c; return a + c '/' || b || '/'\n",
         "1 6 c | 1 6 c | 16 //\n"},
        {"a call whose arguments failed leaves nothing behind for the next call",
         "signal on syntax name again\nsay f(1, 2 + 'x')\nagain: say f(5, 6)\nexit\n"
         "f: parse arg a, b, c; return a || '/' || b || '/' || c\n",
         "5/6/\n"},
        {"the left operand keeps its value across a call", "v = 'a'; say v || f()\nexit\nf: v = 'b'; return 'c'\n",
         "ac\n"},
        {"the left operand keeps its value when the call drops its variable",
         "v = 1.5 + 0; say v + f()\nv = 'x' || 'y'; say v || f()\nexit\nf: drop v; return 2\n", "3.5\nxy2\n"},
        {"interpret runs text in place", "interpret 'x = 2 + 3'; say x; interpret 'do i = 1 to 2; say i; end'",
         "5\n1\n2\n"},
        {"return inside interpret returns", "say f()\nexit\nf: interpret 'return 7'\nsay 'not here'\n", "7\n"},
        {"errors in interpreted text are caught around it",
         "signal on syntax name caught\ndo i = 1 to 3; interpret 'x = 1 +' i '+ a'; end\nexit\n"
         "caught: say 'caught' sigl .mn; if i < 3 then do; signal on syntax name caught; i = i + 1; end\n",
         "caught 2 41\n"},
        {"signal inside interpret does not come back", "interpret 'signal there'\nsay 'not here'\nthere: say 'there'\n",
         "there\n"},
    };
    // The image runs matter most for the rows with INTERPRET. Their text is parsed while the
    // program runs, in either form, and the names it makes have to meet the variables that the
    // stored program already refers to.
    expect_says(programs);
}

// A call runs PROCEDURE and PARSE ARG of one variable at a routine's start itself while nothing is
// traced; traced, each is a clause of its own. Both must give the same.
TEST(Language, ARoutinesFirstClausesRunAsTheirClausesWould) {
    // The expected texts separate states that are easily confused. With no argument PARSE ARG
    // still assigns, so N prints as nothing between the brackets, whereas a variable left unset
    // would print as N. SIGL prints as its name in the routine with two labels, because PROCEDURE
    // hides the value that the CALL gave it. In the EXPOSE row the call runs before the X to its
    // right is read, so that X is already 3 and not 4.
    const Program programs[] = {
        {"upper case of a text argument", "say f('abc') f(12)\nexit\nf: procedure; parse upper arg n; return n",
         "ABC 12\n"},
        {"no argument and an omitted one", "say f() f(, 2)\nexit\nf: procedure; parse arg n; return '['n']'",
         "[] []\n"},
        {"the argument's value itself", "say f(1.50) f(' 7 ')\nexit\nf: procedure; parse arg n; return '['n']'",
         "[1.50] [ 7 ]\n"},
        {"a second PROCEDURE is error 17",
         "signal on syntax\ncall f 1\nexit\nsyntax: say rc sigl\nexit\nf: procedure; parse arg n; procedure", "17 6\n"},
        {"two labels before the routine", "call a 5\nexit\na:\nb: procedure; parse arg n; say n sigl x; x = 1",
         "5 SIGL X\n"},
        {"a tail as the target", "say f(3)\nexit\nf: procedure; parse arg s.1; return s.1 s.2", "3 S.2\n"},
        {"two targets", "say f('a b')\nexit\nf: procedure; parse arg n m; return m n", "b a\n"},
        {"EXPOSE before it", "x = 4; say f(3) x\nexit\nf: procedure expose x; parse arg n; x = n; return n", "3 3\n"},
        {"recursion",
         "say fib(15)\nexit\nfib: procedure; parse arg n; if n < 2 then return n\n"
         "return fib(n - 1) + fib(n - 2)",
         "610\n"},
        {"the variables of each call start unset",
         "do k = 1 to 2; call f k; end\nexit\nf: procedure; parse arg n; say n t; t = n", "1 T\n2 T\n"},
    };
    expect_says(programs);
    for (const Program& p : programs) {
        // The prefix shares the first line with the program, so no line number moves; the row that
        // expects "17 6" would fail if it added a line. Tracing goes to a separate text, which is
        // why the output of SAY can be compared unchanged.
        auto traced = run_rexx(std::string("trace r; ") + p.source);
        EXPECT_EQ(traced.said, p.said) << p.name << "\n" << traced.traced;
    }
    // PROCEDURE is valid here just as the start of a called routine. Reached by SIGNAL it is error
    // 17, raised before the SAY in the same line, so nothing is said.
    auto signalled = run_rexx("signal f\nf: procedure; parse arg n; say 'here'");
    EXPECT_EQ(signalled.status, -17);
    EXPECT_EQ(signalled.said, "");
}

// Positions count from 1. In 'abcdefgh' with a 3 b +2 c 1 d, A ends before position 3 and is ab, B
// takes two characters and is cd, C starts at 5 and is followed by a move back to 1, so it gets
// the rest, efgh, and D then gets the whole string. After a literal pattern a relative position
// counts from where the match starts: 'c' is found at 3, so X +2 covers 3 and 4 and is cd, with
// the matched letter included.
TEST(Language, Parse) {
    // A word takes with it one of the blanks that follow, and the last variable gets the remainder
    // as it stands. In 'a b  c d' one of the two blanks after b is used up and the other stays in
    // front of the rest. In the queue row PUSH puts a line at the front and QUEUE at the end, so
    // the lines wait as a, b, c; PULL raises its line to upper case and PARSE PULL does not, which
    // gives A b C. The fourth read finds the queue empty and goes to standard input.
    const Program programs[] = {
        {"words and the rest", "parse value 'a b  c d' with x y z; say '[' || x || '][' || y || '][' || z || ']'",
         "[a][b][ c d]\n"},
        {"literal patterns", "parse value 'key=value;rest' with k '=' v ';' r; say k v r", "key value rest\n"},
        {"positions", "parse value 'abcdefgh' with a 3 b +2 c 1 d; say a b c d", "ab cd efgh abcdefgh\n"},
        {"variable patterns", "sep = ','; parse value 'x,y' with a (sep) b; say a b", "x y\n"},
        {"upper and placeholders", "parse upper value 'one two three' with . b .; say b", "TWO\n"},
        {"arg with several templates", "call r 'a b', 'c'\nexit\nr: parse arg x y, z; say x y z; return\n", "a b c\n"},
        {"the queue, then standard input",
         "push 'b'; queue 'c'; push 'a'; pull x; parse pull y; pull z; pull w; say x y z '['w']'", "A b C []\n"},
        {"source and version", "parse source system how name; parse version language .; say system how name language",
         "DOS COMMAND test REXX-Orvane_1.0\n"},
        {"parse var", "s = 'hello world'; parse var s w1 w2; say w2 w1", "world hello\n"},
        {"a relative position counts from the match",
         "parse value 'abcdef' with 'c' x +2; parse value 'abcdef' with x2 'z' y2; say x '['y2']'", "cd []\n"},
        {"moving backwards gives the rest", "parse value 'abcdef' with 3 x 5; parse value 'abcdef' with 5 y 3; say x y",
         "cd ef\n"},
        {"placeholders take a piece", "parse value 'abc' with x +1 . +1 y; say x y", "a c\n"},
        {"caseless patterns", "parse caseless value 'ABC' with 'b' x; say x", "C\n"},
        {"one blank goes before the rest", "parse value 'This is  a test' with a b c; say '['c']'", "[ a test]\n"},
    };
    expect_says(programs);
}

// Commands here do not reach the system: the harness answers them, giving RC 0 for 'ok' and RC 1
// for those that begin with fail. In the CALL ON ERROR row the handler runs before the next
// clause, and RC is still 1 after it returns. SIGNAL ON does not come back, so a trap for a syntax
// error ends at its label, with SIGL holding the line of the failing clause.
TEST(Language, ConditionsAndCommands) {
    // In the end-of-file rows \x1a must not be followed by a digit or by a letter from a to f,
    // because a C++ hex escape takes in all the hex digits that come after it. In the row of
    // external routines the omitted second argument of ext(1,,3) comes back as a hyphen, so it
    // stays distinct from a missing place in the list.
    const Program programs[] = {
        {"signal on syntax catches an error", "signal on syntax\nsay 1 + 'a'\nexit\nsyntax: say 'caught' rc sigl\n",
         "caught 41 2\n"},
        {"the message number of a syntax error", "signal on syntax\nsay 1 + 'a'\nsyntax: say .mn rc", "41 41\n"},
        {"an end-of-file byte ends the program", "say 'last'\n\x1a", "last\n"},
        {"an end-of-file byte ends the program also before a line end", "say 'last'\n\x1a\r\n", "last\n"},
        {"signal on novalue", "signal on novalue\nsay undefined\nexit\nnovalue: say 'novalue at' sigl\n",
         "novalue at 2\n"},
        {"call on error runs the handler and comes back",
         "call on error\n'fail now'\nsay 'back' rc\nexit\nerror: say 'handler' rc; return\n", "handler 1\nback 1\n"},
        {"commands set rc", "'ok'; say rc", "0\n"},
        {"special variables follow commands and calls",
         "'fail'; say .rc rc .rs\ncall f; say .result result .sigl\nsay .endofline == '0d0a'x\nexit\nf: return 7\n",
         "1 1 1\n7 7 2\n1\n"},
        {"external routines and commands as functions", "say ext(1,,3); call ext 'a'; say result; say echo('hi', 2)",
         "ext:1:-:3\next:a\nhi 2\n"},
        {"exit in a routine ends the run", "call r; say 'no'\nexit\nr: exit 3\n", ""},
    };
    expect_says(programs);
}

TEST(Language, AddressWithRedirectsCommands) {
    // The second ADDRESS has no command: it runs nothing and just sets the redirection the
    // environment keeps, which is recorded as its own "keeps" line. Symbols arrive in upper case,
    // so out. becomes OUT. and q becomes Q, while the string 'err.txt' keeps its case.
    auto outcome = run_rexx(
        "address system 'ls' with output stem out. error append stream 'err.txt'\n"
        "address system with input fifo q\n"
        "'date'\n");
    EXPECT_EQ(outcome.commands,
              " out=stem OUT. err=append stream err.txt'SYSTEM: ls\n"
              "SYSTEM keeps in=fifo Q\n"
              "SYSTEM: date\n");
    EXPECT_EQ(outcome.status, 0) << outcome.traced;
    // A program kept as an image keeps its redirections.
    EXPECT_EQ(run_rexx("address system 'ls' with output stem out.", {}, testing::Form::image).commands,
              " out=stem OUT.SYSTEM: ls\n");
    // Two kinds of mistake are told apart. Error 25 is for a keyword that is absent or does not
    // fit, such as nothing after WITH or APPEND on an input. Error 53 is for the target itself, as
    // with a stem name written without its point or a stream that is not named.
    const std::pair<const char*, int> errors[] = {
        {"address system 'x' with", -25},
        {"address system 'x' with output stem out", -53},
        {"address system 'x' with input append stream f", -25},
        {"address system 'x' with output stream", -53},
    };
    for (const auto& [source, status] : errors) EXPECT_EQ(run_rexx(source).status, status) << source;
}

// One program that must fail. The status is the error number negated, so -41 stands for error 41.
// The message is the complete trace output and has to match exactly; a null message means that the
// number alone is checked. A null source selects the overlong line that the test builds.
struct Failure {
    const char* name;
    const char* source;
    int status;
    const char* message;
};

// The messages show when an error was found. One met while the program runs is preceded by a line
// with +++ that holds the clause and its line number. One met while the program is parsed has no
// such line, because no clause was being executed. Text given to INTERPRET belongs to the first
// kind even when its fault is one of syntax, since the INTERPRET clause is running at that moment.
TEST(Language, ErrorsEndTheRunWithTheirNumber) {
    const Failure failures[] = {
        {"non-numeric operand", "say 'a' +,\n 1", -41,
         "     1 +++ say 'a' + 1\nError 41 running \"test\", line 1: Bad arithmetic conversion\n"},
        {"a secondary text with its insert", "say 1\nnumeric digits 'x'", -26,
         "     2 +++ numeric digits 'x'\n"
         "Error 26 running \"test\", line 2: Invalid whole number\n"
         "Error 26.5: NUMERIC DIGITS value must be zero or a positive whole number; found \"x\"\n"},
        {"text after a comment that closes on a continued line", "say a,/* c\n*/ b", -64,
         "Error 64 running \"test\", line 2: [Syntax error while parsing]\nError 64.1: [Syntax error at line 2]\n"},
        {"an error in the step of a loop names its DO clause", "do i = 1 to 3\n  i = 'x'\nend", -41,
         "     1 +++ do i = 1 to 3\nError 41 running \"test\", line 1: Bad arithmetic conversion\n"},
        {"a control variable dropped in the body cannot be stepped", "do i = 1 to 3\n  drop i\nend", -41,
         "     1 +++ do i = 1 to 3\nError 41 running \"test\", line 1: Bad arithmetic conversion\n"},
        {"an error in a WHEN's test names that WHEN",
         "x = 1\nselect\n  when x = 2 then nop\n  when x + 'a' then nop\nend", -41,
         "     4 +++ when x + 'a' then nop\nError 41 running \"test\", line 4: Bad arithmetic conversion\n"},
        {"an error met at a line end is at that line", "say (1\nsay 2", -36,
         "Error 36 running \"test\", line 1: Unmatched \"(\" in expression\n"},
        {"an operator at a line end wants its operand on that line", "x = 1\nsay 2 -\nsay 3", -64,
         "Error 64 running \"test\", line 2: [Syntax error while parsing]\nError 64.1: [Syntax error at line 2]\n"},
        {"the line end of the last line is that line", "say (1\n", -36,
         "Error 36 running \"test\", line 1: Unmatched \"(\" in expression\n"},
        {"the scanner's own error is at the line it reads", "say 1\n[", -13,
         "Error 13 running \"test\", line 2: Invalid character in program\n"
         "Error 13.1: Invalid character in program \"('5b'X)\"\n"},
        {"a physical line too long to read", nullptr, -12, nullptr},
        {"unmatched quote", "say 'abc", -6,
         "Error 6 running \"test\", line 1: Unmatched \"/*\" or quote\nError 6.2: Unmatched single quote (')\n"},
        {"missing end", "do i = 1 to 2\nsay i", -14, nullptr},
        {"routine not found", "call nowhere", -43, nullptr},
        {"unmatched parenthesis in interpreted text", "interpret 'say ('", -36, nullptr},
        {"zero divisor", "say 1/0", -42, nullptr},
        {"zero to a negative power", "say 0 ** -1", -42, nullptr},
        {"bad logical value", "if 2 then say 'x'", -34, nullptr},
        {"label not found", "signal nowhere", -16, nullptr},
        {"a strict comparison cannot start a clause", "x == 1", -35, nullptr},
        {"extensions are refused under STRICT_ANSI", "options strict_ansi; x = 'a'; upper x", -90, nullptr},
        {"a function name ending in a point under STRICT_ANSI", "options strict_ansi; say f.(1)", -51, nullptr},
        {"a label inside a group cannot be called", "call inside\nexit\ndo\ninside: nop\nend\n", -16, nullptr},
        {"nor one before THEN", "call inside\nexit\nif 1\ninside: then nop\n", -16, nullptr},
        {"procedure at top level", "procedure", -17, nullptr},
        {"leave outside a loop", "leave", -28, nullptr},
        {"function without a result", "say f()\nexit\nf: return\n", -44, nullptr},
        {"exponent out of range", "x = 1e999999999; say x * x", -42, nullptr},
        {"runaway recursion", "call r\nr: call r\n", -11, nullptr},
        {"a syntax error in interpreted text is an error of the INTERPRET clause",
         "say 1\nsay 2\ninterpret 'x = 1 +* 2'", -35,
         "     3 +++ interpret 'x = 1 +* 2'\nError 35 running \"test\", line 3: Invalid expression\n"
         "Error 35.1: Invalid expression detected at \"*\"\n"},
        {"an unmatched quote in interpreted text", "nop\ninterpret 'say \"abc'", -6,
         "     2 +++ interpret 'say \"abc'\nError 6 running \"test\", line 2: Unmatched \"/*\" or quote\n"
         "Error 6.3: Unmatched double quote (\")\n"},
        {"the catch-all syntax error counts the text's lines on from the INTERPRET clause",
         "nop\nnop\ninterpret 'nop' || '0a'x || 'say a,/* c' || '0a'x || '*/ b'", -64,
         "     3 +++ interpret 'nop' || '0a'x || 'say a,/* c' || '0a'x || '*/ b'\n"
         "Error 64 running \"test\", line 3: [Syntax error while parsing]\nError 64.1: [Syntax error at line 5]\n"},
        {"WITH directly after ADDRESS", "address with output normal", -19,
         "Error 19 running \"test\", line 1: String or symbol expected\n"
         "Error 19.1: String or symbol expected after ADDRESS keyword; found \"WITH\"\n"},
        {"a number after LEAVE", "do i = 1 to 2; leave 1; end", -20, nullptr},
        {"a number after END", "do i = 1 to 2; end 1", -20, nullptr},
        {"a string after the END of a SELECT", "select; when 1 then nop; end 'x'", -20, nullptr},
        {"a CALL ON handler inside a group", "call on error name h; 'fail'; exit; do; h: nop; end", -16,
         "     1 *-* 'fail'\n       +++ RC=1 +++\n     1 +++ 'fail'\n"
         "Error 16 running \"test\", line 1: Label not found\n"
         "Error 16.3: Cannot invoke label \"H\" because it is inside an IF, SELECT or DO group\n"},
        {"a SIGNAL ON trap's label inside a group", "signal on syntax name h\nx = 1 + 'a'\ndo\nh: nop\nend", -16,
         "     2 +++ x = 1 + 'a'\n"
         "Error 16 running \"test\", line 2: Label not found\n"
         "Error 16.2: Cannot SIGNAL to label \"H\" because it is inside an IF, SELECT or DO group\n"},
        {"a SIGNAL ON NOVALUE trap's label inside a group", "signal on novalue name h\nx = y\ndo\nh: nop\nend", -16,
         "     2 +++ x = y\n"
         "Error 16 running \"test\", line 2: Label not found\n"
         "Error 16.2: Cannot SIGNAL to label \"H\" because it is inside an IF, SELECT or DO group\n"},
        {"a word over 63 characters in an indirect EXPOSE list",
         "l = 'a' || '123456789012345678901234567890123456789012345678901234567890123'; call p; exit\n"
         "p: procedure expose (l); return",
         -30, nullptr},
    };
    // The line for the row whose source is null. It has 5 + 100001 + 1 = 100007 characters without
    // a line end, and the quotes are balanced, so its length is the only thing wrong with it.
    const std::string long_line = "say '" + std::string(100001, 'x') + "'";
    for (const Failure& f : failures) {
        auto outcome = run_rexx(f.source ? f.source : long_line);
        EXPECT_EQ(outcome.status, f.status) << f.name << "\n" << outcome.traced;
        // A run that ends in an error has no result at all, which is different from a result that
        // is an empty text.
        EXPECT_FALSE(outcome.result) << f.name;
        // A null message must be skipped and not compared, as comparing a string with a null
        // character pointer is undefined.
        if (f.message) {
            EXPECT_EQ(outcome.traced, f.message) << f.name;
        }
    }
}

// The secondary line of an error says which word, operator or value was out of place.
TEST(Language, SecondaryTextsNameWhatIsOutOfPlace) {
    // An expected text may be the primary line, as for "x = ()". Because the trace has to end with
    // it, such a row also shows that no secondary line follows. The word named is the first one
    // that cannot be used: in 1 | | | 2 the first two bars join into the concatenation operator,
    // and the third is reported. Where the text ends right after an operator, as in "say 1 +",
    // there is no word to name, and the general 64.1 appears. The keyword list for PARSE shrinks
    // once UPPER has been given, so a second LOWER or CASELESS is refused.
    const std::pair<const char*, const char*> syntax_errors[] = {
        {"do to 3; end", "Error 27.1: Invalid use of keyword \"TO\" in DO clause\n"},
        {"do while a until b; end", "Error 27.1: Invalid use of keyword \"UNTIL\" in DO clause\n"},
        {"do i = 1 to 3 to 4; end", "Error 27.1: Invalid use of keyword \"TO\" in DO clause\n"},
        {"if x then; else nop", "Error 8.2: ELSE has no corresponding THEN clause\n"},
        {"say > 1", "Error 35.1: Invalid expression detected at \">\"\n"},
        {"x = = 1", "Error 35.1: Invalid expression detected at \"=\"\n"},
        {"say 1 | | | 2", "Error 35.1: Invalid expression detected at \"|\"\n"},
        {"say 1 * / 2", "Error 35.1: Invalid expression detected at \"/\"\n"},
        {"say 1 +", "Error 64.1: [Syntax error at line 1]\n"},
        {"say 1 : 2", "Error 20.1: Name required; found \":\"\n"},
        {"leave 'x'", "Error 20.1: Name required; found \"x\"\n"},
        {".abc = 1", "Error 50.1: Unrecognized reserved symbol \".ABC\"\n"},
        {".rc = 1", "Error 31.3: Variable symbol must not start with a \".\"; found \".RC\"\n"},
        {"do .x = 1; end", "Error 50.1: Unrecognized reserved symbol \".X\"\n"},
        {"numeric form 'x'",
         "Error 25.11: NUMERIC FORM must be followed by one of the keywords ENGINEERING SCIENTIFIC; found \"x\"\n"},
        {"parse foo x",
         "Error 25.12: PARSE must be followed by one of the keywords ARG CASELESS EXTERNAL LINEIN LOWER PULL SOURCE "
         "UPPER VAR VALUE VERSION; found \"FOO\"\n"},
        {"parse upper foo x",
         "Error 25.12: PARSE must be followed by one of the keywords ARG EXTERNAL LINEIN PULL SOURCE VAR VALUE "
         "VERSION; found \"FOO\"\n"},
        {"parse upper lower arg x",
         "Error 25.12: PARSE must be followed by one of the keywords ARG EXTERNAL LINEIN PULL SOURCE VAR VALUE "
         "VERSION; found \"LOWER\"\n"},
        {"parse caseless upper caseless arg x",
         "Error 25.12: PARSE must be followed by one of the keywords ARG EXTERNAL LINEIN PULL SOURCE VAR VALUE "
         "VERSION; found \"CASELESS\"\n"},
        {"call on error name x y", "Error 19.3: String or symbol expected after NAME keyword; found \"Y\"\n"},
        {"call f 1)", "Error 37.2: Unmatched \")\" in expression\n"},
        {"x = ()", "Error 37 running \"test\", line 1: Unexpected \",\" or \")\"\n"},
        {"say 'a' )", "Error 64.1: [Syntax error at line 1]\n"},
        {"drop", "Error 64.1: [Syntax error at line 1]\n"},
        {"if then nop", "Error 14 running \"test\", line 1: Incomplete DO/SELECT/IF\n"},
        {"select; when 1 nop; end", "Error 35 running \"test\", line 1: Invalid expression\n"},
        {"select; when 1 then; end", "Error 35 running \"test\", line 1: Invalid expression\n"},
        {"select; then", "Error 8 running \"test\", line 1: Unexpected THEN or ELSE\n"},
        {"parse value 'abc' with x 1.0 y",
         "Error 26.4: Positional parameter of parsing template must be a whole number; found \"1.0\"\n"},
        {"parse value 'abc' with x +2abc y", "Error 38 running \"test\", line 1: Invalid template or pattern\n"},
    };
    for (const auto& [source, secondary] : syntax_errors) {
        std::string traced = run_rexx(source).traced;
        // Just the end is compared, so the rows need not repeat the traceback and the primary line
        // that come before a secondary text.
        EXPECT_TRUE(traced.ends_with(secondary)) << source << "\n" << traced;
    }
    // Under STRICT_ANSI a truth value must be exactly 0 or 1, so the variable holding ' 1 ' fails
    // here although the same value passes in the first row of the arithmetic table. Without the
    // option a variable or a literal is judged by its number, but a computed value is not: both
    // the function result ' 1' and ' ' || 1 are error 34. The CALLS_AS_FUNCS row puts its CALL in
    // INTERPRET, whose text is parsed after OPTIONS has run.
    const std::pair<const char*, const char*> run_time_errors[] = {
        {"options strict_ansi; x = 2; if x then nop",
         "Error 34.1: Value of expression following IF keyword must be exactly \"0\" or \"1\"; found \"2\"\n"},
        {"options strict_ansi; x = ' 1 '; do until x; end",
         "Error 34.4: Value of expression following UNTIL keyword must be exactly \"0\" or \"1\"; found \" 1 \"\n"},
        {"options strict_ansi; x = 'a'; say x | 1",
         "Error 34.5: Value of expression to left of logical operator \"|\" must be exactly \"0\" or \"1\"; found "
         "\"a\"\n"},
        {"options strict_ansi; say \\'11'",
         "Error 34.6: Value of expression to right of logical operator \"\\\" must be exactly \"0\" or \"1\"; found "
         "\"11\"\n"},
        {"options strict_ansi; if 2 then nop", "Error 34 running \"test\", line 1: Logical value not \"0\" or \"1\"\n"},
        {"options calls_as_funcs; interpret 'call f (1, 2) + 1'", "Error 35.1: Invalid expression detected at \"+\"\n"},
        {"interpret 'call f (1, 2)'", "Error 37.1: Unexpected \",\"\n"},
        {"if f() then nop; exit; f: return ' 1'",
         "Error 34 running \"test\", line 1: Logical value not \"0\" or \"1\"\n"},
        {"if ' ' || 1 then nop", "Error 34 running \"test\", line 1: Logical value not \"0\" or \"1\"\n"},
        {"options strict_ansi; address ('x')",
         "Error 90.2: [ADDRESS \"(\"...\")\" is a Orvane extension instruction]\n"},
    };
    for (const auto& [source, secondary] : run_time_errors) {
        std::string traced = run_rexx(source).traced;
        EXPECT_TRUE(traced.ends_with(secondary)) << source << "\n" << traced;
        // The image run has to give the same message to the letter, including the clause text
        // after +++ and the value quoted at the end. It is compared with the trace of the text
        // run, so the whole of it counts here and not just its end.
        EXPECT_EQ(run_rexx(source, {}, testing::Form::image).traced, traced) << "image of: " << source;
    }
}

// Operator characters may stand apart, and every spelling of "not" means the same.
TEST(Language, OperatorsAreSpelledManyWays) {
    const Program programs[] = {
        {"blanks and comments inside an operator", "say (1 > = 1) (1 | | 2) (2 * /* c */ * 3) (4 - -2) (5 \\ = 5)",
         "1 12 8 6 0\n"},
        {"the three not signs", "say \\0 ^0 ~0 (1 ^= 2) (1 ~== 2) (1 ^> 2)", "1 1 1 1 1 1\n"},
        {".LINE is the number of its line", "say .line\nx = .line + 1; say x", "1\n3\n"},
    };
    expect_says(programs);
}

TEST(Language, ResultAndStatusOfARun) {
    EXPECT_EQ(run_rexx("exit 'done'").result, "done");
    EXPECT_EQ(run_rexx("exit").status, 0);
    // Outside any call RETURN ends the program as EXIT does, and its value becomes the result of
    // the run.
    EXPECT_EQ(run_rexx("return 5").result, "5");
    // An earlier EXIT with a value does not make a later error pass.
    run_rexx("exit 1");
    auto failed = run_rexx("say 1/0");
    // The run before this one ended with a value of its own. Neither that value nor its zero
    // status may show through here, so both the status and the absence of a result are checked.
    EXPECT_EQ(failed.status, -42);
    EXPECT_FALSE(failed.result);
    auto args = run_rexx("parse arg a; return a a", {"hi"});
    EXPECT_EQ(args.result, "hi hi");
}

// Joins the piece to itself the given number of times; zero or a negative count gives an empty
// string.
std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A clause and what it holds nest ten thousand levels deep, as text and as an image; one level
// more is error 64.1.
TEST(Language, DeepNestingParsesAndDeeperIsError64_1) {
    // Builds sources that are n levels deep in five ways. The repeated part occurs n - 2 times,
    // because the innermost clause and the number 1 in it take a level each: n = 10000 means 9998
    // parentheses, IFs or DOs. The minus signs are parted by blanks, since two together would
    // begin a line comment. Their count, 9998, is even, so the signs cancel and this program
    // prints 1 like the others.
    auto nested = [](int n) -> std::vector<std::pair<const char*, std::string>> {
        return {
            {"parentheses", "say " + repeated("(", n - 2) + "1" + repeated(")", n - 2)},
            {"function calls",
             "say " + repeated("f(", n - 2) + "1" + repeated(")", n - 2) + "\nexit\nf: parse arg a; return a"},
            {"prefix signs", "say " + repeated("- ", n - 2) + "1"},
            {"IF instructions", repeated("if 1 then\n", n - 2) + "say 1"},
            {"DO groups", repeated("do;", n - 2) + "say 1" + repeated(";end", n - 2)},
        };
    };
    for (const auto& [name, source] : nested(10000)) {
        // Depth has to be survived when an image is made and read as well as when text is parsed,
        // so both forms run at the limit.
        for (auto form : {testing::Form::text, testing::Form::image}) {
            auto outcome = run_rexx(source, {}, form);
            // The trace is cut to 300 characters in failure output, because a clause shown in it
            // can itself hold thousands of nested parts.
            EXPECT_EQ(outcome.said, "1\n") << name << "\n" << outcome.traced.substr(0, 300);
            EXPECT_EQ(outcome.status, 0) << name;
        }
    }
    // The same five shapes with one repetition more. They fail while being parsed and so run as
    // text alone. The line number in the message is left open, as it differs between the shapes
    // that use one line and those that use many.
    for (const auto& [name, source] : nested(10001)) {
        auto outcome = run_rexx(source);
        EXPECT_EQ(outcome.status, -64) << name;
        EXPECT_NE(outcome.traced.find("Error 64.1: [Syntax error at line "), std::string::npos)
            << name << "\n"
            << outcome.traced.substr(0, 300);
    }
    // Interpreted text nests as deep, also from deep in a recursion.
    auto interpreted = run_rexx(
        "p = ''; q = ''; do 9998; p = p'('; q = q')'; end\nsay r(2000)\nexit\n"
        "r: parse arg n; if n = 0 then do; interpret 'x =' p'1'q; return x; end; return r(n - 1)");
    // The 9998 parentheses, the assignment and the number 1 make the same 10000 levels. They are
    // parsed at the bottom of 2000 nested calls of R, so the room that the calls have taken must
    // not lower the limit for interpreted text. The 1 is then returned through all of the calls.
    EXPECT_EQ(interpreted.said, "1\n") << interpreted.traced.substr(0, 300);
}

// Integers already known, literals and variables, are answered without the full path of an
// operator; traced, every operand goes the full path. Both must give the same, at every DIGITS and
// FUZZ, also for texts that read as whole numbers only once read.
TEST(Language, KnownIntegersAnswerAsTheFullPathWould) {
    // An integer answer can be used as it is while it has no more than DIGITS digits. With DIGITS
    // 3, 998 + 1 = 999 stays plain, while 999 + 1 = 1000 has to become 1.00E+3, and the same bound
    // holds for -999 - 1. At the default of 9, 123456789 + 1 fits and 123456789 * 10 does not.
    // FUZZ 1 makes 999 and 998 equal, so a quick comparison of the two integers must not decide
    // alone. In the routine's row both settings have to return to the caller's: 999 + 1 is 1000
    // again after the call.
    const Program programs[] = {
        {"results beyond DIGITS become exponential",
         "numeric digits 3; say 999 + 1 998 + 1 (-999 - 1) 5 * 200 7 % 2 7 // -2 6 / 3 7 / 2 10 - 1000\n"
         "x = 999; y = 1; say x + y x - y x * y; if x + y > 999 then say 'big'",
         "1.00E+3 999 -1.00E+3 1.00E+3 3 1 2 3.5 -990\n1.00E+3 998 999\nbig\n"},
        {"FUZZ in conditions and in expressions",
         "numeric digits 3; numeric fuzz 1; a = 1000; b = 1001\n"
         "say (a = b) (999 = 998) (99 < 98); if 999 = 998 then say 'fuzzy'; else say 'exact'\n"
         "if a = b then say 'eq'; else say 'ne'",
         "1 1 0\nfuzzy\neq\n"},
        {"a routine's DIGITS and FUZZ bound its integers, and its caller's stay",
         "call r; x = 999; say x + 1 (x = 998) 999999999 + 1\nexit\n"
         "r: numeric digits 3; numeric fuzz 1; x = 999; say x + 1 (x = 998); if x = 998 then say 'fuzzy'; return",
         "1.00E+3 1\nfuzzy\n1000 0 1.00000000E+9\n"},
        {"texts with zeros and blanks",
         "t = '007'; u = ' 7 '; say t + 1 u + 1 (t = u) (t == u)\n"
         "if t = u then say 'same'; z = 7; if t < z + 1 then say 'less'",
         "8 8 1 0\nsame\nless\n"},
        {"the largest integers of the precision", "c = 123456789; say c + 1 c * 10 (c > 123456788) (-c < -c + 1)",
         "123456790 1.23456789E+9 1 1\n"},
        {"a joined text is a number", "s = '12'; s = s || '3'; say s + 1; if s > 122 then say 'joined'",
         "124\njoined\n"},
    };
    expect_says(programs);
    for (const Program& p : programs) {
        // The table has already been run untraced by expect_says, so this loop supplies the other
        // half of the comparison, with the same expected output for both.
        auto traced = run_rexx(std::string("trace r; ") + p.source);
        EXPECT_EQ(traced.said, p.said) << p.name << "\n" << traced.traced;
    }
}

// A routine that jumps within itself and traps its own conditions, all inside the call.
TEST(Language, SignalsAndTrapsInsideARoutine) {
    const Program programs[] = {
        {"SIGNAL out of a routine's body, and traps set inside it",
         "call g; say 'back' sigl\nexit\n"
         "g: procedure; signal out\n  say 'not here'\n"
         "out: say 'out' sigl; signal on syntax name caught; x = 1 + 'a'\n"
         "caught: say 'caught' rc sigl; call on error name err; 'fail'; say 'rc' rc; return\n"
         "err: say 'trap' sigl; return",
         "out 3\ncaught 41 5\ntrap 6\nrc 1\nback 1\n"},
    };
    expect_says(programs);
}

// TRACE set in a routine traces only the routine; a routine that leaves it traces as its caller does.
TEST(Language, ARoutinesTraceIsItsOwn) {
    // R turns tracing on for itself, so its assignment is shown but the caller's next one is not.
    // S has no TRACE of its own and is called after the caller has turned tracing on, so it is
    // shown along with the clause that follows it. Each assignment has a text found nowhere else
    // in the program, which lets a plain search tell which level was traced.
    auto outcome = run_rexx(
        "call r; x = 'untraced'\ntrace r; call s; y = 'traced'\nexit\n"
        "r: trace r; a = 'inside'; return\n"
        "s: b = 'shared'; return");
    EXPECT_EQ(outcome.status, 0) << outcome.traced;
    EXPECT_NE(outcome.traced.find("a = 'inside'"), std::string::npos) << outcome.traced;
    EXPECT_EQ(outcome.traced.find("x = 'untraced'"), std::string::npos) << outcome.traced;
    EXPECT_NE(outcome.traced.find("b = 'shared'"), std::string::npos) << outcome.traced;
    EXPECT_NE(outcome.traced.find("y = 'traced'"), std::string::npos) << outcome.traced;
    // Switched off in a routine, the caller's tracing goes on after it.
    auto off = run_rexx("trace r; call r; y = 'after'\nexit\nr: trace o; a = 'quiet'; return");
    // The reverse case: the TRACE O in R must silence the rest of R and nothing more, so the
    // assignment after the call is looked for as well.
    EXPECT_EQ(off.traced.find("a = 'quiet'"), std::string::npos) << off.traced;
    EXPECT_NE(off.traced.find("y = 'after'"), std::string::npos) << off.traced;
}

// Interpreted clauses report the line of their INTERPRET; a routine they call runs the program's own
// clauses, which report their own lines and show their own text.
TEST(Language, ARoutineCalledFromInterpretedTextHasItsOwnLines) {
    auto trapped = run_rexx(
        "signal on syntax\ninterpret 'say sigl; call foo'\nexit\nfoo: say sigl\n  y = 1 + 'a'\n  return\n"
        "syntax: say rc sigl");
    EXPECT_EQ(trapped.said, "SIGL\n2\n41 5\n") << trapped.traced;
    auto untrapped = run_rexx("interpret 'call foo'\nexit\nfoo: x = 1\n  y = 1 + 'a'\n");
    EXPECT_EQ(untrapped.status, -41);
    EXPECT_NE(untrapped.traced.find("     4 +++    y = 1 + 'a'\n     1 +++ call foo\n"), std::string::npos)
        << untrapped.traced;
    EXPECT_NE(untrapped.traced.find("Error 41 running \"test\", line 4"), std::string::npos) << untrapped.traced;
}

// The first program returns 1 + depth(n - 1) from each level, so printing 2000 proves that all of
// the levels were entered and came back, each with its own N thanks to PROCEDURE.
TEST(Language, DeepRecursionWorksAndRunawayRecursionIsError11) {
    const int depth = 2000;
    auto outcome =
        run_rexx("say depth(" + std::to_string(depth) +
                 ")\nexit\ndepth: procedure\nparse arg n\nif n = 0 then return 0\nreturn 1 + depth(n - 1)\n");
    EXPECT_EQ(outcome.said, std::to_string(depth) + "\n") << outcome.traced;
    // A runaway gets well beyond that depth, and ends with error 11 rather than a crash.
    auto runaway = run_rexx(
        "signal on syntax\nn = 0\ncall r\nr: procedure expose n\nn = n + 1\ncall r\n"
        "syntax: say rc (n > 2000)\nexit\n");
    // N is exposed at each level, so one counter is shared by all of them and can be read in the
    // trap wherever the error strikes. Without EXPOSE the second call would find N unset, and n +
    // 1 would be error 41 long before error 11. The exact depth is not fixed: the check asks just
    // for more than the 2000 levels used above.
    EXPECT_EQ(runaway.said, "11 1\n") << runaway.traced.substr(0, 200);
    // Untrapped, its traceback keeps only both ends of the calls, so that the error lines after
    // it are not lost behind a limit on output lines.
    auto untrapped = run_rexx("call r\nr: call r\n");
    EXPECT_EQ(untrapped.status, -11);
    // One line for each call would run to more than 2000 lines at the depth checked above. The
    // bound of 110 leaves room for the two ends that are kept, the line that stands for the calls
    // left out, and the error lines.
    EXPECT_LT(std::count(untrapped.traced.begin(), untrapped.traced.end(), '\n'), 110)
        << untrapped.traced.substr(0, 200);
    // The gap must come after a traceback entry, and the next check wants more entries after it,
    // so the two together show that both ends are present. The number of calls left out is not
    // compared, as it depends on the depth reached.
    EXPECT_NE(untrapped.traced.find("call r\n       +++ [... "), std::string::npos) << untrapped.traced.substr(0, 200);
    EXPECT_NE(untrapped.traced.find(" calls more ...]\n     2 +++"), std::string::npos);
    EXPECT_NE(untrapped.traced.find("Error 11 running \"test\", line 2"), std::string::npos) << untrapped.traced;
}

}  // namespace
}  // namespace orvane
