#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {

std::string SystemError::message() const {
    std::string text = "cannot " + action;
    if (!name.empty()) text += " " + name;
    return text + ": " + code.message();
}

SystemError last_error(std::string_view action, std::string_view name) {
    return {std::error_code(errno, std::generic_category()), std::string(action), std::string(name)};
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

Status UniqueFd::close(std::string_view name) {
    // POSIX leaves the descriptor closed even when close fails, so it is never retried.
    if (fd_ < 0) return {};
    if (::close(release()) != 0 && errno != EINTR) return unexpected(last_error("close", name));
    return {};
}

Result<UniqueFd> open_file(const std::string& path, int flags, int mode) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return unexpected(last_error("open", path));
    return UniqueFd(fd);
}

Status write_all(int fd, std::string_view text, std::string_view name) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return unexpected(last_error("write", name));
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

Result<std::string> read_all(int fd, std::string_view name) {
    std::string text;
    constexpr size_t chunk = 64 * 1024;
    for (;;) {
        size_t used = text.size();
        text.resize(used + chunk);
        ssize_t got = ::read(fd, text.data() + used, chunk);
        if (got < 0) {
            text.resize(used);
            if (errno == EINTR) continue;
            return unexpected(last_error("read", name));
        }
        text.resize(used + static_cast<size_t>(got));
        if (got == 0) return text;
    }
}

Result<std::string> read_file(const std::string& path) {
    auto fd = open_file(path, O_RDONLY);
    if (!fd) return unexpected(fd.error());
    return read_all(fd->get(), path);
}

std::string temporary_directory() {
    for (const char* name : {"TMPDIR", "TEMP"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/tmp";
}

Result<TemporaryFile> TemporaryFile::create(std::string_view directory, std::string_view prefix) {
    std::string path = directory.empty() ? temporary_directory() : std::string(directory);
    if (path.back() != '/') path += '/';
    path += prefix;
    path += "XXXXXX";
    int fd = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600: nobody else reads it
    if (fd < 0) return unexpected(last_error("create a temporary file in", path));
    return TemporaryFile(std::move(path), UniqueFd(fd));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::exchange(other.path_, {})), fd_(std::move(other.fd_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) ::unlink(path_.c_str());
        path_ = std::exchange(other.path_, {});
        fd_ = std::move(other.fd_);
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

Status replace_file(const std::string& path, std::string_view contents) {
    std::filesystem::path target(path);
    std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    auto temporary = TemporaryFile::create(directory, "." + target.filename().string() + ".");
    if (!temporary) return unexpected(temporary.error());

    // The new file takes the old one's permission bits, or those a new file would get.
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (auto written = write_all(temporary->fd(), contents, path); !written) return written;
    if (::fchmod(temporary->fd(), mode) != 0) return unexpected(last_error("set the mode of", path));
    if (::fsync(temporary->fd()) != 0) return unexpected(last_error("write", path));
    if (auto closed = temporary->descriptor().close(path); !closed) return closed;
    if (::rename(temporary->path().c_str(), path.c_str()) != 0) return unexpected(last_error("replace", path));
    temporary->keep();
    return {};
}

}  // namespace platform
