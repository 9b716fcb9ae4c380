// The name this system gives itself where a program asks which system it runs on.
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view system_name = "DOS";

}  // namespace platform
