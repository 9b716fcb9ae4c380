/*
 * Adding, removing, tagging, matching or renaming a file goes through account(), which moves the
 * directory's counts and the tree's totals by the same amount. A change to a counted field stands
 * between two such calls, one taking the old values off and one putting the new ones on. Nodes are
 * held by unique_ptr, so inserting or sorting moves pointers and leaves node addresses, and the
 * raw parent and directory links, valid. Removal takes files out of the counts and can log their
 * addresses before the nodes are freed.
 */
#include "drumo/tree.h"

#include <sys/stat.h>

#include <algorithm>

namespace drumo {

FileStatus status_from_stat(const struct stat& st) {
    return {.mode = st.st_mode,
            .nlink = static_cast<uint64_t>(st.st_nlink),
            .uid = st.st_uid,
            .gid = st.st_gid,
            .size = static_cast<int64_t>(st.st_size),
            .atime = st.st_atime,
            .mtime = st.st_mtime,
            .ctime = st.st_ctime,
            .dev = static_cast<uint64_t>(st.st_dev),
            .ino = static_cast<uint64_t>(st.st_ino)};
}

namespace {

// Byte counts add as unsigned numbers do, wrapping at the end of the range, so that an archive
// listing with absurd sizes cannot overflow them and adding a file and taking it away always
// cancel.
int64_t add_bytes(int64_t count, int64_t bytes, int sign) {
    auto change = static_cast<uint64_t>(bytes);
    auto sum = sign < 0 ? static_cast<uint64_t>(count) - change : static_cast<uint64_t>(count) + change;
    // Since C++20 this conversion is modulo 2^64, so INT64_MAX plus 1 gives INT64_MIN, and taking
    // the 1 away again gives INT64_MAX.
    return static_cast<int64_t>(sum);
}

}  // namespace

Tree::Tree() : root_(std::make_unique<DirNode>()) {}

std::string Tree::dir_path(const DirNode& dir) const {
    if (!dir.parent) return dir.name;
    std::string above = dir_path(*dir.parent);
    // Without this test the directory usr below / would come out as //usr, and below an empty root
    // name as /usr instead of usr.
    if (above.empty() || above == "/") return above + dir.name;
    return above + "/" + dir.name;
}

std::string Tree::file_path(const FileNode& file) const {
    std::string dir = dir_path(*file.directory);
    if (dir.empty() || dir == "/") return dir + file.name;
    return dir + "/" + file.name;
}

// The figures come from the file's present size and flags, so a -1 call must see the same values
// as the +1 call before it; change them only between the two. dir.counts covers the files directly
// in dir, not those of its subdirectories.
void Tree::account(DirNode& dir, const FileNode& file, int sign) {
    auto add = [&](Tally& tally) {
        tally.files += sign;
        tally.bytes = add_bytes(tally.bytes, file.status.size, sign);
    };
    add(dir.counts.total);
    add(totals_.total);
    if (file.matches) {
        add(dir.counts.matching);
        add(totals_.matching);
    }
    if (file.tagged) {
        add(dir.counts.tagged);
        add(totals_.tagged);
    }
}

FileNode& Tree::add_file(DirNode& dir, std::string name, const FileStatus& status, bool matches) {
    auto file = std::make_unique<FileNode>(FileNode{&dir, status, false, matches, std::move(name)});
    // Counted before the move below, which leaves file null.
    account(dir, *file, +1);
    dir.files.push_back(std::move(file));
    return *dir.files.back();
}

FileNode& Tree::add_file_first(DirNode& dir, std::string name, const FileStatus& status, bool matches) {
    auto file = std::make_unique<FileNode>(FileNode{&dir, status, false, matches, std::move(name)});
    account(dir, *file, +1);
    dir.files.insert(dir.files.begin(), std::move(file));
    return *dir.files.front();
}

void Tree::remove_file(FileNode& file) {
    // The log gets the address while the node still exists; erase frees the node, so the pointer
    // serves for comparison only and the caller's reference is dead after return.
    if (removal_log) removal_log->push_back(&file);
    DirNode& dir = *file.directory;
    account(dir, file, -1);
    auto it = std::find_if(dir.files.begin(), dir.files.end(), [&](auto& f) { return f.get() == &file; });
    if (it != dir.files.end()) dir.files.erase(it);
}

void Tree::set_tagged(FileNode& file, bool tagged) {
    if (file.tagged == tagged) return;
    // Tagging an untagged file of 100 bytes takes 1 file and 100 bytes off the total and puts them
    // back, while tagged gains both because the flag changed in between.
    account(*file.directory, file, -1);
    file.tagged = tagged;
    account(*file.directory, file, +1);
}

void Tree::set_matches(FileNode& file, bool matches) {
    if (file.matches == matches) return;
    account(*file.directory, file, -1);
    file.matches = matches;
    account(*file.directory, file, +1);
}

void Tree::rename_file(FileNode& file, std::string name, const FileStatus& status) {
    account(*file.directory, file, -1);
    file.name = std::move(name);
    file.status = status;
    account(*file.directory, file, +1);
}

namespace {

void insert_sorted(std::vector<std::unique_ptr<DirNode>>& list, std::unique_ptr<DirNode> node, size_t from = 0) {
    // Finds the first name greater than the new one, so an equal name goes in after those already
    // there; with a and c in the list, b lands before c.
    auto it = std::find_if(list.begin() + from, list.end(), [&](auto& d) { return d->name > node->name; });
    list.insert(it, std::move(node));
}

}  // namespace

DirNode& Tree::add_subdir(DirNode& parent, std::string name, const FileStatus& status) {
    auto node = std::make_unique<DirNode>();
    node->parent = &parent;
    node->name = std::move(name);
    node->status = status;
    DirNode& made = *node;
    insert_sorted(parent.subdirs, std::move(node));
    return made;
}

// The parent stays null, which is how list_of() and dir_path() recognise a top-level directory.
DirNode& Tree::add_sibling(std::string name, const FileStatus& status) {
    auto node = std::make_unique<DirNode>();
    node->name = std::move(name);
    node->status = status;
    DirNode& made = *node;
    insert_sorted(siblings_, std::move(node));
    return made;
}

// Only counts and logs; the callers free the nodes afterwards, since the walk still needs them.
void Tree::unaccount_subtree(DirNode& dir) {
    for (auto& file : dir.files) {
        account(dir, *file, -1);
        if (removal_log) removal_log->push_back(file.get());
    }
    for (auto& sub : dir.subdirs) unaccount_subtree(*sub);
}

std::vector<std::unique_ptr<DirNode>>& Tree::list_of(DirNode& dir) {
    return dir.parent ? dir.parent->subdirs : siblings_;
}

void Tree::remove_dir(DirNode& dir) {
    if (&dir == root_.get()) return;
    unaccount_subtree(dir);
    auto& list = list_of(dir);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& d) { return d.get() == &dir; });
    if (it != list.end()) list.erase(it);
}

void Tree::clear_subdirs(DirNode& dir) {
    for (auto& sub : dir.subdirs) unaccount_subtree(*sub);
    dir.subdirs.clear();
}

void Tree::clear_files(DirNode& dir) {
    for (auto& file : dir.files) {
        account(dir, *file, -1);
        if (removal_log) removal_log->push_back(file.get());
    }
    dir.files.clear();
}

void Tree::rename_dir(DirNode& dir, std::string name, const FileStatus& status) {
    dir.status = status;
    if (&dir == root_.get()) {
        dir.name = std::move(name);
        return;
    }
    auto& list = list_of(dir);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& d) { return d.get() == &dir; });
    // The node keeps its address while it changes place, so the links from its children and files
    // stay good. dir must be in this list.
    std::unique_ptr<DirNode> node = std::move(*it);
    list.erase(it);
    node->name = std::move(name);
    insert_sorted(list, std::move(node));
}

void Tree::absorb_first_sibling() {
    if (siblings_.empty()) return;
    std::unique_ptr<DirNode> first = std::move(siblings_.front());
    siblings_.erase(siblings_.begin());
    DirNode& root = *root_;
    root.name = std::move(first->name);
    root.status = first->status;
    root.counts = first->counts;
    root.files = std::move(first->files);
    root.subdirs = std::move(first->subdirs);
    // These still point at the old node, which is freed on return; deeper nodes need nothing,
    // since their own directories have not moved.
    for (auto& f : root.files) f->directory = &root;
    for (auto& d : root.subdirs) d->parent = &root;
}

void Tree::absorb_only_child(bool take_files) {
    DirNode& root = *root_;
    if (root.subdirs.size() != 1) return;
    std::unique_ptr<DirNode> child = std::move(root.subdirs.front());
    root.subdirs.clear();
    root.name = root.name == "/" ? "/" + child->name : root.name + "/" + child->name;
    if (take_files) {
        root.status = child->status;
        root.files = std::move(child->files);
        root.counts = child->counts;
        for (auto& f : root.files) f->directory = &root;
    }
    root.subdirs = std::move(child->subdirs);
    for (auto& d : root.subdirs) d->parent = &root;
}

namespace {

void recount_into(const DirNode& dir, Counts& sum) {
    for (auto& f : dir.files) {
        auto add = [&](Tally& t) {
            t.files += 1;
            t.bytes = add_bytes(t.bytes, f->status.size, 1);
        };
        add(sum.total);
        if (f->matches) add(sum.matching);
        if (f->tagged) add(sum.tagged);
    }
    for (auto& d : dir.subdirs) recount_into(*d, sum);
}

void lines_of(std::vector<std::unique_ptr<DirNode>>& list, size_t from, int level, uint64_t mask,
              std::vector<TreeLine>& out, bool has_more_after) {
    for (size_t i = from; i < list.size(); ++i) {
        bool next = i + 1 < list.size() || has_more_after;
        uint64_t bit = uint64_t{1} << (level % 64);
        // With bit 0 set from the root, the first of two subdirectories at level 1 gets mask 3 and
        // the last gets 1; each passes its mask on to its children.
        uint64_t own = next ? (mask | bit) : (mask & ~bit);
        DirNode& dir = *list[i];
        out.push_back({&dir, level, own});
        if (!dir.not_scanned) lines_of(dir.subdirs, 0, level + 1, own, out, false);
    }
}

}  // namespace

Counts Tree::recount() const {
    Counts sum;
    recount_into(*root_, sum);
    for (auto& s : siblings_) recount_into(*s, sum);
    return sum;
}

std::vector<TreeLine> tree_lines(Tree& tree) {
    std::vector<TreeLine> out;
    DirNode& root = tree.root();
    bool more = !tree.siblings().empty();
    // The root and the siblings all stand at level 0, so bit 0 is set when an archive's top-level
    // directories follow.
    uint64_t mask = more ? 1 : 0;
    out.push_back({&root, 0, mask});
    if (!root.not_scanned) lines_of(root.subdirs, 0, 1, mask, out, false);
    lines_of(tree.siblings(), 0, 0, 0, out, false);
    return out;
}

}  // namespace drumo
