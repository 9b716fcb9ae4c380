/*
 * Runs string search, target parsing, line names and the operands of CHANGE against editors held
 * in memory, without a terminal. A test builds a OneFile, calls the function under test on its
 * editor, and for targets and operands compares the result fields after rc::ok alone. The search
 * with arbitrary characters is also held against a slow second implementation, reference_match and
 * reference_search, which call each other on ever shorter needles. A resolved target is a signed
 * distance in lines from the starting line, negative when it lies above.
 */
#include "editor/core/targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "editor/core/string_search.h"

namespace pux {
namespace {

// An editor holding one file of the given lines, the current line on `current`.
struct OneFile {
    Editor editor;
    // The file has to be in the ring before editor.view() is used, since the line pointers are set
    // through the view that comes with it. The buffer is loaded last, so that it takes the line
    // the focus pointer has just been set to.
    explicit OneFile(std::initializer_list<const char*> lines, LineNumber current = 1) {
        // Cases that fail on purpose write their messages to a temporary file instead of the test
        // output; the destructor closes it.
        editor.messages.error_stream = std::tmpfile();
        auto file = std::make_unique<FileDescriptor>();
        for (const char* text : lines) file->lines.append(text);
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.view()->current_line = editor.view()->focus_line = current;
        load_line_buffer(editor);
    }
    ~OneFile() { std::fclose(editor.messages.error_stream); }
    ViewSettings& settings() { return editor.view()->settings; }
};

TEST(SearchString, HonoursCaseAndTheArbitraryCharacters) {
    ArbcharRule arbchar{true, '?', '$'};
    // Positions are byte offsets from 0. A '$' may take no bytes at all, as in "a$c" on "ac" with
    // length 2, and one that ends the needle takes the rest of the text: "ab$" in "zabxyz" starts
    // at 1 and has length 6 - 1 = 5.
    struct Case {
        const char* text;
        const char* needle;
        bool ignore_case;
        bool arbchar_on;
        std::optional<std::pair<std::int64_t, std::int64_t>> expected;  // position and length
    } cases[] = {
        {"xabc", "a?c", false, true, std::pair{1, 3}},   {"axc", "a?c", false, true, std::pair{0, 3}},
        {"ac", "a$c", false, true, std::pair{0, 2}},     {"xabbbc", "a$c", false, true, std::pair{1, 5}},
        {"abbbc", "a$$c", false, true, std::pair{0, 5}}, {"zabxyz", "ab$", false, true, std::pair{1, 5}},
        {"a?c", "a?c", false, false, std::pair{0, 3}},   {"abc", "a?c", false, false, std::nullopt},
        {"xaBc", "ABC", true, false, std::pair{1, 3}},   {"xaBc", "ABC", false, false, std::nullopt},
        {"xAbC", "a$c", true, true, std::pair{1, 3}},    {"ab", "abc", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The rule keeps '?' and '$' even when it is switched off, so the cases with arbchar_on
        // false show that both are then ordinary bytes: "a?c" is found in "a?c" but not in "abc".
        ArbcharRule rule = arbchar;
        rule.on = c.arbchar_on;
        auto found = search_string_arbchar(c.text, c.needle, c.ignore_case, rule);
        // This has to be an ASSERT: the comparison below dereferences c.expected after testing
        // just `found`, which is sound only once both are known to agree.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.text << " " << c.needle;
        if (found) {
            EXPECT_EQ(std::pair(found->position, found->length), *c.expected) << c.text << " " << c.needle;
        }
    }
}

// The matching rule as it reads: a multiple arbitrary character matches the fewest bytes after which
// the rest of the needle is found, trying every start in turn. Slow, but plainly right.
std::optional<std::pair<std::int64_t, std::int64_t>> reference_search(std::string_view text, std::string_view needle);

// Returns how many bytes the needle takes when it must start exactly at `at`, or nothing. Up to
// the first '$' needle and text advance in step, so k counts both. For "a$c" at 1 in "xabbbc", k
// is 1 at the '$', the rest "c" is found 3 bytes into "bbbc" with length 1, and the result is 1 +
// 3 + 1 = 5.
std::optional<std::int64_t> reference_match(std::string_view text, std::size_t at, std::string_view needle) {
    for (std::size_t k = 0; k < needle.size(); ++k) {
        if (needle[k] == '$') {
            std::string_view rest = needle.substr(k + 1);
            // The length runs from `at`, not from the '$', so it already includes the k bytes
            // matched before it.
            if (rest.empty()) return static_cast<std::int64_t>(text.size() - at);
            // substr cannot throw here: each earlier k passed the check below, so at + k is at
            // most text.size(). The recursion ends because `rest` is shorter than the needle.
            auto found = reference_search(text.substr(at + k), rest);
            if (!found) return std::nullopt;
            return static_cast<std::int64_t>(k) + found->first + found->second;
        }
        // This comes after the '$' branch because a '$' can still match nothing at the very end of
        // the text, while any other needle byte needs a byte to stand on.
        if (at + k >= text.size()) return std::nullopt;
        if (needle[k] != '?' && needle[k] != text[at + k]) return std::nullopt;
    }
    return static_cast<std::int64_t>(needle.size());
}

std::optional<std::pair<std::int64_t, std::int64_t>> reference_search(std::string_view text, std::string_view needle) {
    // The bound includes text.size(), so a needle of '$' alone matches an empty text with length
    // 0. Starts are tried from the left and the first success wins, which also makes a '$' skip
    // the fewest bytes.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (auto length = reference_match(text, i, needle)) return std::pair(static_cast<std::int64_t>(i), *length);
    return std::nullopt;
}

// Compares 340 needles of one to four characters with 127 texts of up to six, so a wrong corner
// case shows up as a concrete pair in the failure message.
TEST(SearchString, TheArbitraryCharactersMatchAsTheRuleSaysForEveryShortTextAndNeedle) {
    ArbcharRule arbchar{true, '?', '$'};
    // Builds the strings shortest first: the range from..to holds those of the greatest length so
    // far, and a round appends each letter to each of them. For "ab" that gives 1 + 2 + 4 + ... +
    // 64 = 127 strings.
    auto all_strings = [](std::string_view alphabet, std::size_t longest) {
        std::vector<std::string> strings{""};
        for (std::size_t from = 0; strings.back().size() < longest;) {
            // The end is fixed before the round starts, because push_back grows the vector inside
            // it; without this the loop would run on into the strings it has just made. Indices
            // are used since growth may move the elements.
            std::size_t to = strings.size();
            for (std::size_t i = from; i < to; ++i)
                for (char c : alphabet) strings.push_back(strings[i] + c);
            from = to;
        }
        return strings;
    };
    std::vector<std::string> texts = all_strings("ab", 6);
    std::vector<std::string> needles = all_strings("ab?$", 4);
    for (const std::string& needle : needles) {
        // The comparison covers needles of at least one character; the list begins with the empty
        // string.
        if (needle.empty()) continue;
        for (const std::string& text : texts) {
            auto found = search_string_arbchar(text, needle, false, arbchar);
            auto expected = reference_search(text, needle);
            // The rule's bound on where a match may start: the needle's other bytes must fit.
            if (expected) {
                // A '?' is counted as well, since it takes exactly one byte: "a?$b" needs three
                // bytes of text whatever its '$' takes.
                auto others = std::count_if(needle.begin(), needle.end(), [](char c) { return c != '$'; });
                if (expected->first > static_cast<std::int64_t>(text.size()) - others) expected.reset();
            }
            ASSERT_EQ(found.has_value(), expected.has_value()) << text << " " << needle;
            if (found) {
                EXPECT_EQ(std::pair(found->position, found->length), *expected) << text << " " << needle;
            }
        }
    }
}

TEST(SearchString, ManyMultipleArbitraryCharactersOnALongLineTakeNoLongerThanOnePass) {
    // Trying every way to share out the line among the runs would take longer than a test may.
    std::string line(5000, 'a');
    ArbcharRule arbchar{true, '?', '$'};
    // Without a "b" in the line no sharing out can succeed, so a search that backtracks would have
    // to try them all before giving up.
    EXPECT_FALSE(search_string_arbchar(line, "a$a$a$a$a$a$a$a$b", false, arbchar));
    auto found = search_string_arbchar(line + "b", "a$a$a$a$a$a$a$a$b", false, arbchar);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->position, 0);
    // The match covers the whole line: eight letters "a" named in the needle, 4992 more taken by
    // its runs, and the "b".
    EXPECT_EQ(found->length, 5001);
}

TEST(SearchString, LooksOnlyWithinTheZoneAndLetsBlanksMatchPastTheEnd) {
    OneFile one({""});
    ViewSettings& view = one.settings();
    EXPECT_EQ(find_string_in_line(one.editor, view, "abc", "abc ", 0, false, false).status, SearchStatus::found);
    // The zone's columns count from 1, so {5, 10} covers byte offsets 4 to 9 and the "abc" at the
    // start of the text lies outside it.
    view.zone = {5, 10, false};
    EXPECT_EQ(find_string_in_line(one.editor, view, "abc xxxxxxxx", "abc", 0, false, false).status,
              SearchStatus::not_found);
    LineSearch found = find_string_in_line(one.editor, view, "abc xabcxxxx", "abc", 0, false, false);
    EXPECT_EQ(found.status, SearchStatus::found);
    // The column returned counts from 0: the second "abc" stands at offset 5, which is file column
    // 6.
    EXPECT_EQ(found.column, 5);
    view.zone = {1, 1000, true};
    view.hex = true;
    // X'41 42' stands for the bytes of "AB", with the blank between the pairs ignored. The next
    // case has a digit that is not hexadecimal and must report that, not a failed search.
    EXPECT_EQ(find_string_in_line(one.editor, view, "xAB", "X'41 42'", 0, false, false).column, 1);
    EXPECT_EQ(find_string_in_line(one.editor, view, "xAB", "X'4G'", 0, false, false).status, SearchStatus::invalid_hex);
    view.hex = false;
    LineSearch backward = find_string_in_line(one.editor, view, "ab ab ab", "ab", 4, true, true);
    // "ab" stands at offsets 0, 3 and 6; going back from 4 the nearest is 3.
    EXPECT_EQ(backward.column, 3);
}

struct TargetCase {
    const char* name;
    const char* text;
    LineNumber start;
    int result;
    // Failing cases leave this at 0, and it is then not compared.
    LineNumber num_lines = 0;
};

// Lines 1-6 of a file; line 4 is blank, line 5 bears the name ".five".
void check_targets(std::initializer_list<TargetCase> cases, bool untaa = false, std::uint32_t mask = 0x7C25F) {
    for (const TargetCase& c : cases) {
        // A new editor for each case keeps one target's effects from the next. c.start serves both
        // as the current line here and as the starting line passed to validate_target.
        OneFile one({"alpha", "beta", "gamma x", "   ", "alpha y", "omega"}, c.start);
        one.editor.settings.untaa = untaa;
        // The name is put straight into the line, a vector of one element, so these cases do not
        // depend on assign_line_name.
        one.editor.file()->lines.find_line(5)->line_names = std::make_unique<std::vector<std::string>>(1, ".five");
        Target target;
        int result = validate_target(one.editor, c.text, target, mask, c.start, {});
        EXPECT_EQ(result, c.result) << c.name << ": " << c.text;
        if (result == rc::ok) {
            EXPECT_EQ(target.num_lines, c.num_lines) << c.name << ": " << c.text;
        }
    }
}

TEST(Targets, NumbersCountFromTheStartingLineAndStopAtTheEnds) {
    check_targets({
        {"a bare number counts lines down", "2", 1, rc::ok, 2},
        {"an absolute line", ":5", 1, rc::ok, 4},
        {"a line before the start searches up", ":2", 4, rc::ok, -2},
        {"a line past the end is the bottom line", ":99", 1, rc::ok, 6},
        {"line 0 is the top line", ":0", 3, rc::ok, -3},
        {"counting up stops at the top", "-3", 2, rc::ok, -2},
        {"a star runs to the end", "*", 2, rc::ok, 5},
        {"a huge line number saturates instead of wrapping", ":4294967298", 1, rc::ok, 6},
        {"a huge count saturates", "18446744073709551618", 1, rc::ok, 6},
        {"negated numbers are invalid", "~5", 1, rc::invalid_operand},
    });
    check_targets({{"with UNTAA a bare number is a line", "5", 1, rc::ok, 4}}, true);
}

TEST(Targets, StringsNamesAndKeywordsCombineLeftToRight) {
    check_targets({
        {"a string below the start", "/alpha/", 1, rc::ok, 4},
        {"the starting line never matches a string", "/alpha/", 5, rc::target_not_found},
        {"an unclosed string", "/gamm", 1, rc::ok, 2},
        {"searching up", "-/beta/", 5, rc::ok, -3},
        {"neither x nor y", "~/x/ & ~/y/", 2, rc::ok, 2},
        {"(a or b) and c", "/alpha/ | /beta/ & /y/", 1, rc::ok, 4},
        {"a negated string is true on the bottom line", "~/a/", 5, rc::ok, 2},
        {"blank needs only blanks within the zone", "blank", 1, rc::ok, 3},
        {"~blank is false on the starting line", "~blank", 4, rc::ok, 1},
        {"a line name", ".five", 1, rc::ok, 4},
        {"a line name that no line bears", ".six", 1, rc::target_not_found},
        {"a regular expression", "r /ga+m/", 1, rc::ok, 2},
        {"REGEXP needs a blank before its expression", "REGEXP/a/", 1, rc::invalid_operand},
        {"mixed directions are invalid", "-/a/ | +/b/", 5, rc::invalid_operand},
        {"later elements take the first one's direction", "-/alpha/ | /beta/", 5, rc::ok, -3},
        {"ALL stands alone", "all /x/", 1, rc::invalid_operand},
        {"REGEXP stands alone", "r /a/ | /b/", 1, rc::invalid_operand},
        {"negated ALL is invalid", "~all", 1, rc::invalid_operand},
        {"backward REGEXP is invalid", "-r /x/", 3, rc::invalid_operand},
        {"an operator needs an element after it", "/a/ &", 1, rc::invalid_operand},
        {"blanks alone are no target", "   ", 1, rc::invalid_operand},
        {"not found", "/zzz/", 1, rc::target_not_found},
    });
}

TEST(Targets, RegularExpressionsAnchorAtTheZoneStart) {
    for (bool zone_from_three : {false, true}) {
        OneFile one({"", "xxab", "abxx"});
        if (zone_from_three) one.settings().zone = {3, 1000, true};
        Target target;
        ASSERT_EQ(validate_target(one.editor, "r /^ab/", target, 0x7C25F, 0, {}), rc::ok);
        // Without a zone only line 3 begins with ab; from column 3 on, line 2's zone text does.
        EXPECT_EQ(target.num_lines, zone_from_three ? 2 : 3) << zone_from_three;
    }
}

// Both calls parse the same text and differ in the mask alone. The rest keeps its leading blank,
// and the target's own text ends with its closing delimiter.
TEST(Targets, TheRestOfTheCommandIsHeldWhenTheMaskAllowsIt) {
    OneFile one({"abc", "xyz"});
    Target target;
    ASSERT_EQ(parse_target(one.editor, "/xyz/ change /a/b/", 1, target, 0x7C25F, {}), rc::ok);
    EXPECT_EQ(target.rest(), " change /a/b/");
    EXPECT_EQ(target.text, "/xyz/");
    Target strict;
    EXPECT_EQ(parse_target(one.editor, "/xyz/ change /a/b/", 1, strict, 0x7801F, {}), rc::invalid_operand);
}

TEST(LineNames, AreOnOneLineAtATimeAndHiddenLinesHideThem) {
    OneFile one({"a", "b", "c"});
    ViewDetails& view = *one.editor.view();
    EXPECT_EQ(assign_line_name(one.editor, view, ".x", 1, true), rc::ok);
    EXPECT_EQ(assign_line_name(one.editor, view, ".x", 3, true), rc::ok);
    EXPECT_FALSE(one.editor.file()->lines.find_line(1)->has_name(".x"));
    Target target;
    EXPECT_EQ(validate_target(one.editor, ".x", target, 0x7C25F, 1, {}), rc::ok);
    EXPECT_EQ(target.num_lines, 2);
    // A non-zero selection level hides the line here. The name stays on it but can no longer be
    // reached as a target.
    one.editor.file()->lines.find_line(3)->select = 1;
    Target hidden;
    EXPECT_EQ(validate_target(one.editor, ".x", hidden, 0x7C25F, 1, {}), rc::target_not_found);
    // Removing takes the name alone, with 0 as the line, and works although the line is hidden.
    // The second removal fails because no line bears the name any more.
    EXPECT_EQ(assign_line_name(one.editor, view, ".x", 0, false), rc::ok);
    EXPECT_EQ(assign_line_name(one.editor, view, ".x", 0, false), rc::invalid_operand);
}

// After the two strings come the target, the count and the first occurrence, and what is left out
// reads as 1. The first character is the delimiter, so ",x,," changes "x" to nothing. A target of
// "*" covers all 3 lines, while a count of "*" reads as 1000; 3000000000 does not fit a signed
// 32-bit number and is refused.
TEST(ChangeOperands, ReadTheStringsTheTargetAndTheCounts) {
    struct Case {
        const char* text;
        int result;
        const char* old_text;
        const char* new_text;
        LineNumber num_lines;
        std::int64_t count;
        std::int64_t first;
    } cases[] = {
        {"/a/b/", rc::ok, "a", "b", 1, 1, 1},
        {"/a/b/ * *", rc::ok, "a", "b", 3, 1000, 1},
        {"/a/b/ 2 * 2", rc::ok, "a", "b", 2, 1000, 2},
        {",x,,", rc::ok, "x", "", 1, 1, 1},
        {"/a/b", rc::ok, "a", "b", 1, 1, 1},
        {"/a/b/ 1 x", rc::invalid_operand, "a", "b", 1, 1, 1},
        {"/a/b/ 1 3000000000", rc::invalid_operand, "a", "b", 1, 1, 1},
        {"/a/b/ /zzz/", rc::target_not_found, "a", "b", 1, 1, 1},
    };
    for (const Case& c : cases) {
        OneFile one({"a", "a", "a"});
        ChangeOperands operands;
        EXPECT_EQ(parse_change_operands(one.editor, c.text, operands), c.result) << c.text;
        // For a refused text the remaining columns of the table are mere filler.
        if (c.result != rc::ok) continue;
        EXPECT_EQ(operands.old_text, c.old_text) << c.text;
        EXPECT_EQ(operands.new_text, c.new_text) << c.text;
        EXPECT_EQ(operands.target.num_lines, c.num_lines) << c.text;
        EXPECT_EQ(operands.count, c.count) << c.text;
        EXPECT_EQ(operands.first, c.first) << c.text;
    }
}

}  // namespace
}  // namespace pux
