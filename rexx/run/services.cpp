/*
 * Default services for a running program: output goes to the standard streams, commands and
 * external routines are turned down, and queued lines stay in memory. Lines added by push are
 * taken from the front by pull, which turns to standard input once none are left.
 */
#include "rexx/run/services.h"

#include <cstdio>
#include <iostream>

namespace orvane {

// Without an exit to take them, lines end in CR LF.
void RunServices::say(std::string_view line) {
    (void)std::fwrite(line.data(), 1, line.size(), stdout);
    (void)std::fputs("\r\n", stdout);
}

void RunServices::trace_line(std::string_view line) {
    (void)std::fwrite(line.data(), 1, line.size(), stderr);
    (void)std::fputs("\r\n", stderr);
    (void)std::fflush(stderr);
}

void RunServices::styled_trace_line(std::string_view line, bool to_standard_output, bool html) {
    if (!to_standard_output && !html) {
        // A virtual call, so an override of trace_line still receives plain lines.
        trace_line(line);
        return;
    }
    std::string text = html ? "<FONT COLOR=#669933><PRE>" + std::string(line) + "</PRE></FONT>" : std::string(line);
    std::FILE* stream = to_standard_output ? stdout : stderr;
    (void)std::fwrite(text.data(), 1, text.size(), stream);
    (void)std::fputs("\r\n", stream);
    (void)std::fflush(stream);
}

CommandOutcome RunServices::command(std::string_view, std::string_view) {
    return {.rc = -3, .failure = true};
}

ExternalOutcome RunServices::call_external(std::string_view, const std::vector<std::optional<std::string>>&, CallType,
                                           std::string_view) {
    // The default status, -3, reports that no such program was found.
    return {};
}

std::optional<CommandCapture> RunServices::command_output(std::string_view, std::string_view) {
    return std::nullopt;
}

std::optional<std::string> RunServices::pull() {
    if (!queue_.empty()) {
        // Moved out first, since pop_front destroys the element.
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        return line;
    }
    return read_input_line();
}

std::optional<std::string> RunServices::read_input_line() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    // Input ending in CR LF loses both: getline drops the LF, this the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// With A, B queued, pushing C gives C, A, B if lifo, else A, B, C.
void RunServices::push(std::string_view line, bool lifo) {
    if (lifo)
        queue_.emplace_front(line);
    else
        queue_.emplace_back(line);
}

int64_t RunServices::queued() {
    // Lines still waiting on standard input are not counted.
    return static_cast<int64_t>(queue_.size());
}

}  // namespace orvane
