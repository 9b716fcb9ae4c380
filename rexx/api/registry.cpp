/*
 * Keeps three maps keyed by upper-cased name, so adding, finding and dropping agree whatever case
 * the caller uses. Adding never replaces an entry, and lookups return pointers into the maps, good
 * until that entry is dropped.
 */
#include "rexx/api/registry.h"

#include "rexx/values/characters.h"

namespace orvane::api {

bool Registry::add_subcom(std::string_view name, SubcomRegistration registration) {
    return subcoms_.try_emplace(upper_case(name), registration).second;
}

bool Registry::add_exit(std::string_view name, ExitRegistration registration) {
    return exits_.try_emplace(upper_case(name), registration).second;
}

bool Registry::add_function(std::string_view name, RexxFunctionHandler* handler) {
    auto upper = upper_case(name);
    return functions_.try_emplace(upper, FunctionRegistration{upper, handler}).second;
}

namespace {
template <typename Map>
auto* find_in(const Map& map, std::string_view name) {
    auto found = map.find(upper_case(name));
    return found == map.end() ? nullptr : &found->second;
}
}  // namespace

const SubcomRegistration* Registry::subcom(std::string_view name) const {
    // The comparison is exact: after "Edit", asking for "EDIT" searches again and finds the same
    // entry.
    if (last_subcom_ && name == last_subcom_name_) return last_subcom_;
    const SubcomRegistration* found = find_in(subcoms_, name);
    // A miss is not remembered, so an environment added later is found.
    if (found) {
        last_subcom_name_ = name;
        last_subcom_ = found;
    }
    return found;
}
const ExitRegistration* Registry::exit(std::string_view name) const {
    return find_in(exits_, name);
}
const FunctionRegistration* Registry::function(std::string_view name) const {
    return find_in(functions_, name);
}

}  // namespace orvane::api
