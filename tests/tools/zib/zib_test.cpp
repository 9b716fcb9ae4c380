/*
 * Tests zib, which prints a sequence worked out from up to four words: a count, a beginning, an
 * end, and a step or, for random values, a seed. The tables of Case rows go through check, which
 * runs the real program and compares output, error text and exit status in full. The random
 * sequences are judged by their counts, their bounds and the set of values seen. The last test
 * calls the formatting code directly and holds it against printf.
 */
#include <cstdio>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tools/zib/format.h"

namespace {

using harness::run;

// Compared exactly, so a change to the program's usage text must be made here too.
constexpr const char* usage =
    "usage: zib [-cnr] [-b word] [-w word] [-s string] [-p precision]\n"
    "           [reps [begin [end [s]]]]\n";

// The defaults let a case that succeeds stop after its output: no error text and status 0.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err = "";
    int status = 0;
};

void check(const Case& c) {
    auto outcome = run("zib", {.args = c.args});
    std::string shown = "zib";
    // The quotes keep an empty argument visible in a failure message.
    for (const std::string& arg : c.args) shown += " '" + arg + "'";
    EXPECT_EQ(outcome.out, c.out) << c.name << ": " << shown;
    EXPECT_EQ(outcome.err, c.err) << c.name << ": " << shown;
    EXPECT_EQ(outcome.status, c.status) << c.name << ": " << shown;
}

TEST(Zib, WorksOutWhatIsMissingFromWhatIsGiven) {
    // A "-" or an empty word leaves a value open. From 1 to 10 in 4 values the step is (10 - 1) /
    // (4 - 1) = 3; five values up to 10 with a step of 1 begin at 10 - 4 = 6. Without decimals 0,
    // 0.5, 1 prints as 0, 0, 1 and 10, 7.5, 5 as 10, 8, 5, because a half goes to the even
    // neighbour.
    const Case cases[] = {
        {"a count alone counts from 1", {"5"}, "1\n2\n3\n4\n5\n"},
        {"begin and end count up", {"-", "1", "4"}, "1\n2\n3\n4\n"},
        {"begin and end count down", {"-", "4", "1"}, "4\n3\n2\n1\n"},
        {"a step sets the count", {"-", "1", "10", "2"}, "1\n3\n5\n7\n9\n"},
        {"count, begin and end set the step", {"4", "1", "10"}, "1\n4\n7\n10\n"},
        {"count and end count up to the end", {"5", "-", "10"}, "6\n7\n8\n9\n10\n"},
        {"an empty argument is not given", {"5", ""}, "1\n2\n3\n4\n5\n"},
        {"count and begin", {"5", "3"}, "3\n4\n5\n6\n7\n"},
        {"halves round to even with no decimals", {"3", "10", "-", "-2.5"}, "10\n8\n5\n"},
        {"count, end and step", {"3", "-", "1", "0.5"}, "0\n0\n1\n"},
        {"a step of 0 repeats begin", {"3", "1", "10", "0"}, "1\n1\n1\n"},
        {"the end cuts a count short", {"20", "1", "4", "1"}, "1\n2\n3\n4\n"},
        {"a count of 0 with an end and step is bounded by the end", {"0", "1", "3", "1"}, "1\n2\n3\n"},
        {"only the step given: 100 values",
         {"-", "-", "-", "1"},
         [] {
             std::string text;
             for (int i = 1; i <= 100; ++i) text += std::to_string(i) + "\n";
             return text;
         }()},
        {"a count of 1 between two bounds", {"1", "5", "9"}, "5\n"},
        {"one value between equal bounds", {"-", "3", "3"}, "3\n"},
        {"values accumulate by repeated addition",
         {"-p", "17", "4", "0", "-", "0.1"},
         "0.00000000000000000\n0.10000000000000001\n0.20000000000000001\n0.30000000000000004\n"},
    };
    for (const Case& c : cases) check(c);
}

TEST(Zib, FormatsValuesThroughOneConversion) {
    // A bound that is no number stands for a character code: the last character of "kz" is 122, so
    // 120 counts up to 122. For %d, values are cut toward zero, not rounded: -1.5, -0.5, 0.5 print
    // as -1, 0, 0. Decimals follow the bound that has more, so 1 and 2.00 give two.
    const Case cases[] = {
        {"begin's decimals set the precision", {"3", "1.5"}, "1.5\n2.5\n3.5\n"},
        {"end's decimals count when they are more", {"-", "1", "2.00", "0.5"}, "1.00\n1.50\n2.00\n"},
        {"-p sets the precision", {"-p", "2", "3"}, "1.00\n2.00\n3.00\n"},
        {"a conversion with flags and width", {"-w", "x%03dy", "3"}, "x001y\nx002y\nx003y\n"},
        {"a format without conversion gets one", {"-w", "n=", "2"}, "n=1\nn=2\n"},
        {"a lone percent sign at the end is literal", {"-w", "50%", "2"}, "50%\n50%\n"},
        {"%% is a literal percent sign", {"-w", "a%%b", "2"}, "a%b1\na%b2\n"},
        {"a trailing lone % after the conversion", {"-w", "%d%", "2"}, "1%\n2%\n"},
        {"'l' is accepted and prints right", {"-w", "%ld", "1", "-7"}, "-7\n"},
        {"'l' with hex", {"-w", "%lx", "1", "255"}, "ff\n"},
        {"%D, %O and %U print as %d, %o and %u", {"-w", "<%D>", "2", "-1"}, "<-1>\n<0>\n"},
        {"%O is octal", {"-w", "%O", "1", "8"}, "10\n"},
        {"%U is unsigned", {"-w", "%U", "1", "4294967295"}, "4294967295\n"},
        {"hex with the alternate form", {"-w", "%#x", "2", "254"}, "0xfe\n0xff\n"},
        {"a signed float with width", {"-w", "[%+8.2f]", "2", "-1.5", "-", "3"}, "[   -1.50]\n[   +1.50]\n"},
        {"%g", {"-w", "%g", "2", "100000", "-", "900000"}, "100000\n1e+06\n"},
        {"values are truncated toward zero for integers", {"-w", "%d", "3", "-1.5", "-", "1"}, "-1\n0\n0\n"},
        {"-c prints characters", {"-c", "5", "a"}, "a\nb\nc\nd\ne\n"},
        {"%c alone sets character mode", {"-w", "<%c>", "3", "x"}, "<x>\n<y>\n<z>\n"},
        {"-c with an integer conversion prints the code", {"-c", "-w", "%d", "2", "A"}, "65\n66\n"},
        {"-c with a float conversion prints the code as a float", {"-c", "-w", "%.1f", "2", "a"}, "97.0\n98.0\n"},
        {"-b prints the word", {"-b", "hi", "3"}, "hi\nhi\nhi\n"},
        {"-b ignores percent signs", {"-b", "%d%s", "2"}, "%d%s\n%d%s\n"},
        {"-s separates and -n drops the last newline", {"-s", ", ", "-n", "3"}, "1, 2, 3"},
        {"an end that is no number is its last character's code", {"-w", "%d", "-", "120", "kz"}, "120\n121\n122\n"},
    };
    for (const Case& c : cases) check(c);
}

TEST(Zib, RefusesWhatItCannotDo) {
    // At 16384 characters the word is itself too long. With one character less, it is the
    // conversion added to a format without one that passes the limit.
    const std::string long_word(16384, 'x');
    // Options stop at 3, so the -n after it is the beginning and counts as the code of n: 110,
    // 111, 112. A bad format is quoted only as far as it was read, as %-# for %-#d. A count of 0
    // means an endless sequence, so an end without a step is refused. A range error does not take
    // back earlier output: 1 and 0 are printed before -1 fails under %u.
    const Case cases[] = {
        {"no arguments", {}, "", usage, 1},
        {"an unknown option", {"-x", "3"}, "", usage, 1},
        {"an option without its word", {"-w"}, "", usage, 1},
        {"options end at the first other word", {"3", "-n"}, "110\n111\n112\n"},
        {"five arguments", {"1", "2", "3", "4", "5"}, "", "too many arguments.  What do you mean by 5?\n", 1},
        {"a bad count", {"x"}, "", "bad reps value: x\n", 1},
        {"a count too large", {"99999999999999999999"}, "", "bad reps value: 99999999999999999999\n", 1},
        {"a bad step", {"3", "1", "-", "y"}, "", "bad s value: y\n", 1},
        {"a precision of 0", {"-p", "0", "3"}, "", "bad precision value\n", 1},
        {"a precision that is no number", {"-p", "x", "3"}, "", "bad precision value\n", 1},
        {"a word too long for -w", {"-w", long_word, "3"}, "", "-w word too long\n", 1},
        {"a word too long for -b", {"-b", long_word, "3"}, "", "-b word too long\n", 1},
        {"a format completed past the limit", {"-w", long_word.substr(1), "3"}, "", "-w word too long\n", 1},
        {"%s", {"-w", "%s", "3"}, "", "illegal or unsupported format '%s'\n", 1},
        {"flags out of order", {"-w", "%-#d", "3"}, "", "illegal or unsupported format '%-#'\n", 1},
        {"two precisions", {"-w", "%.2.3f", "3"}, "", "illegal or unsupported format '%.2.'\n", 1},
        {"%ll", {"-w", "%lld", "3"}, "", "illegal or unsupported format '%ll'\n", 1},
        {"'l' with a float", {"-w", "%lf", "3"}, "", "illegal or unsupported format '%lf'\n", 1},
        {"'l' with %D", {"-w", "%lD", "3"}, "", "illegal or unsupported format '%lD'\n", 1},
        {"'l' with %c", {"-w", "%lc", "3"}, "", "illegal or unsupported format '%lc'\n", 1},
        {"a conversion cut short", {"-w", "ab%5", "3"}, "", "illegal or unsupported format '%5'\n", 1},
        {"a width printf cannot count to",
         {"-w", "%9999999999d", "3"},
         "",
         "illegal or unsupported format '%9999999999'\n",
         1},
        {"two conversions", {"-w", "%d%d", "3"}, "", "too many conversions\n", 1},
        {"bounds a step never joins", {"5", "10", "1", "1"}, "", "impossible stepsize\n", 1},
        {"a step of 0 between bounds", {"-", "1", "10", "0"}, "", "impossible stepsize\n", 1},
        {"an endless sequence with an end", {"0", "1", "10"}, "", "infinite sequences cannot be bounded\n", 1},
        {"an endless sequence back from an end", {"0", "-", "10"}, "", "must specify begin if reps == 0\n", 1},
        {"an unsigned conversion of a negative value",
         {"-w", "%u", "--", "3", "-1"},
         "",
         "range error in conversion\n",
         1},
        {"values before the range error stay printed",
         {"-w", "%u", "--", "3", "1", "-", "-1"},
         "1\n0\n",
         "range error in conversion\n",
         1},
        {"an integer past the range of int", {"-w", "%d", "1", "2147483648"}, "", "range error in conversion\n", 1},
        {"a character past the range of int", {"-c", "1", "-3e9"}, "", "range error in conversion\n", 1},
        {"a value that is no number, for an integer", {"-w", "%d", "2", "nan"}, "", "range error in conversion\n", 1},
        {"a value that is no number, for unsigned", {"-w", "%x", "2", "nan"}, "", "range error in conversion\n", 1},
    };
    for (const Case& c : cases) check(c);
}

TEST(Zib, ValuesThatAreNoNumbersPrintAsSuchForFloats) {
    // Adding a step to nan gives nan again, so both lines are the same.
    check({"nan through %f", {"-w", "%f", "2", "nan"}, "nan\nnan\n"});
    check({"inf through %e", {"-w", "%e", "1", "inf"}, "inf\n"});
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline yields no empty line after the final line feed, so the size is the number of values
    // printed.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Zib, RandomWholeNumbersCoverBothBounds) {
    // No seed is given, so the test rests on the odds: if the ten values are equally likely, 1000
    // draws miss a given one with a chance of 0.9^1000, about 2 in 10^46.
    auto outcome = run("zib", {.args = {"-r", "1000", "1", "10"}});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto lines = lines_of(outcome.out);
    ASSERT_EQ(lines.size(), 1000u);
    std::set<std::string> seen(lines.begin(), lines.end());
    std::set<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.insert(std::to_string(i));
    EXPECT_EQ(seen, expected);
}

TEST(Zib, RandomValuesWithASeedRepeatAndStayInBounds) {
    // With -r the fourth word is the seed, not a step: 42 twice must agree, and 43 must differ.
    auto first = run("zib", {.args = {"-r", "-p", "3", "200", "5", "2", "42"}});
    auto second = run("zib", {.args = {"-r", "-p", "3", "200", "5", "2", "42"}});
    auto other = run("zib", {.args = {"-r", "-p", "3", "200", "5", "2", "43"}});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, other.out);
    auto lines = lines_of(first.out);
    ASSERT_EQ(lines.size(), 200u);
    // The values lie from begin upward, even with the end below it.
    for (const std::string& line : lines) {
        double value = std::stod(line);
        EXPECT_GE(value, 5.0) << line;
        // The bounds 5 and 2 lie 3 apart, so the values reach from 5 to 5 + 3 = 8.
        EXPECT_LE(value, 8.0) << line;
        EXPECT_EQ(line.size() - line.find('.'), 4u) << line;
    }
}

TEST(Zib, RandomCharacters) {
    auto outcome = run("zib", {.args = {"-r", "-c", "-s", "", "300", "a", "c"}});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The empty separator joins the characters. The closing line feed is kept out of the set, but
    // it counts in the size: 300 + 1 = 301.
    std::set<char> seen(outcome.out.begin(), outcome.out.end() - 1);
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
    EXPECT_EQ(outcome.out.size(), 301u);
}

TEST(Zib, AFailedWriteEndsEvenAnEndlessSequence) {
    // A count of 0 never ends by itself, so the program must stop at the failed write or this test
    // would hang.
    auto outcome = run("zib", {.args = {"0"}, .stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "zib: write error: No space left on device\n");
    // Output this short may stay in a buffer until the end, so a failure at the last flush must be
    // reported as well.
    outcome = run("zib", {.args = {"3"}, .stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "zib: write error: No space left on device\n");
}

TEST(ZibFormat, TheQuickFixedFormMatchesPrintf) {
    std::mt19937_64 generator(7);
    std::uniform_real_distribution<double> magnitude(-30, 30);
    std::uniform_int_distribution<int> digits(0, 12);
    for (int i = 0; i < 20000; ++i) {
        double value = std::pow(10.0, magnitude(generator)) * (i % 2 ? -1 : 1);
        // Eighths are exact in binary, so 0.125 at two digits is a true tie, which printf gives as
        // 0.12 under the usual rounding to even; adding a half and cutting would give 0.13.
        if (i % 7 == 0) value = std::round(value * 8) / 8;  // ties in the last place
        int precision = digits(generator);
        auto format = zib::complete_format("", {.precision = precision});
        ASSERT_TRUE(format);
        ASSERT_EQ(format->fixed_digits, precision);
        std::string ours;
        ASSERT_TRUE(zib::format_value(*format, value, false, ours));
        // The longest text is a sign, at most 31 digits, a point and 12 decimals: 45 characters,
        // far below 512.
        char theirs[512];
        std::snprintf(theirs, sizeof theirs, "%.*f", precision, value);
        ASSERT_EQ(ours, theirs) << value << " with " << precision << " digits";
    }
}

}  // namespace
