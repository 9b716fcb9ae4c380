/*
 * Provides the path of one temporary file in a directory made on the first call to path(); the
 * destructor removes both. Nothing here creates the file, and written() tests whether it exists.
 */
#include "editor/core/put_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace pux {

namespace {

constexpr const char* file_name = "/put";

}  // namespace

PutFile::~PutFile() {
    if (directory_.empty()) return;
    ::unlink((directory_ + file_name).c_str());
    ::rmdir(directory_.c_str());
}

std::string PutFile::path() {
    if (directory_.empty()) {
        std::string pattern = platform::temporary_directory() + "/pux-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // On failure directory_ stays empty, so the next call tries again.
        if (!::mkdtemp(buffer.data())) return {};
        directory_ = buffer.data();
    }
    return directory_ + file_name;
}

bool PutFile::written() const {
    struct stat info {};
    return !directory_.empty() && ::stat((directory_ + file_name).c_str(), &info) == 0;
}

}  // namespace pux
