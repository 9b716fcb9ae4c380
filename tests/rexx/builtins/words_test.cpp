/*
 * Checks the functions that treat a string as a list of words, calling them directly and comparing
 * text in one table loop. Words and character positions are both counted from 1, and 0 or an empty
 * text is the answer when nothing is found.
 */
#include "rexx/builtins/words.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvane::builtins;

namespace {

// The name appears in the failure message, and the lambda puts off the call until the loop reaches
// the row.
struct Case {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
};

std::string n(Count value) {
    return std::to_string(value);
}

TEST(WordFunctions, GiveTheDocumentedResults) {
    // A tab separates words when they are counted, but space keeps it as part of a word. A phrase
    // search that fails halfway resumes at the next word: "a c" in "a a c" fails at word 1 and
    // matches at word 2. Justifying "a b c d" to 11 shares 7 blanks among 3 gaps, 2 each, and the
    // one left over goes to the middle gap.
    const Case cases[] = {
        {"no words in nothing", [] { return n(word_count("")); }, "0"},
        {"no words in blanks", [] { return n(word_count("   ")); }, "0"},
        {"a tab separates words", [] { return n(word_count(" a\tb ")); }, "2"},
        {"word past the last", [] { return word("a b c", 4); }, ""},
        {"wordindex", [] { return n(word_index("  ab cd", 2)); }, "6"},
        {"wordlength", [] { return n(word_length("ab  cde", 2)); }, "3"},
        {"subword keeps inner white space", [] { return subword("  a  b   c  ", 2, {}); }, "b   c"},
        {"subword of no words", [] { return subword("a b c", 2, 0); }, ""},
        {"subword past the end", [] { return subword("a b", 3, {}); }, ""},
        {"delword takes the following blanks", [] { return delete_words("Now is the time", 2, 2); }, "Now time"},
        {"delword to the end", [] { return delete_words("Now is the time ", 3, {}); }, "Now is "},
        {"delword beyond the words", [] { return delete_words("a b ", 3, {}); }, "a b "},
        {"wordpos across blank runs", [] { return n(word_position("the  time", "Now is the time", 1)); }, "3"},
        {"wordpos of no words", [] { return n(word_position("", "a b", 1)); }, "0"},
        {"wordpos from a start", [] { return n(word_position("b", "a b a b", 3)); }, "4"},
        {"wordpos restarts after a partial match", [] { return n(word_position("a c", "a a c", 1)); }, "2"},
        {"space squeezes", [] { return space(" a  b ", 1, ' '); }, "a b"},
        {"space of zero joins", [] { return space("a b", 0, ' '); }, "ab"},
        {"space keeps a tab in the word", [] { return space("a\tb c", 2, '-'); }, "a\tb--c"},
        {"justify evenly", [] { return justify("a b c", 9, ' '); }, "a   b   c"},
        {"justify evenly again", [] { return justify("a b c d", 10, ' '); }, "a  b  c  d"},
        {"justify puts the extra in the middle", [] { return justify("a b c d", 11, ' '); }, "a  b   c  d"},
        {"justify pads one word", [] { return justify("abc", 5, '.'); }, "abc.."},
        {"justify cuts", [] { return justify("a b c", 3, ' '); }, "a b"},
        {"justify uses the pad in gaps", [] { return justify(" a  b ", 4, '.'); }, "a..b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

}  // namespace
