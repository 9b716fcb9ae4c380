// Where a program finds its data files: share/PROGRAM beside the bin directory that holds the running
// executable, which is the same in the build tree and under an install prefix.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The directory of the running executable, or empty when the system does not tell.
std::string executable_directory();

// executable_directory()/../share/PROGRAM, without a final '/'.
std::string program_data_directory(std::string_view program);

}  // namespace platform
