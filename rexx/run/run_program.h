// Running a REXX program from its text: the C++ entry behind the application interface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rexx/run/services.h"

namespace orvane {

enum class CallType { command, subroutine, function };

struct RunRequest {
    std::string name = "<name>";  // the program's name for PARSE SOURCE and error lines
    std::string source;           // the program text
    std::vector<std::optional<std::string>> arguments;
    CallType call_type = CallType::command;
    std::string environment = "COMMAND";  // the initial ADDRESS environment
    RunServices* services = nullptr;      // null: the standard streams
};

struct RunResult {
    int status = 0;  // 0 when the program ended by EXIT, RETURN or its end; -n after error n
    std::optional<std::string> result;
};

RunResult run_program(const RunRequest& request);

}  // namespace orvane
