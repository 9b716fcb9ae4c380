// How a function call finds its handler when programs run through the application interface:
// functions the application registered come first, then the built-in table, then the function
// exit of the run.
#pragma once

#include <string_view>

#include "rexx/eval/function_call.h"

namespace orvane::api {

const BuiltinFunction* find_function_for_application(std::string_view name);

}  // namespace orvane::api
