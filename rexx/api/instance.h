// The interpreter as the application sees it: the registrations, and the stack of runs that
// RexxStart calls have begun, innermost last. A handler may start another program, so each run
// keeps its own exits, name and arguments, and its caller's come back when it ends.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rexx/api/registry.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/builtins/library.h"
#include "rexx/run/interpreter.h"
#include "rexx/run/run_program.h"

namespace orvane::api {

// The exit handlers in force for one run, by exit code.
struct ExitList {
    std::array<RexxExitHandler*, 13> handlers{};
    RexxExitHandler* handler(RexxExitCode code) const { return handlers[code]; }
};

struct ProgramRun {
    Interpreter* interpreter = nullptr;  // while the program itself runs
    // The variable pool's walk over the current level: what is left to hand out.
    std::optional<std::vector<std::pair<std::string, std::string>>> walk;
    std::string name;
    CallType call_type = CallType::command;
    std::vector<std::optional<std::string>> arguments;
    ExitList exits;
    bool restricted = false;
};

class Instance {
public:
    Registry registry;
    builtins::LibraryState library;

    // The run now going on, or null when no program runs.
    ProgramRun* current_run() { return runs_.empty() ? nullptr : runs_.back(); }
    const ExitList* current_exits() { return runs_.empty() ? nullptr : &runs_.back()->exits; }
    bool outermost(const ProgramRun& run) const { return !runs_.empty() && runs_.front() == &run; }

    // Makes run the current one for as long as this object lives.
    class RunScope {
    public:
        RunScope(Instance& instance, ProgramRun& run) : instance_(instance) { instance.runs_.push_back(&run); }
        ~RunScope() { instance_.runs_.pop_back(); }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        Instance& instance_;
    };

private:
    std::vector<ProgramRun*> runs_;
};

// The one instance of the process, made on first use.
Instance& instance();

// Runs a program as the given run, with its interpreter reachable from the variable pool; the
// run must be current.
RunResult run_in_interpreter(Instance& instance, ProgramRun& run, const RunRequest& request);

// A NUL-terminated copy in a block of RexxAllocateMemory, or null when memory is short.
char* allocated_copy(std::string_view text);

}  // namespace orvane::api
