/*
 * Builds shell command lines around awkward file names and mostly proves them by running them: the
 * name must come back unchanged and no stray command may run. The remaining tests compare command
 * text, the choice of archive method by name, and the refusal or shielding of member names that
 * look like options.
 */
#include "drumo/shell.h"

#include <gtest/gtest.h>

#include "drumo/archive_method.h"
#include "platform/process.h"
#include "tests/harness/run.h"

namespace {

using namespace drumo;

// A name that would run a command if any quoting were missing.
const std::string hostile = "a b'c\"d$(touch pwned)`touch pwned`;touch pwned\\x[1]{y}*?~#!&|<>\nz";

// Runs a command in a scratch directory and returns what it printed; nothing else may happen.
std::string run_in(const harness::ScratchDir& dir, const std::string& command) {
    // The redirection follows the name on the same line, so an unquoted # or newline would also
    // cut it off and leave out empty or missing.
    auto status = platform::run_shell(command + " > out", {.directory = dir.path()});
    EXPECT_TRUE(status && *status == 0) << command;
    EXPECT_FALSE(dir.exists("pwned")) << command;
    return dir.read("out");
}

// The same name needs different escaping where {} stands bare, inside single quotes or inside
// double quotes. printf %s adds no newline, so the comparison is byte for byte, the name's own
// newline included.
TEST(ShellEscape, EveryPlaceholderGivesTheNameBackWhole) {
    harness::ScratchDir dir;
    struct Case {
        const char* name;
        std::string command;
    } cases[] = {
        {"bare", command_for_file("printf %s {}", hostile)},
        {"single quotes", command_for_file("printf %s '{}'", hostile)},
        {"double quotes", command_for_file("printf %s \"{}\"", hostile)},
        {"user command with %s", user_command("printf %s %s", hostile)},
        {"user command appending", user_command("printf %s", hostile)},
        {"program and path", program_with_path("printf %s", hostile)},
    };
    for (auto& c : cases) EXPECT_EQ(run_in(dir, c.command), hostile) << c.name << ": " << c.command;
}

// Ordinary characters stay unescaped, every {} is replaced, and a user command without %s gets the
// path at its end.
TEST(ShellEscape, OffersTheUsualBackslashForm) {
    EXPECT_EQ(shell_escape("run me"), "run\\ me");
    EXPECT_EQ(command_for_file("wc -l {} {}", "/home/u/a.txt"), "wc -l /home/u/a.txt /home/u/a.txt");
    EXPECT_EQ(user_command("ls -l", "/tmp/x"), "ls -l /tmp/x");
}

// Longer endings must win over their tails: data.tar.Z is a compressed tar, and backup.tap.gz is
// not taken by its .gz alone. ZOO matches but the mixed Zoo does not, and a name without a dot has
// no extension; what matches nothing is tar.
TEST(ArchiveMethod, ExtensionsPickTheFirstMatchingRow) {
    struct Case {
        const char* name;
        ArchiveMethod method;
    } cases[] = {
        {"backup.tap.gz", ArchiveMethod::gzip_tape_listing},
        {"data.tar.Z", ArchiveMethod::compressed_tar},
        {"x.TZR", ArchiveMethod::compressed_tar},
        {"notes.txt", ArchiveMethod::tar},
        {"a.ZOO", ArchiveMethod::zoo},
        {"a.Zoo", ArchiveMethod::tar},
        {"gz", ArchiveMethod::tar},
        {"p.rpm", ArchiveMethod::rpm},
        {"a.tar.bz2", ArchiveMethod::bzip2_tar},
        {"a.jar", ArchiveMethod::zip},
    };
    for (auto& c : cases) EXPECT_EQ(method_from_name(c.name), c.method) << c.name;
}

TEST(ArchiveMethod, MembersAreNeverTakenForOptions) {
    Profile profile;
    // For zoo a member with a leading dash is refused, whereas tar gets it quoted behind --, where
    // options have ended. A member that climbs with .. is refused for rpm.
    auto zoo = expand_command(profile, "/a.zoo", "-x", "");
    EXPECT_FALSE(zoo);
    auto tar = expand_command(profile, "/a.tar", "--to-command=touch pwned", "| cat");
    ASSERT_TRUE(tar);
    EXPECT_NE(tar->find("-- '--to-command"), std::string::npos) << *tar;
    auto rpm = expand_command(profile, "/p.rpm", "/../etc/passwd", "");
    EXPECT_FALSE(rpm);
    auto volumes = listing_command(profile, ArchiveMethod::gzip_tar_volumes, "/it's.tar.xaa");
    // The final aa gives way to a star outside the quotes, so the shell expands it to all volumes.
    // The apostrophe is written by closing the quotes, escaping it and opening them again.
    EXPECT_NE(volumes.find("'/it'\\''s.tar.x'*"), std::string::npos) << volumes;
}

}  // namespace
