/*
 * Builds shell command lines out of command templates and file paths. substitute follows the
 * quoting of the template as it copies it, so that escape_for can write each inserted text in the
 * form its place calls for. The other builders either go through substitute or append the path
 * escaped by shell_escape.
 */
#include "drumo/shell.h"

#include "platform/process.h"

namespace drumo {

namespace {

constexpr std::string_view shell_specials = "#*|&;()<> \t\r\"!$?'`~\\[]{}";

enum class Quoting { none, single, double_quote };

std::string escape_for(Quoting quoting, std::string_view text) {
    std::string out;
    switch (quoting) {
    case Quoting::none: return shell_escape(text);
    case Quoting::single:
        for (char c : text) {
            // A single quote cannot be escaped inside single quotes, so the string is closed, an
            // escaped quote added and the string reopened: it's becomes it'\''s.
            if (c == '\'')
                out += "'\\''";
            else
                out += c;
        }
        return out;
    case Quoting::double_quote:
        for (char c : text) {
            // Within double quotes the shell gives a backslash its meaning only before certain
            // characters, so other characters must not get one.
            if (c == '$' || c == '`' || c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    }
    return out;
}

}  // namespace

std::string shell_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c == '\n') {
            // The shell drops a backslash followed by a newline, so a newline is quoted instead.
            out += platform::shell_quote("\n");
        } else {
            if (shell_specials.find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

std::string substitute(std::string_view command, std::string_view placeholder, std::string_view text, bool first_only) {
    std::string out;
    Quoting quoting = Quoting::none;
    bool replaced = false;
    for (size_t i = 0; i < command.size();) {
        // Inserted text is not scanned again, so a path that contains the placeholder stays as it
        // is.
        if (!(first_only && replaced) && command.substr(i, placeholder.size()) == placeholder) {
            out += escape_for(quoting, text);
            i += placeholder.size();
            replaced = true;
            continue;
        }
        char c = command[i];
        out += c;
        ++i;
        // Tested before the backslash, which is an ordinary character inside single quotes.
        if (quoting == Quoting::single) {
            if (c == '\'') quoting = Quoting::none;
        } else if (c == '\\' && i < command.size()) {
            // The escaped character is copied along, so \" neither opens nor closes a string.
            out += command[i++];
        } else if (quoting == Quoting::double_quote) {
            if (c == '"') quoting = Quoting::none;
        } else if (c == '\'') {
            quoting = Quoting::single;
        } else if (c == '"') {
            quoting = Quoting::double_quote;
        }
    }
    return out;
}

std::string user_command(std::string_view command, std::string_view path) {
    // Only the first %s is replaced; later ones reach the shell unchanged.
    if (holds(command, "%s")) return substitute(command, "%s", path, true);
    return program_with_path(command, path);
}

std::string command_for_file(std::string_view command, std::string_view path) {
    return substitute(command, "{}", path);
}

std::string program_with_path(std::string_view program, std::string_view path) {
    return std::string(program) + " " + shell_escape(path);
}

}  // namespace drumo
