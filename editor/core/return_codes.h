// The return codes of commands, which macros see as RC.
#pragma once

namespace pux::rc {

inline constexpr int ok = 0;
inline constexpr int at_edge = 1;  // success, the current line on the top- or bottom-of-file line
inline constexpr int target_not_found = 2;
inline constexpr int unchanged = 4;
inline constexpr int invalid_operand = 5;
inline constexpr int cannot_edit = 12;  // a file that cannot be read or written (after a message)
inline constexpr int write_error = 13;
inline constexpr int not_found = 28;
inline constexpr int memory_shortage = 94;
inline constexpr int stop_macro = 99;
inline constexpr int stop_macro_from_command = 111;
inline constexpr int invalid_command = -1;
inline constexpr int refused = -3;

// A command succeeded when its code lets the rest of the command line run.
constexpr bool continues(int code) {
    return code == ok || code == at_edge;
}

}  // namespace pux::rc
