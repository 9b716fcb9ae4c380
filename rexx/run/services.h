// What a running program needs of the world around it: where SAY, trace and error lines go, how a
// command clause is run, and the data queue behind PULL, PUSH, QUEUE and QUEUED. The defaults use
// the standard streams and a queue held in this object; an application replaces any of them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class CallType;
namespace builtins {
class LibraryServices;
}

// One standard stream of a command, as ADDRESS ... WITH names it.
struct StreamRedirect {
    enum class Kind { unset, normal, stream, stem, lifo, fifo };
    Kind kind = Kind::unset;  // unset: the WITH clause does not name this stream
    bool append = false;      // OUTPUT and ERROR: APPEND (else REPLACE)
    bool name_is_symbol = false;
    std::string name;  // the stream, stem or queue; a symbol as written, upper-cased
};

struct Redirection {
    StreamRedirect input, output, error;
};

// How an external routine ended: status 0 with or without a result, -3 when no program of that
// name was found, -n when it ended with error n.
struct ExternalOutcome {
    int status = -3;
    std::optional<std::string> result;
};

// What a command run for its output wrote, and its return code.
struct CommandCapture {
    std::string output;
    int rc = 0;
};

struct CommandOutcome {
    int rc = 0;
    bool failure = false;  // the command could not run at all: FAILURE rather than ERROR
    // A subcommand handler says itself whether the command failed (ERROR), whatever its return
    // code; without its word any code but 0 is an ERROR.
    std::optional<bool> error;
    std::string rc_text;  // RC as the handler returned it, when that is more than the number
    // Raises NOTREADY for the streams the command's redirection could not read or write; run once
    // RC is set, so that a trap that leaves the clause still finds the command's own RC.
    std::function<void()> report_streams;
};

class RunServices {
public:
    virtual ~RunServices() = default;

    // The program is ready and its first level current, so that variables set now are its own;
    // then the run has ended (also by an error, or when the program did not parse) and its first
    // level is still there to be read.
    virtual void program_starting() {}
    virtual void program_ended() {}

    // One SAY line, without its line end.
    virtual void say(std::string_view line);
    // One trace or error line, without its line end.
    virtual void trace_line(std::string_view line);
    // The same under the program's OPTIONS: STDOUT_FOR_STDERR sends the line to standard output,
    // TRACE_HTML wraps it for a browser. An application whose exit takes these lines overrides
    // this one too, since the options mean nothing there.
    virtual void styled_trace_line(std::string_view line, bool to_standard_output, bool html);
    // A command clause for the named ADDRESS environment.
    virtual CommandOutcome command(std::string_view environment, std::string_view command);
    // A command with the WITH clause of its ADDRESS instruction; by default the clause is ignored.
    virtual CommandOutcome redirected_command(std::string_view environment, std::string_view command,
                                              const Redirection& redirection) {
        (void)redirection;
        return this->command(environment, command);
    }
    // ADDRESS environment WITH ... without a command: the environment keeps these settings.
    virtual void set_redirection(std::string_view environment, const Redirection& redirection) {
        (void)environment;
        (void)redirection;
    }

    // The next line of the data queue, or of standard input when the queue is empty; none at the
    // end of input.
    // A routine that is neither a label of the program nor a built-in: a program found by name,
    // run as a routine of its own. The default knows no programs.
    virtual ExternalOutcome call_external(std::string_view name,
                                          const std::vector<std::optional<std::string>>& arguments, CallType call_type,
                                          std::string_view environment);
    // A command run for its output, for a routine name that is no program; none when it could
    // not run.
    virtual std::optional<CommandCapture> command_output(std::string_view environment, std::string_view command);

    virtual std::optional<std::string> pull();
    // A line of standard input (PARSE LINEIN), none at its end.
    virtual std::optional<std::string> read_input_line();
    // A line typed at an interactive trace pause.
    virtual std::optional<std::string> read_trace_input() { return read_input_line(); }
    virtual void push(std::string_view line, bool lifo);
    virtual int64_t queued();

    // Services that keep a library state of their own (streams, queues) answer with themselves:
    // the built-ins ask on every call, so this is no cast.
    virtual builtins::LibraryServices* library_services() { return nullptr; }

private:
    std::deque<std::string> queue_;
};

}  // namespace orvane
