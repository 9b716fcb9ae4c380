// A scratch directory read into a tree, as a disk log-in has it, for the tests of what drumo does
// to files: the nodes of the files a test made, found by their paths below the directory.
#pragma once

#include <string_view>

#include "drumo/tree.h"
#include "tests/harness/run.h"

namespace drumo::testing {

struct ScratchTree {
    harness::ScratchDir dir;
    Tree tree;

    // Reads the directory into the tree anew, as far down as it goes.
    void scan();
    FileNode& file(std::string_view path);
    DirNode& directory(std::string_view path);
};

}  // namespace drumo::testing
