/*
 * Holds the variables in one sorted vector, so that locate can find a name by binary search. load
 * fills and sorts it, and set keeps the order by inserting at the right place. Both find and set
 * go through locate, so they agree on which spelling a name means.
 */
#include "qyrn/core/variables.h"

#include <algorithm>

#include "qyrn/libQyrn/scanners.h"

namespace qyrn {
namespace {

bool before(const Variable& a, const Variable& b) {
    int order = compare_ignore_case(a.name, b.name);
    // The exact comparison breaks ties, so HTTP_PROXY sorts before http_proxy and the first match
    // is well defined.
    return order != 0 ? order < 0 : a.name < b.name;
}

}  // namespace

std::optional<std::string> VariableStore::load(char** environment) {
    variables_.clear();
    for (char** entry = environment; entry && *entry; ++entry) {
        // Trims the whole entry, so the value loses its trailing blanks. The split is at the first
        // '=': "A=b=c" gives A the value "b=c".
        std::string text = trim_right(*entry);
        size_t equals = text.find('=');
        if (equals == std::string::npos) return std::string(*entry);
        if (equals == 0) continue;
        variables_.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    std::sort(variables_.begin(), variables_.end(), before);
    return std::nullopt;
}

std::vector<Variable>::const_iterator VariableStore::locate(std::string_view name) const {
    // Spellings that differ in case stand side by side, so the loop walks one short run. With
    // HTTP_PROXY and http_proxy stored, Http_Proxy finds HTTP_PROXY.
    auto first =
        std::lower_bound(variables_.begin(), variables_.end(), name,
                         [](const Variable& v, std::string_view n) { return compare_ignore_case(v.name, n) < 0; });
    auto found = variables_.end();
    for (auto it = first; it != variables_.end() && compare_ignore_case(it->name, name) == 0; ++it) {
        if (it->name == name) return it;
        if (found == variables_.end()) found = it;
    }
    return found;
}

// The pointer leads into the vector and holds until the store is next changed.
const std::string* VariableStore::find(std::string_view name) const {
    auto it = locate(name);
    return it == variables_.end() ? nullptr : &it->value;
}

void VariableStore::set(std::string_view name, std::string_view value) {
    if (value.empty()) {
        auto it = locate(name);
        if (it != variables_.end()) variables_.erase(it);
        return;
    }
    std::string trimmed = trim_right(name);
    if (trimmed.empty()) return;
    auto it = locate(trimmed);
    if (it != variables_.end()) {
        // The stored spelling stays: setting path when just PATH exists changes the value of PATH.
        variables_[static_cast<size_t>(it - variables_.begin())].value = value;
        return;
    }
    Variable variable{trimmed, std::string(value)};
    variables_.insert(std::upper_bound(variables_.begin(), variables_.end(), variable, before), std::move(variable));
}

std::vector<std::string> VariableStore::environment() const {
    std::vector<std::string> out;
    out.reserve(variables_.size());
    for (const Variable& v : variables_) out.push_back(v.name + "=" + v.value);
    return out;
}

}  // namespace qyrn
