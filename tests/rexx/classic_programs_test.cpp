// Programs in the classic manner, as a user would bring them, run unchanged by pux; their answers
// were worked out with other tools.
#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

// One complete program and the output it must give. To add a case, append a row; the test loop
// needs no change.
struct Program {
    const char* name;
    // Written to a file byte for byte. The raw literal begins with the program's comment directly
    // after its opening parenthesis, so no empty line comes before it. A closing parenthesis
    // followed by a double quote would end the literal early, so the sources quote their strings
    // with single quotes.
    const char* source;
    // Everything the program says, with a newline after each say; the blank line that comes first
    // in batch mode is added by the test and does not belong here.
    const char* said;
};

// Many answers can be checked by hand. gcd(1071, 462) goes through the remainders 147, 21 and 0,
// giving 21; ten Hanoi discs take 2^10 - 1 = 1023 moves; four letters have 24 orders. From 1900 to
// 2100 there are 51 multiples of 4, and without 1900 and 2100 the leap years are 49. The quicksort
// compares with the strict <<, by character code, so "Apple" and "Fig" come before "apple". The
// square root shows 39 digits at a precision of 40 because the last digit is a zero, which
// division drops.
const Program programs[] = {
    {"number theory", R"(/* Number theory: gcd, lcm, perfect numbers, the longest Collatz chain */
say gcd(1071, 462) lcm(21, 6)
perfect = ''
do n = 2 to 10000
  s = 1
  do d = 2 while d * d <= n
    if n // d = 0 then do
      s = s + d
      if d \= n % d then s = s + n % d
    end
  end
  if s = n then perfect = perfect n
end
say strip(perfect)
best = 0; at = 0
do n = 1 to 999
  steps = 0; m = n
  do while m \= 1
    if m // 2 = 0 then m = m % 2
    else m = 3 * m + 1
    steps = steps + 1
  end
  if steps > best then do; best = steps; at = n; end
end
say at best
step = 'finish'
signal value step
say 'not reached'
finish:
say 'done'
exit
gcd: procedure
  parse arg a, b
  do while b \= 0
    parse value b a // b with a b
  end
  return a
lcm: procedure
  arg a, b
  return a * b % gcd(a, b)
)",
     "21 42\n6 28 496 8128\n871 178\ndone\n"},
    {"big numbers", R"(/* Big numbers: powers, factorials, Fibonacci and a square root by Newton's method */
numeric digits 50
say 2 ** 100
f = 1
do i = 2 to 30; f = f * i; end
say f
a = 0; b = 1
do 100; parse value b (a + b) with a b; end
say a
numeric digits 40
x = 1
do 100
  y = (x + 2 / x) / 2
  if y = x then leave
  x = y
end
say x
)",
     "1267650600228229401496703205376\n265252859812191058636308480000000\n354224848179261915075\n1."
     "41421356237309504880168872420969807857\n"},
    {"sorting", R"(/* Sorting: a shell sort of numbers, a recursive quicksort of words */
list = '31 4 15 9 26 5 35 89 7 93 23 84 62 64 33 8'
n = words(list)
do i = 1 to n; a.i = word(list, i); end
gap = n % 2
do while gap > 0
  do i = gap + 1 to n
    t = a.i; j = i
    do while j > gap
      k = j - gap
      if a.k <= t then leave
      a.j = a.k; j = k
    end
    a.j = t
  end
  gap = gap % 2
end
out = ''
do i = 1 to n; out = out a.i; end
say strip(out)
w = 'pear Apple fig banana cherry apple date Fig'
do i = 1 to words(w); s.i = word(w, i); end
s.0 = words(w)
call quicksort 1, s.0
out = ''
do i = 1 to s.0; out = out s.i; end
say strip(out)
exit
quicksort: procedure expose s.
  parse arg lo, hi
  if lo >= hi then return
  p = s.hi; i = lo
  do j = lo to hi - 1
    if s.j << p then do
      t = s.i; s.i = s.j; s.j = t; i = i + 1
    end
  end
  t = s.i; s.i = s.hi; s.hi = t
  call quicksort lo, i - 1
  call quicksort i + 1, hi
  return
)",
     "4 5 7 8 9 15 23 26 31 33 35 62 64 84 89 93\nApple Fig apple banana cherry date fig pear\n"},
    {"strings and PARSE", R"(/* Strings and PARSE: templates, word work, a cipher and palindromes */
line = 'Smith, John  42 London'
parse var line last ',' first age city
say first last age city
parse value 'key=value;other=thing' with k1 '=' v1 ';' k2 '=' v2
say k1 v1 k2 v2
parse value '20261229' with y 5 m 7 d
say d'/'m'/'y
text = 'the quick brown fox jumps over the lazy dog'
rev = ''
do i = words(text) to 1 by -1; rev = rev word(text, i); end
say strip(rev)
say words(text) length(space(text, 0)) countstr('o', text)
plain = 'ATTACK AT DAWN'
alpha = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'
shifted = substr(alpha, 4) || left(alpha, 3)
say translate(plain, shifted, alpha)
found = ''
do i = 1 to 3
  word = word('level rotor sample', i)
  if word == reverse(word) then found = found word
end
say strip(found)
say c2x('REXX') x2c('414243') d2x(255) x2d('FF') b2x('11110000')
say left('ab', 5, '.') || '|' || right('7', 3, '0') center('x', 5, '*')
)",
     "John Smith 42 London\nkey value other thing\n29/12/2026\ndog lazy the over jumps fox brown quick the\n9 35 "
     "4\nDWWDFN DW GDZQ\nlevel rotor\n52455858 ABC FF 255 F0\nab...|007 **x**\n"},
    {"recursion", R"(/* Recursion: Ackermann, the Towers of Hanoi, a recursive Fibonacci and permutations */
say ackermann(2, 3) ackermann(3, 3)
moves = 0
call hanoi 10, 'A', 'C', 'B'
say moves
say fib(20)
count = 0
call permute '', 'abcd'
say count first.1 first.24
exit
ackermann: procedure
  parse arg m, n
  if m = 0 then return n + 1
  if n = 0 then return ackermann(m - 1, 1)
  return ackermann(m - 1, ackermann(m, n - 1))
hanoi: procedure expose moves
  parse arg n, from, to, via
  if n = 0 then return
  call hanoi n - 1, from, via, to
  moves = moves + 1
  call hanoi n - 1, via, to, from
  return
fib: procedure
  parse arg n
  if n < 2 then return n
  return fib(n - 1) + fib(n - 2)
permute: procedure expose count first.
  parse arg done, rest
  if rest = '' then do
    count = count + 1
    first.count = done
    return
  end
  do i = 1 to length(rest)
    call permute done || substr(rest, i, 1), delstr(rest, i, 1)
  end
  return
)",
     "9 61\n1023\n6765\n24 abcd dcba\n"},
    {"dates", R"(/* Dates: conversions between forms, weekdays by Zeller's rule, and days between dates */
say date('N', '20261229', 'S') date('W', '20261229', 'S') date('B', '20000101', 'S')
say date('S', 738000, 'B') date('U', '20240229', 'S') date('E', '20240229', 'S')
days = date('B', '20261229', 'S') - date('B', '19690720', 'S')
say days
say zeller(2026, 12, 29) zeller(1969, 7, 20) zeller(2000, 1, 1)
leap = 0
do y = 1900 to 2100
  if y // 4 = 0 & (y // 100 \= 0 | y // 400 = 0) then leap = leap + 1
end
say leap
exit
zeller: procedure
  parse arg y, m, d
  if m < 3 then do; m = m + 12; y = y - 1; end
  k = y // 100; j = y % 100
  h = (d + (13 * (m + 1)) % 5 + k + k % 4 + j % 4 + 5 * j) // 7
  return word('Saturday Sunday Monday Tuesday Wednesday Thursday Friday', h + 1)
)",
     "29 Dec 2026 Tuesday 730119\n20210730 02/29/24 29/02/24\n20981\nTuesday Sunday Saturday\n49\n"},
};

// Runs each program in a separate pux process, so this covers the whole path from reading the file
// to printing, unlike the tests that call functions directly. A wrong answer does not stop the
// loop: EXPECT_EQ records it and the next program still runs.
TEST(ClassicPrograms, RunUnchangedAndGiveTheirKnownAnswers) {
    for (const Program& p : programs) {
        // A new directory object for each program keeps one run's files apart from the next,
        // although the file names are the same every time.
        harness::ScratchDir dir;
        // This is the file pux opens as its text; with nothing in it, its screen adds just one
        // blank line to the output.
        dir.write("empty", "");
        dir.write("program.rexx", p.source);
        // Both file names are relative, so they are found only because the process starts in the
        // scratch directory. The comparison is of outcome.out alone; outcome.err is printed when
        // it fails, which is where to look first if a program stopped early.
        auto outcome =
            harness::run("pux", {.args = {"-b", "-q", "-p", "program.rexx", "empty"}, .directory = dir.path()});
        // Batch mode starts its output with the blank line of the empty file's screen.
        EXPECT_EQ(outcome.out, std::string("\n") + p.said) << p.name << "\n" << outcome.err;
    }
}

}  // namespace
