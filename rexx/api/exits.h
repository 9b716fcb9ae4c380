// Calling the application back: exits, subcommand handlers and external functions, with the
// buffers they are offered and the blocks they may put in their place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rexx/api/instance.h"

namespace orvane::api {

enum class ExitOutcome { handled, not_handled };

// Offers a line (SAY or trace) to the I/O exit of the current run. -1 from the exit raises 48.
ExitOutcome offer_output_line(Instance& instance, RexxExitSubfunction subfunction, std::string_view line);
// Offers a terminal read to the I/O exit; the line when it was handled.
std::optional<std::string> offer_terminal_read(Instance& instance, RexxExitSubfunction subfunction);
// The environment exit: a variable's value or the current directory when it handled the request.
std::optional<std::string> offer_environment_query(Instance& instance, RexxExitSubfunction subfunction,
                                                   std::string_view name);
// Setting a variable (name and value) or the directory (value alone); true when it was handled.
bool offer_environment_change(Instance& instance, RexxExitSubfunction subfunction, std::string_view name,
                              std::string_view value);
// Initialisation and termination exits.
void offer_plain_exit(Instance& instance, RexxExitCode code);

struct SubcommandOutcome {
    enum Status { ok = 0, error = 1, failure = 2, no_handler = 30 } status = ok;
    std::string return_code;  // "0" when the handler left it empty
};
SubcommandOutcome run_subcommand(Instance& instance, std::string_view environment, std::string_view command);

// Calls a registered function (or, with registration null, the function exit) with the call's
// arguments; nothing when it returned no result. Raises 40.1/43.1/48 as the handler answers.
std::optional<std::string> call_external_function(Instance& instance, const FunctionRegistration* registration,
                                                  std::string_view name,
                                                  const std::vector<std::optional<std::string>>& arguments,
                                                  bool subroutine, std::string_view queue_name);

}  // namespace orvane::api
