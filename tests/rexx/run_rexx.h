// Runs REXX program text through the interpreter's entry and collects what it said, the trace and
// error lines, its status and its result, for table-driven tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rexx/run/run_program.h"

namespace orvane::testing {

// Takes the place of the interpreter's surroundings: nothing is printed or executed, and each
// callback appends to a string that the test compares afterwards.
class CapturingServices : public RunServices {
public:
    void say(std::string_view line) override { said += std::string(line) + "\n"; }
    void trace_line(std::string_view line) override { traced += std::string(line) + "\n"; }
    // Text meant for standard output lands in `said` with an "[out] " mark, so a test can tell it
    // from SAY output.
    void styled_trace_line(std::string_view line, bool to_standard_output, bool html) override {
        std::string text = html ? "<html>" + std::string(line) : std::string(line);
        if (to_standard_output)
            said += "[out] " + text + "\n";
        else
            trace_line(text);
    }
    CommandOutcome command(std::string_view environment, std::string_view command) override {
        commands += std::string(environment) + ": " + std::string(command) + "\n";
        // A program under test gets return code 1 by issuing a command whose text begins with
        // "fail", and 0 otherwise.
        if (command.starts_with("fail")) return {.rc = 1};
        return {.rc = 0};
    }
    CommandOutcome redirected_command(std::string_view environment, std::string_view command,
                                      const Redirection& redirection) override {
        // The description has no line end, so it stands in front of the command on the same line.
        commands += describe(redirection);
        return this->command(environment, command);
    }
    void set_redirection(std::string_view environment, const Redirection& redirection) override {
        commands += std::string(environment) + " keeps" + describe(redirection) + "\n";
    }
    static std::string describe(const Redirection& r) {
        // Indexed by the value of StreamRedirect::Kind, so the order must follow that enumeration.
        static constexpr const char* kinds[] = {"", "normal", "stream", "stem", "lifo", "fifo"};
        std::string text;
        auto one = [&](const char* role, const StreamRedirect& s) {
            if (s.kind == StreamRedirect::Kind::unset) return;
            // An appending output of kind 2 with the name log, not a symbol, gives " out=append
            // stream log'". The closing quote marks a name that was not written as a symbol.
            text += std::string(" ") + role + "=" + (s.append ? "append " : "") + kinds[static_cast<int>(s.kind)];
            if (!s.name.empty()) text += " " + s.name + (s.name_is_symbol ? "" : "'");
        };
        one("in", r.input);
        one("out", r.output);
        one("err", r.error);
        return text;
    }

    // One external routine, EXT, which joins its arguments; and one command with output, ECHO.
    ExternalOutcome call_external(std::string_view name, const std::vector<std::optional<std::string>>& arguments,
                                  CallType, std::string_view) override {
        if (name != "EXT") return {};
        std::string joined = "ext";
        // An omitted argument shows as "-", distinct from an empty one: a, nothing, b gives
        // "ext:a:-:b".
        for (const auto& a : arguments) joined += ":" + a.value_or("-");
        return {.status = 0, .result = joined};
    }
    std::optional<CommandCapture> command_output(std::string_view, std::string_view command) override {
        if (!command.starts_with("ECHO")) return std::nullopt;
        // Drops "ECHO" and the character after it, so "ECHO hi" outputs "hi".
        return CommandCapture{.output = std::string(command.substr(5))};
    }
    std::optional<std::string> read_input_line() override {
        // Once the prepared lines are used up, the program sees no more input.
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
    // The program's own status, or the negated error number when pre-parsing failed and nothing
    // was run.
    int status = 0;
    std::optional<std::string> result;
    std::string commands;
};

// Runs the text itself, or a pre-parsed image of it (with or without the text beside it).
enum class Form { text, image, image_without_text };

// Runs the program with fresh services, so no output carries over between calls. For the image
// forms the text is pre-parsed first and the image takes its place in the request.
inline Outcome run_rexx(const std::string& source, std::vector<std::optional<std::string>> arguments = {},
                        Form form = Form::text, std::vector<std::string> input = {}) {
    CapturingServices services;
    services.input = std::move(input);
    RunRequest request{.name = "test", .source = source, .arguments = std::move(arguments), .services = &services};
    if (form != Form::text) {
        PreparseResult preparsed = preparse_program(source);
        if (preparsed.error) return {.status = -preparsed.error->number};
        request.source = preparsed.image;
        request.image = true;
        // Without the text beside it, the image has to run on its own.
        if (form == Form::image) request.image_source = source;
    }
    RunResult result = run_program(request);
    return {services.said, services.traced, result.status, result.result, services.commands};
}

}  // namespace orvane::testing
