// Running a command of an operating-system environment with its standard streams taken from, or
// sent to, the program's streams, stems and queues, as ADDRESS ... WITH and the queue forms of
// the command text ask. Input is written to a private temporary file before the command starts;
// output and error are read back from such files after it has ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rexx/host/host_commands.h"
#include "rexx/queue/queue_stack.h"
#include "rexx/run/interpreter.h"
#include "rexx/streams/stream.h"

namespace orvane::host {

// What the command's streams reach in the program.
struct CommandPlace {
    Interpreter& interpreter;
    queue::QueueStack& queues;
    streams::StreamTable& streams;
};

// What the command text itself asks of the queue: "lifo>" in front feeds it the queue, ">lifo"
// or ">fifo" behind, or a pipe into RXQUEUE, send its output there.
struct QueueForms {
    bool input_from_queue = false;
    enum class Output { none, lifo, fifo } output = Output::none;
    std::optional<std::string> queue_name;  // named after RXQUEUE
    bool clear = false;                     // RXQUEUE /CLEAR
};
// Takes the queue forms off the command text; nothing is taken from a text of 5 characters or less.
QueueForms take_queue_forms(std::string& command);

// The lines of a command's output: each ends at CR, LF, CR LF or LF CR; text after the last end
// is a line of its own.
std::vector<std::string> output_lines(std::string_view text);

// Runs the command with the redirection (an unset part is not redirected) and the queue forms,
// and waits for it.
CommandOutcome run_redirected_command(CommandKind kind, std::string_view command, const Redirection& redirection,
                                      const QueueForms& forms, CommandPlace place);

// The words ADDRESS('I'), ADDRESS('O') and ADDRESS('E') give for one part of a redirection.
std::string describe_redirection(const StreamRedirect& redirect, char letter, Interpreter& interpreter);

}  // namespace orvane::host
