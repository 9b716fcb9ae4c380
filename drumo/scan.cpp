/*
 * Rebuilds one directory node of the tree from the disk and descends into its subdirectories while
 * depth lasts. read_tree first empties the node and resets its flags, then enters what it finds as
 * files or as subdirectory nodes, calling itself for the latter. The observer is called along the
 * way.
 */
#include "drumo/scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "drumo/paths.h"

namespace drumo {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

bool read_tree(Tree& tree, DirNode& dir, const std::string& path, int depth, ScanObserver& observer) {
    tree.clear_files(dir);
    tree.clear_subdirs(dir);
    dir.unreadable = dir.not_scanned = dir.show_all = dir.resume = dir.big_window = false;
    dir.file_cursor = -1;
    if (S_ISBLK(dir.status.mode)) return true;
    if (depth < 0) {
        // The node reached past the limit flags its parent: from depth 1, the children are read at
        // depth 0 and their own subdirectories arrive here at -1, staying empty.
        if (dir.parent) dir.parent->not_scanned = true;
        return false;
    }
    std::unique_ptr<DIR, DirCloser> stream(opendir(path.c_str()));
    if (!stream) {
        dir.unreadable = true;
        return false;
    }
    int fd = dirfd(stream.get());
    long seen = 0;
    while (dirent* entry = readdir(stream.get())) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        observer.poll();
        if (seen++ % 100 == 0) observer.progress();
        struct stat st;
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry refused with EACCES is left out of the tree without a report.
            if (errno != EACCES) observer.stat_failed(join_path(path, name), errno);
            continue;
        }
        FileStatus status = status_from_stat(st);
        if (S_ISDIR(st.st_mode)) {
            DirNode& sub = tree.add_subdir(dir, std::string(name), status);
            read_tree(tree, sub, join_path(path, name), depth - 1, observer);
        } else {
            tree.add_file(dir, std::string(name), status);
        }
    }
    observer.progress();
    return true;
}

}  // namespace drumo
