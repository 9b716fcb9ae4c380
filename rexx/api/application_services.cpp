#include "rexx/api/application_services.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/files.h"
#include "platform/standard_input.h"
#include "rexx/api/exits.h"
#include "rexx/host/host_commands.h"
#include "rexx/host/redirection.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/os/program_search.h"

namespace orvane::api {

namespace {

// The program that standard input holds, read to its end through the buffer PULL and LINEIN share.
std::string standard_input_program() {
    auto& input = platform::standard_input();
    std::string text;
    for (std::string_view bytes = input.available(); !bytes.empty(); bytes = input.available()) {
        text += bytes;
        input.take(bytes.size());
    }
    return text;
}

}  // namespace

std::optional<ProgramFile> read_program_file(std::string_view name) {
    constexpr std::string_view standard_input_name = "<stdin>";
    if (name == standard_input_name) return ProgramFile{std::string(name), standard_input_program()};
    size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    auto path = os::find_program_file(name.substr(first, last - first + 1), os::search_places_from_environment());
    if (!path) return std::nullopt;
    auto text = platform::read_file(*path);
    if (!text) return std::nullopt;
    return ProgramFile{std::move(*path), std::move(*text)};
}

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
    return redirected_command(environment, command, {});
}

namespace {
// A WITH clause's parts over the environment's own: a part the clause names replaces it.
Redirection overlaid(const Redirection& kept, const Redirection& clause) {
    Redirection result = kept;
    if (clause.input.kind != StreamRedirect::Kind::unset) result.input = clause.input;
    if (clause.output.kind != StreamRedirect::Kind::unset) result.output = clause.output;
    if (clause.error.kind != StreamRedirect::Kind::unset) result.error = clause.error;
    return result;
}
}  // namespace

CommandOutcome ApplicationServices::redirected_command(std::string_view environment, std::string_view command,
                                                       const Redirection& redirection) {
    if (!instance_.registry.subcom(environment)) {
        if (auto kind = host::default_environment_kind(environment)) {
            ProgramRun* run = instance_.current_run();
            // A program started restricted runs no operating-system command.
            if (run && run->restricted) raise_error(95, 5);
            if (!run || !run->interpreter) return host::run_host_command(*kind, command);
            Interpreter& interpreter = *run->interpreter;
            auto& library = instance_.library;
            auto kept = library.redirections.find(environment);
            Redirection effective =
                overlaid(kept == library.redirections.end() ? Redirection{} : kept->second, redirection);
            std::string text(command);
            host::QueueForms forms;
            bool internal = interpreter.option(internal_queues);
            if (internal || !library.queues.current().external()) forms = host::take_queue_forms(text);
            if (!internal)
                return host::run_redirected_command(*kind, text, effective, forms,
                                                    {interpreter, library.queues, library.streams});
            // Under INTERNAL_QUEUES the command has a queue of its own choosing as the current
            // one: the one named after RXQUEUE, else RXQUEUE's value, else SESSION; the
            // program's current queue comes back afterwards.
            const char* variable = std::getenv("RXQUEUE");
            std::string chosen = forms.queue_name ? *forms.queue_name : variable ? variable : "SESSION";
            auto& queues = library.queues;
            struct CurrentQueue {
                queue::QueueStack& queues;
                queue::QueueNaming naming = queues.naming;
                std::string previous;
                ~CurrentQueue() {
                    queues.naming = naming;
                    if (previous.empty()) return;
                    try {
                        queues.set_current(previous);
                    } catch (...) {
                        // A server that has gone leaves the session queue current.
                        queues.naming = queue::QueueNaming::all_internal;
                        queues.set_current("SESSION");
                        queues.naming = naming;
                    }
                }
            } restore{queues};
            queues.naming = queue::QueueNaming::all_internal;
            restore.previous = queues.set_current(chosen);
            CommandOutcome outcome =
                host::run_redirected_command(*kind, text, effective, forms, {interpreter, queues, library.streams});
            // RXQUEUE /CLEAR: the chosen queue is emptied after the command, its output too.
            if (forms.clear) queues.drop_buffers(0);
            return outcome;
        }
    }
    auto outcome = run_subcommand(instance_, environment, command);
    // A command that nobody serves is an error, never a success.
    if (outcome.status == SubcommandOutcome::no_handler) return {.rc = 30, .error = true};
    // The handler's flags decide the condition: FAILURE, too, is a positive code and so an ERROR.
    return {.rc = return_code_value(outcome.return_code),
            .error = outcome.status != SubcommandOutcome::ok,
            .rc_text = outcome.return_code};
}

// Only an environment that exists keeps what ADDRESS ... WITH set for it.
void ApplicationServices::set_redirection(std::string_view environment, const Redirection& redirection) {
    if (!instance_.registry.subcom(environment) && !host::default_environment_kind(environment)) return;
    auto& kept = instance_.library.redirections[std::string(environment)];
    kept = overlaid(kept, redirection);
}

std::optional<std::string> ApplicationServices::pull() {
    auto pulled = instance_.library.queues.current().pull(true);
    if (pulled.status == queue::QueueStatus::server_failure) raise_error(94, 99, {100, "Getting line from queue"});
    if (pulled.line) return pulled.line;
    if (pulled.status == queue::QueueStatus::timeout) {
        if (ProgramRun* run = instance_.current_run(); run && run->interpreter)
            run->interpreter->raise_condition(Condition::notready, "Timeout on external queue", 94);
        return std::string();
    }
    if (auto line = offer_terminal_read(instance_, RXSIOTRD)) return line;
    return read_input_line();
}

// PULL and LINEIN share one buffer of standard input; a line may end in CR LF as LINEIN allows.
std::optional<std::string> ApplicationServices::read_input_line() {
    auto line = platform::standard_input().read_line();
    if (line && line->ends_with('\r')) line->pop_back();
    return line;
}

std::optional<std::string> ApplicationServices::read_trace_input() {
    if (auto line = offer_terminal_read(instance_, RXSIODTR)) return line;
    return read_input_line();
}

// Every run, an external routine's too, starts and ends through the exits.
void ApplicationServices::program_starting() {
    offer_plain_exit(instance_, RXINI);
}
void ApplicationServices::program_ended() {
    offer_plain_exit(instance_, RXTER);
}

ExternalOutcome ApplicationServices::call_external(std::string_view name,
                                                   const std::vector<std::optional<std::string>>& arguments,
                                                   CallType call_type, std::string_view environment) {
    auto program = read_program_file(name);
    if (!program) return {};
    ProgramRun* caller = instance_.current_run();
    ProgramRun run{.name = program->path,
                   .call_type = call_type,
                   .arguments = arguments,
                   .exits = caller ? caller->exits : ExitList{},
                   .restricted = caller && caller->restricted};
    Instance::RunScope scope(instance_, run);
    RunRequest request{.name = program->path,
                       .source = std::move(program->source),
                       .arguments = arguments,
                       .call_type = call_type,
                       .environment = std::string(environment),
                       .services = this,
                       .restricted = run.restricted,
                       .caller = caller ? caller->interpreter : nullptr};
    RunResult result = run_in_interpreter(instance_, run, request);
    return {.status = result.status, .result = std::move(result.result)};
}

// Only a name that is a program is run as a command: a misspelt function name must not hand the
// text of its arguments to the shell.
// Its lines are joined with single blanks, so that the value reads as one line.
std::optional<CommandCapture> ApplicationServices::command_output(std::string_view, std::string_view command) {
    if (!host::names_a_program(command)) return std::nullopt;
    auto captured = host::capture_host_command(command);
    if (!captured) return std::nullopt;
    std::string text;
    for (const std::string& line : host::output_lines(captured->output)) {
        text += line;
        text += ' ';
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return CommandCapture{.output = std::move(text), .rc = captured->rc};
}

std::optional<std::string> ApplicationServices::exit_get_variable(std::string_view name) {
    return offer_environment_query(instance_, RXENVGET, name);
}
bool ApplicationServices::exit_set_variable(std::string_view name, std::string_view value) {
    return offer_environment_change(instance_, RXENVSET, name, value);
}
std::optional<std::string> ApplicationServices::exit_get_directory() {
    return offer_environment_query(instance_, RXCWDGET, {});
}
bool ApplicationServices::exit_set_directory(std::string_view directory) {
    return offer_environment_change(instance_, RXCWDSET, {}, directory);
}

bool ApplicationServices::drop_function(std::string_view name) {
    if (!instance_.registry.drop_function(name)) return false;
    lookup_answers_changed();
    return true;
}

// A line the queue server did not take is an error, never lost in silence.
void ApplicationServices::push(std::string_view line, bool lifo) {
    auto status = instance_.library.queues.current().add(std::string(line), lifo);
    if (status == queue::QueueStatus::server_failure) raise_error(94, 99, {100, "Queueing line"});
}

int64_t ApplicationServices::queued() {
    queue::QueueStatus status;
    auto count = instance_.library.queues.current().count(status);
    if (status == queue::QueueStatus::server_failure) raise_error(94, 99, {100, "Getting number in queue"});
    return count;
}

}  // namespace orvane::api
