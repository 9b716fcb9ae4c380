/*
 * Checks the text helpers for paths, names and times. The functions take plain strings and numbers
 * and no file is made, so the results rest on the arguments alone.
 */
#include "drumo/paths.h"

#include <gtest/gtest.h>

namespace {

using namespace drumo;

TEST(NormalizePath, IsLexicalAndKeepsTheRoot) {
    // In a/../../b the first .. cancels a and the second has nothing left to cancel, so it stays.
    // At the root there is nothing above, so .. vanishes.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"//usr//local/./bin/../lib/", "/usr/local/lib"},
        {"a/../../b", "../b"},
        {"/usr/..", "/"},
        {"/..", "/"},
        {"../a/b/..", "../a"},
        {"../../x", "../../x"},
        {"", "."},
        {".", "."},
        {"/", "/"},
    };
    for (auto& c : cases) EXPECT_EQ(normalize_path(c.in), c.out) << c.in;
}

TEST(Cutting, ResultsNeverExceedTheWidth) {
    EXPECT_EQ(cut_right("averylongusername", 12), "averylong...");
    EXPECT_EQ(cut_left("averylongusername", 12), "...gusername");
    // Whole leading components go first: keeping projects as well would take 22 columns, over the
    // 20 allowed. When the last component alone is too long, it is cut from the left.
    EXPECT_EQ(shorten_path("/home/user/projects/src/main", 20), "/.../src/main");
    EXPECT_EQ(shorten_path("/a/verylongcomponentwithoutslash", 12), "/...outslash");
    EXPECT_EQ(shorten_path("/short", 20), "/short");
    // These widths include ones too small for the dots themselves.
    for (size_t width = 0; width < 12; ++width)
        EXPECT_LE(display_width(shorten_path("/home/user/projects/src/main", width)), width) << width;
}

TEST(RenamePattern, EveryStarIsTheOldName) {
    EXPECT_EQ(apply_rename_pattern("a.c", "*.bak"), "a.c.bak");
    EXPECT_EQ(apply_rename_pattern("a.c", "x_*_*"), "x_a.c_a.c");
    EXPECT_EQ(apply_rename_pattern("a.c", "fixed"), "fixed");
}

// A colon stands for a clock time, its absence for a year. Even one minute ahead counts as future.
TEST(FileTime, ShowsTheYearForOldAndFutureTimes) {
    int64_t now = 1800000000;
    EXPECT_NE(format_file_time(now - 60, now).find(':'), std::string::npos);
    EXPECT_EQ(format_file_time(now - 400 * 86400, now).find(':'), std::string::npos);
    EXPECT_EQ(format_file_time(now + 60, now).find(':'), std::string::npos);
    EXPECT_EQ(format_file_time(now, now).size(), 12u);
}

TEST(Extension, IsTheTextAfterTheLastDot) {
    EXPECT_EQ(extension_of("a.tar.gz"), "gz");
    // A leading dot counts like any other.
    EXPECT_EQ(extension_of(".profile"), "profile");
    EXPECT_EQ(extension_of("README"), "");
}

}  // namespace
