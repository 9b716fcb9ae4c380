#include "editor/core/file_saving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "editor/core/file_names.h"
#include "platform/files.h"

namespace pux {

namespace {

constexpr size_t flush_size = size_t{256} * 1024;

std::string_view line_end_bytes(EolOut eolout) {
    switch (eolout) {
    case EolOut::lf: return "\n";
    case EolOut::crlf: return "\r\n";
    case EolOut::cr: return "\r";
    case EolOut::none: break;
    }
    return {};
}

// Writes the lines in chunks, so that a large file never stands in memory twice.
class LineWriter {
public:
    LineWriter(int fd, const FileSettings& settings, bool fixed_records)
        : fd_(fd), settings_(settings), fixed_records_(fixed_records) {}
    bool line(std::string_view text) {
        append_line_for_disk(buffer_, text, settings_, fixed_records_);
        return buffer_.size() < flush_size || flush();
    }
    bool flush() {
        bool ok = static_cast<bool>(platform::write_all(fd_, buffer_));
        buffer_.clear();
        return ok;
    }

private:
    int fd_;
    const FileSettings& settings_;
    bool fixed_records_;
    std::string buffer_;
};

bool write_lines(int fd, const FileDescriptor& file, const SaveRequest& request, bool fixed_records) {
    LineWriter writer(fd, file.settings, fixed_records);
    const LineList& lines = file.lines;
    LineNumber remaining = request.count < 0 ? lines.count() + 2 : request.count;
    const LineNode* node = lines.find_line(request.start_line);
    for (; node && remaining > 0; --remaining) {
        if (!lines.is_sentinel(node) && !writer.line(node->text)) return false;
        node = request.backward ? node->prev : node->next;
    }
    return writer.flush();
}

struct DiskTarget {
    std::string path;  // the real file, links followed
    bool exists = false;
    struct stat info {};
};

DiskTarget find_target(const std::string& name) {
    DiskTarget target{name};
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr), &std::free);
    if (real) target.path = real.get();
    target.exists = ::stat(target.path.c_str(), &target.info) == 0;
    return target;
}

bool directory_writable(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return ::access(directory.c_str(), W_OK) == 0;
}

// A rename keeps the file whole but not its other hard links, nor an owner this user cannot give.
bool must_write_in_place(const DiskTarget& target, Backup backup) {
    if (!target.exists) return false;
    if (!S_ISREG(target.info.st_mode)) return true;
    if (backup == Backup::inplace || target.info.st_nlink > 1) return true;
    if (::geteuid() != 0 && target.info.st_uid != ::geteuid()) return true;
    return !directory_writable(target.path);
}

enum class CopyFailure { none, reading, writing };

CopyFailure copy_file(const std::string& from, const std::string& to, mode_t mode) {
    auto contents = platform::read_file(from);
    if (!contents) return CopyFailure::reading;
    auto fd = platform::open_file(to, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (!fd) return CopyFailure::writing;
    bool ok = platform::write_all(fd->get(), *contents) && ::fsync(fd->get()) == 0;
    ok = fd->close() && ok;
    if (!ok) ::unlink(to.c_str());
    return ok ? CopyFailure::none : CopyFailure::writing;
}

// The new file next to the target, under a private name, with no more access than the target
// gives; on success it is renamed over the target.
int write_by_rename(const DiskTarget& target, const FileDescriptor& file, const SaveRequest& request,
                    bool fixed_records) {
    size_t slash = target.path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : target.path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    auto temporary = platform::TemporaryFile::create(directory, "." + base + ".");
    if (!temporary) return rc::cannot_edit;
    mode_t mode = target.exists ? (target.info.st_mode & 07777) : file.file_mode;
    if (mode == 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (target.exists) (void)!::fchown(temporary->fd(), target.info.st_uid, target.info.st_gid);
    if (::fchmod(temporary->fd(), mode) != 0) return rc::cannot_edit;
    if (!write_lines(temporary->fd(), file, request, fixed_records) || ::fsync(temporary->fd()) != 0 ||
        !temporary->descriptor().close())
        return rc::write_error;
    if (::rename(temporary->path().c_str(), target.path.c_str()) != 0) return rc::cannot_edit;
    temporary->keep();
    return rc::ok;
}

// What became of a write: its code, and whether the old bytes were lost with it.
struct WriteOutcome {
    int code = rc::ok;
    bool old_bytes_lost = false;
};

// Rewrites the file where it stands; the old bytes are put back if the write fails. An append is
// cut back to its old length.
WriteOutcome write_in_place(const DiskTarget& target, const FileDescriptor& file, const SaveRequest& request,
                            bool fixed_records) {
    if (request.append) {
        auto fd = platform::open_file(target.path, O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (!fd) return {rc::cannot_edit};
        bool ok = write_lines(fd->get(), file, request, fixed_records);
        ok = fd->close() && ok;
        if (ok) return {rc::ok};
        bool regular = target.exists && S_ISREG(target.info.st_mode);
        bool cut = !regular || ::truncate(target.path.c_str(), target.info.st_size) == 0;
        return {rc::write_error, !cut};
    }
    auto rewrite = platform::InPlaceRewrite::open(target.path);
    if (!rewrite) return {rc::cannot_edit};
    if (write_lines(rewrite->fd(), file, request, fixed_records) && rewrite->finish()) return {rc::ok};
    return {rc::write_error, !rewrite->put_back()};
}

}  // namespace

void append_line_for_disk(std::string& out, std::string_view text, const FileSettings& settings, bool fixed_records) {
    if (settings.tabsout_on) {
        size_t held = 0;
        for (size_t column = 0; column < text.size(); ++column) {
            if (text[column] == ' ') {
                ++held;
                if ((column + 1) % static_cast<size_t>(settings.tabsout_size) == 0) {
                    out += '\t';
                    held = 0;
                }
                continue;
            }
            out.append(held, ' ');
            held = 0;
            out += text[column];
        }
        out.append(held, ' ');
    } else {
        Trailing trailing = fixed_records ? Trailing::on : settings.trailing;
        size_t length = text.size();
        if (trailing != Trailing::on) {
            size_t last = text.find_last_not_of(' ');
            length = last == std::string_view::npos ? 0 : last + 1;
        }
        out.append(text.substr(0, length));
        if (trailing == Trailing::single || (trailing == Trailing::empty && length == 0)) out += ' ';
    }
    out += line_end_bytes(settings.eolout);
}

int save_file(Editor& editor, FileDescriptor& file, const SaveRequest& request) {
    if (file.pseudo_kind != PseudoKind::none && request.name.empty() && (request.autosave || file.alt_save == 0))
        return rc::ok;
    bool own_name = request.name.empty();
    std::string output;
    if (own_name) {
        if (file.pseudo_kind != PseudoKind::none) {
            editor.display_error(Message::invalid_or_protected_file, file.full_name());
            return rc::cannot_edit;
        }
        output = file.full_name();
    } else {
        auto resolved = resolve_file_spec(request.name, request.autosave ? NameOrigin::literal : NameOrigin::typed);
        if (!resolved) {
            editor.display_error(Message::path_not_found, request.name);
            return resolved.error();
        }
        output = resolved->directory + resolved->name;
    }
    DiskTarget target = find_target(output);
    bool fixed_records = editor.options.display_length > 0;

    if (target.exists) {
        if (!own_name && !request.force && !request.autosave) {
            editor.display_error(Message::file_already_exists, output);
            return rc::cannot_edit;
        }
        if (::access(target.path.c_str(), W_OK) != 0) {
            editor.display_error(Message::invalid_or_protected_file, output);
            return rc::cannot_edit;
        }
    }
    // Only a regular file's time stamp tells of another writer: a pipe's or device's moves with every use.
    if (own_name && target.exists && S_ISREG(target.info.st_mode) && !request.force && file.settings.timecheck &&
        file.read_from_disk) {
        FileStamp now{static_cast<std::int64_t>(target.info.st_mtim.tv_sec) * 1000000000 + target.info.st_mtim.tv_nsec,
                      static_cast<std::int64_t>(target.info.st_size)};
        if (!(now == file.file_time)) {
            editor.display_error(Message::file_time_changed);
            return rc::cannot_edit;
        }
    }

    // The backup is made before anything changes. When the new file is renamed into place, the
    // backup is a second name for the old one; when the file is rewritten where it stands, a copy.
    Backup backup = file.settings.backup;
    bool in_place = request.append || must_write_in_place(target, backup);
    bool regular = target.exists && S_ISREG(target.info.st_mode);
    std::string backup_name;
    if (own_name && regular && !request.autosave && backup != Backup::off && file.read_from_disk) {
        backup_name = make_suffixed_name(file.path, file.name, editor.settings.backup_suffix);
        ::unlink(backup_name.c_str());
        CopyFailure failure = !in_place && ::link(target.path.c_str(), backup_name.c_str()) == 0
                                  ? CopyFailure::none
                                  : copy_file(target.path, backup_name, target.info.st_mode & 07777);
        if (failure != CopyFailure::none) {
            // TEMP and KEEP keep the old file under the backup name, however that is done here, so
            // their failure is the file saved's. An INPLACE copy fails on the backup it could not
            // create, or on the file it could not read.
            bool names_backup = backup == Backup::inplace && failure == CopyFailure::writing;
            editor.display_error(Message::invalid_or_protected_file, names_backup ? backup_name : output);
            return rc::cannot_edit;
        }
    }

    WriteOutcome written = in_place ? write_in_place(target, file, request, fixed_records)
                                    : WriteOutcome{write_by_rename(target, file, request, fixed_records)};
    int code = written.code;
    if (code == rc::write_error) {
        editor.display_error(Message::disk_full_error);
        // When the old bytes could not be put back, a backup is the one whole copy left of them.
        if (written.old_bytes_lost) {
            editor.display_error(Message::invalid_or_protected_file, output);
            return rc::cannot_edit;
        }
        if (backup == Backup::temp && !backup_name.empty()) ::unlink(backup_name.c_str());
        return code;
    }
    if (code != rc::ok) {
        editor.display_error(Message::invalid_or_protected_file, "could not open for writing");
        if (backup == Backup::temp && !backup_name.empty()) ::unlink(backup_name.c_str());
        return code;
    }
    if (backup == Backup::temp && !backup_name.empty()) ::unlink(backup_name.c_str());
    if (own_name && !request.autosave) {
        struct stat info {};
        if (::stat(target.path.c_str(), &info) == 0) {
            file.file_time = {static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                              static_cast<std::int64_t>(info.st_size)};
            file.file_mode = info.st_mode & 07777;
        }
        file.read_from_disk = true;
    }
    return rc::ok;
}

int count_alteration(Editor& editor, FileDescriptor& file) {
    ++file.alt_save;
    ++file.alt_autosave;
    if (file.settings.autosave == 0 || file.alt_autosave < file.settings.autosave || file.autosave_name.empty())
        return rc::ok;
    SaveRequest request{.name = file.autosave_name, .force = true, .autosave = true};
    int code = save_file(editor, file, request);
    if (code == rc::ok) file.alt_autosave = 0;
    return code;
}

}  // namespace pux
