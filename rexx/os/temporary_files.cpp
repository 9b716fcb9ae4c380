/*
 * Picks a temporary directory from the environment and opens an unlinked file in it.
 */
#include "rexx/os/temporary_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

namespace orvane::os {

std::string temporary_directory() {
    // A variable set to nothing counts as unset.
    for (const char* name : {"TMP", "TEMP", "TMPDIR"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "/tmp";
}

platform::Result<platform::UniqueFd> open_temporary_redirection_file() {
    std::string pattern = temporary_directory() + "/rexxXXXXXX";
    // mkostemp writes the chosen name into pattern, which the unlink then needs.
    platform::UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) return platform::unexpected(platform::last_error("create", pattern));
    ::unlink(pattern.c_str());
    return fd;
}

}  // namespace orvane::os
