// Running a REXX program from its text: the C++ entry behind the application interface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rexx/messages/errors.h"
#include "rexx/run/services.h"

namespace orvane {

enum class CallType { command, subroutine, function };
class Interpreter;

struct RunRequest {
    std::string name = "<name>";              // the program's name for PARSE SOURCE and error lines
    std::string source;                       // the program text, or a pre-parsed image of it
    bool image = false;                       // the source is offered as a pre-parsed image
    std::optional<std::string> image_source;  // with an image: the text it was made from, for SOURCELINE and tracing
    std::optional<RexxError> parse_error;     // the source did not parse: the run reports this and ends
    std::vector<std::optional<std::string>> arguments;
    CallType call_type = CallType::command;
    std::string environment = "COMMAND";  // the initial ADDRESS environment
    RunServices* services = nullptr;      // null: the standard streams
    bool restricted = false;              // "safe" mode: no external programs or commands
    Interpreter* caller = nullptr;        // the run this one is nested in: its levels number on from there
};

struct RunResult {
    int status = 0;  // 0 when the program ended by EXIT, RETURN or its end; -n after error n
    std::optional<std::string> result;
};

RunResult run_program(const RunRequest& request);

// Telling of an error takes a little memory, which a shortage may have used up: a reserve is set
// aside for it before a program is read, given up when an error report runs short, and set aside
// again by the next run.
void set_aside_error_reserve();

// What PARSE SOURCE gives: the system's name, how the program was called and its name.
std::string source_description(CallType call_type, std::string_view name);

// Parses program text into a pre-parsed image; a syntax error, or memory shortage (error 5), comes
// back instead of an image.
struct PreparseResult {
    std::optional<RexxError> error;
    std::string image;
};
PreparseResult preparse_program(const std::string& source);

}  // namespace orvane
