/*
 * Checks the conversions between mode bits and ls-style strings, the rules for editing such a
 * string, and the lookup of account names. The conversions are not exact inverses, and the
 * expectations record where bits are dropped or kept.
 */
#include "drumo/modes.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using namespace drumo;

// Writing drops set-id bits, so 04755 shows a plain x, but reading takes s as set-id plus execute.
// A final t adds neither sticky nor execute, hence 0754.
TEST(Modes, StringsBothWays) {
    EXPECT_EQ(mode_to_string(S_IFDIR | 0755), "drwxr-xr-x");
    EXPECT_EQ(mode_to_string(S_IFREG | 0644), "-rw-r--r--");
    EXPECT_EQ(mode_to_string(S_IFLNK | 0777)[0], '?');
    EXPECT_EQ(mode_to_string(S_IFREG | 04755), "-rwxr-xr-x");
    EXPECT_EQ(mode_string_to_mode("-rwsr-sr-x"), S_IFREG | 06755);
    EXPECT_EQ(mode_string_to_mode("drwxr-xr-t"), S_IFDIR | 0754);
}

// A ? leaves its place as it was, set-id bit included, while x clears set-id. The file type and
// the sticky bit come from the old mode.
TEST(Modes, EditorStringsKeepSetAndClearBits) {
    EXPECT_EQ(apply_mode_string(S_IFREG | 0744, "-rw?r--r--"), S_IFREG | 0744);
    EXPECT_EQ(apply_mode_string(S_IFREG | 0644, "-rw?r--r--"), S_IFREG | 0644);
    EXPECT_EQ(apply_mode_string(S_IFDIR | 0700, "-rwxr-xr-x"), S_IFDIR | 0755);
    EXPECT_EQ(apply_mode_string(S_IFREG | 04755, "-rwxr-xr-x"), S_IFREG | 0755);
    EXPECT_EQ(apply_mode_string(S_IFREG | 04755, "-rw?r-xr-x"), S_IFREG | 04755);
    EXPECT_EQ(apply_mode_string(S_IFREG | 01755, "-rwxr-xr-x"), S_IFREG | 01755);
}

// The calls build on one string, so their order matters: s is turned down until x stands in that
// place, and refused edits leave the text alone.
TEST(Modes, TheEditorTakesOnlyTheLettersOfAPlace) {
    std::string text = "-rw-r--r--";
    EXPECT_EQ(edit_mode_char(text, 1, 'w'), ModeEdit::refused);
    EXPECT_EQ(edit_mode_char(text, 3, 's'), ModeEdit::needs_execute);
    EXPECT_EQ(edit_mode_char(text, 3, 'x'), ModeEdit::stored);
    EXPECT_EQ(edit_mode_char(text, 3, 's'), ModeEdit::stored);
    EXPECT_EQ(edit_mode_char(text, 0, 'd'), ModeEdit::refused);
    EXPECT_EQ(text, "-rwsr--r--");
}

TEST(Accounts, LookUpBothWays) {
    AccountTable table;
    table.add(1000, "averylongusername");
    EXPECT_EQ(table.id_by_name("averylongusername"), 1000u);
    EXPECT_FALSE(table.id_by_name("nobody-here"));
    // Nine letters and three dots make twelve columns.
    EXPECT_EQ(table.short_label(1000), "averylong...");
    EXPECT_EQ(table.short_label(42), "42");
}

}  // namespace
