/*
 * Checks the string functions as plain C++ calls, without argument parsing or an interpreter.
 * Table rows hold a deferred call and the expected text, and numeric results are turned into text
 * so that one loop can compare them all. A second test covers results too large for memory.
 */
#include "rexx/builtins/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

using namespace orvane::builtins;
using namespace std::string_literals;

namespace {

// A row's call runs inside the test loop and not while the table is built, so a wrong result is
// reported under the row's name.
struct Case {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
};

// Turns positions and counts into text for the table; "0" is the answer when a search finds
// nothing, since positions start at 1.
std::string n(Count value) {
    return std::to_string(value);
}

TEST(StringFunctions, GiveTheDocumentedResults) {
    // An empty {} stands for an omitted argument. Uneven padding goes to the right: "ab" centred
    // in 5 gets one pad before it and two after. Translating with an output table alone looks
    // bytes up by their code, so 'a', code 97, lies beyond the three entries of "xyz" and becomes
    // the pad. A case-mapping length beyond the text pads when the window starts at 1, as in
    // "AB..", but a window from 2 only maps what is there, giving "aB".
    const Case cases[] = {
        {"centre cuts evenly from both sides", [] { return center("abcdef", 3, ' '); }, "bcd"},
        {"centre puts the odd pad on the right", [] { return center("ab", 5, '*'); }, "*ab**"},
        {"substring past the end is empty", [] { return substring("abc", 5, {}, ' '); }, ""},
        {"substring pads on the right", [] { return substring("abc", 2, 4, '.'); }, "bc.."},
        {"delstr removes a run", [] { return delete_string("abcdef", 3, 2); }, "abef"},
        {"delstr beyond the end changes nothing", [] { return delete_string("abc", 5, {}); }, "abc"},
        {"insert pads the target first", [] { return insert("XY", "abc", 5, {}, '-'); }, "abc--XY"},
        {"insert inside the target", [] { return insert("XY", "abc", 1, 3, '.'); }, "aXY.bc"},
        {"overlay pads up to its position", [] { return overlay("XY", "abc", 5, {}, ' '); }, "abc XY"},
        {"overlay keeps the tail", [] { return overlay("X", "abcd", 2, 2, '.'); }, "aX.d"},
        {"pos of an empty needle", [] { return n(position("", "abc", 1)); }, "0"},
        {"pos in an empty haystack", [] { return n(position("b", "", 1)); }, "0"},
        {"pos from a start", [] { return n(position("b", "abcb", 3)); }, "4"},
        {"lastpos ends by start", [] { return n(last_position("b", "abcb", 3)); }, "2"},
        {"lastpos of an empty needle", [] { return n(last_position("", "abc", {})); }, "0"},
        {"lastpos with a start past the end", [] { return n(last_position("cb", "abcb", 99)); }, "3"},
        {"countstr does not overlap", [] { return n(count_string("aa", "aaaa")); }, "2"},
        {"changestr does not overlap", [] { return change_string("aa", "aaa", "b"); }, "ba"},
        {"changestr of an empty needle", [] { return change_string("", "abc", "x"); }, "abc"},
        {"changestr grows the text", [] { return change_string("a", "banana", "oo"); }, "boonoonoo"},
        {"translate alone upper-cases", [] { return translate("abc", {}, {}, ' '); }, "ABC"},
        {"translate by code with a short table", [] { return translate("abc", "xyz", {}, ' '); }, "   "},
        {"translate through both tables", [] { return translate("abcd", "XY", "ab", ' '); }, "XYcd"},
        {"translate to the pad", [] { return translate("abc", {}, "b", '*'); }, "a*c"},
        {"verify finds a non-member", [] { return n(verify("123a", "0123456789", VerifyMode::nomatch, 1)); }, "4"},
        {"verify match of nothing", [] { return n(verify("abc", "", VerifyMode::match, 1)); }, "0"},
        {"verify past the end", [] { return n(verify("abc", "abc", VerifyMode::nomatch, 9)); }, "0"},
        {"xrange wraps round", [] { return xrange(0xFE, 0x01); }, "\xFE\xFF\x00\x01"s},
        {"abbrev of a prefix", [] { return n(abbrev("PRINT", "PRI", {})); }, "1"},
        {"abbrev below the minimum", [] { return n(abbrev("PRINT", "PRI", 4)); }, "0"},
        {"abbrev of nothing", [] { return n(abbrev("PRINT", "", {})); }, "1"},
        {"compare pads the shorter", [] { return n(compare("ab ", "ab", ' ')); }, "0"},
        {"compare gives the first difference", [] { return n(compare("abc", "abd", ' ')); }, "3"},
        {"strip leading blanks", [] { return strip("  a b  ", StripSide::leading, ' '); }, "a b  "},
        {"strip another character", [] { return strip("xxaxx", StripSide::both, 'x'); }, "a"},
        {"strip knows only the blank", [] { return strip("\ta ", StripSide::both, ' '); }, "\ta"},
        {"lower maps a window", [] { return map_case("ABCDEF", CaseMapping::lower, 3, 2, ' '); }, "ABcdEF"},
        {"upper pads from the start", [] { return map_case("ab", CaseMapping::upper, 1, 4, '.'); }, "AB.."},
        {"upper maps nothing past the end", [] { return map_case("ab", CaseMapping::upper, 2, 5, '.'); }, "aB"},
        {"upper from beyond the end", [] { return map_case("ab", CaseMapping::upper, 4, {}, ' '); }, "ab"},
        {"left pads", [] { return left("ab", 4, '.'); }, "ab.."},
        {"right pads on the left", [] { return right("ab", 4, '.'); }, "..ab"},
        {"right cuts from the left", [] { return right("abcd", 2, ' '); }, "cd"},
        {"compress drops listed bytes", [] { return compress("a b-c", " -"); }, "abc"},
        {"copies joins", [] { return copies("ab", 3); }, "ababab"},
        {"reverse", [] { return reverse("abc"); }, "cba"},
    };
    // The comparison is of whole std::string values, so the zero byte in the wrapped range FE FF
    // 00 01 counts like any other.
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(StringFunctions, ResultsThatCannotBeHadAreMemoryShortage) {
    // The length 4 * 2^62 is 2^64, which wraps to 0 in 64 bits. Without a check before the
    // multiplication the call could quietly return an empty string where bad_alloc is expected.
    EXPECT_THROW(copies("abcd", Count{1} << 62), std::bad_alloc);
    // Here the length itself does not overflow; 2^62 bytes are simply more than can be had, and
    // this too must arrive as bad_alloc so that callers have one kind of failure to handle.
    EXPECT_THROW(left("a", Count{1} << 62, ' '), std::bad_alloc);
    // A huge count alone is no error: no bytes repeated 2^62 times are still no bytes. The call
    // must also not loop once per copy, or it would not finish in any useful time.
    EXPECT_EQ(copies("", Count{1} << 62), "");
}

}  // namespace
