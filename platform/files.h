// Files and descriptors: an owning descriptor, whole reads and writes, private temporary files, and
// replacing a file so that a failure at any point leaves the old one whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/expected.h"

namespace platform {

// An error from the system, with what was being done and to which name, ready to be shown.
struct SystemError {
    std::error_code code;
    std::string action;  // "open", "write", "rename" ...
    std::string name;

    std::string message() const;  // "cannot write out.txt: No space left on device"
};

template <typename T>
using Result = Expected<T, SystemError>;
using Status = Result<void>;

SystemError last_error(std::string_view action, std::string_view name);

// Owns one open descriptor and closes it when it goes; close() reports what closing found.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    // Closes now; a delayed write error (on a network file system, say) shows here.
    Status close(std::string_view name = {});

private:
    int fd_ = -1;
};

Result<UniqueFd> open_file(const std::string& path, int flags, int mode = 0666);

// Writes all of text, going on after short writes and interrupted calls.
Status write_all(int fd, std::string_view text, std::string_view name = {});
// Reads until end of file.
Result<std::string> read_all(int fd, std::string_view name = {});
Result<std::string> read_file(const std::string& path);

// A file that only this user can read, removed when the object goes unless kept.
class TemporaryFile {
public:
    // Made in directory (the system's temporary directory when empty), its name starting with prefix.
    static Result<TemporaryFile> create(std::string_view directory = {}, std::string_view prefix = "tmp");
    TemporaryFile(TemporaryFile&&) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) noexcept;
    ~TemporaryFile();

    const std::string& path() const { return path_; }
    int fd() const { return fd_.get(); }
    UniqueFd& descriptor() { return fd_; }
    // The file stays on the disk, under path(), when this object goes.
    void keep() { path_.clear(); }

private:
    TemporaryFile(std::string path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}
    std::string path_;
    UniqueFd fd_;
};

std::string temporary_directory();  // TMPDIR, else TEMP, else /tmp

// Rewrites an existing file where it stands, for a name that must keep its file: one with other hard
// links, one in a directory that takes no new names, a device or a pipe. The new bytes go over the
// old ones from the start and a regular file is cut to their length only at the end, so it keeps its
// blocks and whatever was overwritten can be put back without asking the disk for more room. Where
// the directory takes new files, a private copy of the old bytes waits beside the file until the
// rewrite is done or undone, so that even a crash halfway through leaves them whole on the disk.
class InPlaceRewrite {
public:
    static Result<InPlaceRewrite> open(const std::string& path);
    // What is moved from has nothing left to put back.
    InPlaceRewrite(InPlaceRewrite&& other) noexcept
        : path_(std::move(other.path_)),
          fd_(std::move(other.fd_)),
          regular_(std::exchange(other.regular_, false)),
          kept_old_(std::exchange(other.kept_old_, false)),
          old_(std::move(other.old_)),
          old_copy_(std::move(other.old_copy_)) {}

    int fd() const { return fd_.get(); }
    // Cuts a regular file to what was written and puts it on the disk.
    Status finish();
    // After a failed write or finish: the old bytes and the old length again. False when even that
    // failed, or when the old bytes could not be read to begin with; the copy beside the file, if
    // one was made, then stays.
    bool put_back();

private:
    void keep_old_copy();
    bool write_old_bytes();
    InPlaceRewrite(std::string path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}
    std::string path_;
    UniqueFd fd_;
    bool regular_ = false;
    bool kept_old_ = false;
    std::string old_;
    std::optional<TemporaryFile> old_copy_;
};

// From here on a write past the file-size limit fails (EFBIG) as a write to a full disk does, and
// is reported, instead of the signal ending the program halfway through a file. The signal is
// caught rather than ignored, so that a program started from here gets its usual effect back.
void fail_writes_past_size_limit();

// Replaces path with contents: the new text goes to a temporary file in the same directory, is
// flushed to the disk, takes the old file's permission bits and only then is renamed over the old
// name. Whatever fails, the old file is still there, whole.
Status replace_file(const std::string& path, std::string_view contents);

}  // namespace platform
