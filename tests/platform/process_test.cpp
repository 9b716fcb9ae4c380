/*
 * Runs real shells and programs to check how their ends are reported: an exit code or a signal
 * comes back as a number, while a program that cannot be started comes back as an error.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

using platform::run_shell;

TEST(RunShell, ReturnsTheExitCodeOr128PlusTheSignal) {
    struct Case {
        // The shell replaces $$ with its own process id, so the shell itself dies of the signal:
        // SIGTERM is 15, which gives 143.
        const char* command;
        int status;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + 15}, {"kill -KILL $$", 128 + 9}};
    for (const Case& c : cases) {
        auto status = run_shell(c.command);
        ASSERT_TRUE(status) << c.command;
        EXPECT_EQ(*status, c.status) << c.command;
    }
}

TEST(RunProgram, AProgramThatCannotStartIsAnErrorNotAnExitCode) {
    auto status = platform::run_program({"/no/such/program"});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, std::errc::no_such_file_or_directory);
}

TEST(RunProgram, StartsInTheGivenDirectory) {
    harness::ScratchDir dir;
    auto status = platform::run_program({"sh", "-c", "pwd > where"}, {.directory = dir.path()});
    ASSERT_TRUE(status);
    EXPECT_EQ(dir.read("where"), dir.path() + "\n");
}

TEST(ShellQuote, EveryByteSurvivesTheShell) {
    harness::ScratchDir dir;
    std::string word = "it's a \"word\" with $HOME `cmd` \\ * ; | & \n and\ttabs";
    // printf %s adds no newline, so the file must equal the word byte for byte.
    auto status = run_shell("printf %s " + platform::shell_quote(word) + " > out", {.directory = dir.path()});
    ASSERT_TRUE(status);
    EXPECT_EQ(dir.read("out"), word);
}

}  // namespace
