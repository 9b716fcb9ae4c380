// The interpreter as the application sees it: the registrations, and the stack of runs that
// RexxStart calls have begun, innermost last. A handler may start another program, so each run
// keeps its own exits, name and arguments, and its caller's come back when it ends.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "rexx/api/registry.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/run/run_program.h"

namespace orvane::api {

// The exit handlers in force for one run, by exit code.
struct ExitList {
    std::array<RexxExitHandler*, 13> handlers{};
    RexxExitHandler* handler(RexxExitCode code) const { return handlers[code]; }
};

struct ProgramRun {
    std::string name;
    CallType call_type = CallType::command;
    std::vector<std::optional<std::string>> arguments;
    ExitList exits;
    bool restricted = false;
};

class Instance {
public:
    Registry registry;
    // Set by RexxSetHalt: the running program is to stop at its next clause.
    std::atomic<bool> halt_requested = false;

    // The run now going on, or null when no program runs.
    ProgramRun* current_run() { return runs_.empty() ? nullptr : runs_.back(); }
    const ExitList* current_exits() { return runs_.empty() ? nullptr : &runs_.back()->exits; }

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

// A NUL-terminated copy in a block of RexxAllocateMemory, or null when memory is short.
char* allocated_copy(std::string_view text);

// The version text of the interpreter.
inline constexpr std::string_view version_text = "REXX-Orvane_1.0 5.00 26 Dec 2026";

}  // namespace orvane::api
