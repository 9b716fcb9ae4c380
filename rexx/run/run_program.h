// Running a REXX program from its text: the C++ entry behind the application interface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rexx/run/services.h"

namespace orvane {

enum class CallType { command, subroutine, function };
class Interpreter;

struct RunRequest {
    std::string name = "<name>";              // the program's name for PARSE SOURCE and error lines
    std::string source;                       // the program text, or a pre-parsed image of it
    bool image = false;                       // the source is offered as a pre-parsed image
    std::optional<std::string> image_source;  // with an image: the text it was made from, for SOURCELINE and tracing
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

// What PARSE SOURCE gives: the system's name, how the program was called and its name.
std::string source_description(CallType call_type, std::string_view name);

// Parses program text into a pre-parsed image; a syntax error n, or memory shortage (5), is status
// -n with no image.
struct PreparseResult {
    int status = 0;
    std::string image;
};
PreparseResult preparse_program(const std::string& source);

}  // namespace orvane
