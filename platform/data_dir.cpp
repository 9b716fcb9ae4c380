/*
 * Derives both directories from the link /proc/self/exe, so neither depends on the working
 * directory or on PATH.
 */
#include "platform/data_dir.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string executable_directory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().string();
}

std::string program_data_directory(std::string_view program) {
    std::string bin = executable_directory();
    if (bin.empty()) return {};
    // With bin as /opt/x/bin and program as units, this gives /opt/x/share/units.
    std::filesystem::path share = std::filesystem::path(bin).parent_path() / "share" / std::string(program);
    return share.lexically_normal().string();
}

}  // namespace platform
