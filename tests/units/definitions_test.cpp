// Reading definitions files: names refused and accepted, directives, continuation lines, functions
// and tables, and the records the builders leave.
#include <gtest/gtest.h>

#include "tests/units/fixture.h"

namespace units {
namespace {

using testing::Loaded;

// Reads text and returns what the reader wrote to standard error.
std::string messages(const std::string& text) {
    ::testing::internal::CaptureStderr();
    // The definitions are read while this object is constructed, so the capture has to be running
    // before this line.
    Loaded loaded(text);
    return ::testing::internal::GetCapturedStderr();
}

// Each row is a complete definitions text read into a calculator of its own, so line numbers in
// the messages start at 1 and no name is left over from another row.
TEST(DefinitionsReader, RefusesBadNamesWithTheirMessage) {
    struct Case {
        const char* definitions;
        const char* message;  // empty: accepted without a word
    };
    // Some neighbouring rows mark a border. A final 2 is refused because m2 would read as a power,
    // while a final 0 or 1 passes, as does a digit after '_'. A domain without units is refused
    // for [1,2] and [0,2] but accepted for [0,], whose only end is zero. Table points must
    // strictly increase, so a second point at 1 is an error.
    const Case cases[] = {
        {"m2 1\n", "unit 'm2' on line 1 of '"},
        {"m_2 1\nm0 1\nx1 1\n", ""},
        {"_m 1\n", "It starts or ends with '_'"},
        {"m_ 1\n", "It starts or ends with '_'"},
        {"2 1\n", "Unit name ends with nonzero digit without preceding '_'"},
        {"0x 1\n", "It starts with a digit"},
        {"- 1\n", "It starts with a digit"},
        {"sqrt 4\n", "redefinition of built-in function 'sqrt'"},
        {"lonely\n", "unit 'lonely' lacks a definition at line 1 of '"},
        {"t[m 1 2\n", "missing ']'"},
        {"t[m]x 1 2\n", "unexpected characters after ']'"},
        {"t[m] 1 2, 3 4\n", ""},
        {"t[m] 1 2 1 3\n", "points don't increase (1 to 1)"},
        {"t[m] 1\n", "missing value after 1 in units file"},
        {"t[m] 1,2\n", "cannot parse table definition t at '1,2'"},
        {"(x) x\n", "It starts with a '('"},
        {"f(x x\n", "bad function definition of 'f'"},
        {"f(x) domain=[1,2] x\n", "has domain with no units"},
        {"f(x) domain=[0,2] x\n", "has domain with no units"},
        {"f(x) domain=[0,] x\n", ""},
        {"f(x) domain=[2,1] units=[m;m] x\n", "second endpoint for domain must be greater than the first"},
        {"f(x) domain=[a,1] x\n", "malformed domain"},
        {"f(x) units=[m;m] units=[m;m] x\n", "keyword 'units=' repeated"},
        {"f(x) units=[m;m]\n", "function 'f' lacks a definition"},
        {"f(x) [m] x\n", "missing keyword before '['"},
        {"f(x) units=m x\n", "expecting '[' "},
        {"g() h\n", "function 'h' not defined"},
        {"g() h+1\n", "bad function definition of 'g'"},
        {"!unitlist l m\n", "unit list missing ';'"},
        {"!unitlist l\n", "error in units file"},
        {"!INCLUDE x\n", "error in units file"},
        {"!\n", "error in units file"},
        {"!endvar\n", "unmatched !endvar"},
        {"!endlocale\n", "unmatched !endlocale"},
        {"!endutf8\n", "unmatched !endutf8"},
        {"!utf8\n!utf8\n", "nested utf8 not allowed, line 2"},
        {"!locale\n", "no locale specified"},
        {"!var\n", "no variable name specified"},
        {"!var HOME\n", "no value specified"},
        {"!var UNITS_TEST_SURELY_UNSET x\n", "environment variable UNITS_TEST_SURELY_UNSET not set"},
        {"!include\n", "missing include filename"},
        {"!include missing.units\n", "cannot open included file '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definitions);
        std::string err = messages(c.definitions);
        // The empty message needs its own branch: a search for an empty string succeeds in
        // whatever text it is given, so the check below would pass even if the reader had
        // complained.
        if (*c.message == '\0') {
            EXPECT_EQ(err, "");
        } else {
            // The message is looked for anywhere after the program name, since the texts around it
            // contain the path of the file being read.
            EXPECT_TRUE(err.starts_with("units: ")) << err;
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
    }
}

// The first entry of units= belongs to the argument and the second to the result, which is the
// argument of the inverse. The inverse's parameter is named after the function itself. Bodies are
// kept as text without being evaluated, and both g() f and h() f() copy the parts of f under a new
// name.
TEST(DefinitionsReader, FunctionPartsAreStored) {
    Loaded loaded("m !\ns !\nf(x) units=[m;s] domain=[0,1) 2*x ; y/2\ng() f\nh() f()\n");
    const FunctionDef* f = loaded.calc.database.findfunction("f");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->forward.argname, "x");
    EXPECT_EQ(f->forward.bodytext, "2*x");
    EXPECT_EQ(f->forward.argunits, "m");
    EXPECT_EQ(f->forward.lowlimit, 0);
    // The bracket on each side decides separately: '[' includes the 0, ')' excludes the 1.
    EXPECT_FALSE(f->forward.lowlimitopen);
    EXPECT_EQ(f->forward.highlimit, 1);
    EXPECT_TRUE(f->forward.highlimitopen);
    EXPECT_EQ(f->inverse.argname, "f");
    EXPECT_EQ(f->inverse.bodytext, "y/2");
    EXPECT_EQ(f->inverse.argunits, "s");
    for (const char* copy : {"g", "h"}) {
        const FunctionDef* g = loaded.calc.database.findfunction(copy);
        ASSERT_TRUE(g) << copy;
        EXPECT_EQ(g->forward.bodytext, "2*x");
        EXPECT_EQ(g->name, copy);
    }
}

TEST(DefinitionsReader, AFunctionCopiedFromItselfStaysAsItWas) {
    Loaded loaded("f(x) 2*x\nf() f\n");
    const FunctionDef* f = loaded.calc.database.findfunction("f");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->forward.bodytext, "2*x");
    EXPECT_EQ(f->site.line, 1);
}

TEST(DefinitionsReader, BlocksAreSkippedButTheirNestingIsChecked) {
    ::setenv("UNITS_TEST_FLAVOUR", "sweet", 1);
    // The variable has to be set before this, because the blocks are decided during construction.
    // The !var block is read since "sweet" is among its values, and !varnot is skipped for the
    // same reason. Inside the skipped locale block the inner !var and !endvar are still paired, so
    // the inner end does not close the outer block. The !include in the skipped utf8 block is not
    // followed.
    Loaded loaded(
        "!var UNITS_TEST_FLAVOUR sour sweet\nin_var 1\n!endvar\n"
        "!varnot UNITS_TEST_FLAVOUR sweet\nnot_in_varnot 1\n!endvar\n"
        "!locale xx_YY\n!var UNITS_TEST_FLAVOUR salty\nskipped 1\n!endvar\n!endlocale\n"
        "!utf8\nutf 1\n!include nothing_here\n!endutf8\n"
        "!set UNITS_TEST_FLAVOUR bitter\n"
        "joined \\\n  2\nafter 3 # a comment\n");
    const Database& db = loaded.calc.database;
    EXPECT_EQ(loaded.result, ReadResult::ok);
    EXPECT_TRUE(db.findunitdef("in_var"));
    EXPECT_FALSE(db.findunitdef("not_in_varnot"));
    EXPECT_FALSE(db.findunitdef("skipped"));
    EXPECT_FALSE(db.findunitdef("utf"));
    EXPECT_STREQ(std::getenv("UNITS_TEST_FLAVOUR"), "sweet");  // set does not replace a value
    ASSERT_TRUE(db.findunitdef("joined"));
    EXPECT_EQ(db.findunitdef("joined")->definition, "2");
    // Lines are counted as they stand in the file: skipped lines count, and the continued
    // definition of "joined" counts as two, which brings "after" to 19.
    EXPECT_EQ(db.findunitdef("after")->site.line, 19);
    EXPECT_EQ(db.findunitdef("after")->definition, "3");
}

TEST(DefinitionsReader, AByteOrderMarkAndCarriageReturnsAreBlanksAndDashesAreMinus) {
    // Some literals are split because a hexadecimal escape in C++ takes in every hexadecimal digit
    // that follows. Without the breaks, the f of "first" and the digits 2 and 1 would become part
    // of the escape before them.
    Loaded loaded(
        "\xEF\xBB\xBF"
        "first 1\r\nsecond 3 \xE2\x88\x92 1\nthird \xE2\x80\x93"
        "2\nfourth 4\xE2\x80\x92"
        "1\n");
    const Database& db = loaded.calc.database;
    EXPECT_EQ(loaded.result, ReadResult::ok);
    ASSERT_TRUE(db.findunitdef("first"));
    EXPECT_EQ(db.findunitdef("first")->definition, "1");
    // Only the dash is exchanged; the blanks around it stay as written, so this one keeps them and
    // "4-1" has none.
    EXPECT_EQ(db.findunitdef("second")->definition, "3 - 1");
    EXPECT_EQ(db.findunitdef("third")->definition, "-2");
    EXPECT_EQ(db.findunitdef("fourth")->definition, "4-1");
}

// With no next line to join, the backslash is kept as an ordinary character of the definition and
// reading ends normally.
TEST(DefinitionsReader, ALastLineEndingInABackslashEnds) {
    Loaded loaded("first 1\nlast 2 \\");
    ASSERT_TRUE(loaded.calc.database.findunitdef("last"));
    EXPECT_EQ(loaded.calc.database.findunitdef("last")->definition, "2 \\");
}

TEST(DefinitionsReader, IncludesNestSixDeep) {
    harness::ScratchDir dir;
    // Each file defines one unit and then includes the next by its bare name, which is found in
    // the directory of the including file. The "_x" is needed because a name such as u2 would be
    // refused for its final digit.
    for (int depth = 1; depth <= 7; ++depth)
        dir.write("sub/f" + std::to_string(depth),
                  "u" + std::to_string(depth) + "_x 1\n!include f" + std::to_string(depth + 1) + "\n");
    dir.write("sub/f7", "u7_x 1\n!include f8\n");
    ::testing::internal::CaptureStderr();
    Loaded loaded("top 1\n!include " + dir / "sub/f1" + "\n");
    std::string err = ::testing::internal::GetCapturedStderr();
    const Database& db = loaded.calc.database;
    // The sixth file is still read, and its second line, which asks for the seventh, is the one
    // reported. What stood before that line remains defined.
    EXPECT_TRUE(db.findunitdef("u6_x"));
    EXPECT_FALSE(db.findunitdef("u7_x"));
    EXPECT_NE(err.find("max include depth of 5 exceeded in file '" + dir / "sub/f6" + "' line 2"), std::string::npos)
        << err;
}

// A repeated name replaces the earlier definition, for units, prefixes and unit lists alike. The
// longest matching prefix wins, so "kilometer" takes kilo- and "km" falls back to k-. Defining the
// list l again changes its text but adds no third list.
TEST(DefinitionsReader, LaterDefinitionsWinAndPrefixesMatchWhole) {
    Loaded loaded("a 1\nb 2\na 3\nk- 10\nkilo- 100\nkilo- 1000\n!unitlist l m;s\n!unitlist z m;s\n!unitlist l s;m\n");
    const Database& db = loaded.calc.database;
    EXPECT_EQ(db.findunitdef("a")->definition, "3");
    EXPECT_EQ(db.longestprefix("kilometer")->definition, "1000");
    EXPECT_EQ(db.longestprefix("km")->definition, "10");
    ASSERT_EQ(db.unitlists().size(), 2u);
    EXPECT_EQ(db.unitlists().front().name, "l");
    EXPECT_EQ(db.unitlists().front().definition, "s;m");
}

TEST(DefinitionRecords, HashingFollowsTheStatedBuckets) {
    EXPECT_EQ(Database::unithash(""), 0u);
    EXPECT_EQ(Database::unithash("a"), 97u % 101);
    // Each step multiplies by 31 and adds the next character: 97 * 31 + 98 = 3105, which leaves 75
    // modulo 101.
    EXPECT_EQ(Database::unithash("ab"), (97u * 31 + 98) % 101);
    // The two first bytes, 0xC3 and 0x43, differ only in the high bit, and that bit does not
    // affect the bucket.
    EXPECT_EQ(Database::namehash("\xC3x"), Database::namehash("C"));
}

TEST(DefinitionRecords, IntervalsAreRead) {
    std::optional<double> low, high;
    EXPECT_EQ(extract_interval("5", "5", low, high), IntervalResult::not_increasing);
    // The limits are written through references, and a failed call may have left values in them.
    // Clearing them makes the later check for a missing low limit speak of its own call.
    low.reset(), high.reset();
    EXPECT_EQ(extract_interval("5x", std::nullopt, low, high), IntervalResult::malformed);
    low.reset(), high.reset();
    // An empty end is not malformed; it means there is no limit on that side, and the limit stays
    // unset.
    EXPECT_EQ(extract_interval("", "3", low, high), IntervalResult::ok);
    EXPECT_FALSE(low);
    EXPECT_EQ(high, 3);
}

}  // namespace
}  // namespace units
