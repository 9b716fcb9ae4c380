// What a running program needs of the world around it: where SAY, trace and error lines go, how a
// command clause is run, and the data queue behind PULL, PUSH, QUEUE and QUEUED. The defaults use
// the standard streams and a queue held in this object; an application replaces any of them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct CommandOutcome {
    int rc = 0;
    bool failure = false;  // the command could not run at all: FAILURE rather than ERROR
};

class RunServices {
public:
    virtual ~RunServices() = default;

    // One SAY line, without its line end.
    virtual void say(std::string_view line);
    // One trace or error line, without its line end.
    virtual void trace_line(std::string_view line);
    // A command clause for the named ADDRESS environment.
    virtual CommandOutcome command(std::string_view environment, std::string_view command);

    // The next line of the data queue, or of standard input when the queue is empty; none at the
    // end of input.
    virtual std::optional<std::string> pull();
    // A line of standard input (PARSE LINEIN), none at its end.
    virtual std::optional<std::string> read_input_line();
    virtual void push(std::string_view line, bool lifo);
    virtual int64_t queued();

private:
    std::deque<std::string> queue_;
};

}  // namespace orvane
