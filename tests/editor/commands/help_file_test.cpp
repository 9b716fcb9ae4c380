// The help file that HELP opens: a reference that names everything a user can type.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "editor/core/command_table.h"
#include "platform/files.h"
#include "tests/harness/run.h"

namespace {

// The help file's words, lower-cased: runs of letters, or one of the one-character commands.
std::set<std::string> words_of(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (!word.empty()) words.insert(word);
        word.clear();
        if (c == '!' || c == '=' || c == '?') words.insert(std::string(1, c));
    }
    if (!word.empty()) words.insert(word);
    return words;
}

TEST(HelpFile, NamesEveryCommandSetItemAndSosSubcommand) {
    std::string bin = harness::program_path("pux");
    auto text = platform::read_file(bin.substr(0, bin.rfind('/')) + "/../share/pux/PUX_Help.txt");
    ASSERT_TRUE(text) << "the help file is built beside the program";
    std::set<std::string> words = words_of(*text);
    for (const pux::CommandDefinition& row : pux::command_table()) {
        if (row.min_abbrev == 0) continue;  // reached only through its key
        EXPECT_TRUE(words.contains(std::string(row.name))) << row.name;
    }
}

}  // namespace
