// RexxStart: one program run through the application interface, its own recovery point; the
// caller's run (a handler may start another program) comes back when it returns.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "rexx/api/application_services.h"
#include "rexx/api/exits.h"
#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/messages/errors.h"
#include "rexx/run/halt_signals.h"

namespace orvane::api {

namespace {

constexpr int max_arguments = 32;

bool accepted_exit_code(std::int32_t code) {
    return code == RXFNC || code == RXCMD || code == RXSIO || code == RXINI || code == RXTER || code == RXENV;
}

// The exit list of one RexxStart; nothing when it is invalid.
std::optional<ExitList> read_exit_list(const Registry& registry, const RXSYSEXIT* exits) {
    ExitList list;
    for (; exits && exits->sysexit_code != RXENDLST; ++exits) {
        if (!exits->sysexit_name || !*exits->sysexit_name) return std::nullopt;
        const ExitRegistration* registration = registry.exit(exits->sysexit_name);
        if (!registration) continue;
        if (!accepted_exit_code(exits->sysexit_code)) return std::nullopt;
        list.handlers[exits->sysexit_code] = registration->handler;
    }
    return list;
}

// The default environment of a program file without one given: its extension.
std::string extension_of(std::string_view name) {
    auto base = name.rfind('/');
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || (base != std::string_view::npos && dot < base)) return {};
    return std::string(name.substr(dot + 1));
}

void deliver_result(const std::optional<std::string>& text, RXSTRING* result) {
    if (!result) return;
    if (!text) {
        *result = {};
        return;
    }
    if (result->strptr && result->strlength >= text->size() + 1) {
        std::memcpy(result->strptr, text->data(), text->size());
        result->strptr[text->size()] = '\0';
    } else {
        result->strptr = allocated_copy(*text);
    }
    result->strlength = result->strptr ? static_cast<std::uint32_t>(text->size()) : 0;
}

std::int16_t return_code_of(const std::optional<std::string>& result) {
    if (!result || result->empty()) return 0;
    return static_cast<std::int16_t>(std::atoi(result->c_str()));
}

// Where the program text comes from, and whether this call makes an image to hand back.
struct ProgramText {
    std::string source;  // text, or a pre-parsed image
    bool image = false;
    bool hand_back_image = false;
    std::optional<std::string> image_source;  // the text an image was made from, when known
    std::optional<RexxError> parse_error;     // the text, already read, did not parse
};

// The error a run ends with when its program file cannot be found or read.
constexpr int program_not_found = -3;
}  // namespace

RunResult run_in_interpreter(Instance& interpreter, ProgramRun& run, const RunRequest& request) {
    std::optional<HaltSignals> signals;
    if (interpreter.outermost(run)) {
        Interpreter::request_halt(0);
        signals.emplace();
    }
    Interpreter program(request, *request.services);
    run.interpreter = &program;
    struct Forget {
        ProgramRun& run;
        ~Forget() { run.interpreter = nullptr; }
    } forget{run};
    RunResult result = program.run();
    // A halt that ended a program started from inside another is meant for the whole run: the
    // program that started it is halted at its next clause as well, and so on outwards, unless
    // one of them traps it.
    if (!signals && result.status == -4)
        Interpreter::request_halt(program.untrapped_halt() != 0 ? program.untrapped_halt() : SIGINT);
    return result;
}

}  // namespace orvane::api

using namespace orvane;
using namespace orvane::api;

namespace {

std::int32_t start_program(std::int32_t argc, RXSTRING argv[], const char* program_name, RXSTRING instore[2],
                           const char* environment, std::int32_t call_type, RXSYSEXIT exits[],
                           std::int16_t* return_code, RXSTRING* result) {
    Instance& interpreter = instance();
    if (argc < 0 || (argc > 0 && !argv) || !program_name) return RX_INVALID_CALL;
    bool restricted = (call_type & RXRESTRICTED) != 0;
    call_type &= ~RXRESTRICTED;
    if (call_type < RXCOMMAND || call_type > RXFUNCTION) return RX_INVALID_CALL;
    if ((call_type == RXCOMMAND && argc > 1) || argc > max_arguments) return RX_TOO_MANY_ARGUMENTS;
    if (instore && instore[1].strptr && instore[1].strlength == 0) return RX_BAD_INSTORE_OR_EXITS;
    auto exit_list = read_exit_list(interpreter.registry, exits);
    if (!exit_list) return RX_BAD_INSTORE_OR_EXITS;

    ProgramRun run{.name = program_name,
                   .call_type = call_type == RXCOMMAND      ? CallType::command
                                : call_type == RXSUBROUTINE ? CallType::subroutine
                                                            : CallType::function,
                   .exits = *exit_list,
                   .restricted = restricted};
    for (std::int32_t i = 0; i < argc; ++i) {
        if (argv[i].strptr)
            run.arguments.emplace_back(std::string(argv[i].strptr, argv[i].strlength));
        else
            run.arguments.emplace_back(std::nullopt);
    }

    std::optional<ProgramText> text;
    if (!instore) {
        auto program = read_program_file(program_name);
        if (!program) {
            if (return_code) *return_code = 0;
            deliver_result(std::nullopt, result);
            return program_not_found;
        }
        run.name = std::move(program->path);
        text = ProgramText{std::move(program->source)};
    } else if (instore[1].strptr) {
        text = ProgramText{std::string(instore[1].strptr, instore[1].strlength), true};
        if (instore[0].strptr) text->image_source = std::string(instore[0].strptr, instore[0].strlength);
    } else if (instore[0].strptr) {
        // In-store text is parsed once into an image that the caller keeps and passes back.
        std::string source(instore[0].strptr, instore[0].strlength);
        set_aside_error_reserve();
        PreparseResult parsed = preparse_program(source);
        if (parsed.error) {
            // The run reports the error as any other run's, through the exits; no image comes back.
            text = ProgramText{std::move(source)};
            text->parse_error = std::move(parsed.error);
        } else {
            instore[1].strptr = allocated_copy(parsed.image);
            instore[1].strlength = instore[1].strptr ? static_cast<std::uint32_t>(parsed.image.size()) : 0;
            text = ProgramText{std::move(parsed.image), true, true, std::move(source)};
        }
    }

    RunResult outcome;
    ProgramRun* outer = interpreter.current_run();
    {
        Instance::RunScope scope(interpreter, run);
        // Streams first opened during this run are closed when it ends; the caller's stay.
        struct StreamRun {
            streams::StreamTable& table;
            ~StreamRun() { table.end_run(); }
        } stream_run{interpreter.library.streams};
        interpreter.library.streams.begin_run();
        // What ADDRESS ... WITH sets during this run lasts until it returns.
        struct KeptRedirections {
            std::map<std::string, Redirection, std::less<>>& now;
            std::map<std::string, Redirection, std::less<>> saved;
            ~KeptRedirections() { now = std::move(saved); }
        } kept_redirections{interpreter.library.redirections, interpreter.library.redirections};
        bool tokenise_only = text && text->hand_back_image && run.call_type == CallType::command &&
                             run.arguments.size() == 1 && run.arguments[0] == "//T";
        if (text && !tokenise_only) {
            ApplicationServices services(interpreter);
            RunRequest request{.name = run.name,
                               .source = text->source,
                               .image = text->image,
                               .image_source = text->image_source,
                               .parse_error = text->parse_error,
                               .arguments = run.arguments,
                               .call_type = run.call_type,
                               .environment = environment ? std::string(environment) : extension_of(run.name),
                               .services = &services,
                               .restricted = run.restricted,
                               .caller = outer ? outer->interpreter : nullptr};
            try {
                outcome = run_in_interpreter(interpreter, run, request);
            } catch (const std::bad_alloc&) {
                outcome = {.status = -5};
            }
        }
    }
    if (outcome.status != 0) outcome.result.reset();
    if (return_code) *return_code = return_code_of(outcome.result);
    if (result) deliver_result(outcome.result, result);
    return outcome.status;
}

}  // namespace

std::int32_t RexxStart(std::int32_t argc, RXSTRING argv[], const char* program_name, RXSTRING instore[2],
                       const char* environment, std::int32_t call_type, RXSYSEXIT exits[], std::int16_t* return_code,
                       RXSTRING* result) {
    // Memory can run short before or after the program itself, where no run catches it: the
    // caller still gets error 5 back, never an exception through its own frames.
    try {
        return start_program(argc, argv, program_name, instore, environment, call_type, exits, return_code, result);
    } catch (const std::bad_alloc&) {
        if (return_code) *return_code = 0;
        deliver_result(std::nullopt, result);
        return -5;
    }
}
