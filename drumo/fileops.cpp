/*
 * Carries out the user's file and directory operations on disk and then brings the in-memory tree
 * into line. An operation generally checks permissions, asks through the Dialog where something
 * would be overwritten or overridden, makes the system calls, and touches the nodes only once the
 * disk has changed. Failures are shown in the Dialog where they occur, so callers get just a
 * result. Copies, and moves between file systems, write through CopyDestination, which must be
 * committed before the target counts as done. Removing a node ends its life, so references to it
 * must not be used afterwards.
 */
#include "drumo/fileops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "drumo/filespec.h"
#include "drumo/modes.h"
#include "drumo/paths.h"
#include "platform/files.h"

namespace drumo {

namespace {

std::string error_text(int error) {
    return std::strerror(error);
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing. A
// failure of any kind reads as "not there".
bool exists_no_follow(const std::string& path, struct stat* st = nullptr) {
    struct stat local;
    return lstat(path.c_str(), st ? st : &local) == 0;
}

// A link is acted on itself, so its target's permissions play no part.
bool may_change(const std::string& path, const struct stat& st) {
    // unlink and rename need write permission on the directory alone; this asks for it on the file
    // as well. When access refuses, it leaves the reason in errno, and delete_file, rename_file
    // and move_file report it from there.
    return S_ISLNK(st.st_mode) || access(path.c_str(), W_OK) == 0;
}

int rename_no_replace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean that the file system or the kernel doesn't know the no-replace flag;
    // other errors are final. The fallback looks for the target itself and sets EEXIST, so callers
    // report the same reason on both routes.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (exists_no_follow(to)) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

std::string quoted(std::string_view path) {
    return "\"" + field(path) + "\"";
}

bool confirm_override(const std::string& path, const struct stat& st, Dialog& dialog) {
    std::string question =
        fmt::format("overriding mode {:04o} for \"{}\" (Y/N) ? ", st.st_mode & 0777, last_component(path));
    // Any answer but Y, Escape included, is a refusal.
    return dialog.ask(question, "YN\x1b") == 'Y';
}

FileNode* find_file(DirNode& dir, std::string_view name) {
    for (auto& f : dir.files)
        if (f->name == name) return f.get();
    return nullptr;
}

// stat follows links, so a link and its target are the same file here, as are two hard links. If
// either path can't be looked up the answer is false, which is the usual case for a target that
// doesn't exist yet.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Copies the bytes of in to out in large blocks; false with errno on a read or write error.
bool copy_bytes(int in, int out) {
    std::vector<char> block(1 << 20);
    for (;;) {
        ssize_t n = read(in, block.data(), block.size());
        // A signal that arrives before any byte was read is no error; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!platform::write_all(out, std::string_view(block.data(), n))) return false;
    }
}

// Where a copy is written: a private temporary file beside the target that is renamed over it at
// the end, or the target itself when it is a device or FIFO or its directory refuses new files. A
// copy that is not committed leaves nothing behind: the temporary file goes, and a target written
// in place gets its old bytes back.
class CopyDestination {
public:
    // dir must be the directory that holds target: the temporary file is made there, so that the
    // final rename stays within one file system.
    static platform::Expected<CopyDestination, std::string> open(const std::string& target, const std::string& dir) {
        CopyDestination out;
        out.target_ = target;
        struct stat st;
        // stat follows links, so a link to a device counts as a device and is written in place.
        bool exists = stat(target.c_str(), &st) == 0;
        bool special = exists && !S_ISREG(st.st_mode);
        // Writing in place needs a target that already exists and is writable. For a new name in a
        // closed directory the temporary file is tried instead, and its error becomes the message.
        bool dir_closed = exists && access(dir.c_str(), W_OK) != 0 && access(target.c_str(), W_OK) == 0;
        if (special || dir_closed) {
            auto rewrite = platform::InPlaceRewrite::open(target);
            if (!rewrite)
                return platform::unexpected("Can't open file*" + quoted(target) + "*" + rewrite.error().code.message());
            out.rewrite_.emplace(std::move(*rewrite));
            return out;
        }
        auto temporary = platform::TemporaryFile::create(dir, "." + std::string(last_component(target)) + ".");
        if (!temporary)
            return platform::unexpected("Can't open file*" + quoted(target) + "*" + temporary.error().code.message());
        out.temporary_.emplace(std::move(*temporary));
        return out;
    }
    CopyDestination(CopyDestination&&) = default;
    ~CopyDestination() {
        // The early returns of copy_file and move_across rely on this: after a failed write they
        // just leave, and the old contents come back here.
        if (rewrite_ && !committed_) rewrite_->put_back();
    }

    int fd() const { return temporary_ ? temporary_->fd() : rewrite_->fd(); }
    // The name under which the bytes can be reached before the commit. An archive command is given
    // this path, not the target's, unless the target is written in place.
    const std::string& path() const { return temporary_ ? temporary_->path() : target_; }
    bool in_place() const { return rewrite_.has_value(); }

    // Closes and puts the new file in place; false with the message on failure.
    platform::Expected<void, std::string> commit() {
        // committed_ is set only after finish() has succeeded, so a failure here still leads the
        // destructor to put the old bytes back.
        if (rewrite_) {
            if (auto finished = rewrite_->finish(); !finished)
                return platform::unexpected("Write-Error!*" + finished.error().code.message());
            committed_ = true;
            return {};
        }
        // Closing comes before the rename because some write errors show only at close; at this
        // point the old target is still whole.
        if (auto closed = temporary_->descriptor().close(target_); !closed)
            return platform::unexpected("Write-Error!*" + closed.error().code.message());
        // The rename replaces the name itself. If the target was a link to a regular file, the
        // link gives way to the new file and the file it pointed to stays as it was.
        if (rename(temporary_->path().c_str(), target_.c_str()) != 0)
            return platform::unexpected("Write-Error!*" + error_text(errno));
        // Reached only after the rename worked; before that, the temporary file is still to be
        // removed when this object goes.
        temporary_->keep();
        committed_ = true;
        return {};
    }

private:
    CopyDestination() = default;
    std::string target_;
    // open() fills exactly one of temporary_ and rewrite_ before it reports success. fd(), path()
    // and commit() depend on this and dereference without a further test.
    std::optional<platform::TemporaryFile> temporary_;
    std::optional<platform::InPlaceRewrite> rewrite_;
    bool committed_ = false;
};

// Must run before commit(), which closes the temporary file's descriptor. A device or FIFO written
// in place keeps its own mode. The mask drops the file type, so 0100644 is set as 0644. A failure
// is only a warning and the copy goes on.
void set_mode(const CopyDestination& destination, const std::string& target, mode_t mode, Dialog& dialog) {
    if (destination.in_place()) {
        struct stat st;
        if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;
    }
    if (fchmod(destination.fd(), mode & 07777) != 0)
        dialog.warning("Can't chmod file*" + quoted(target) + "*to mode " + mode_to_string(mode) + "*IGNORED");
}

// Cuts the page break that follows an ARC member's bytes in the expanded file, when it is exactly
// one form feed past the member's listed size; any other output is left as the command wrote it.
bool drop_page_break(const CopyDestination& destination, int64_t size) {
    // True also means that there was nothing to cut; false comes only from a failed ftruncate,
    // with its errno. For a listed size of 100, a file of 101 bytes whose byte at offset 100 is a
    // form feed is cut back to 100, while one of 102 bytes is left alone.
    struct stat st;
    if (fstat(destination.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != size + 1) return true;
    platform::UniqueFd written(::open(destination.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    char last = 0;
    if (!written || pread(written.get(), &last, 1, size) != 1 || last != '\f') return true;
    return ftruncate(destination.fd(), size) == 0;
}

// A file that arrived in a directory of the tree: it replaces a node of the same name.
FileNode* record_arrival(Tree& tree, DirNode* node, const std::string& name, const std::string& path) {
    // A null node means that the file landed outside the loaded tree, so there is nothing to
    // record.
    if (!node) return nullptr;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return nullptr;
    // Without this the name would be listed twice. Pointers to the old node are dead from here on.
    if (FileNode* old = find_file(*node, name)) tree.remove_file(*old);
    // The match is worked out anew against the current file spec, since it decides whether the
    // file window lists the new node.
    return &tree.add_file_first(*node, name, status_from_stat(st), match_file_spec(tree.file_spec, name));
}

// Checks an existing target before a copy or move: false ends the operation; kept is set when the
// user chose to keep it. A folder is no file to overwrite: nothing is asked, and the operation
// fails on it with its own reason.
bool clear_existing(const std::string& target, bool ask, Dialog& dialog, bool& kept) {
    struct stat st;
    // Lets the caller tell N, which keeps the old file and counts as a choice, from Escape, which
    // gives up the operation; both return false.
    kept = false;
    if (lstat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return true;
    if (ask) {
        int answer = dialog.ask("file exist; overwrite (Y/N) ? ", "YN\x1b");
        if (answer == 'N') {
            kept = true;
            return false;
        }
        if (answer != 'Y') return false;
    }
    // A write-protected target is asked about even when overwriting needs no question. A refusal
    // here ends the operation without setting kept.
    if (!may_change(target, st) && !confirm_override(target, st, dialog)) return false;
    return true;
}

// A move to another file system: the file is copied with its mode and times (a link is made anew)
// and the source goes only once the copy is in place.
bool move_across(const std::string& from, const std::string& to, const struct stat& st, Dialog& dialog) {
    // st must come from lstat on from, since it decides between making a link anew and copying
    // bytes.
    std::string dir = parent_path(to);
    if (dir.empty()) dir = ".";
    if (S_ISLNK(st.st_mode)) {
        // A link's size is the length of its text, so a text of 11 bytes gets a buffer of 12. Some
        // file systems report 0 for a link, and then 4096 bytes are used. readlink adds no
        // terminator, which is why n sets the length below.
        std::vector<char> target(st.st_size + 1 > 1 ? st.st_size + 1 : 4096);
        ssize_t n = readlink(from.c_str(), target.data(), target.size());
        if (n < 0) {
            dialog.error("Can't link " + quoted(from) + "*to " + quoted(to) + "*" + error_text(errno));
            return false;
        }
        // Only a link made here is taken away again: a file that already had the name is not ours.
        std::string temporary = to + ".drumo-link";
        // symlink can't replace an existing name, so the link is made beside the target and
        // renamed over it.
        bool made = symlink(std::string(target.data(), n).c_str(), temporary.c_str()) == 0;
        if (!made || rename(temporary.c_str(), to.c_str()) != 0) {
            // Saved first, because unlink may change errno before the message is built.
            int error = errno;
            if (made) unlink(temporary.c_str());
            dialog.error("Can't link " + quoted(from) + "*to " + quoted(to) + "*" + error_text(error));
            return false;
        }
    } else if (S_ISREG(st.st_mode)) {
        // A link never gets here, so this opens the file itself.
        platform::UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in) {
            dialog.error("Can't open file*" + quoted(from) + "*" + error_text(errno));
            return false;
        }
        auto destination = CopyDestination::open(to, dir);
        if (!destination) {
            dialog.error(destination.error());
            return false;
        }
        if (!copy_bytes(in.get(), destination->fd())) {
            dialog.error("Write-Error!*" + error_text(errno));
            return false;
        }
        fchmod(destination->fd(), st.st_mode & 07777);
        // These times were taken before the copy, as reading the source may move its access time.
        // They are set after the last byte, because writing changes the modification time, and
        // before the commit closes the descriptor. Mode and times are best effort: a failure
        // doesn't stop the move.
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(destination->fd(), times);
        if (auto done = destination->commit(); !done) {
            dialog.error(done.error());
            return false;
        }
    } else {
        // FIFOs, sockets and devices are not recreated on the other file system; the reason shown
        // is that of the rename that failed.
        dialog.error("Can't link " + quoted(from) + "*to " + quoted(to) + "*" + error_text(EXDEV));
        return false;
    }
    // If this fails the copy stays in place and the source does too, and the move is reported as
    // failed.
    if (unlink(from.c_str()) != 0) {
        dialog.error("Can't unlink*" + quoted(from) + "*" + error_text(errno));
        return false;
    }
    return true;
}

bool remove_emptied(Tree& tree, DirNode& dir, Dialog& dialog);

// Works from the leaves upwards, since rmdir takes only empty directories. The directory's own
// files and the directory itself are left to remove_emptied. The first failure or refusal stops
// the work, and what was deleted by then stays deleted.
bool prune(Tree& tree, DirNode& dir, Dialog& dialog) {
    // remove_emptied takes entries out of dir.subdirs, so the loop walks a copy of the pointers
    // instead of the list that is changing.
    std::vector<DirNode*> subdirs;
    subdirs.reserve(dir.subdirs.size());
    for (auto& sub : dir.subdirs) subdirs.push_back(sub.get());
    for (DirNode* sub : subdirs) {
        if (!prune(tree, *sub, dialog)) return false;
        if (!remove_emptied(tree, *sub, dialog)) return false;
    }
    return true;
}

// The subdirectories must be gone already. Files on disk that the tree doesn't know are not
// deleted, and they make rmdir fail.
bool remove_emptied(Tree& tree, DirNode& dir, Dialog& dialog) {
    std::string path = tree.dir_path(dir);
    if (access(path.c_str(), W_OK) != 0) {
        dialog.error("Can't delete directory*" + quoted(path) + "*" + error_text(errno));
        return false;
    }
    // A successful delete_file takes the front node out of the list, which is what moves the loop
    // on. A failure must leave at once, or the same file would be tried for ever.
    while (!dir.files.empty())
        if (!delete_file(tree, *dir.files.front(), dialog)) return false;
    if (rmdir(path.c_str()) != 0) {
        dialog.error("Can't delete directory*" + quoted(path) + "*" + error_text(errno));
        return false;
    }
    tree.remove_dir(dir);
    return true;
}

}  // namespace

// An empty result means a regular file; otherwise the text is a reason ready to be shown, such as
// "Not a regular file: a FIFO".
std::optional<std::string> not_regular_file(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    std::string_view kind = S_ISFIFO(mode)                   ? "a FIFO"
                            : S_ISSOCK(mode)                 ? "a socket"
                            : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                            : S_ISDIR(mode)                  ? "a directory"
                                                             : "not a file";
    return "Not a regular file: " + std::string(kind);
}

namespace {

// A new name with '/' in it lands further down: the directory where it lands and its last part.
void split_landing(std::string& dir, std::string& name) {
    // For dir "/a/b" and name "c/d.txt" the result is "/a/b/c" and "d.txt". A name that starts
    // with '/' sets dir aside altogether. A name without a slash leaves both as they are.
    if (name.find('/') == std::string::npos) return;
    std::string full = normalize_path(name.starts_with('/') ? name : join_path(dir, name));
    dir = parent_path(full);
    name = std::string(last_component(full));
}

}  // namespace

bool delete_file(Tree& tree, FileNode& file, Dialog& dialog) {
    std::string path = tree.file_path(file);
    struct stat st;
    // A file that can't be found on disk any more is no error: its node is just dropped from the
    // tree.
    if (lstat(path.c_str(), &st) == 0) {
        if (may_change(path, st)) {
            if (unlink(path.c_str()) != 0) {
                dialog.error("Can't delete file*" + quoted(path) + "*" + error_text(errno));
                return false;
            }
        } else {
            // Kept before the question is put, because the dialog's own calls may change errno.
            int refusal = errno;
            if (!confirm_override(path, st, dialog)) {
                dialog.error("Can't delete file*" + quoted(path) + "*" + error_text(refusal));
                return false;
            }
            if (unlink(path.c_str()) != 0) {
                dialog.error("Can't delete file*" + quoted(path) + "*" + error_text(errno));
                return false;
            }
        }
    }
    // file is gone after this; callers must not use their reference again once true is returned.
    tree.remove_file(file);
    return true;
}

FileNode* rename_file(Tree& tree, FileNode& file, std::string_view new_name, Dialog& dialog) {
    std::string old_path = tree.file_path(file);
    std::string new_path = join_path(tree.dir_path(*file.directory), new_name);
    struct stat st;
    // Whichever of the two tests fails has set the errno that is reported.
    if (lstat(old_path.c_str(), &st) != 0 || !may_change(old_path, st)) {
        dialog.error("Rename not possible!*" + quoted(old_path) + "*" + error_text(errno));
        return nullptr;
    }
    if (old_path == new_path) {
        dialog.error("Can't rename!*New Name == Old Name");
        return nullptr;
    }
    if (rename_no_replace(old_path, new_path) != 0) {
        dialog.error("Can't link " + quoted(old_path) + "*to " + quoted(new_path) + "*" + error_text(errno));
        return nullptr;
    }
    // Renaming changes the file's change time, so the status is read again; if that fails, the old
    // one is kept.
    FileStatus status = file.status;
    if (lstat(new_path.c_str(), &st) == 0) status = status_from_stat(st);
    tree.rename_file(file, std::string(new_name), status);
    // Has to follow the rename in the tree, because it matches the new file.name against the spec.
    tree.set_matches(file, match_file_spec(tree.file_spec, file.name));
    return &file;
}

bool rename_directory(Tree& tree, DirNode& dir, std::string_view new_name, Dialog& dialog) {
    std::string old_path = tree.dir_path(dir);
    if (old_path.find('/') == std::string::npos) {
        dialog.warning("Invalid Path!*" + quoted(old_path));
        return false;
    }
    if (tree.is_root(dir)) {
        dialog.error("Can't rename ROOT");
        return false;
    }
    // The new name replaces only the last part of the path, so the directory stays under its
    // parent.
    std::string new_path = join_path(parent_path(old_path), new_name);
    if (access(old_path.c_str(), W_OK) != 0) {
        dialog.error("Rename not possible!*" + quoted(old_path) + "*" + error_text(errno));
        return false;
    }
    // Gives a taken name its own message. rename_no_replace still refuses a name that turns up
    // after this test.
    if (exists_no_follow(new_path)) {
        dialog.error("Can't rename directory:*Destination object already exist!");
        return false;
    }
    if (rename_no_replace(old_path, new_path) != 0) {
        dialog.error("Can't link " + quoted(old_path) + "*to " + quoted(new_path) + "*" + error_text(errno));
        return false;
    }
    struct stat st;
    FileStatus status = dir.status;
    if (lstat(new_path.c_str(), &st) == 0) status = status_from_stat(st);
    tree.rename_dir(dir, std::string(new_name), status);
    return true;
}

bool make_directory(Tree& tree, DirNode& parent, std::string_view name, Dialog& dialog) {
    // The name may hold slashes, but mkdir makes one level only: for "a/b", a must already exist.
    std::string path = normalize_path(join_path(tree.dir_path(parent), name));
    if (mkdir(path.c_str(), 0777) != 0) {
        dialog.error("Can't create Directory*" + quoted(path) + "*" + error_text(errno));
        return false;
    }
    struct stat st;
    // The directory has been made, so the result is true even when it can't be entered in the
    // tree. The same holds when its parent isn't a loaded node.
    if (lstat(path.c_str(), &st) != 0) return true;
    if (DirNode* landing = find_dir_node(tree, parent_path(path)))
        tree.add_subdir(*landing, std::string(last_component(path)), status_from_stat(st));
    return true;
}

// False stands both for a failure, which was shown, and for a user who declined. After true, dir
// no longer exists.
bool delete_directory(Tree& tree, DirNode& dir, Dialog& dialog, const std::function<void(DirNode&)>& read_whole) {
    if (tree.is_root(dir)) {
        dialog.error("Can't delete ROOT");
        return false;
    }
    if (!dir.files.empty() || !dir.subdirs.empty()) {
        if (dialog.ask("Directory not empty, PRUNE ? (Y/N) ? ", "YN\x1b") != 'Y') return false;
        if (!dir.subdirs.empty()) {
            // prune works from the nodes, so the levels below must be loaded first; a directory
            // with unread contents would otherwise fail at rmdir.
            read_whole(dir);
            if (!prune(tree, dir, dialog)) return false;
        }
        // Takes care of the directory's own files, which prune doesn't touch.
        return remove_emptied(tree, dir, dialog);
    }
    if (dialog.ask("Delete this directory (Y/N) ? ", "YN\x1b") != 'Y') return false;
    std::string path = tree.dir_path(dir);
    // A folder its owner closed to writing is kept, as pruning and renaming keep it.
    if (access(path.c_str(), W_OK) != 0 || rmdir(path.c_str()) != 0) {
        dialog.error("Can't delete directory*" + quoted(path) + "*" + error_text(errno));
        return false;
    }
    tree.remove_dir(dir);
    return true;
}

// Walks down from the root by name, without looking at the disk. With the root "/home/u", the path
// "/home/u/a/b" leaves "/a/b" and the steps are a, then b. Null means that the path lies outside
// the root or that a part of it has no node. The path should be normalized, since parts are
// compared as they stand.
DirNode* find_dir_node(Tree& tree, std::string_view path) {
    DirNode* node = &tree.root();
    std::string_view base = node->name;
    if (!path_within(path, base)) return nullptr;
    // The root "/" is itself the leading slash, so just that one character is cut.
    std::string_view rest = base == "/" ? path.substr(1) : path.substr(base.size());
    while (!rest.empty()) {
        while (rest.starts_with('/')) rest.remove_prefix(1);
        if (rest.empty()) break;
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        auto it = std::find_if(node->subdirs.begin(), node->subdirs.end(), [&](auto& d) { return d->name == part; });
        if (it == node->subdirs.end()) return nullptr;
        node = it->get();
    }
    return node;
}

// An empty text means base, and an absolute one ignores base. A directory that exists but isn't
// loaded gives found with a null node, so callers must test the node by itself.
ResolvedDirectory resolve_directory(Tree* tree, std::string_view base, std::string_view text) {
    ResolvedDirectory out;
    std::string path = text.empty() ? std::string(base) : text[0] == '/' ? std::string(text) : join_path(base, text);
    out.path = normalize_path(path);
    struct stat st;
    if (stat(out.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        out.result = ResolvedDirectory::Result::missing;
        return out;
    }
    out.result = ResolvedDirectory::Result::found;
    if (tree) out.node = find_dir_node(*tree, out.path);
    return out;
}

// Directories made before a failure stay, on disk and in the tree. The returned node is null for a
// path outside the tree.
CreatedPath create_directory_path(Tree* tree, std::string_view text, Dialog& dialog) {
    std::string path = normalize_path(text);
    auto fail = [&](const std::string& where, int error) {
        dialog.error("Can't create path*" + quoted(where) + "*" + error_text(error));
        return CreatedPath{};
    };
    // A directory that is already there counts as made, and so does a link to one, since stat
    // follows it.
    auto make = [&](const std::string& dir) {
        if (mkdir(dir.c_str(), 0777) == 0) return true;
        struct stat st;
        return errno == EEXIST && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    // Inside the tree, node and current go down together, so each directory made on disk gets its
    // node under the right parent. Parts that already have a node are passed without a call to the
    // disk.
    if (tree && path_within(path, tree->root().name)) {
        DirNode* node = &tree->root();
        std::string current = node->name;
        std::string_view rest =
            node->name == "/" ? std::string_view(path).substr(1) : std::string_view(path).substr(node->name.size());
        while (!rest.empty()) {
            while (rest.starts_with('/')) rest.remove_prefix(1);
            if (rest.empty()) break;
            size_t slash = rest.find('/');
            std::string part(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
            current = join_path(current, part);
            auto it =
                std::find_if(node->subdirs.begin(), node->subdirs.end(), [&](auto& d) { return d->name == part; });
            if (it != node->subdirs.end()) {
                node = it->get();
                continue;
            }
            if (!make(current)) return fail(current, errno);
            struct stat st;
            if (lstat(current.c_str(), &st) != 0) return fail(current, errno);
            node = &tree->add_subdir(*node, part, status_from_stat(st));
        }
        return {true, node};
    }
    // Outside the tree the path is built up part by part: "/a/b" makes "/a", then "/a/b". The
    // prefix "/" gets no second slash.
    std::string prefix = path.starts_with('/') ? "/" : "";
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (!prefix.empty() && prefix != "/") prefix += '/';
        prefix += part;
        if (!make(prefix)) return fail(prefix, errno);
    }
    return {true, nullptr};
}

// Copies a file, or expands an archive member when expand is given; run must then be given too.
// The order matters: directories and questions first, then the source, then the destination, and
// the tree last. Returns between the opening of the destination and the commit leave the old
// target in force.
CopyResult copy_file(const CopyRequest& request, Dialog& dialog, const ExpandBuilder* expand,
                     const CommandRunner* run) {
    CopyResult result;
    bool from_archive = expand != nullptr;
    auto refuse = [&](const std::string& reason) {
        dialog.error("Can't copy file*" + quoted(request.source_path) + "*" + reason);
        result.outcome = CopyOutcome::refused;
        return result;
    };
    // Refuses a special file before any directory is made or any question asked. If stat fails,
    // nothing is said here; the later open reports it.
    if (struct stat source_status; !from_archive && stat(request.source_path.c_str(), &source_status) == 0)
        if (auto reason = not_regular_file(source_status.st_mode)) return refuse(*reason);
    std::string dir = request.target_dir;
    if (request.keep_path) {
        std::string source_dir = request.source_dir;
        // The member's directory comes from the archive, and ".." in it could lead out of the
        // target directory.
        if (from_archive && has_dot_dot(source_dir)) {
            dialog.error("Can't create path*" + quoted(source_dir) + "*" + error_text(EINVAL));
            return result;
        }
        // An absolute source directory is hung below the target as well: "/src" under "/dst"
        // becomes "/dst/src".
        dir = normalize_path(source_dir.starts_with('/') ? dir + source_dir : join_path(dir, source_dir));
        CreatedPath created = create_directory_path(request.receiving, dir, dialog);
        if (!created.ok) return result;
        result.made_directories = true;
        result.target_node = created.node;
    }
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            dialog.error("Can't create path*" + quoted(dir) + "*" + error_text(errno));
            return result;
        }
        if (dialog.ask("Directory does not exist; create (y/N) ? ", "YN\x1b") != 'Y') return result;
        CreatedPath created = create_directory_path(request.receiving, dir, dialog);
        if (!created.ok) return result;
        result.made_directories = true;
        result.target_node = created.node;
    } else if (!result.target_node && request.receiving) {
        // Null when the directory exists but isn't loaded; the copy then goes ahead without being
        // recorded.
        result.target_node = find_dir_node(*request.receiving, normalize_path(dir));
    }
    std::string name = request.new_name;
    if (name.find('/') != std::string::npos) {
        split_landing(dir, name);
        // The slash in the name has changed the directory, so a node found earlier would be the
        // wrong one.
        result.target_node = request.receiving ? find_dir_node(*request.receiving, dir) : nullptr;
    }
    std::string target = join_path(dir, name);
    // A member has no file of its own to compare with. The danger there is expanding it over the
    // archive it is being read from.
    std::string against = from_archive ? request.archive : request.source_path;
    if (target == request.source_path || same_file(target, against)) {
        dialog.error("Can't copy file into itself");
        return result;
    }
    bool kept = false;
    if (!clear_existing(target, request.ask_before_overwriting, dialog, kept)) {
        if (kept) result.outcome = CopyOutcome::kept;
        return result;
    }
    // Used as it stands for archive members; for a plain file, the mode of the opened file takes
    // its place.
    mode_t mode = request.source_mode;
    platform::UniqueFd source;
    if (!from_archive) {
        // Without waiting, in case the file was replaced by a FIFO since it was looked at.
        source = platform::UniqueFd(::open(request.source_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!source) {
            dialog.error("Can't open file*" + quoted(request.source_path) + "*" + error_text(errno));
            return result;
        }
        struct stat source_status;
        // Tests the file that was actually opened, as the name may have come to stand for
        // something else since the first look.
        if (fstat(source.get(), &source_status) == 0) {
            if (auto reason = not_regular_file(source_status.st_mode)) return refuse(*reason);
            mode = source_status.st_mode;
        }
        (void)fcntl(source.get(), F_SETFL, fcntl(source.get(), F_GETFL) & ~O_NONBLOCK);
    }
    auto destination = CopyDestination::open(target, dir);
    if (!destination) {
        dialog.error(destination.error());
        return result;
    }
    if (from_archive) {
        auto command = (*expand)(request.source_path, destination->path());
        if (!command) {
            dialog.error(command.error());
            return result;
        }
        // A failed command may have written part of the file. Returning without a commit discards
        // it.
        if ((*run)(*command) != 0) {
            dialog.warning("can't copy file*" + field(request.source_path) + "*to file*" + field(target));
            return result;
        }
        if (request.arc_member_size && !drop_page_break(*destination, *request.arc_member_size)) {
            dialog.error("Write-Error!*" + error_text(errno));
            return result;
        }
    } else if (!copy_bytes(source.get(), destination->fd())) {
        dialog.error("Write-Error!*" + error_text(errno));
        return result;
    }
    set_mode(*destination, target, mode, dialog);
    if (auto done = destination->commit(); !done) {
        dialog.error(done.error());
        return result;
    }
    // Comes after the commit, so that the status read from disk is that of the finished file.
    if (request.receiving) record_arrival(*request.receiving, result.target_node, name, target);
    result.outcome = CopyOutcome::copied;
    return result;
}

MoveResult move_file(Tree& tree, FileNode& file, bool ask_before_overwriting, std::string_view new_name,
                     const std::string& target_dir, Dialog& dialog) {
    MoveResult result;
    std::string old_path = tree.file_path(file);
    std::string dir = normalize_path(target_dir);
    std::string landing_name(new_name);
    split_landing(dir, landing_name);
    // new_name now views landing_name, which must live until the end of the function.
    new_name = landing_name;
    std::string new_path = join_path(dir, new_name);
    // Also catches two hard links to one file, where rename would do nothing and still report
    // success.
    if (old_path == new_path || same_file(old_path, new_path)) {
        dialog.error("Can't move file into itself");
        return result;
    }
    struct stat st;
    if (lstat(old_path.c_str(), &st) != 0 || !may_change(old_path, st)) {
        dialog.error("Unmoveable file*" + quoted(old_path) + "*" + error_text(errno));
        return result;
    }
    bool kept = false;
    if (!clear_existing(new_path, ask_before_overwriting, dialog, kept)) {
        // Keeping the old target counts as success, and the node returned is the source, which
        // hasn't moved.
        if (kept) result = {true, &file};
        return result;
    }
    // A second name never replaces a folder, on this device or another.
    if (struct stat existing; lstat(new_path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        dialog.error("Can't link " + quoted(old_path) + "*to " + quoted(new_path) + "*" + error_text(EEXIST));
        return result;
    }
    if (rename(old_path.c_str(), new_path.c_str()) != 0) {
        // Only a move between file systems is worth a second try by copying; other errors are
        // final.
        if (errno != EXDEV) {
            dialog.error("Can't link " + quoted(old_path) + "*to " + quoted(new_path) + "*" + error_text(errno));
            return result;
        }
        if (!move_across(old_path, new_path, st, dialog)) return result;
    }
    DirNode* target_node = find_dir_node(tree, dir);
    std::string name(new_name);
    // Ends the life of file, so the lines below use only the copied name and paths.
    tree.remove_file(file);
    result.ok = true;
    // Null although ok is true when the file landed outside the tree, or when its status couldn't
    // be read.
    result.node = record_arrival(tree, target_node, name, new_path);
    return result;
}

bool change_mode(const std::string& path, FileStatus& status, std::string_view mode_string, Dialog& dialog) {
    struct stat st;
    // The mode string is applied to the mode on disk now; the stored one serves only when stat
    // fails. For a link both stat and chmod act on its target.
    mode_t current = stat(path.c_str(), &st) == 0 ? st.st_mode : status.mode;
    mode_t mode = apply_mode_string(current, mode_string);
    if (chmod(path.c_str(), mode & 07777) != 0) {
        dialog.error("Cant't change modus:*" + error_text(errno));
        return false;
    }
    // lstat again describes the name itself, so a link keeps a link's status in the list.
    if (lstat(path.c_str(), &st) == 0)
        status = status_from_stat(st);
    else
        dialog.internal_error("Stat Failed");
    return true;
}

bool change_owner(const std::string& path, FileStatus& status, uid_t uid, Dialog& dialog) {
    // A group of -1 tells chown to leave the group as it is.
    if (chown(path.c_str(), uid, static_cast<gid_t>(-1)) != 0) {
        dialog.error("Can't change Owner:*" + error_text(errno));
        return false;
    }
    struct stat st;
    // Read back instead of just storing uid, because chown also changes the change time and may
    // clear the set-user-ID bits.
    if (lstat(path.c_str(), &st) == 0) status = status_from_stat(st);
    return true;
}

bool change_group(const std::string& path, FileStatus& status, gid_t gid, Dialog& dialog) {
    // The counterpart of change_owner: here -1 leaves the owner unchanged.
    if (chown(path.c_str(), static_cast<uid_t>(-1), gid) != 0) {
        dialog.error("Can't change owner:*" + error_text(errno));
        return false;
    }
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) status = status_from_stat(st);
    return true;
}

}  // namespace drumo
