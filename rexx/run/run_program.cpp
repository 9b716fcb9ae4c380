#include "rexx/run/run_program.h"

#include <new>

#include "platform/system_name.h"
#include "rexx/options/options.h"
#include "rexx/parse/parser.h"
#include "rexx/run/halt_signals.h"
#include "rexx/run/interpreter.h"
#include "rexx/tree/preparsed_image.h"

namespace orvane {

namespace {

int run_depth = 0;
}  // namespace

RunResult run_program(const RunRequest& request) {
    RunServices standard;
    RunServices& services = request.services ? *request.services : standard;
    std::optional<HaltSignals> handlers;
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

std::string source_description(CallType call_type, std::string_view name) {
    std::string_view kind = call_type == CallType::command      ? "COMMAND"
                            : call_type == CallType::subroutine ? "SUBROUTINE"
                                                                : "FUNCTION";
    return std::string(platform::system_name).append(" ").append(kind).append(" ").append(name);
}

PreparseResult preparse_program(const std::string& source) {
    try {
        auto program = parse_program(source, parse_options_from(initial_options()));
        return {.image = make_preparsed_image(*program)};
    } catch (const RexxError& error) {
        return {.error = error};
    } catch (const std::bad_alloc&) {
        return {.error = RexxError{.number = 5}};
    }
}

}  // namespace orvane
