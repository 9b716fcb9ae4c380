// Profiles for tests: editor command lines, one a line, written as a REXX program that sends each
// line to the editor unchanged.
#pragma once

#include <string>
#include <string_view>

namespace pux::testing {

inline std::string profile(std::string_view commands) {
    std::string program = "/* test profile */\n";
    while (!commands.empty()) {
        size_t end = commands.find('\n');
        std::string_view line = commands.substr(0, end);
        program += '\'';
        for (char c : line) program += c == '\'' ? std::string("''") : std::string(1, c);
        program += "'\n";
        if (end == std::string_view::npos) break;
        commands.remove_prefix(end + 1);
    }
    return program;
}

}  // namespace pux::testing
