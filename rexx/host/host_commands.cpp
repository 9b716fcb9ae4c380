/*
 * Maps environment names to a way of running commands, runs a command and waits for it, and tells
 * whether a command's first word can be run. run_host_command leaves the child's streams to the
 * descriptors in its StartOptions, while capture_host_command forks its own shell and collects
 * standard output through a pipe.
 */
#include "rexx/host/host_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/child_terminal.h"
#include "platform/process.h"
#include "rexx/values/characters.h"

namespace orvane::host {

namespace {

struct DefaultEnvironment {
    std::string_view name;
    CommandKind kind;
};

constexpr std::array default_environments{
    DefaultEnvironment{"COMMAND", CommandKind::program},      DefaultEnvironment{"SYSTEM", CommandKind::shell},
    DefaultEnvironment{"OS2ENVIRONMENT", CommandKind::shell}, DefaultEnvironment{"ENVIRONMENT", CommandKind::shell},
    DefaultEnvironment{"CMD", CommandKind::program},          DefaultEnvironment{"PATH", CommandKind::program},
    DefaultEnvironment{"ORVANE", CommandKind::interpreter},   DefaultEnvironment{"REXX", CommandKind::interpreter},
};

constexpr int could_not_start = -1000;

// Words split at white space, with no quoting.
std::vector<std::string> command_words(std::string_view command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && is_white_space(command[i])) ++i;
        std::size_t start = i;
        while (i < command.size() && !is_white_space(command[i])) ++i;
        // White space at the end leaves i equal to start, so no empty word is added: " ls  -l "
        // gives "ls" and "-l".
        if (i > start) words.emplace_back(command.substr(start, i - start));
    }
    return words;
}

CommandOutcome outcome_of(const platform::Result<int>& status) {
    // Only a command that did not start is a failure here; a nonzero exit code is passed on as a
    // plain RC.
    if (!status) return {.rc = could_not_start, .failure = true};
    return {.rc = *status};
}

}  // namespace

std::optional<CommandKind> default_environment_kind(std::string_view environment) {
    for (const auto& entry : default_environments)
        if (entry.name == environment) return entry.kind;
    return std::nullopt;
}

CommandOutcome run_host_command(CommandKind kind, std::string_view command, const platform::StartOptions& options) {
    // What the program has said so far comes before what the command says.
    (void)std::fflush(stdout);
    (void)std::fflush(stderr);
    // A negative descriptor marks a stream that is not redirected, so one such output stream is
    // enough.
    bool writes_on_terminal = options.output_fd < 0 || options.error_fd < 0;
    platform::ChildTerminal terminal(writes_on_terminal ? platform::ChildTerminal::Use::output
                                                        : platform::ChildTerminal::Use::input);
    switch (kind) {
    case CommandKind::program: {
        auto words = command_words(command);
        if (words.empty()) return {};
        return outcome_of(platform::run_program(words, options));
    }
    case CommandKind::shell: return outcome_of(platform::run_shell(command, options));
    case CommandKind::interpreter: break;
    }
    // The shell parses the text after "orvane", so quotes and expansions work here, unlike in a
    // program command.
    return outcome_of(platform::run_shell("orvane " + std::string(command), options));
}

bool names_a_program(std::string_view command) {
    auto words = command_words(command);
    if (words.empty()) return false;
    auto executable = [](const std::string& path) {
        struct stat info {};
        // The regular-file test is needed because access with X_OK also succeeds on a directory
        // that may be searched.
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    const std::string& program = words[0];
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "";
    while (true) {
        // With "/bin:/usr/bin" the first pass tries "/bin"; the second finds no colon, so substr
        // takes the whole rest and a miss ends the search. An unset PATH is a single empty entry
        // and gives false.
        auto end = directories.find(':');
        auto directory = directories.substr(0, end);
        if (!directory.empty() && executable(std::string(directory) + "/" + program)) return true;
        if (end == std::string_view::npos) return false;
        directories.remove_prefix(end + 1);
    }
}

std::optional<CapturedOutput> capture_host_command(std::string_view command) {
    (void)std::fflush(stdout);
    int pipe_ends[2];
    // Close-on-exec keeps both pipe ends out of the command; the copy that dup2 puts on standard
    // output does not inherit the flag.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return std::nullopt;
    platform::UniqueFd read_end(pipe_ends[0]), write_end(pipe_ends[1]);
    // Copied before the fork: execl needs a terminated string, and the child should not allocate.
    std::string text(command);
    // Its output is the caller's value, not the screen's.
    platform::ChildTerminal terminal(platform::ChildTerminal::Use::input);
    pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::dup2(write_end.get(), STDOUT_FILENO);
        platform::restore_default_signals();
        ::execl("/bin/sh", "sh", "-c", text.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent must drop its write end, or read_all would never see end of file.
    write_end = platform::UniqueFd();
    // Read before waiting: a command that fills the pipe would otherwise block while the parent
    // waits for it to end.
    auto output = platform::read_all(read_end.get(), "command output");
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested after the wait, so the child is reaped even when reading failed.
    if (!output) return std::nullopt;
    return CapturedOutput{platform::decode_wait_status(status), std::move(*output)};
}

}  // namespace orvane::host
