// Reading a disk directory into the tree, recursively to a depth. Entries are examined without
// following symbolic links, so a link is a file of its own kind and link loops cannot trap the scan.
#pragma once

#include <string>

#include "drumo/tree.h"

namespace drumo {

// What the scan tells its caller while it reads: a chance to interrupt, progress now and then, and
// entries that could not be examined.
class ScanObserver {
public:
    virtual ~ScanObserver() = default;
    virtual void poll() {}
    virtual void progress() {}
    virtual void stat_failed(const std::string& /*path*/, int /*error*/) {}
};

// Reads dir (whose path is path) afresh: its files, and its subdirectories down to depth more
// levels. At depth 0 the subdirectories exist as empty nodes and dir is marked not scanned.
// Returns false when the directory could not be read (it is then marked unreadable).
bool read_tree(Tree& tree, DirNode& dir, const std::string& path, int depth, ScanObserver& observer);

}  // namespace drumo
