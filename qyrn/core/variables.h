// The interpreter's own variable store, built from the process environment. Names compare without
// regard to case, but two spellings (http_proxy and HTTP_PROXY) may both live here: a lookup or an
// assignment prefers the exact spelling and otherwise takes the first that matches ignoring case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qyrn {

struct Variable {
    std::string name;
    std::string value;
};

class VariableStore {
public:
    // Strings of the form name=value; false names the first string without '='.
    std::optional<std::string> load(char** environment);

    const std::string* find(std::string_view name) const;
    // An empty value removes the variable; a new name loses its trailing blanks and tabs.
    void set(std::string_view name, std::string_view value);

    const std::vector<Variable>& all() const { return variables_; }
    // name=value strings for a program's environment: exactly the variables of the store.
    std::vector<std::string> environment() const;

private:
    std::vector<Variable>::const_iterator locate(std::string_view name) const;
    std::vector<Variable> variables_;  // sorted by name ignoring case, then by exact name
};

}  // namespace qyrn
