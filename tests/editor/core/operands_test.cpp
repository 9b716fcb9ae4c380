/*
 * Checks the helpers that commands use to take their operands apart: splitting, name lookup, word
 * bounds, numbers, byte notation, level ranges, tabs and macro file lookup. The tests call them
 * directly, mostly in a loop over a table of inputs and expected results, and print the input or
 * case name on failure. Most need no editor state; the range test builds an Editor to see the
 * error messages, and the macro test writes files to a scratch directory.
 */
#include "editor/core/operands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "editor/core/byte_strings.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/name_matching.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using Words = std::vector<std::string>;

// Splitting ends once the allowed number of operands is reached, and the last one takes everything
// left. For "a  b" the first blank is the cut, so the second operand is " b" unless it is
// stripped.
TEST(SplitOperands, CutsAtDelimitersAndTheLastOperandKeepsTheRest) {
    struct Case {
        const char* name;
        const char* text;
        size_t most;
        const char* delimiters;
        // One entry for each operand in order; an empty list strips nothing.
        std::initializer_list<Strip> strip;
        Words expected;
    } cases[] = {
        {"a run of blanks stays at the front of the next operand", "a  b", 2, " ", {}, {"a", " b"}},
        {"stripping removes it", "a  b", 2, " ", {Strip::both, Strip::both}, {"a", "b"}},
        {"the last operand keeps its delimiters", "a b c", 2, " ", {}, {"a", "b c"}},
        {"a trailing delimiter is not cut off", "x,y,", 2, ",", {}, {"x", "y,"}},
        {"leading delimiters belong to no operand", "  x y", 3, " ", {}, {"x", "y"}},
        {"only delimiters give nothing", "   ", 2, " ", {}, {}},
        {"a trailing delimiter after fewer operands than allowed", "x ", 3, " ", {}, {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_operands(c.text, c.most, c.delimiters, c.strip), c.expected) << c.name;
    // Splitting into words also drops the blanks around each operand, but those inside the last
    // one stay.
    EXPECT_EQ(split_words(" 5  * 2 ", 2), (Words{"5", "* 2"}));
}

// A quoted operand is not cut at the blanks inside it, and a quote that is never closed runs to
// the end of the text.
TEST(SplitOperands, QuotedNamesKeepTheirBlanksAndLoseTheirQuotes) {
    EXPECT_EQ(split_operands_quoted("\"my file\" rest of it", 2, " ", {Strip::both, Strip::both}, "\""),
              (Words{"my file", "rest of it"}));
    // With the last argument true, blanks after the final operand are kept. Of three, one is the
    // delimiter and two become a third element, although the limit is 2. A single one stays on the
    // operand, as the next line shows.
    EXPECT_EQ(split_operands_quoted("m a   ", 2, " ", {Strip::both, Strip::none}, "", true), (Words{"m", "a", "  "}));
    EXPECT_EQ(split_operands_quoted("m a ", 2, " ", {Strip::both, Strip::none}, "", true), (Words{"m", "a "}));
    EXPECT_EQ(split_operands_quoted("\"open", 2, " ", {}, "\""), (Words{"open"}));
}

TEST(NameMatching, FindsWholeNamesAndEveryLegalAbbreviation) {
    struct Row {
        std::string_view name;
        // The fewest letters that may be typed for this name: "syn" finds synonym and "sy" finds
        // nothing.
        int min_abbrev;
    };
    // Both colour and column accept "col", and the earlier row, colour, is the one expected. From
    // "colu" on only column fits.
    constexpr Row rows[] = {{"arbchar", 3}, {"cmdline", 3}, {"colour", 3}, {"column", 3}, {"point", 1}, {"synonym", 3}};
    struct Case {
        const char* word;
        NameMatch match;
        const char* found;  // null: none
    } cases[] = {
        {"arb", NameMatch::abbreviation, "arbchar"}, {"arb", NameMatch::whole, nullptr},
        {"CMD", NameMatch::abbreviation, "cmdline"}, {"col", NameMatch::abbreviation, "colour"},
        {"colu", NameMatch::abbreviation, "column"}, {"p", NameMatch::abbreviation, "point"},
        {"syn", NameMatch::abbreviation, "synonym"}, {"sy", NameMatch::abbreviation, nullptr},
        {"point", NameMatch::whole, "point"},        {"pointx", NameMatch::abbreviation, nullptr},
    };
    for (const Case& c : cases) {
        const Row* row = find_name_in_table<Row>(rows, c.word, c.match);
        // A lookup that finds nothing returns null, so both sides turn null into "none" before
        // they are compared.
        EXPECT_EQ(row ? row->name : std::string_view("none"), c.found ? c.found : "none") << c.word;
    }
    EXPECT_TRUE(match_abbreviation("locate", "LOC", 1));
    // Typing more than the whole name is not an abbreviation of it.
    EXPECT_FALSE(match_abbreviation("locate", "locatex", 1));
    EXPECT_FALSE(match_abbreviation("locate", "loc", 0));  // a name with minimum 0 is never typed
    EXPECT_LT(compare_ignore_case("ABC", "abd"), 0);
    EXPECT_EQ(compare_ignore_case("Ab", "aB"), 0);
    // The position is where the dot stands, or the length of the name if there is none. The index
    // tells three cases apart: a number after the dot, 0 for a dot with nothing after it, and -1
    // for no dot.
    EXPECT_EQ(split_name_index("ring.12").index, 12);
    EXPECT_EQ(split_name_index("ring.12").position, 4u);
    EXPECT_EQ(split_name_index("ring.").index, 0);
    EXPECT_EQ(split_name_index("ring").index, -1);
    EXPECT_EQ(split_name_index("ring").position, 4u);
}

// Columns count from 0 and the end is inclusive. A word takes the blanks after it along: "bar"
// fills columns 4 to 6, but its end is 8. Under alphanum the dot at column 3 is a word of its own,
// while nonblank joins it to its neighbours.
TEST(WordBounds, FollowSetWord) {
    struct Case {
        size_t column;
        WordKind word;
        size_t start;
        size_t end;
    } cases[] = {
        {1, WordKind::alphanum, 0, 2}, {3, WordKind::alphanum, 3, 3}, {4, WordKind::alphanum, 4, 8},
        {1, WordKind::nonblank, 0, 8}, {7, WordKind::nonblank, 7, 8},
    };
    for (const Case& c : cases) {
        WordBounds bounds;
        ASSERT_TRUE(find_word_bounds("foo.bar  baz", c.column, c.word, bounds)) << c.column;
        EXPECT_EQ(bounds.start, c.start) << c.column;
        EXPECT_EQ(bounds.end, c.end) << c.column;
    }
    WordBounds bounds;
    // The text has columns 0 and 1, so column 2 lies past its end and has no word.
    EXPECT_FALSE(find_word_bounds("ab", 2, WordKind::nonblank, bounds));
    // Column 3 is a blank two columns away from both the "b" at 1 and the "c" at 5, and the word
    // on the left is taken. A column far past the end gives the last word.
    ASSERT_TRUE(find_nearest_word_bounds("ab   cd", 3, WordKind::nonblank, bounds));
    EXPECT_EQ(bounds.start, 0u);
    ASSERT_TRUE(find_nearest_word_bounds("ab   cd", 40, WordKind::nonblank, bounds));
    EXPECT_EQ(bounds.start, 5u);
    std::string ebcdic = "\xC1\x40\x25";
    // The count of 10 is larger than the three bytes present, and the conversion ends with the
    // string.
    convert_ebcdic_to_ascii(ebcdic, 0, 10);
    EXPECT_EQ(ebcdic, "A \n");
}

// Passing a check does not mean that there are digits: an empty text and a lone plus pass both.
// The signed check also takes a sign after the digits, as in "5-", but not two signs.
TEST(NumberChecks, AcceptTheFormsCommandsRelyOn) {
    struct Case {
        const char* text;
        bool positive;
        bool is_signed;
    } cases[] = {
        {"", true, true},    {"+", true, true},   {"12", true, true},    {"+7", true, true},
        {"-1", false, true}, {"5-", false, true}, {"+-5", false, false}, {"1.5", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valid_positive_integer(c.text), c.positive) << c.text;
        EXPECT_EQ(valid_signed_integer(c.text), c.is_signed) << c.text;
    }
    // Options take whole numbers of up to ten digits; leading zeros are not among them.
    EXPECT_EQ(whole_number("+0000000000050"), 50);
    EXPECT_EQ(whole_number("2000000000"), 2000000000);
    // Eleven digits are refused outright, whereas the saturating conversion below accepts any
    // length and stops at the limit it is given.
    EXPECT_EQ(whole_number("12345678901"), std::nullopt);
    EXPECT_EQ(whole_number(""), std::nullopt);
    EXPECT_EQ(whole_number("1x"), std::nullopt);
    EXPECT_EQ(saturated_number("99999999999999999999999", 2000000000), 2000000000);
    EXPECT_EQ(saturated_number("-12"), -12);
}

// The length counts as well as the value: "0000000001" has ten characters and is valid, but one
// more zero makes it too large although it is still 1. The limit itself is allowed.
TEST(NumberChecks, ABoundComparesTheDigitsAsWrittenLeadingZerosAndAll) {
    struct Case {
        const char* text;
        NumberBound expected;
    } cases[] = {
        {"+123", NumberBound::valid},
        {"12a", NumberBound::not_a_number},
        {"3000000000", NumberBound::too_large},
        {"0000000001", NumberBound::valid},
        {"00000000001", NumberBound::too_large},
        {"2000000000", NumberBound::valid},
        {"2000000001", NumberBound::too_large},
        {"", NumberBound::valid},
    };
    for (const Case& c : cases) EXPECT_EQ(check_number_bound(c.text, 2000000000), c.expected) << c.text;
}

// Each decimal group is one byte, so 256 fails. In hexadecimal only the first group may have an
// odd number of digits: 414 is read as 04 14, while the 142 in "4 142" fails. Text without the
// notation, and X'' with no digits, come back unchanged.
TEST(HexAndDecimalNotation, TurnsIntoBytesOrFails) {
    struct Case {
        const char* text;
        // No value means that the notation was recognised but is malformed. The expected string
        // with zero bytes needs its length given, as it would otherwise end at the first of them.
        std::optional<std::string> expected;
    } cases[] = {
        {"D'65 66'", "AB"},         {"d'0 000 1'", std::string("\0\0\1", 3)},
        {"D'0 256'", std::nullopt}, {"X'414'", "\x04\x14"},
        {"x'41 42'", "AB"},         {"X'4 142'", std::nullopt},
        {"X'4G'", std::nullopt},    {"X''", "X''"},
        {"abcd", "abcd"},           {"  X'41'  ", "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert_hex_or_decimal_string(c.text), c.expected) << c.text;
}

// One number stands for both ends of the range. An asterisk or a number above 255 becomes 255, but
// a low end above the high end is an error that names the low one.
TEST(SelectRange, ReadsLevelsAndRefusesAReversedRange) {
    Editor editor;
    // The errors provoked here go to a temporary file and not into the test's own output.
    editor.messages.error_stream = std::tmpfile();
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> expected;
        const char* message;
    } cases[] = {
        {"3", std::pair{3, 3}, ""},
        {"2 *", std::pair{2, 255}, ""},
        {"5 300", std::pair{5, 255}, ""},
        {"7 3", std::nullopt, "Error 0006: Numeric operand too large 7"},
        {"a", std::nullopt, "Error 0004: Invalid number: a"},
        {"", std::nullopt, "Error 0003: Too few operands"},
    };
    for (const Case& c : cases) {
        // The last message outlives a call, so it is cleared to keep one case's error from being
        // taken for the next one's.
        editor.messages.last.clear();
        auto range = parse_select_range(editor, c.text);
        ASSERT_EQ(range.has_value(), c.expected.has_value()) << c.text;
        if (range) {
            EXPECT_EQ(std::pair(range->low, range->high), *c.expected) << c.text;
        }
        // Only the beginning is compared, which leaves the rest of the message text open.
        EXPECT_EQ(editor.messages.last.substr(0, std::strlen(c.message)), c.message) << c.text;
    }
    std::fclose(editor.messages.error_stream);
}

TEST(Tabs, CompressingGivesOneTabPerStopSoThatExpandingRestoresTheLine) {
    // With no list of stops, they lie at every eighth column: 9, 17 and so on, counted from 1.
    TabRule every8{nullptr, 8};
    struct Case {
        const char* name;
        const char* expanded;
        const char* compressed;
    } cases[] = {
        {"blanks up to a stop", "a       b", "a\tb"},
        {"a run across two stops", "a               b", "a\t\tb"},
        {"blanks that reach no stop stay", "ab  c", "ab  c"},
        {"blanks at the end stay blanks", "a        ", "a\t "},
        {"one blank before a stop", "abcdefg h", "abcdefg\th"},
    };
    for (const Case& c : cases) {
        bool changed = false;
        // A tab replaces blanks only where they reach a stop. In "a" with eight blanks after it,
        // seven lead up to column 9 and become a tab, and the eighth stays. Expanding the result
        // has to give back the original line.
        std::string compressed = compress_tabs(c.expanded, every8, changed);
        EXPECT_EQ(compressed, c.compressed) << c.name;
        EXPECT_EQ(expand_tabs(compressed, every8, 1000, changed), c.expanded) << c.name;
    }
    bool changed = false;
    // The b lands in column 9 and the second tab would lead to column 17, so the line is cut after
    // ten characters. With keep_line the same line is left as it was, tabs included, and is
    // reported as unchanged.
    EXPECT_EQ(expand_tabs("a\tb\tc", every8, 10, changed), "a       b ");
    EXPECT_TRUE(changed);
    EXPECT_EQ(expand_tabs("a\tb\tc", every8, 10, changed, OverWidth::keep_line), "a\tb\tc");
    EXPECT_FALSE(changed);
    EXPECT_EQ(expand_tabs("a\tb", every8, 10, changed, OverWidth::keep_line), "a       b");
    TabStops stops;
    stops.count = 2;
    stops.stops[0] = 5;
    stops.stops[1] = 9;
    // The listed stops put x in column 5 and y in column 9. No stop is left after that, so the
    // last tab becomes one blank, and the interval of 8 is not used.
    EXPECT_EQ(expand_tabs("\tx\ty\tz", TabRule{&stops, 8}, 100, changed), "    x   y z");
    // Columns count from 1, so 0 can mean that there is no further stop. A stop at the given
    // column itself does not count.
    EXPECT_EQ(next_tab_stop(stops, 9), 0);
    EXPECT_EQ(previous_tab_stop(stops, 5), 0);
}

TEST(MacroFiles, AreFoundAlongThePathWithTheirExtension) {
    harness::ScratchDir dir;
    dir.write("one/mymac.pux", "/*NOREXX*/\n");
    dir.write("two/other.pux", "/*NOREXX*/\n");
    // Covers an empty entry and directories written with and without the closing slash; the path
    // that is found has exactly one slash either way.
    std::vector<std::string> path = {"", dir.path() + "/one/", dir.path() + "/two"};
    struct Case {
        const char* name;
        int code;
        std::string path;
    } cases[] = {
        {"mymac", rc::ok, dir.path() + "/one/mymac.pux"},
        {"mymac.pux", rc::ok, dir.path() + "/one/mymac.pux"},
        {"other", rc::ok, dir.path() + "/two/other.pux"},
        {"missing", rc::not_found, "missing.pux"},
    };
    for (const Case& c : cases) {
        // The extension is added only when the name lacks it. If nothing is found, the path that
        // comes back is the bare name with the extension and no directory.
        MacroFile found = find_macro_file(c.name, path, ".pux");
        EXPECT_EQ(found.result, c.code) << c.name;
        EXPECT_EQ(found.path, c.path) << c.name;
    }
    // A name that carries its own directory is found there, and if it is missing the error is
    // file_not_found.
    EXPECT_EQ(find_macro_file(dir.path() + "/two/other.pux", path, ".pux").result, rc::ok);
    EXPECT_EQ(find_macro_file(dir.path() + "/two/none", path, ".pux").error, Message::file_not_found);
}

}  // namespace
}  // namespace pux
