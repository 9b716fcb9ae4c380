// The in-memory tree of one log-in: directories and files of a disk directory, or the members of an
// archive. The tree owns its nodes, and its mutators are the only code that changes the counts, so
// that every directory's and the log-in's figures always equal the sums over its files.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drumo {

// What the program keeps of a file's status: 64-bit sizes, ids and times.
struct FileStatus {
    mode_t mode = 0;
    uint64_t nlink = 1;
    uid_t uid = 0;
    gid_t gid = 0;
    int64_t size = 0;
    int64_t atime = 0, mtime = 0, ctime = 0;
    uint64_t dev = 0, ino = 0;
};

FileStatus status_from_stat(const struct stat& st);

struct Tally {
    int64_t files = 0;
    int64_t bytes = 0;
    bool operator==(const Tally&) const = default;
};

struct Counts {
    Tally total, matching, tagged;
    bool operator==(const Counts&) const = default;
};

struct DirNode;

struct FileNode {
    DirNode* directory = nullptr;
    FileStatus status;
    bool tagged = false;
    bool matches = true;
    std::string name;
};

struct DirNode {
    DirNode* parent = nullptr;
    std::vector<std::unique_ptr<DirNode>> subdirs;  // sorted by name, byte order
    std::vector<std::unique_ptr<FileNode>> files;   // in the order they were read
    Counts counts;
    FileStatus status;
    bool unreadable = false;
    bool not_scanned = false;
    // How the file window was last opened from here, and whether to reopen it.
    bool show_all = false, tagged_only = false, big_window = false, resume = false;
    int file_cursor = -1, file_first = 0;
    // The whole log-in path for a root, the last component for every other directory.
    std::string name;
};

class Tree {
public:
    Tree();

    DirNode& root() { return *root_; }
    const DirNode& root() const { return *root_; }
    // The top-level directories of an archive, which follow the root in the directory list.
    std::vector<std::unique_ptr<DirNode>>& siblings() { return siblings_; }
    const Counts& totals() const { return totals_; }

    // While set, receives the address of every file node removed, so that a walk over a list of
    // nodes can pass over those that went.
    std::vector<const FileNode*>* removal_log = nullptr;

    // The file specification in force; new and renamed files take their matches flag from it.
    std::string file_spec = "*";

    // The full path of a directory or file.
    std::string dir_path(const DirNode& dir) const;
    std::string file_path(const FileNode& file) const;
    bool is_root(const DirNode& dir) const { return &dir == root_.get(); }

    FileNode& add_file(DirNode& dir, std::string name, const FileStatus& status, bool matches = true);
    // Puts a file at the head of the list, as a new arrival shows first.
    FileNode& add_file_first(DirNode& dir, std::string name, const FileStatus& status, bool matches = true);
    void remove_file(FileNode& file);
    void set_tagged(FileNode& file, bool tagged);
    void set_matches(FileNode& file, bool matches);
    void rename_file(FileNode& file, std::string name, const FileStatus& status);

    // A new subdirectory, in byte order among its siblings.
    DirNode& add_subdir(DirNode& parent, std::string name, const FileStatus& status);
    // A top-level directory of an archive.
    DirNode& add_sibling(std::string name, const FileStatus& status);
    // Removes a directory with everything below it, taking its files out of the totals.
    void remove_dir(DirNode& dir);
    // Removes every subdirectory of dir (collapse).
    void clear_subdirs(DirNode& dir);
    // Removes every file of dir.
    void clear_files(DirNode& dir);
    void rename_dir(DirNode& dir, std::string name, const FileStatus& status);

    // Moves the root's first sibling into the root, or the root's only child into it; used to fold
    // the top of an archive tree.
    void absorb_first_sibling();
    void absorb_only_child(bool take_files);

    // Sums over the tree, for checking the kept counts.
    Counts recount() const;

private:
    void account(DirNode& dir, const FileNode& file, int sign);
    void unaccount_subtree(DirNode& dir);
    std::vector<std::unique_ptr<DirNode>>& list_of(DirNode& dir);

    std::unique_ptr<DirNode> root_;
    std::vector<std::unique_ptr<DirNode>> siblings_;
    Counts totals_;
};

// The directories as the directory window lists them: the root, its subtrees, then the archive's
// top-level directories; not-scanned directories hide their children.
struct TreeLine {
    DirNode* dir;
    int level;
    uint64_t mask;  // bit n: the ancestor at level n (itself at its own level) has a next sibling
};
std::vector<TreeLine> tree_lines(Tree& tree);

}  // namespace drumo
