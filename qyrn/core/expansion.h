// Expansion of command text: the first pass replaces %name% in a whole logical line as soon as it
// is read; the late pass replaces parameters, FOR variables and (with delayed expansion) !name!
// when a command takes its words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qyrn {

class Interpreter;

std::string expand_variables(Interpreter& interpreter, std::string_view text, char delimiter);
inline std::string expand_percent_variables(Interpreter& interpreter, std::string_view text) {
    return expand_variables(interpreter, text, '%');
}
// With keep_carets, a '^' inside a value (a file name a FOR loop found, say) is doubled, so that
// the escape removal that follows gives it back as it was.
std::string expand_parameters(Interpreter& interpreter, std::string_view text, bool keep_carets = false);
// Parameters, then !name! when delayed expansion is on.
std::string expand_delayed(Interpreter& interpreter, std::string_view text, bool keep_carets = false);
// expand_delayed, then the escape carets removed.
std::string expand_text(Interpreter& interpreter, std::string_view text);

// The value of the text between two delimiters: plain, :old=new, :~start,length or :default.
std::optional<std::string> variable_value(Interpreter& interpreter, std::string_view reference);
// The substring form on a value, with negative starts counted from the end.
std::string substring(std::string_view value, long start, long length);

struct PathParts {
    std::string drive, directory, name, extension;
};
PathParts break_path(std::string_view path);

}  // namespace qyrn
