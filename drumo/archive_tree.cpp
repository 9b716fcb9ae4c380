/*
 * Finds and creates directories in a tree from slash-separated archive paths, and hangs files
 * below them. Top-level directories are siblings of the unnamed root, and deeper ones are children
 * of the directory in front of them. Inserting a file looks up its directory first and creates the
 * missing levels from the top down. Folding has to wait until all members are in, because it
 * changes the names and levels that lookups depend on.
 */
#include "drumo/archive_tree.h"

#include <sys/stat.h>

#include "drumo/dialog.h"

namespace drumo {

namespace {

// Takes one path component per call and goes down into the first node that matches, without trying
// later ones. For "usr/bin/" it matches "usr" and searches its children for "bin/".
DirNode* find_in(const std::vector<DirNode*>& list, std::string_view path) {
    for (DirNode* node : list) {
        if (node->name.empty()) continue;
        // The node "/" is compared as an empty name, so "/usr/" leaves "usr/" for the next level.
        std::string_view name = node->name == "/" ? "" : std::string_view(node->name);
        // The character after the name must be a slash, so "us" doesn't match "usr/".
        if (path.size() <= name.size() || path.substr(0, name.size()) != name || path[name.size()] != '/') continue;
        std::string_view rest = path.substr(name.size() + 1);
        if (rest.empty()) return node;
        if (rest.find('/') == std::string_view::npos) return nullptr;
        std::vector<DirNode*> below;
        below.reserve(node->subdirs.size());
        for (auto& sub : node->subdirs) below.push_back(sub.get());
        return find_in(below, rest);
    }
    return nullptr;
}

FileStatus directory_status() {
    FileStatus status;
    status.mode = S_IFDIR;
    return status;
}

}  // namespace

DirNode* find_archive_directory(Tree& tree, std::string_view path) {
    if (path.empty()) return &tree.root();
    if (path.find('/') == std::string_view::npos) return nullptr;
    std::vector<DirNode*> top{&tree.root()};
    for (auto& sibling : tree.siblings()) top.push_back(sibling.get());
    return find_in(top, path);
}

// Adds just the last component; its parent must exist already. "usr/" becomes a top-level sibling,
// while "usr/bin/" adds "bin" below "usr/".
InsertResult insert_archive_directory(Tree& tree, std::string_view dirpath, const FileStatus& status) {
    if (dirpath.find('/') == std::string_view::npos)
        return platform::unexpected("path mismatch*missing '/' in*" + field(dirpath));
    std::string_view path = dirpath.substr(0, dirpath.size() - (dirpath.ends_with('/') ? 1 : 0));
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || (path.empty() && dirpath == "/")) {
        tree.add_sibling(path.empty() ? "/" : std::string(path), status);
        return {};
    }
    // An absolute path such as "/etc/" needs "/" as its parent, so that is made first with nothing
    // but the directory type.
    if (slash == 0 && path.size() > 1 && !find_archive_directory(tree, "/")) {
        tree.add_sibling("/", directory_status());
    }
    std::string_view parent_path = path.substr(0, slash + 1);
    DirNode* parent = find_archive_directory(tree, parent_path);
    if (!parent) return platform::unexpected("can't find subdir*" + field(parent_path));
    tree.add_subdir(*parent, std::string(path.substr(slash + 1)), status);
    return {};
}

// Tries each prefix that ends in a slash: "a/", "a/b/", then "a/b/c/". Directories already present
// keep their status, even when their own entry comes later.
InsertResult insert_archive_directory_path(Tree& tree, std::string_view path, const FileStatus& status) {
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        std::string_view prefix = path.substr(0, i + 1);
        if (find_archive_directory(tree, prefix)) continue;
        if (auto made = insert_archive_directory(tree, prefix, status); !made) return made;
    }
    return {};
}

InsertResult insert_archive_file(Tree& tree, std::string_view path, const FileStatus& status) {
    size_t slash = path.rfind('/');
    std::string_view dir_part = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    DirNode* dir = find_archive_directory(tree, dir_part);
    if (!dir) {
        if (!insert_archive_directory_path(tree, dir_part, directory_status()))
            return platform::unexpected(std::string("inserting directory failed"));
        dir = find_archive_directory(tree, dir_part);
        if (!dir) return platform::unexpected("again: can't get directory for file*" + field(path) + "*giving up");
    }
    tree.add_file(*dir, std::string(name), status);
    return {};
}

void compact_archive_tree(Tree& tree) {
    DirNode& root = tree.root();
    if (root.files.empty() && !tree.siblings().empty()) tree.absorb_first_sibling();
    // Folding goes on while neither the root nor its only child holds files, so no file changes
    // its directory here.
    while (root.files.empty() && root.subdirs.size() == 1 && root.subdirs.front()->files.empty())
        tree.absorb_only_child(false);
    // A single child still left at this point holds files; it is folded only when no other
    // top-level directory stands beside the root.
    if (tree.siblings().empty() && root.files.empty() && root.subdirs.size() == 1) tree.absorb_only_child(true);
}

}  // namespace drumo
