/*
 * Runs real commands through run_host_command and capture_host_command and checks the return code,
 * the failure flag and the words a program receives. A shell command is read by a shell, while a
 * program command is merely cut at blanks. The last test installs a terminal owner for the process
 * and takes it out again before it ends.
 */
#include "rexx/host/host_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/child_terminal.h"
#include "tests/harness/run.h"

using namespace orvane;
using namespace orvane::host;

namespace {

TEST(HostCommands, DefaultEnvironmentsAreMatchedExactly) {
    EXPECT_EQ(default_environment_kind("SYSTEM"), CommandKind::shell);
    EXPECT_EQ(default_environment_kind("COMMAND"), CommandKind::program);
    EXPECT_EQ(default_environment_kind("system"), std::nullopt);
    EXPECT_EQ(default_environment_kind("PUX"), std::nullopt);
}

TEST(HostCommands, ReturnCodesComeFromTheProcess) {
    EXPECT_EQ(run_host_command(CommandKind::shell, "exit 3").rc, 3);
    // $$ is the shell's own process id, so the shell dies of signal 15 and the code is 128 + 15 =
    // 143.
    EXPECT_EQ(run_host_command(CommandKind::shell, "kill -TERM $$").rc, 128 + 15);
    EXPECT_EQ(run_host_command(CommandKind::program, "true").rc, 0);
    EXPECT_EQ(run_host_command(CommandKind::program, "false").rc, 1);
    auto missing = run_host_command(CommandKind::program, "no-such-program-anywhere x");
    EXPECT_TRUE(missing.failure);
    EXPECT_EQ(missing.rc, -1000);
}

TEST(HostCommands, ProgramWordsAreNotQuoted) {
    harness::ScratchDir dir;
    std::string out = dir.path() + "/out";
    run_host_command(CommandKind::shell, "printf '%s|' 'a b' > " + out);
    run_host_command(CommandKind::program, "sh -c exit");
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "a b|");
    // Split at blanks only: the quote marks reach the program as they stand.
    EXPECT_EQ(run_host_command(CommandKind::program, "test 'a' = 'a'").rc, 0);
    // test receives five words, 'a and b' and = and 'a and b', and answers 2, its status for an
    // expression it cannot read.
    EXPECT_EQ(run_host_command(CommandKind::program, "test 'a b' = 'a b'").rc, 2);
}

}  // namespace

namespace {

// The terminal's owner gives the terminal up for each command and takes it back afterwards.
std::string terminal_events;

TEST(HostCommands, ACommandGetsTheTerminalFromItsOwner) {
    static constexpr platform::TerminalOwner owner{.release = [] { terminal_events += "released "; },
                                                   .reclaim = [] { terminal_events += "reclaimed "; }};
    platform::set_terminal_owner(&owner);
    run_host_command(CommandKind::shell, "true");
    capture_host_command("echo x");
    // With no owner the third command adds no event, so three commands leave two pairs.
    platform::set_terminal_owner(nullptr);
    run_host_command(CommandKind::shell, "true");
    EXPECT_EQ(terminal_events, "released reclaimed released reclaimed ");
}

}  // namespace
