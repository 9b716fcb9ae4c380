#include "qyrn/core/reader.h"

#include <csignal>

#include "qyrn/core/blocks.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/runner.h"
#include "qyrn/libQyrn/dynamic_string.h"

namespace qyrn {
namespace {

bool is_label_line(std::string_view line) {
    size_t start = skip_command_blanks(line);
    return start < line.size() && line[start] == ':';
}

void on_interrupt(int) {
    interrupt_requested = 1;
}

void print_prompt_head(Interpreter& interpreter) {
    interpreter.print_colour(prompt_colours(interpreter.colour));
    interpreter.print("\nQYRN ");
    interpreter.print_colour(interpreter.colour);
}

}  // namespace

void install_interrupt_handler() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns so that the line can be dropped
    ::sigaction(SIGINT, &action, nullptr);
}

ReadResult read_logical_line(Interpreter& interpreter, std::string& line) {
    InputContext& input = interpreter.input;
    line.clear();
    bool complete = false;
    if (input.name.empty()) {
        while (auto physical = read_input_line(interpreter)) {
            if (is_label_line(*physical)) continue;
            line += *physical;
            complete = is_line_complete(line);
            if (complete) break;
        }
        if (!complete) input.at_end = true;
    } else {
        const ScriptText* script = interpreter.scripts.get(input.name, interpreter.unwaited.empty());
        if (!script) {
            report(interpreter, Error::access_file, input.name, with_reason);
            input.at_end = true;
            return ReadResult::failed;
        }
        DynamicString physical;
        // The end counts once a read finds nothing, or a last line without its line end: a line
        // appended meanwhile is still read.
        bool ended = true;
        while (physical.read_line(script->text, input.position)) {
            ended = physical.empty() || physical.view().back() != '\n';
            if (is_label_line(physical.view())) {
                ended = true;
                continue;
            }
            line += physical.view();
            complete = is_line_complete(line);
            if (complete) break;
            ended = true;
        }
        input.at_end = ended;
    }
    if (line.empty() || is_empty_line(line)) {
        // A blank line still runs: it is an empty command whose result is 0.
        if (line.empty()) return ReadResult::nothing;
    }
    if (complete) return ReadResult::line;
    report(interpreter, Error::unclosed_blocks);
    input.at_end = true;
    return ReadResult::failed;
}

void run_input(Interpreter& interpreter) {
    std::string line;
    while (!interpreter.input.at_end) {
        try {
            bool console = interpreter.input.name.empty();
            if (console && interpreter.options.echo) {
                print_prompt_head(interpreter);
                interpreter.print(interpreter.cwd());
                interpreter.print(">");
            }
            if (read_logical_line(interpreter, line) != ReadResult::line) continue;
            if (!console && interpreter.options.echo) {
                size_t first = line.find_first_not_of("\t ;");
                if (first == npos || line[first] != '@') {
                    print_prompt_head(interpreter);
                    interpreter.print(interpreter.cwd());
                    interpreter.print(">");
                    interpreter.print(line);
                }
            }
            // A prompt or an echoed line that could not be written is reported before the line
            // runs, so that its failure is not taken for the command's.
            interpreter.deliver_output();
            std::string expanded = expand_percent_variables(interpreter, line);
            interpreter.jump = 0;
            exec_line(interpreter, std::move(expanded));
            if (interpreter.jump == -1) return;
        } catch (const Interrupted&) {
            interpreter.jump = 0;
            interpreter.print("\n");
        }
    }
}

}  // namespace qyrn
