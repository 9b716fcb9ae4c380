// The services a program run through the application interface gets: SAY and trace lines and
// terminal reads go to the run's I/O exit first, commands to the registered environment or the
// operating system.
#pragma once

#include "rexx/api/instance.h"
#include "rexx/builtins/library.h"
#include "rexx/run/services.h"

namespace orvane::api {

class ApplicationServices : public RunServices, public builtins::LibraryServices {
public:
    explicit ApplicationServices(Instance& instance) : instance_(instance) {}

    void program_starting() override;
    void program_ended() override;
    void say(std::string_view line) override;
    void trace_line(std::string_view line) override;
    CommandOutcome command(std::string_view environment, std::string_view command) override;
    CommandOutcome redirected_command(std::string_view environment, std::string_view command,
                                      const Redirection& redirection) override;
    void set_redirection(std::string_view environment, const Redirection& redirection) override;
    std::optional<std::string> pull() override;
    std::optional<std::string> read_input_line() override;
    std::optional<std::string> read_trace_input() override;
    ExternalOutcome call_external(std::string_view name, const std::vector<std::optional<std::string>>& arguments,
                                  CallType call_type, std::string_view environment) override;
    std::optional<CommandCapture> command_output(std::string_view environment, std::string_view command) override;
    void push(std::string_view line, bool lifo) override;
    int64_t queued() override;
    builtins::LibraryState& library() override { return instance_.library; }
    builtins::LibraryServices* library_services() override { return this; }
    bool drop_function(std::string_view name) override;
    std::optional<std::string> exit_get_variable(std::string_view name) override;
    bool exit_set_variable(std::string_view name, std::string_view value) override;
    std::optional<std::string> exit_get_directory() override;
    bool exit_set_directory(std::string_view directory) override;
    bool restricted() override {
        ProgramRun* run = instance_.current_run();
        return run && run->restricted;
    }

private:
    Instance& instance_;
};

// A program named by a run or a call: "<stdin>" names the text standard input holds; any other
// name is searched for without the blanks around it. None when it is not found or not read.
struct ProgramFile {
    std::string path;
    std::string source;
};
std::optional<ProgramFile> read_program_file(std::string_view name);

}  // namespace orvane::api
