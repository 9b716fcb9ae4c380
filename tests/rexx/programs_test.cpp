// Programs of some size, written in ordinary REXX, with the answers worked out independently.
#include <gtest/gtest.h>

#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::run_rexx;

// The default 1 set through `p. = 1` marks every number prime until it is cleared. Clearing starts
// at n * n because smaller multiples have a smaller prime factor and are already 0, so above 31
// the inner loop never runs.
TEST(Programs, SieveOfPrimes) {
    const char* source = R"(
limit = 1000
p. = 1
count = 0
do n = 2 to limit
  if \p.n then iterate
  count = count + 1; last = n
  do m = n * n to limit by n
    p.m = 0
  end
end
say count last
)";
    EXPECT_EQ(run_rexx(source).said, "168 997\n");
}

// PROCEDURE hides the caller's variables but inherits NUMERIC DIGITS, so one routine gives both
// the exact and the rounded answer. The quotient is 52 * 51 = 2652.
TEST(Programs, BigFactorials) {
    const char* source = R"(
numeric digits 200
say fact(30)
say fact(52) / fact(50)
numeric digits 9
say fact(30)
exit
fact: procedure
  parse arg n
  r = 1
  do i = 2 to n
    r = r * i
  end
  return r
)";
    // At nine digits every product is rounded, so the last digit differs from the exact value.
    EXPECT_EQ(run_rexx(source).said, "265252859812191058636308480000000\n2652\n2.65252859E+32\n");
}

// `order.` records first appearances, since a stem alone cannot list its tails in order.
TEST(Programs, WordFrequencies) {
    const char* source = R"(
text = 'the cat and the dog and the bird'
total = 0; distinct = 0; seen. = 0
do while text \= ''
  parse var text word text
  total = total + 1
  if seen.word = 0 then do
    distinct = distinct + 1
    order.distinct = word
  end
  seen.word = seen.word + 1
end
say total distinct
do i = 1 to distinct
  w = order.i
  say w seen.w
end
)";
    EXPECT_EQ(run_rexx(source).said, "8 5\nthe 3\ncat 1\nand 2\ndog 1\nbird 1\n");
}

// Only s and pos are shared; v and c belong to each call, so a nested expr() cannot overwrite its
// caller's value. The loops make operators group to the left: 8/(1+1)/2 is 4/2. Past the end
// peek() returns an empty string, which is no operator and ends both loops.
TEST(Programs, ExpressionParser) {
    // A recursive-descent evaluator of + - * / and parentheses over single-digit operands.
    const char* source = R"(
say calc('2*(3+4)-5')
say calc('8/(1+1)/2')
say calc('1-2-3')
exit
calc: procedure
  parse arg s
  pos = 1
  v = expr()
  return v
expr: procedure expose s pos
  v = term()
  do forever
    c = peek()
    if c \= '+' & c \= '-' then leave
    pos = pos + 1
    if c = '+' then v = v + term(); else v = v - term()
  end
  return v
term: procedure expose s pos
  v = factor()
  do forever
    c = peek()
    if c \= '*' & c \= '/' then leave
    pos = pos + 1
    if c = '*' then v = v * factor(); else v = v / factor()
  end
  return v
factor: procedure expose s pos
  c = peek()
  pos = pos + 1
  if c = '(' then do
    v = expr()
    pos = pos + 1
    return v
  end
  return c
peek: procedure expose s pos
  parse var s =(pos) c +1
  return c
)";
    auto outcome = run_rexx(source);
    EXPECT_EQ(outcome.said, "9\n2\n-4\n") << outcome.traced;
}

}  // namespace
}  // namespace orvane
