/*
 * Checks the tree's bookkeeping, the order of its subdirectories, the disk scan that fills it and
 * the wildcard match on names. The tree keeps running totals through each change, and recount()
 * works them out anew, so comparing the two shows whether a change was missed.
 */
#include "drumo/tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "drumo/filespec.h"
#include "drumo/scan.h"
#include "tests/harness/run.h"

namespace {

using namespace drumo;

FileStatus sized(int64_t size) {
    FileStatus s;
    s.mode = S_IFREG | 0644;
    s.size = size;
    return s;
}

// A new file counts as matching and untagged. With f1 at 10 bytes and f2 at 5 both tagged, 15
// bytes are tagged although f2 no longer matches: the two marks are independent. f1 and f3 are the
// two that still match.
TEST(Tree, CountsFollowEveryChange) {
    Tree tree;
    tree.root().name = "/r";
    DirNode& a = tree.add_subdir(tree.root(), "a", {});
    DirNode& b = tree.add_subdir(a, "b", {});
    FileNode& f1 = tree.add_file(a, "f1", sized(10));
    FileNode& f2 = tree.add_file(b, "f2", sized(5));
    tree.add_file(tree.root(), "f3", sized(1));
    tree.set_tagged(f1, true);
    tree.set_tagged(f2, true);
    tree.set_matches(f2, false);
    EXPECT_EQ(tree.totals(), tree.recount());
    EXPECT_EQ(tree.totals().tagged.bytes, 15);
    EXPECT_EQ(tree.totals().matching.files, 2);
    // This takes b and f2 out of the tree, so their references must not be used from here on; a
    // and f1 stay.
    tree.clear_subdirs(a);  // collapse
    EXPECT_EQ(tree.totals(), tree.recount());
    tree.remove_file(f1);
    EXPECT_EQ(tree.totals(), tree.recount());
    EXPECT_EQ(tree.totals().total.files, 1);
    EXPECT_EQ(tree.dir_path(a), "/r/a");
}

TEST(Tree, SubdirectoriesSortByBytes) {
    Tree tree;
    tree.add_subdir(tree.root(), "a", {});
    tree.add_subdir(tree.root(), "B", {});
    DirNode& c = tree.add_subdir(tree.root(), "c", {});
    // Renaming must move the node to its new place. By bytes 0 is 48, B is 66 and a is 97, hence
    // 0Ba.
    tree.rename_dir(c, "0", {});
    std::string order;
    for (auto& d : tree.root().subdirs) order += d->name;
    EXPECT_EQ(order, "0Ba");
}

class Quiet : public ScanObserver {};

// loop points back to the scratch directory, so following it would never end, and dangling has no
// target to read. Both must be recorded from the link itself.
TEST(Scan, ReadsToTheDepthAndTakesLinksAsFiles) {
    harness::ScratchDir dir;
    dir.write("top.txt", "12345");
    dir.write("sub/inner/deep.txt", "x");
    dir.write("sub/s.txt", "ab");
    ASSERT_EQ(symlink(dir.path().c_str(), (dir / "sub/loop").c_str()), 0);
    ASSERT_EQ(symlink("/no/such/target", (dir / "dangling").c_str()), 0);
    Tree tree;
    tree.root().name = dir.path();
    Quiet quiet;
    // With depth 1, sub is read but inner below it only gets a node.
    ASSERT_TRUE(read_tree(tree, tree.root(), dir.path(), 1, quiet));
    ASSERT_EQ(tree.root().subdirs.size(), 1u);
    DirNode& sub = *tree.root().subdirs[0];
    EXPECT_TRUE(sub.not_scanned);  // inner exists, but unread
    ASSERT_EQ(sub.subdirs.size(), 1u);
    EXPECT_TRUE(sub.subdirs[0]->files.empty());
    EXPECT_EQ(tree.totals().total.files, 4);  // top.txt, dangling, s.txt, loop
    EXPECT_EQ(tree.totals(), tree.recount());
    auto lines = tree_lines(tree);
    // There are three directory nodes, counting inner, but two lines.
    EXPECT_EQ(lines.size(), 2u);
    for (auto& f : sub.files) {
        if (f->name == "loop") {
            EXPECT_TRUE(S_ISLNK(f->status.mode));
        }
    }
}

// The pattern must cover the whole name, so *.c does not take a.cc. A backslash makes the star
// literal, case matters, and an empty pattern fits an empty name.
TEST(FileSpec, MatchesTheWholeNameWithWildcards) {
    struct Case {
        const char* spec;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything", true},  {"*.c", "a.c", true}, {"*.c", "a.cc", false}, {"?.c", "ab.c", false},
        {"a*b*c", "aXbYc", true}, {"\\*", "*", true},   {"\\*", "a", false},    {"*.C", "a.c", false},
        {"", "", true},           {"a?", "a", false},
    };
    for (auto& c : cases) EXPECT_EQ(match_file_spec(c.spec, c.name), c.match) << c.spec << " " << c.name;
}

}  // namespace
