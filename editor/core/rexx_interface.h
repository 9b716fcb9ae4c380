// The editor's side of the REXX interpreter: the "PUX" command environment, the exit that takes SAY
// and trace output, running macros, and REXX variables for the commands that return values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pux {

class Editor;

// Registers the editor with the interpreter; false when the interpreter refused, and the editor then
// runs macros without REXX.
bool register_rexx_interface(Editor& editor);
void deregister_rexx_interface();

// Registers one more function name for the editor's function handler, upper-cased when the
// interpreter refuses it as it is; a name already registered counts as done. 0, 20 for a name of
// 256 bytes or more, or the interpreter's refusal.
inline constexpr int rexx_name_too_long = 20;
int register_rexx_function(const std::string& name);

// The interpreter's own version text; "NONE" when the editor runs without REXX.
std::string get_rexx_version(const Editor& editor);

struct MacroRun {
    int status = 0;       // 0 when the run took place, else the interpreter's error
    std::int16_t rc = 0;  // the program's return code
};

// Runs a REXX program file with one argument string (none when empty), "PUX" being its environment.
MacroRun run_macro_file(Editor& editor, const std::string& path, std::string_view argument);

// Runs REXX source text held in memory, as REXX text on the command line gives it. With a cache,
// the program is named "INSTORE" and the number, runs from the tokenised image the cache holds,
// and an empty cache keeps the image the interpreter makes, so that the text is tokenised once.
MacroRun run_instore_macro(Editor& editor, std::string_view program, std::string* cached_image = nullptr,
                           int number = 0);

// Asks the running macro to stop: a REXX macro at its next clause, a macro without REXX after its
// command in progress.
void request_macro_halt(Editor& editor);

// Under REXXOUTPUT FILE, a message raised while a macro runs joins the run's output.
void add_message_to_rexx_output(Editor& editor, std::string_view message);

// Sets a REXX variable of the running macro (name.index when index is not negative, upper-cased).
// Returns 0, or 99 after error 25 when the interpreter refused.
int set_rexx_variable(Editor& editor, std::string_view name, std::string_view value, int index = -1);
// Sets name.0 to name.n from the values, in one request; 0, or 99 as set_rexx_variable gives.
int set_rexx_stem(Editor& editor, std::string_view name, std::span<const std::string_view> values);
// The value of a variable of the running macro; its own name when it has none, nothing on failure.
std::optional<std::string> get_rexx_variable(std::string_view name, int index = -1);

}  // namespace pux
