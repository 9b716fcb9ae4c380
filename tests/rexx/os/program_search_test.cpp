/*
 * Builds small file trees under a scratch directory and checks which path find_program_file picks
 * from them, or that it picks none. The fixture turns relative names into files and into full
 * paths below one root, so a test can state both the tree and the expected hit in the same terms.
 * Most tests hand the places to search over directly; the last one fills them from an environment
 * variable instead.
 */
#include "rexx/os/program_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/harness/run.h"

using namespace orvane::os;

namespace {

class ProgramSearch : public ::testing::Test {
protected:
    // The parent directories come first because an output stream does not create them. The unnamed
    // stream closes at the end of its statement, so the file is complete when make returns.
    void make(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(root.path() + "/" + relative).parent_path());
        std::ofstream(root.path() + "/" + relative) << "say 1\n";
    }
    std::string at(const std::string& relative) { return root.path() + "/" + relative; }
    harness::ScratchDir root;
};

TEST_F(ProgramSearch, MacroDirectoriesTryTheBareNameFirst) {
    make("macros/prog");
    make("macros/prog.rexx");
    SearchPlaces places{.macro_directories = {at("macros")}};
    EXPECT_EQ(find_program_file("prog", places), at("macros/prog"));
}

TEST_F(ProgramSearch, PathDirectoriesNeedASuffix) {
    make("bin/tool");
    make("bin/other.rx");
    make("bin/named.CMD");
    SearchPlaces places{.path_directories = {at("bin")}, .extra_suffixes = {"mac", "m2"}};
    // The bare file bin/tool exists, but in a path directory a name without a suffix is no hit.
    EXPECT_EQ(find_program_file("tool", places), std::nullopt);
    EXPECT_EQ(find_program_file("other", places), at("bin/other.rx"));
    EXPECT_EQ(find_program_file("named.CMD", places), at("bin/named.CMD"));
    // Extra suffixes are given without their dot, so "m2" makes tool.m2 a hit.
    make("bin/tool.m2");
    EXPECT_EQ(find_program_file("tool", places), at("bin/tool.m2"));
}

TEST_F(ProgramSearch, AKnownSuffixStopsTheSearchOfAMacroDirectory) {
    make("macros/x.cmd.rexx");
    SearchPlaces places{.macro_directories = {at("macros")}};
    // The name already ends in a known suffix, so no second one is added and x.cmd.rexx is not
    // found.
    EXPECT_EQ(find_program_file("x.cmd", places), std::nullopt);
}

TEST_F(ProgramSearch, UpperCaseNamesAlsoMatchLowerCaseFiles) {
    make("macros/mymac.rexx");
    SearchPlaces places{.macro_directories = {at("macros")}};
    EXPECT_EQ(find_program_file("MYMAC", places), at("macros/mymac.rexx"));
}

TEST_F(ProgramSearch, APathIsTriedOnlyAsGivenAndADirectoryIsNoHit) {
    make("macros/prog.rexx");
    std::filesystem::create_directories(at("macros/dir.rexx"));
    SearchPlaces places{.macro_directories = {at("macros")}};
    // No places are given here, yet suffixes are still added to a name that has a path.
    EXPECT_EQ(find_program_file(at("macros/prog"), {}), at("macros/prog.rexx"));
    EXPECT_EQ(find_program_file("sub/prog", places), std::nullopt);
    EXPECT_EQ(find_program_file("dir", places), std::nullopt);
}

TEST(ProgramSearchPlaces, SuffixListsArePartedAtPunctuationAndAnyWhiteSpace) {
    ::setenv("ORVANE_SUFFIXES", "a,b.c;d e\tf\ng\r\n", 1);
    auto places = search_places_from_environment();
    ::unsetenv("ORVANE_SUFFIXES");
    // The run of \r and \n at the end yields no empty suffix.
    EXPECT_EQ(places.extra_suffixes, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

}  // namespace
