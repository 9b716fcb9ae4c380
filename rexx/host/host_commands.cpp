#include "rexx/host/host_commands.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/process.h"
#include "rexx/builtins/strings.h"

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
        while (i < command.size() && builtins::is_white_space(command[i])) ++i;
        std::size_t start = i;
        while (i < command.size() && !builtins::is_white_space(command[i])) ++i;
        if (i > start) words.emplace_back(command.substr(start, i - start));
    }
    return words;
}

CommandOutcome outcome_of(const platform::Result<int>& status) {
    if (!status) return {.rc = could_not_start, .failure = true};
    return {.rc = *status};
}

}  // namespace

std::optional<CommandKind> default_environment_kind(std::string_view environment) {
    for (const auto& entry : default_environments)
        if (entry.name == environment) return entry.kind;
    return std::nullopt;
}

CommandOutcome run_host_command(CommandKind kind, std::string_view command) {
    // What the program has said so far comes before what the command says.
    std::fflush(stdout);
    std::fflush(stderr);
    switch (kind) {
    case CommandKind::program: {
        auto words = command_words(command);
        if (words.empty()) return {};
        return outcome_of(platform::run_program(words));
    }
    case CommandKind::shell: return outcome_of(platform::run_shell(command));
    case CommandKind::interpreter: break;
    }
    return outcome_of(platform::run_shell("orvane " + std::string(command)));
}

}  // namespace orvane::host
