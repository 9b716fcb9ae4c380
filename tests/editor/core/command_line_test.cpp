/*
 * Checks how typed text is cut into commands, how one command is parted into its word and
 * operands, and which table row a word then finds. The functions are called directly on small
 * tables of cases, with no editor running. Splitting keeps the letters as typed; it is the lookup
 * that accepts either case and shortened words.
 */
#include "editor/core/command_line.h"

#include <gtest/gtest.h>

#include "editor/core/command_table.h"

namespace pux {
namespace {

TEST(SplitCommandWord, TakesTheLeadingLettersOrTheWholeText) {
    struct Case {
        const char* text;
        const char* word;
        const char* operands;
    } cases[] = {
        {"LOCATE/x/", "LOCATE", "/x/"},
        {"L 5", "L", "5"},
        {"  top  ", "top", ""},
        {"/abc/", "/abc/", ""},
        {":5", ":5", ""},
        {"!dir", "!dir", ""},
        {"5", "5", ""},
        {"?x", "?", "x"},
        {"=", "=", ""},
        {"c/a/b/", "c", "/a/b/"},
        {"text  two", "text", " two"},
    };
    // Only one blank between word and operands is dropped, so "text  two" leaves " two", yet the
    // blanks after a lone "  top  " leave no operands.
    for (const Case& c : cases) {
        CommandWord split = split_command_word(c.text);
        EXPECT_EQ(split.word, c.word) << c.text;
        EXPECT_EQ(split.operands, c.operands) << c.text;
    }
}

TEST(SplitAtDelimiter, MakesNoEmptyCommandsAndTheTenthKeepsTheRest) {
    EXPECT_EQ(split_at_delimiter("TOP#DOWN 3", '#', 10), (std::vector<std::string>{"TOP", "DOWN 3"}));
    EXPECT_EQ(split_at_delimiter("##TOP##", '#', 10), (std::vector<std::string>{"TOP"}));
    // Nine cuts use up the limit of 10, so the last '#' stays in the text at index 9.
    auto eleven = split_at_delimiter("1#2#3#4#5#6#7#8#9#10#11", '#', 10);
    ASSERT_EQ(eleven.size(), 10u);
    EXPECT_EQ(eleven[8], "9");
    EXPECT_EQ(eleven[9], "10#11");
}

// "back" begins both backup and backward and gets backup, while "backw" fits only backward. In the
// same way "res" gives reset, and one more letter leads to restore.
TEST(CommandTable, TheOrderOfTheRowsDecidesShortWords) {
    struct Case {
        const char* word;
        const char* name;
        RowKind kind;
    } cases[] = {
        {"back", "backup", RowKind::set},      {"backw", "backward", RowKind::command},
        {"macro", "macro", RowKind::command},  {"res", "reset", RowKind::command},
        {"rest", "restore", RowKind::command}, {"c", "change", RowKind::command},
        {"arbchar", "arbchar", RowKind::set},  {"Q", "query", RowKind::command},
        {"x", "xedit", RowKind::command},      {"set", "set", RowKind::set},
    };
    for (const Case& c : cases) {
        const CommandDefinition* row = find_command(c.word, Lookup::command_line);
        // Stops the test here on a missing row, because the next lines dereference it.
        ASSERT_TRUE(row) << c.word;
        EXPECT_EQ(row->name, c.name) << c.word;
        EXPECT_EQ(row->kind, c.kind) << c.word;
    }
    EXPECT_FALSE(find_command("cursor", Lookup::command_line) == nullptr);
    EXPECT_EQ(find_command("cur", Lookup::command_line)->min_abbrev, 3) << "key-only rows never match typed text";
    EXPECT_EQ(find_command("sos", Lookup::set), nullptr);
    EXPECT_EQ(find_command("edit", Lookup::sos)->kind, RowKind::sos);
    // Pins the size of the table, so adding or removing a row means changing this number too.
    EXPECT_EQ(command_table().size(), 292u);
}

}  // namespace
}  // namespace pux
