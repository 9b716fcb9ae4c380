// Expansion of variables and parameters, through the interpreter object.
#include <gtest/gtest.h>

#include <climits>

#include "qyrn/core/arguments.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/interpreter.h"

namespace qyrn {
namespace {

TEST(Expansion, SubstringsCountNegativeStartsFromTheEnd) {
    // A length of 0 means up to the end, and a negative one leaves that many characters off the
    // end: 0,-2 gives abcd. A range that does not fit is not clipped but gives the whole text, as
    // -2,3 does, which would run one past the end. LONG_MIN has no positive counterpart and
    // LONG_MAX plus a start overflows, so the limits need care before any arithmetic.
    struct Case {
        long start, length;
        const char* result;
    } cases[] = {{2, 0, "cdef"},
                 {0, -2, "abcd"},
                 {-3, 2, "de"},
                 {-2, 0, "ef"},
                 {-2, 3, "abcdef"},
                 {-5, 2, "bc"},
                 {-1, -3, "abcdef"},
                 {7, 0, "abcdef"},
                 {-7, 2, "abcdef"},
                 {1, 10, "abcdef"},
                 // Lengths at the ends of the range, as a long read from any digits can be.
                 {1, LONG_MAX, "abcdef"},
                 {1, LONG_MIN, "abcdef"},
                 {LONG_MIN, 2, "abcdef"}};
    for (const Case& c : cases)
        EXPECT_EQ(substring("abcdef", c.start, c.length), c.result) << c.start << "," << c.length;
}

TEST(Expansion, TheFirstPassReplacesVariablesAndLeavesParameters) {
    Interpreter interpreter;
    interpreter.variables.set("x", "abcdef");
    // After the colon, b=XY replaces text, while a word without = is the value for an undefined
    // variable. A doubled percent sign gives one, and a lone one is dropped. Parameters must pass
    // through unchanged, as expand_parameters() deals with them.
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"%x:b=XY%", "aXYcdef"},
        {"%x:~a=b%", "abcdef"},
        {"%undefined:none%", "none"},
        {"[%undefined%]", "[]"},
        {"100%%", "100%"},
        {"50% of x", "50 of x"},
        {"%1 %~1 %*", "%1 %~1 %*"},
        {"\"%x%\"", "\"abcdef\""},
        {"%x:=y%", "abcdef"},
        {"%X%", "abcdef"},
        {"a%", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(expand_percent_variables(interpreter, c.text), c.result) << c.text;
}

TEST(Expansion, ParametersAndModifiers) {
    Interpreter interpreter;
    interpreter.parameters.set('1', "\"quoted value\"");
    interpreter.parameters.set('0', "C:\\DIR\\X.BAT");
    // Parameters are keyed by one character, so letters can name them as well as digits. In %~nf
    // the n is the modifier and the f the parameter.
    interpreter.parameters.set('f', "dir/name.txt");
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"%1", "\"quoted value\""},
        {"%~1", "quoted value"},
        {"%~dpnx0", "C:\\DIR\\X.BAT"},
        {"%~d0", "C:\\"},
        {"%~n0", "X"},
        {"%~x0", ".BAT"},
        {"%~nf", "name"},
        {"%~pf", "dir/"},
        {"%~nxf", "name.txt"},
        {"%~n1", "quoted value"},
        {"%2", "%2"},
    };
    for (const Case& c : cases) EXPECT_EQ(expand_parameters(interpreter, c.text), c.result) << c.text;
    interpreter.options.delayed_expansion = true;
    interpreter.variables.set("x", "1");
    // !x! gives 1, and the pair !! that is left gives a single exclamation mark.
    EXPECT_EQ(expand_delayed(interpreter, "!x!!!"), "1!");
}

TEST(Expansion, BreakPathSplitsDriveDirectoryNameAndExtension) {
    // The four parts joined again give the whole path: the separators stay with the drive and the
    // directory, the dot with the extension.
    PathParts parts = break_path("C:\\DIR\\X.BAT");
    EXPECT_EQ(parts.drive, "C:\\");
    EXPECT_EQ(parts.directory, "DIR\\");
    EXPECT_EQ(parts.name, "X");
    EXPECT_EQ(parts.extension, ".BAT");
    EXPECT_EQ(break_path("plain").directory, "");
}

}  // namespace
}  // namespace qyrn

namespace qyrn {
namespace {

std::vector<std::string> words_of(Interpreter& interpreter, std::string_view text) {
    // The words are copied out so that they can be compared as a list; the interpreter is passed
    // along because its options and variables affect the splitting.
    std::vector<std::string> out;
    Words words(interpreter, text);
    while (auto word = words.next()) out.push_back(*word);
    return out;
}

TEST(Arguments, WordsKeepQuotedPartsAndEscapes) {
    Interpreter interpreter;
    using List = std::vector<std::string>;
    EXPECT_EQ(words_of(interpreter, "  a b"), (List{"a", "b"}));
    // Quotes around a whole word are removed, but those inside a word, as in a"b c"d, stay and
    // still protect the blank. A caret makes the blank after it part of the word.
    EXPECT_EQ(words_of(interpreter, "\"a b\" c"), (List{"a b", "c"}));
    EXPECT_EQ(words_of(interpreter, "a^ b"), (List{"a b"}));
    EXPECT_EQ(words_of(interpreter, "a\"b c\"d"), (List{"a\"b c\"d"}));
    EXPECT_EQ(words_of(interpreter, "x,y;z\tw"), (List{"x", "y", "z", "w"}));
    interpreter.options.delayed_expansion = true;
    interpreter.variables.set("x", "1");
    EXPECT_EQ(words_of(interpreter, "!x!"), (List{"1"}));
}

TEST(Arguments, SwitchesAreWholeWordsAndPathsStayPaths) {
    EXPECT_TRUE(is_switch("/s", "/S"));
    // A slash also begins a path, so /./s and /sx must not count as the switch /S.
    EXPECT_FALSE(is_switch("/./s", "/S"));
    EXPECT_FALSE(is_switch("/sx", "/S"));
    EXPECT_EQ(attribute_switch("/A:-D"), "-D");
    EXPECT_EQ(attribute_switch("/ad"), "d");
    // An empty result means that the switch is there without letters, which differs from no
    // result, as for the path /apple.
    EXPECT_EQ(attribute_switch("/a"), "");
    EXPECT_FALSE(attribute_switch("/app/x"));
    EXPECT_FALSE(attribute_switch("/apple"));
    EXPECT_EQ(tab_switch("/T4"), "4");
    EXPECT_EQ(tab_switch("/t:8"), "8");
    EXPECT_FALSE(tab_switch("/tmp/f"));
}

TEST(Arguments, BlocksEndAtTheirOwnParenthesis) {
    // The parenthesis after ECHO is plain text and the caret escapes the one after b, so neither
    // counts and the block ends at the last line.
    std::string text = "(\necho a\necho (b^)\n) after";
    Block block = block_extent(text, 0);
    EXPECT_TRUE(block.parenthesised);
    // The extent leaves out both parentheses but keeps the newlines next to them.
    EXPECT_EQ(text.substr(block.start, block.end - block.start), "\necho a\necho (b^)\n");
    Block line = block_extent("echo rest\nnext", 0);
    EXPECT_FALSE(line.parenthesised);
    // Without a parenthesis the block is the rest of the line: "echo rest" has 9 characters, so
    // the end is the index of the newline.
    EXPECT_EQ(line.end, 9u);
}

}  // namespace
}  // namespace qyrn
