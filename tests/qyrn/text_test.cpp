// The pure text routines: strings, scanners, blocks, wildcards, paths, size text, the command tree
// and the variable store.
#include <gtest/gtest.h>

#include "qyrn/core/blocks.h"
#include "qyrn/core/streams.h"
#include "qyrn/core/variables.h"
#include "qyrn/libQyrn/command_tree.h"
#include "qyrn/libQyrn/console.h"
#include "qyrn/libQyrn/dynamic_string.h"
#include "qyrn/libQyrn/scanners.h"
#include "qyrn/libQyrn/text.h"

namespace qyrn {
namespace {

TEST(DynamicString, GrowsInStepsOf64AndNeverShrinks) {
    DynamicString s;
    EXPECT_EQ(s.capacity(), 64u);
    // 63 characters and the closing zero byte fill the first 64 bytes exactly, so the next
    // character forces a second step.
    s.append(std::string(63, 'a'));
    EXPECT_EQ(s.capacity(), 64u);
    s.append("a");
    EXPECT_EQ(s.capacity(), 128u);
    DynamicString big;
    big.assign(std::string(200, 'x'));
    big.assign(std::string(130, 'y'));
    // 200 characters need 201 bytes, which rounds up to 4 * 64 = 256. The shorter text would fit
    // into 192, but the larger buffer is kept.
    EXPECT_EQ(big.capacity(), 256u);
}

TEST(DynamicString, ReplacesWithoutRescanningAndEndsOnAnEmptyPattern) {
    DynamicString s("aaa");
    // The search has to go on behind the inserted text. Starting again inside it would find a new
    // "a" each time and never end.
    s.replace_all("a", "aa");
    EXPECT_EQ(s.str(), "aaaaaa");
    DynamicString t("a\r\nb\r\n");
    t.replace_all("\r\n", "\n");
    EXPECT_EQ(t.str(), "a\nb\n");
    DynamicString u("abc");
    // An empty pattern matches at any place without moving forward, so it has to leave the text as
    // it is.
    u.replace_all("", "x");
    EXPECT_EQ(u.str(), "abc");
}

TEST(DynamicString, ReadsLinesEndedByLfCrLfOrALoneCr) {
    std::string text = "one\r\ntwo\rthree\nlast";
    DynamicString line;
    // read_line moves this position past the line it has read, so the same variable must be passed
    // to each call. The call returns false once the text is used up.
    size_t position = 0;
    std::vector<std::string> lines;
    while (line.read_line(text, position)) lines.push_back(line.str());
    // Whatever ended the line, it is stored as a single \n. The last line had no end and gets
    // none, so a caller can tell the two apart.
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "three\n", "last"}));
    DynamicString long_line;
    std::string thousand(1000, 'z');
    position = 0;
    ASSERT_TRUE(long_line.read_line(thousand, position));
    EXPECT_EQ(long_line.size(), 1000u);
    // 1000 characters and the zero byte need 1001 bytes, and the next multiple of 64 is 16 * 64 =
    // 1024.
    EXPECT_EQ(long_line.capacity(), 1024u);
}

TEST(Scanners, RespectCaretsAndQuotes) {
    std::string escaped = "a^b^^c";
    remove_escapes(escaped);
    EXPECT_EQ(escaped, "ab^c");
    std::string continued = "a^\nb";
    remove_escapes(continued);
    EXPECT_EQ(continued, "ab");
    // The & at index 7 follows a caret and is passed over, so the one at index 10 is found.
    EXPECT_EQ(find_first_of("echo a^&b & c", "&"), 10u);
    EXPECT_EQ(find_first_of_unquoted("echo \"a&b\" & c", "&"), 11u);
    EXPECT_EQ(find_first_of_unquoted("echo \"a&b\"", "&"), npos);
    // A quote that is never closed covers the rest of the text, so the ; after it does not count.
    EXPECT_EQ(find_first_of_unquoted("x \"unclosed ; y", ";"), npos);
}

TEST(Blocks, FindWhereBlocksAndChainsEnd) {
    struct Case {
        const char* name;
        std::string text;
        bool complete;
    } cases[] = {
        {"a plain line", "echo a\n", true},
        {"an open block", "if a==a (\necho a\n", false},
        {"a closed block", "if a==a (\necho a\n)\n", true},
        {"a quoted parenthesis opens nothing", "echo \"(\"\n", true},
        {"an escaped parenthesis opens nothing", "echo ^(\n", true},
        {"ELSE on the closing line keeps the chain open", "if a==b (\necho a\n) else (\n", false},
        {"a continuation caret", "echo a ^\n", false},
        {"a nested FOR ends at the enclosing block", "IF a==a (FOR %%x IN (p) DO ECHO %%x) ELSE (ECHO n)", true},
    };
    // An incomplete text is one that needs a further line before it can run: an open block, an
    // ELSE that opens a new one, or a caret at the end of the line.
    for (const Case& c : cases) EXPECT_EQ(is_line_complete(c.text), c.complete) << c.name;
    std::string nested = "IF a==a (FOR %%x IN (p) DO ECHO %%x) ELSE (ECHO n)";
    // The result is the index of the parenthesis that closes the ELSE block. Neither the end of
    // the nested FOR nor the first closing parenthesis ends the chain.
    EXPECT_EQ(find_block_chain_end(nested), nested.size() - 1);
}

TEST(Blocks, SplitABlockIntoItsLines) {
    std::string body = "echo a\nif x==y (\necho b\n) else (\necho c\n)\n\n  \necho d";
    // A nested block stays one piece with its line ends inside, because it can only run as a
    // whole. Empty and blank lines are dropped, and the last piece has no line end because the
    // body has none.
    EXPECT_EQ(split_block_lines(body),
              (std::vector<std::string>{"echo a\n", "if x==y (\necho b\n) else (\necho c\n)\n", "echo d"}));
}

// A star at the end of the pattern needs at least one character, so "a*" does not match "a". A
// star further left may stand for nothing: "*x*" matches "xa". The dot is an ordinary character,
// so "*.*" does not match "noext".
TEST(Wildcards, MatchWithTheRulesOfThisSystem) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.txt", "a.txt", true}, {"*.txt", "a.txt.bak", false}, {"a*b?", "axbz", true},
        {"*a?", "xaab", true},    {"*.?", "a.b.c", true},        {"*", "", false},
        {"a*", "a", false},       {"*x*", "xa", true},           {"*x*", "x", false},
        {"*.*", "noext", false},  {"*??", "ab", true},           {"a?c", "abc", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match_wildcard(c.pattern, c.name, false), c.matches) << c.pattern << " " << c.name;
    EXPECT_TRUE(match_wildcard("*.TXT", "a.txt", true));
    EXPECT_FALSE(match_wildcard("*.TXT", "a.txt", false));
    // Many stars over a long name that almost matches: tried places are remembered, not retried.
    std::string stars;
    for (int i = 0; i < 30; ++i) stars += "*a";
    // The name has no b, so the match must fail, but only after the stars could be spread over the
    // 200 letters in a huge number of ways.
    EXPECT_FALSE(match_wildcard(stars + "*b", std::string(200, 'a'), false));
    EXPECT_TRUE(match_wildcard(stars + "*b", std::string(200, 'a') + "xb", false));
    // A very long pattern does not use the stack up.
    std::string long_pattern;
    for (int i = 0; i < 100000; ++i) long_pattern += "*a";
    EXPECT_TRUE(match_wildcard(long_pattern, std::string(300000, 'a'), false));
}

TEST(Paths, SplitAtTheFirstWildcardAndShowSizes) {
    // The slash before the wildcard part belongs to neither half, except for the root, where the
    // fixed part would otherwise be empty.
    EXPECT_EQ(split_wildcard_path("dir/sub/*.c").fixed, "dir/sub");
    EXPECT_EQ(split_wildcard_path("a/b*/c/*.x").pattern, "b*/c/*.x");
    EXPECT_EQ(split_wildcard_path("/x*").fixed, "/");
    EXPECT_EQ(split_wildcard_path("dir/file").fixed, "dir/file");
    // Counts "a/b" without the slash that follows it.
    EXPECT_EQ(fixed_prefix_length("a/b/*.c"), 3u);
    EXPECT_EQ(join_path(".", "x"), "x");
    EXPECT_EQ(join_path("/tmp/", "x"), "/tmp/x");
    // The units step by 1000, and the value is cut, not rounded: 999999 shows as 999 ko. One digit
    // before the comma gets two after it, larger values are padded to four places, and 0 gives an
    // empty text.
    struct Size {
        std::uint64_t bytes;
        const char* text;
    } sizes[] = {
        {0, ""},           {5, "5,00 o"},       {56, "  56 o"},          {999, " 999 o"},           {1000, "1,00 ko"},
        {1234, "1,23 ko"}, {999999, " 999 ko"}, {4294967295, "4,29 go"}, {5000000000000, "5,00 to"}};
    for (const Size& s : sizes) EXPECT_EQ(size_text(s.bytes), s.text) << s.bytes;
}

TEST(Console, ColourSequences) {
    // In these cases the lowest hex digit is the foreground, where 8 adds bold, and the next digit
    // is the background. 0x0A is therefore bold with colour 2 on 0. 0x100 selects the default
    // background, and 0x300 selects both defaults.
    EXPECT_EQ(colour_sequence(0x300), "\33[0m\33[49m\33[39m");
    EXPECT_EQ(colour_sequence(0x0A), "\33[1m\33[40m\33[32m");
    EXPECT_EQ(colour_sequence(0x109), "\33[1m\33[49m\33[31m");
}

TEST(DeviceNames, MapOnlyWholeDeviceNames) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {{"nul", "/dev/null"},    {"Nul", "/dev/null"},   {"con", "/dev/tty"},   {"LPT1", "/dev/lpt0"},
                 {"lpt11", "/dev/lpt10"}, {"COM3", "/dev/ttyS2"}, {"LPT", "LPT"},        {"LPT0", "LPT0"},
                 {"LPT12", "LPT12"},      {"COM1x", "COM1x"},     {"NUL.txt", "NUL.txt"}};
    // Numbers count from 1 in the name and from 0 in the path, so COM3 becomes ttyS2. A name
    // outside the range, or with anything after it, comes back unchanged.
    for (const Case& c : cases) EXPECT_EQ(map_device_name(c.name), c.path) << c.name;
}

int handler_a(int) {
    return 1;
}

TEST(CommandTree, MatchesWithTheSeparatorRule) {
    using Row = CommandRow<int (*)(int)>;
    auto row = [](const char* name, int after) {
        Row r;
        r.name = name;
        r.handler = handler_a;
        // How many characters of the name must be matched before a separator is required; 0
        // requires none. For CD it is 2, the whole name, so "cd.." is refused, while ECHO with 0
        // accepts "echo.".
        r.separator_after = after;
        return r;
    };
    CommandTree<int (*)(int)> tree(
        {row("ECHO", 0), row("CD", 2), row("SET", 3), row("GOTO", 4), row("GOTO:", 0), row("(", 0)});
    EXPECT_TRUE(tree.lookup("echo."));
    EXPECT_TRUE(tree.lookup("ECHOhello"));
    EXPECT_FALSE(tree.lookup("cd.."));
    EXPECT_TRUE(tree.lookup("cd .."));
    EXPECT_FALSE(tree.lookup("SETX=1"));
    // Both GOTO and GOTO: begin this text. GOTO needs a separator after its 4 characters, so the
    // row that includes the colon is chosen.
    EXPECT_EQ(tree.lookup("GOTO:end")->row->name, "GOTO:");
    EXPECT_TRUE(tree.lookup("(echo a)"));
    EXPECT_FALSE(tree.lookup(""));
    for (int i = 0; i < 10; ++i) {
        Row alias;
        alias.name = "alias" + std::to_string(i);
        alias.alias = "echo " + std::to_string(i);
        alias.is_alias = true;
        // The full length of the name makes a separator necessary, so an alias does not match the
        // beginning of a longer word.
        alias.separator_after = static_cast<int>(alias.name.size());
        EXPECT_TRUE(tree.add(alias));
    }
    // Looked up again after all insertions, because a mistake in rebalancing could lose a row that
    // was added correctly.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(tree.lookup("alias" + std::to_string(i) + " x")) << i;
    EXPECT_EQ(tree.size(), 16u);
    // The aliases arrive in rising order, which would turn an unbalanced tree into a chain. With 6
    // + 10 = 16 rows, a depth of at most 5 shows that it is rebalanced.
    EXPECT_LE(tree.depth(), 5);
}

TEST(VariableStore, IgnoresCaseButKeepsTwoSpellings) {
    VariableStore store;
    std::string a = "PATH=/bin", b = "http_proxy=lower", c = "HTTP_PROXY=upper", d = "TRAIL=x  ";
    // The array has the form of a process environment: pointers to NAME=value texts, ended by a
    // null pointer. The strings are named variables because the array only points into them.
    char* env[] = {a.data(), b.data(), c.data(), d.data(), nullptr};
    // load returns an empty result when it succeeds and the offending entry when it fails, as the
    // last check shows.
    ASSERT_FALSE(store.load(env));
    store.set("path", "/usr/bin");
    EXPECT_EQ(*store.find("PATH"), "/usr/bin");
    // The store is kept in order of name, so HTTP_PROXY comes first although it was loaded third.
    EXPECT_EQ(store.all().front().name, "HTTP_PROXY");
    // Where two names differ only in case, the exact spelling decides. Otherwise case is ignored,
    // as with path and PATH above.
    EXPECT_EQ(*store.find("http_proxy"), "lower");
    EXPECT_EQ(*store.find("HTTP_PROXY"), "upper");
    EXPECT_EQ(*store.find("TRAIL"), "x");
    // set drops the blanks at the end of the name, but find takes its argument literally.
    store.set("name  ", "v");
    EXPECT_TRUE(store.find("name"));
    EXPECT_FALSE(store.find("name  "));
    // An empty value removes the variable, here under a different spelling from the one it was set
    // with.
    store.set("NAME", "");
    EXPECT_FALSE(store.find("name"));
    std::string bad = "NOEQUALS";
    char* broken[] = {bad.data(), nullptr};
    EXPECT_EQ(store.load(broken), "NOEQUALS");
}

}  // namespace
}  // namespace qyrn
