// Runs REXX program text through the interpreter's entry and collects what it said, the trace and
// error lines, its status and its result, for table-driven tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rexx/run/run_program.h"

namespace orvane::testing {

class CapturingServices : public RunServices {
public:
    void say(std::string_view line) override { said += std::string(line) + "\n"; }
    void trace_line(std::string_view line) override { traced += std::string(line) + "\n"; }
    CommandOutcome command(std::string_view environment, std::string_view command) override {
        commands += std::string(environment) + ": " + std::string(command) + "\n";
        if (command.starts_with("fail")) return {.rc = 1};
        return {.rc = 0};
    }
    std::optional<std::string> read_input_line() override {
        if (input.empty()) return std::nullopt;
        std::string line = input.front();
        input.erase(input.begin());
        return line;
    }

    std::string said, traced, commands;
    std::vector<std::string> input;
};

struct Outcome {
    std::string said;
    std::string traced;
    int status = 0;
    std::optional<std::string> result;
    std::string commands;
};

inline Outcome run_rexx(const std::string& source, std::vector<std::optional<std::string>> arguments = {}) {
    CapturingServices services;
    RunRequest request{.name = "test", .source = source, .arguments = std::move(arguments), .services = &services};
    RunResult result = run_program(request);
    return {services.said, services.traced, result.status, result.result, services.commands};
}

}  // namespace orvane::testing
