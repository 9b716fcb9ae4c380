/*
 * Builds a fresh tree from lists of paths, compacts it and compares its text form with the
 * expected one. Directories go in before files, whatever their order in an archive would be.
 */
#include "drumo/archive_tree.h"

#include <gtest/gtest.h>

namespace {

using namespace drumo;

// The tree as text: each directory's path, its files in brackets, then its subdirectories.
std::string shape(Tree& tree) {
    std::string out;
    // A lambda has no name to call itself by, so the recursion goes through a std::function.
    std::function<void(DirNode&)> walk = [&](DirNode& dir) {
        out += tree.dir_path(dir) + "[";
        for (auto& f : dir.files) out += f->name + ",";
        out += "] ";
        for (auto& d : dir.subdirs) walk(*d);
    };
    walk(tree.root());
    for (auto& s : tree.siblings()) walk(*s);
    return out;
}

std::string build(std::initializer_list<const char*> files, std::initializer_list<const char*> dirs = {}) {
    Tree tree;
    FileStatus status;
    for (const char* d : dirs) EXPECT_TRUE(insert_archive_directory_path(tree, d, status));
    for (const char* f : files) EXPECT_TRUE(insert_archive_file(tree, f, status)) << f;
    compact_archive_tree(tree);
    return shape(tree);
}

TEST(ArchiveTree, FoldsTheTopOfTheTree) {
    EXPECT_EQ(build({"./a.txt", "./sub/b.txt"}, {"./sub/"}), ".[a.txt,] ./sub[b.txt,] ");
    // Leading directories that hold nothing but one subdirectory fold into a single root.
    EXPECT_EQ(build({"usr/share/doc/x/README"}), "usr/share/doc/x[README,] ");
    EXPECT_EQ(build({"/etc/passwd"}), "/etc[passwd,] ");
    // README keeps the root at the top, so the empty src below it is not folded.
    EXPECT_EQ(build({"README", "src/lib/a.c"}), "[README,] src[] src/lib[a.c,] ");
    EXPECT_EQ(build({"x/readme", "x/y/z/f"}), "x[readme,] x/y[] x/y/z[f,] ");
    // A name given twice stays twice.
    EXPECT_EQ(build({"a", "a"}), "[a,a,] ");
}

}  // namespace
