#include "rexx/run/run_program.h"

#include <csignal>

#include "rexx/options/options.h"
#include "rexx/parse/parser.h"
#include "rexx/run/interpreter.h"
#include "rexx/tree/preparsed_image.h"

namespace orvane {

namespace {

int run_depth = 0;

void record_signal(int number) {
    Interpreter::request_halt(number);
}

// The outermost run installs handlers that only record the signal; the actions that were there
// before come back when it ends, so an idle application keeps its own.
class SignalHandlers {
public:
    SignalHandlers() {
        struct sigaction action {};
        action.sa_handler = record_signal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(signals_); ++i) sigaction(signals_[i], &action, &saved_[i]);
    }
    ~SignalHandlers() {
        for (size_t i = 0; i < std::size(signals_); ++i) sigaction(signals_[i], &saved_[i], nullptr);
    }
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

private:
    static constexpr int signals_[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction saved_[3]{};
};

}  // namespace

RunResult run_program(const RunRequest& request) {
    RunServices standard;
    RunServices& services = request.services ? *request.services : standard;
    std::optional<SignalHandlers> handlers;
    if (run_depth == 0) {
        Interpreter::request_halt(0);
        handlers.emplace();
    }
    ++run_depth;
    struct Depth {
        ~Depth() { --run_depth; }
    } depth;
    Interpreter interpreter(request, services);
    return interpreter.run();
}

PreparseResult preparse_program(const std::string& source) {
    try {
        auto program = parse_program(source, parse_options_from(initial_options()));
        return {.image = make_preparsed_image(*program)};
    } catch (const RexxError& error) {
        return {.status = -error.number};
    }
}

}  // namespace orvane
