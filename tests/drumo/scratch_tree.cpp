/*
 * Reads the scratch directory into a tree and finds nodes in it by relative path. scan() must run
 * first, and again after the disk changes, since the lookups see only the tree.
 */
#include "tests/drumo/scratch_tree.h"

#include <sys/stat.h>

#include <stdexcept>

#include "drumo/fileops.h"
#include "drumo/paths.h"
#include "drumo/scan.h"

namespace drumo::testing {

namespace {

class Quiet : public ScanObserver {};

}  // namespace

void ScratchTree::scan() {
    // Starting from a new Tree drops the old nodes, so references from file() or directory() do
    // not outlive a scan.
    tree = Tree();
    // The lookups join their path to the scratch directory, so the root must carry that full path.
    tree.root().name = dir.path();
    struct stat st {};
    if (::lstat(dir.path().c_str(), &st) != 0) throw std::runtime_error("cannot read " + dir.path());
    tree.root().status = status_from_stat(st);
    Quiet quiet;
    read_tree(tree, tree.root(), dir.path(), 99, quiet);
}

FileNode& ScratchTree::file(std::string_view path) {
    DirNode* node = find_dir_node(tree, parent_path(dir / path));
    if (node)
        for (auto& f : node->files)
            if (f->name == last_component(path)) return *f;
    // Throwing ends the test with the path named, so callers need no null check.
    throw std::runtime_error("no node for " + std::string(path));
}

DirNode& ScratchTree::directory(std::string_view path) {
    DirNode* node = find_dir_node(tree, dir / path);
    if (!node) throw std::runtime_error("no node for " + std::string(path));
    return *node;
}

}  // namespace drumo::testing
