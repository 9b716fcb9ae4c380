/*
 * Wraps the POSIX file calls and hands their failures back as a SystemError built from errno. Two
 * ways of changing a file rest on the same helpers: replace_file fills a temporary file beside the
 * target and renames it, while InPlaceRewrite writes over the file itself and holds the old bytes
 * in memory. A rewrite goes from open through writes on fd() to finish, with put_back if a write
 * or finish fails. Objects own their descriptors and temporary names, so an early return cleans up
 * by itself.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // Braces evaluate from left to right, so errno is read before building the strings could
    // change it.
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
    // release() empties fd_ first, so the destructor cannot close the same number again after the
    // system has given it to another file.
    if (::close(release()) != 0 && errno != EINTR) return unexpected(last_error("close", name));
    return {};
}

Result<UniqueFd> open_file(const std::string& path, int flags, int mode) {
    int fd;
    // O_CLOEXEC keeps the descriptor from leaking into programs started later.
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
        // If 60 of 100 bytes were taken, the next turn offers the remaining 40.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

Result<std::string> read_all(int fd, std::string_view name) {
    std::string text;
    constexpr size_t chunk = size_t{64} * 1024;
    for (;;) {
        size_t used = text.size();
        // The string grows by a whole chunk and is then cut to what arrived. A 100-byte file takes
        // it from 0 to 65536 and back to 100; the next read gives 0, which alone counts as the
        // end, since a pipe may deliver less than asked.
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
        // A variable that is set but empty is passed over like an unset one.
        if (value && *value) return value;
    }
    return "/tmp";
}

Result<TemporaryFile> TemporaryFile::create(std::string_view directory, std::string_view prefix) {
    std::string path = directory.empty() ? temporary_directory() : std::string(directory);
    if (path.back() != '/') path += '/';
    path += prefix;
    path += "XXXXXX";
    // mkostemp puts the chosen name over the X's in path itself, so path names the real file
    // afterwards.
    int fd = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600: nobody else reads it
    if (fd < 0) return unexpected(last_error("create a temporary file in", path));
    return TemporaryFile(std::move(path), UniqueFd(fd));
}

// An empty path_ means there is no file to remove. The source is emptied explicitly, because its
// destructor would otherwise unlink the file that now belongs to the new object.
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

Result<InPlaceRewrite> InPlaceRewrite::open(const std::string& path) {
    struct stat info {};
    bool regular = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // Reading is asked for so that the old bytes can be held. Without O_TRUNC they stay in the
    // file until they are written over.
    auto fd = open_file(path, regular ? O_RDWR : O_WRONLY);
    // A file that may be written but not read is rewritten all the same, without a way back.
    if (!fd && regular && fd.error().code == std::errc::permission_denied) fd = open_file(path, O_WRONLY);
    if (!fd) return unexpected(fd.error());
    InPlaceRewrite rewrite(path, std::move(*fd));
    rewrite.regular_ = regular;
    if (regular && (::fcntl(rewrite.fd(), F_GETFL) & O_ACCMODE) == O_RDWR) {
        auto old = read_all(rewrite.fd(), path);
        if (!old) return unexpected(old.error());
        // Reading left the offset at the end. The new bytes must start at 0, and finish() takes
        // the final offset as the new length.
        if (::lseek(rewrite.fd(), 0, SEEK_SET) != 0) return unexpected(last_error("rewind", path));
        rewrite.old_ = std::move(*old);
        rewrite.kept_old_ = true;
        rewrite.keep_old_copy();
    }
    return rewrite;
}

void InPlaceRewrite::keep_old_copy() {
    std::filesystem::path target(path_);
    std::string directory = target.has_parent_path() ? target.parent_path().string() : ".";
    auto copy = TemporaryFile::create(directory, "." + target.filename().string() + ".");
    // Without room for the copy the rewrite goes on: the old bytes are still held to put back.
    if (copy && write_all(copy->fd(), old_) && ::fsync(copy->fd()) == 0 && copy->descriptor().close())
        old_copy_.emplace(std::move(*copy));
}

Status InPlaceRewrite::finish() {
    if (regular_) {
        // Writing 40 bytes over an old 100 leaves the offset at 40, and the last 60 are cut. So
        // the caller must write in sequence and not seek elsewhere before this.
        off_t end = ::lseek(fd(), 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd(), end) != 0) return unexpected(last_error("write", path_));
        if (::fsync(fd()) != 0) return unexpected(last_error("write", path_));
    }
    auto closed = fd_.close(path_);
    // The copy goes only after a good close, since until then put_back may still have to restore
    // the file.
    if (closed) old_copy_.reset();
    return closed;
}

bool InPlaceRewrite::put_back() {
    if (!regular_) return true;  // a device or a pipe keeps nothing to put back
    if (!kept_old_) return false;
    bool ok = write_old_bytes();
    if (old_copy_) {
        // The file could not be restored, so the copy has to outlive this object; without keep()
        // the reset below would delete it.
        if (!ok) old_copy_->keep();
        old_copy_.reset();
    }
    return ok;
}

bool InPlaceRewrite::write_old_bytes() {
    // Only what the rewrite reached was changed; the rest of the old bytes never moved.
    off_t reached = fd_ ? ::lseek(fd(), 0, SEEK_CUR) : static_cast<off_t>(old_.size());
    // A finish() that failed in closing leaves no descriptor, so the file is opened again and, its
    // offset being lost, all the old bytes are written.
    if (!fd_) {
        auto again = open_file(path_, O_WRONLY);
        if (!again) return false;
        fd_ = std::move(*again);
    }
    // With 100 old bytes, an offset of 40 puts back 40. An offset of 150 puts back all 100, and
    // ftruncate drops the other 50.
    size_t changed = reached < 0 ? old_.size() : std::min(old_.size(), static_cast<size_t>(reached));
    bool ok = ::lseek(fd(), 0, SEEK_SET) == 0 && write_all(fd(), std::string_view(old_).substr(0, changed)) &&
              ::ftruncate(fd(), static_cast<off_t>(old_.size())) == 0 && ::fsync(fd()) == 0;
    return fd_.close() && ok;
}

void fail_writes_past_size_limit() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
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
        // The mask keeps the set-user-ID, set-group-ID and sticky bits with the permissions and
        // drops the file type.
        mode = old.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (auto written = write_all(temporary->fd(), contents, path); !written) return written;
    // Set after the writing, because a write can clear the set-ID bits; fchmod, unlike open, is
    // not subject to the umask.
    if (::fchmod(temporary->fd(), mode) != 0) return unexpected(last_error("set the mode of", path));
    // The contents must reach the disk before the rename, or a crash could leave the name pointing
    // at an incomplete file.
    if (::fsync(temporary->fd()) != 0) return unexpected(last_error("write", path));
    if (auto closed = temporary->descriptor().close(path); !closed) return closed;
    if (::rename(temporary->path().c_str(), path.c_str()) != 0) return unexpected(last_error("replace", path));
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // unlink it.
    temporary->keep();
    return {};
}

}  // namespace platform
