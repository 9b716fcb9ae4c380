/*
 * Parses small profile texts and checks which setting, key command or viewer results. The 80 given
 * to parse is the screen width, which shapes menu lines.
 */
#include "drumo/profile.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace drumo;

TEST(Profile, SettingsComeFromProfileThenEnvironmentThenDefault) {
    setenv("EDITOR", "from-env", 1);
    Profile profile;
    profile.parse("[GLOBAL]\nPAGER=more -s\nEDITOR = ignored\nUNKNOWN=x\n", 80);
    EXPECT_EQ(profile.value("PAGER"), "more -s");
    EXPECT_EQ(profile.value("EDITOR"), "from-env");  // the line with blanks sets nothing
    // The profile was parsed while EDITOR was set, yet the value now changes to the default: the
    // environment is consulted at each lookup, not at parsing.
    unsetenv("EDITOR");
    EXPECT_EQ(profile.value("EDITOR"), "vi");
    EXPECT_EQ(profile.value("NOSUCHNAME"), "");
    // setting() tells an unset name by an empty optional, where value() gives a string in either
    // case.
    EXPECT_FALSE(profile.setting("INITIALDIR").has_value());
    EXPECT_EQ(profile.number("TREEDEPTH"), 1);
}

// Headers are case-sensitive, so PAGER under [global] is ignored, and [other] ends [GLOBAL] before
// HEXDUMP. A carriage return is stripped from header and value.
TEST(Profile, UnknownHeadersEndTheSection) {
    Profile profile;
    profile.parse("[global]\nPAGER=a\n[GLOBAL]\r\nCAT=mycat\r\n[other]\nHEXDUMP=x\n", 80);
    EXPECT_EQ(profile.value("PAGER"), "less");
    EXPECT_EQ(profile.value("CAT"), "mycat");
    EXPECT_EQ(profile.value("HEXDUMP"), "hd");
}

TEST(Profile, MenuLinesArePaddedToTheScreen) {
    Profile profile;
    profile.parse("[MENU]\nDIR1=(A)bc (D)ef\n", 80);
    std::string value = profile.value("DIR1");
    // The line fills 79 columns, one less than the screen, and the four parentheses come on top.
    EXPECT_EQ(value.size(), 79u + 4u);
    EXPECT_TRUE(value.starts_with("(A)bc (D)ef "));
}

TEST(Profile, KeyCommandsAndMapsCombine) {
    // Either order of the sections must give the same result: the command runs and the empty map
    // leaves no follow-up, shown as -1.
    for (const char* text : {"[FILECMD]\nx=run %s\n[FILEMAP]\nx=\n", "[FILEMAP]\nx=\n[FILECMD]\nx=run %s\n"}) {
        Profile profile;
        profile.parse(text, 80);
        KeyLookup x = profile.file_command('x');
        ASSERT_TRUE(x.command) << text;
        EXPECT_EQ(*x.command, "run %s");
        EXPECT_EQ(x.follow_up, -1) << text;
    }
    Profile profile;
    profile.parse("[DIRMAP]\n^A,b=c\n[VIEWER]\n.gz,.Z=zcat\n", 80);
    // ^A is key code 1; a key without a map entry, like q, follows up as itself.
    EXPECT_EQ(profile.dir_command(1).follow_up, 'c');
    EXPECT_EQ(profile.dir_command('b').follow_up, 'c');
    EXPECT_EQ(profile.dir_command('q').follow_up, 'q');
    EXPECT_TRUE(profile.has_user_commands());
    ASSERT_TRUE(profile.viewer_for("a.Z"));
    EXPECT_EQ(*profile.viewer_for("a.gz"), "zcat");
    // A name that is nothing but the suffix has no viewer.
    EXPECT_FALSE(profile.viewer_for(".gz"));
    EXPECT_EQ(parse_key_notation("^^"), '^');
    // The bracket is 91, and 91 less 64 is 27.
    EXPECT_EQ(parse_key_notation("^["), 27);
}

}  // namespace
