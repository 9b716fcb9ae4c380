#include "rexx/api/application_services.h"

#include <charconv>

#include "rexx/api/exits.h"
#include "rexx/host/host_commands.h"

namespace orvane::api {

namespace {

// RC as a number: the return string's integer value, 0 when it has none.
int return_code_value(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void ApplicationServices::say(std::string_view line) {
    if (offer_output_line(instance_, RXSIOSAY, line) == ExitOutcome::not_handled) RunServices::say(line);
}

void ApplicationServices::trace_line(std::string_view line) {
    if (offer_output_line(instance_, RXSIOTRC, line) == ExitOutcome::not_handled) RunServices::trace_line(line);
}

CommandOutcome ApplicationServices::command(std::string_view environment, std::string_view command) {
    if (!instance_.registry.subcom(environment)) {
        if (auto kind = host::default_environment_kind(environment)) return host::run_host_command(*kind, command);
    }
    auto outcome = run_subcommand(instance_, environment, command);
    // A command that nobody serves is an error, never a success.
    if (outcome.status == SubcommandOutcome::no_handler) return {.rc = 30};
    return {.rc = return_code_value(outcome.return_code), .failure = outcome.status == SubcommandOutcome::failure};
}

std::optional<std::string> ApplicationServices::pull() {
    if (queued() > 0) return RunServices::pull();
    if (auto line = offer_terminal_read(instance_, RXSIOTRD)) return line;
    return read_input_line();
}

}  // namespace orvane::api
