// COPY and MOVE: files found by the search, into a file or a directory, or whole trees with /R.
// An existing target is replaced only once the new contents are whole on the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/files.h"
#include "qyrn/command/commands.h"
#include "qyrn/command/support.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/text.h"

namespace qyrn {
namespace {

struct CopyFlags {
    bool replace = false;  // /-Y, or an "all" answer
    bool move = false;
};

bool is_directory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool fail_copy(Interpreter& interpreter, const std::string& source, Error failure = Error::copy_file) {
    report(interpreter, failure, source, with_reason);
    return false;
}

// Writes all of the source's bytes to fd, then flushes them to the disk.
bool copy_bytes(int from, int to) {
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (!platform::write_all(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
    }
    return ::fsync(to) == 0 || errno == EINVAL || errno == EROFS;
}

// A failure is reported as failure (a copy's, or a move's that copies) naming the source.
bool copy_contents(Interpreter& interpreter, const std::string& source, const std::string& target,
                   Error failure = Error::copy_file) {
    auto in = platform::open_file(source, O_RDONLY | O_CLOEXEC);
    struct stat from;
    if (!in || ::fstat(in->get(), &from) != 0) return fail_copy(interpreter, source, failure);
    // Links are resolved: the temporary file goes beside the file really written.
    std::string real = target;
    if (char* resolved = ::realpath(target.c_str(), nullptr)) {
        real = resolved;
        std::free(resolved);
    }
    struct stat old;
    bool exists = ::stat(real.c_str(), &old) == 0;
    std::string directory =
        std::string(real.substr(0, real.find_last_of('/') == std::string::npos ? 0 : real.find_last_of('/')));
    if (directory.empty()) directory = real.find('/') == 0 ? "/" : ".";
    bool in_place = exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1 || ::access(directory.c_str(), W_OK) != 0);
    // A name that must keep its file is rewritten where it stands, and given its old bytes back
    // when the copy fails.
    if (in_place) {
        auto out = platform::InPlaceRewrite::open(real);
        if (!out) {
            errno = out.error().code.value();
            return fail_copy(interpreter, source, failure);
        }
        bool copied = copy_bytes(in->get(), out->fd());
        int error = errno;
        if (copied) {
            auto finished = out->finish();
            if (finished) return true;
            error = finished.error().code.value();
        }
        out->put_back();
        errno = error;
        return fail_copy(interpreter, source, failure);
    }
    if (exists && ::access(real.c_str(), W_OK) != 0) return fail_copy(interpreter, source, failure);
    auto temporary = platform::TemporaryFile::create(directory, ".qyrn-copy");
    if (!temporary) {
        errno = temporary.error().code.value();
        return fail_copy(interpreter, source, failure);
    }
    mode_t mode = (exists ? old.st_mode : from.st_mode) & 07777;
    if (!copy_bytes(in->get(), temporary->fd()) || ::fchmod(temporary->fd(), mode) != 0 ||
        !temporary->descriptor().close() || ::rename(temporary->path().c_str(), real.c_str()) != 0)
        return fail_copy(interpreter, source, failure);
    temporary->keep();
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat x, y;
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Moving across file systems: a copy, and the source goes only once the copy is whole. Each
// failure is reported once, as the move's.
bool move_across(Interpreter& interpreter, const std::string& source, const std::string& target) {
    struct stat own;
    if (::lstat(source.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(source.c_str(), link.data(), link.size());
        if (n < 0) return fail_copy(interpreter, source, Error::move_file);
        link.resize(static_cast<size_t>(n));
        ::unlink(target.c_str());
        if (::symlink(link.c_str(), target.c_str()) != 0) return fail_copy(interpreter, source, Error::move_file);
    } else if (!copy_contents(interpreter, source, target, Error::move_file)) {
        return false;
    }
    if (::unlink(source.c_str()) != 0) return fail_copy(interpreter, source, Error::move_file);
    return true;
}

bool copy_one_file(Interpreter& interpreter, const std::string& source, const std::string& destination,
                   CopyFlags& flags) {
    std::string target = destination;
    if (is_directory(destination) || (!destination.empty() && destination.back() == '/'))
        target = join_path(destination, file_name_part(source));
    if (same_file(source, target)) {
        errno = EINVAL;
        return fail_copy(interpreter, source, flags.move ? Error::move_file : Error::copy_file);
    }
    struct stat info;
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !flags.replace) {
        int answer = ask_choice(interpreter, choice::default_no | choice::offer_all | choice::ask_again,
                                fmt::format(text::confirm_replace, target, source));
        if (answer == choice::all)
            flags.replace = true;
        else if (answer != choice::yes)
            return true;
    }
    if (!flags.move) return copy_contents(interpreter, source, target);
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    if (errno == EXDEV) return move_across(interpreter, source, target);
    report(interpreter, Error::move_file, source, with_reason);
    return false;
}

bool copy_tree(Interpreter& interpreter, std::string source, const std::string& destination, unsigned filter,
               CopyFlags& flags) {
    if (flags.move) source = link_itself(source);
    size_t prefix = fixed_prefix_length(source);
    size_t skip = prefix == 0 && !is_path_separator(source.empty() ? ' ' : source[0]) ? 0 : prefix + 1;
    std::vector<FileListEntry> found =
        find_matching_files(source, search::dir_contents | search::no_dots | search::recursive);
    if (found.empty()) {
        report(interpreter, Error::no_match, source);
        return false;
    }
    unsigned file_filter = filter & ~(attribute::directory | (attribute::directory << 1));
    bool ok = true;
    std::vector<const FileListEntry*> directories;
    // Found order, so that a directory is made before what lies in it.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        FileListEntry& entry = *it;
        std::string relative = entry.path.substr(std::min(skip, entry.path.size()));
        std::string target = join_path(destination, relative);
        struct stat own;
        if (::lstat(entry.path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
            // A move renames a link itself, to a folder or not, and never touches what it points to;
            // a copy would have to enter the folder, which the walk never does.
            if (!flags.move && is_directory_entry(entry)) {
                errno = ELOOP;
                ok = fail_copy(interpreter, entry.path);
                continue;
            }
            if (flags.move) {
                entry.info = own;
                entry.has_info = true;
            }
        }
        if (is_directory_entry(entry)) {
            ok &= make_directory(interpreter, target);
            directories.push_back(&entry);
            continue;
        }
        if (!test_attributes(file_filter, entry)) continue;
        size_t slash = target.find_last_of('/');
        if (slash != std::string::npos && slash > 0 && !make_directory(interpreter, target.substr(0, slash))) {
            ok = false;
            continue;
        }
        ok &= copy_one_file(interpreter, entry.path, target, flags);
    }
    if (flags.move) {
        for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
            if (::rmdir((*it)->path.c_str()) != 0) {
                report(interpreter, Error::delete_directory, (*it)->path, with_reason);
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

int command_copy(Interpreter& interpreter, std::string& line) {
    bool copy = !line.empty() && (line[0] == 'c' || line[0] == 'C');
    const char* name = copy ? "COPY" : "MOVE";
    Words words(interpreter, line, 4);
    CopyFlags flags{.move = !copy};
    bool recursive = false;
    unsigned filter = 0;
    std::vector<std::string> names;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::copy);
            return 0;
        }
        if (is_switch(*word, "/Y")) continue;
        if (is_switch(*word, "/-Y"))
            flags.replace = true;
        else if (is_switch(*word, "/R"))
            recursive = true;
        else if (auto letters = attribute_switch(*word))
            filter = read_attribute_letters(*letters);
        else
            names.push_back(std::move(*word));
    }
    if (names.size() < 2) {
        report(interpreter, Error::expected_more, "COPY");
        return 0;
    }
    std::string destination = names.back();
    names.pop_back();
    if (recursive) {
        bool ok = true;
        for (const std::string& source : names) ok &= copy_tree(interpreter, source, destination, filter, flags);
        return ok ? 0 : -1;
    }
    auto found = find_each(interpreter, names, 0, !copy);
    if (!found) return -1;
    std::vector<FileListEntry> files;
    for (FileListEntry& entry : *found)
        if (!is_directory_entry(entry) && test_attributes(filter, entry)) files.push_back(std::move(entry));
    if (files.empty()) {
        report(interpreter, Error::no_valid_file, name);
        return -1;
    }
    if (files.size() >= 2 && !is_directory(destination)) {
        errno = ENOTDIR;
        report(interpreter, Error::find_folder, destination);
        return -1;
    }
    bool ok = true;
    for (const FileListEntry& entry : files) ok &= copy_one_file(interpreter, entry.path, destination, flags);
    return ok ? 0 : -1;
}

}  // namespace qyrn
