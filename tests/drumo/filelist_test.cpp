/*
 * Checks the order of listed files, the text and widths of their entries and the grouping of
 * digits in counts. The trees are built in memory from made-up FileStatus values, so no listed
 * file has to exist, and an empty AccountTable serves where owners and groups play no part.
 */
#include "drumo/filelist.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "drumo/numbers.h"

namespace {

using namespace drumo;

TEST(FileList, SortsInEveryOrder) {
    Tree tree;
    auto add = [&](const char* name, int64_t size, int64_t mtime) {
        FileStatus s;
        s.mode = S_IFREG | 0644;
        s.size = size;
        s.mtime = mtime;
        return &tree.add_file(tree.root(), name, s);
    };
    FileNode* b = add("B.txt", 3, 30);
    FileNode* a = add("a.c", 1, 20);
    FileNode* c = add("c", 2, 10);
    AccountTable none;
    auto files = list_files(tree, tree.root(), View::directory);
    // Order 11 ignores case: by byte values B.txt would come before a.c.
    sort_files(files, 11, none, none);
    EXPECT_EQ(files, (std::vector<FileNode*>{a, b, c}));
    // Largest first: 3, 2, 1.
    sort_files(files, 25, none, none);
    EXPECT_EQ(files, (std::vector<FileNode*>{b, c, a}));
    // Oldest first: 10, 20, 30.
    sort_files(files, 12, none, none);
    EXPECT_EQ(files, (std::vector<FileNode*>{c, a, b}));
    sort_files(files, 18, none, none);  // no extension sorts first
    EXPECT_EQ(files, (std::vector<FileNode*>{c, a, b}));
    EXPECT_FALSE(sort_files(files, 19, none, none));
}

TEST(FileList, FormatsAndCycles) {
    EXPECT_EQ(user_view_width("%tag %fnm %fsz", 8), 18u);
    EXPECT_EQ(user_view_width("123%", 8), 4u);
    EntryFormat wide;
    wide.format = 0;
    wide.name_width = 12;
    EXPECT_EQ(column_width(wide), 55u);
    int format = 2;
    std::string cycle;
    for (int i = 0; i < 5; ++i) cycle += std::to_string(format = next_format(format, true, false));
    EXPECT_EQ(cycle, "31023");
    cycle.clear();
    format = 2;
    // With the two flags swapped, 1 leads to 4 instead of 0, and 3 is passed over.
    for (int i = 0; i < 4; ++i) cycle += std::to_string(format = next_format(format, false, true));
    EXPECT_EQ(cycle, "1402");
    Tree tree;
    FileStatus s;
    s.mode = S_IFIFO | 0644;
    FileNode& f = tree.add_file(tree.root(), "pipe", s);
    tree.set_tagged(f, true);
    AccountTable none;
    EntryFormat plain;
    plain.name_width = 6;
    // The star is the tag, the bar marks a FIFO, and the name is padded to 6 columns.
    EXPECT_EQ(format_entry(f, plain, none, none), "*|pipe  ");
}

TEST(Numbers, GroupsOfThreeIn15Columns) {
    EXPECT_EQ(format_count(999, '.'), "            999");
    EXPECT_EQ(format_count(1000, '.'), "          1.000");
    EXPECT_EQ(format_count(1234567, '.'), "      1.234.567");
    EXPECT_EQ(format_count(999999999999, '.'), "999.999.999.999");
    // With separators these 13 digits would need 17 columns, so they are written without.
    EXPECT_EQ(format_count(1000000000000, '.'), "  1000000000000");
    EXPECT_EQ(format_count(1234, '\''), "          1'234");
}

}  // namespace
