/*
 * Starts a run of a program, and separately turns source text into a preparsed image. Runs may
 * nest, so a depth count tells the outermost one, which alone clears the halt request and holds
 * the HaltSignals object. Preparsing reports REXX errors and exhausted memory in its result.
 */
#include "rexx/run/run_program.h"

#include <new>

#include "platform/system_name.h"
#include "rexx/options/options.h"
#include "rexx/parse/parser.h"
#include "rexx/run/halt_signals.h"
#include "rexx/run/interpreter.h"
#include "rexx/run/own_stack.h"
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
        // A halt left from before must not end this run; a nested run leaves the request alone, as
        // it may concern its callers.
        Interpreter::request_halt(0);
        handlers.emplace();
    }
    ++run_depth;
    // Declared before the interpreter, so the count drops only after that is destroyed, also when
    // the run throws.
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

namespace {

// Deep nesting needs a deep stack to parse, whatever the stack of the application that asks.
constexpr size_t preparse_stack_size = size_t{64} << 20;

PreparseResult preparse_on_this_stack(const std::string& source) {
    try {
        auto program = parse_program(source, parse_options_from(initial_options()));
        return {.image = make_preparsed_image(*program)};
    } catch (const RexxError& error) {
        return {.error = error};
    } catch (const std::bad_alloc&) {
        return {.error = RexxError{.number = 5}};
    }
}

}  // namespace

PreparseResult preparse_program(const std::string& source) {
    PreparseResult result;
    // False means the work never ran, so the fallback on the caller's stack does not parse twice.
    if (run_on_own_stack(preparse_stack_size, [&] { result = preparse_on_this_stack(source); })) return result;
    return preparse_on_this_stack(source);
}

}  // namespace orvane
