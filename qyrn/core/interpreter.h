// The one interpreter object: variables, parameters, commands, streams, input and options, shared
// by the read loop, the runner and every internal command.
#pragma once

#include <sys/types.h>

#include <array>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qyrn/core/output.h"
#include "qyrn/core/scripts.h"
#include "qyrn/core/streams.h"
#include "qyrn/core/variables.h"
#include "qyrn/libQyrn/command_tree.h"
#include "qyrn/libQyrn/console.h"

namespace qyrn {

class Interpreter;

// A handler takes the command text from the command word on and returns the new ERRORLEVEL.
using Handler = int (*)(Interpreter&, std::string& line);
using Commands = CommandTree<Handler>;

// 128 slots by character: '0' to '9' the script's parameters, '*' all of them, others FOR variables.
class ParameterTable {
public:
    static bool names_slot(char c) {
        return static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) <= 0x7F;
    }
    const std::string* get(char c) const {
        if (!names_slot(c)) return nullptr;
        const auto& slot = slots_[static_cast<unsigned char>(c)];
        return slot ? &*slot : nullptr;
    }
    bool set(char c, std::optional<std::string> value) {
        if (!names_slot(c)) return false;
        slots_[static_cast<unsigned char>(c)] = std::move(value);
        return true;
    }

private:
    std::array<std::optional<std::string>, 128> slots_;
};

// Where the read loop takes its next logical line: a script (an absolute path) or, when the name is
// empty, the console.
struct InputContext {
    std::string name;
    size_t position = 0;
    bool at_end = false;
};

struct Options {
    bool echo = true;
    bool delayed_expansion = false;
    bool floats = false;
    bool compatible = false;  // CMDLYCORRECT
};

// The program ends with this status (EXIT).
struct ExitProgram {
    int status;
};
// An interrupt abandons the line being run; scopes put streams and variables back.
struct Interrupted {};

extern volatile std::sig_atomic_t interrupt_requested;

class Interpreter {
public:
    Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    VariableStore variables;
    ParameterTable parameters;
    Commands commands;
    Output output;  // before the streams, whose set-up may report an error
    StreamStack streams{*this};
    Options options;
    ScriptCache scripts;
    InputContext input;
    bool script_mode = false;
    ColourWord colour = default_colours;
    int jump = 0;  // 1 after a jump, -1 when the current script ends
    int last_result = 0;
    int last_errorlevel = 0;
    bool in_child = false;
    bool input_after_cr = false;
    std::vector<pid_t> unwaited;  // children of pipes and FOR /F, reaped without blocking

    void print(std::string_view text) { output.write(text); }
    void flush() { output.flush(); }
    // Flushes the output; when a write has failed since the last call, reports it and says false.
    bool deliver_output();
    // The status the program (or a child copy) ends with once its output is out: the one asked
    // for, but never success when output was lost (by the program, or by any copy it started).
    int ending_status(int asked);
    // Colour, only when standard output is a terminal (prompt, echo, banner).
    void print_colour(ColourWord colour);
    const std::string& cwd() const { return cwd_; }
    void refresh_cwd();
    bool change_directory(const std::string& path);

    // Throws Interrupted once an interrupt has arrived.
    void check_interrupt();
    void set_result(int result);
    void reap_children();

private:
    std::string cwd_;
};

// Reads one line from standard input, byte by byte so that nothing is read ahead that a program or
// a later stream level should see; CR LF and a lone CR become LF. None at the end of input.
std::optional<std::string> read_input_line(Interpreter& interpreter);

}  // namespace qyrn
