/*
 * Supports tests of failing writes: it makes text of a known length, takes snapshots of a folder
 * tree to compare, provides a folder on a second file system, and runs a test body in a forked
 * child, so that dropped privileges and size limits end with that child.
 */
#include "tests/harness/failed_writes.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/harness/run.h"

namespace fs = std::filesystem;

namespace harness {

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text.append(std::to_string(i)).push_back('\n');
    return text;
}

// An unreadable file is listed as "?" rather than left out.
std::map<std::string, std::string> files_below(const std::string& root, Folders folders) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_directory()) {
            if (folders == Folders::listed) files.emplace(name, "/");
        } else {
            files[name] = platform::read_file(entry.path().string()).value_or("?");
        }
    }
    return files;
}

// The device comparison stands before mkdtemp in the condition, so a folder is created only when
// it will be returned.
std::optional<OtherFileSystemDir> OtherFileSystemDir::make() {
    struct stat shm {};
    struct stat scratch {};
    std::string pattern = "/dev/shm/suite-test-XXXXXX";
    if (::stat("/dev/shm", &shm) != 0 || ::stat(platform::temporary_directory().c_str(), &scratch) != 0 ||
        shm.st_dev == scratch.st_dev || !::mkdtemp(pattern.data()))
        return std::nullopt;
    return OtherFileSystemDir(std::move(pattern));
}

// Emptying the source leaves a single owner, so the folder is removed once.
OtherFileSystemDir::OtherFileSystemDir(OtherFileSystemDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

OtherFileSystemDir::~OtherFileSystemDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void in_child(const ChildSetting& setting, const std::function<void()>& body) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setting.unprivileged && !become_unprivileged()) ::_exit(126);
        if (setting.file_size_limit >= 0) {
            // Passing RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process, so this
            // call precedes the limit.
            platform::fail_writes_past_size_limit();
            auto bytes = static_cast<rlim_t>(setting.file_size_limit);
            rlimit limit{bytes, bytes};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The printed status is the raw wait value: 256 for failed expectations, 32256 for exit code
    // 126, when the setup failed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace harness
