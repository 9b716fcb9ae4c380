// What the application registered under names: subcommand environments, exits and external
// functions. Names are matched without regard to case; each kind has its own table.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "rexx/api/rexxsaa.h"
#include "rexx/values/characters.h"

namespace orvane::api {

struct SubcomRegistration {
    RexxSubcomHandler* handler = nullptr;
    std::array<unsigned char, 8> user_area{};
};

struct ExitRegistration {
    RexxExitHandler* handler = nullptr;
    std::array<unsigned char, 8> user_area{};
};

struct FunctionRegistration {
    std::string name;  // upper case, as handed to the handler
    RexxFunctionHandler* handler = nullptr;
};

class Registry {
public:
    // Each add answers whether the name was new; each drop whether it was there.
    bool add_subcom(std::string_view name, SubcomRegistration registration);
    bool add_exit(std::string_view name, ExitRegistration registration);
    bool add_function(std::string_view name, RexxFunctionHandler* handler);
    bool drop_subcom(std::string_view name) {
        last_subcom_ = nullptr;
        return subcoms_.erase(upper_case(name)) > 0;
    }
    bool drop_exit(std::string_view name) { return exits_.erase(upper_case(name)) > 0; }
    bool drop_function(std::string_view name) { return functions_.erase(upper_case(name)) > 0; }

    const SubcomRegistration* subcom(std::string_view name) const;
    const ExitRegistration* exit(std::string_view name) const;
    const FunctionRegistration* function(std::string_view name) const;

private:
    std::map<std::string, SubcomRegistration, std::less<>> subcoms_;
    // A macro sends its commands to one environment, named the same way each time: the last one
    // found, under the name it was asked for by, is found again without a search.
    mutable std::string last_subcom_name_;
    mutable const SubcomRegistration* last_subcom_ = nullptr;
    std::map<std::string, ExitRegistration, std::less<>> exits_;
    std::map<std::string, FunctionRegistration, std::less<>> functions_;
};

}  // namespace orvane::api
