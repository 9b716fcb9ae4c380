// Placing archive members into the tree: the directories their paths name are made on the way,
// and once the listing is read the top of the tree is folded, so that a chain of directories that
// hold only one subdirectory shows as one node named by the joined path.
#pragma once

#include <string>
#include <string_view>

#include "drumo/tree.h"
#include "platform/expected.h"

namespace drumo {

using InsertResult = platform::Expected<void, std::string>;  // the internal error to show

// The directory named by dirpath (which ends in '/'), looked up from the archive's top level; the
// root for an empty path.
DirNode* find_archive_directory(Tree& tree, std::string_view dirpath);
InsertResult insert_archive_directory(Tree& tree, std::string_view dirpath, const FileStatus& status);
// Every directory that a directory member names (the member itself included).
InsertResult insert_archive_directory_path(Tree& tree, std::string_view path, const FileStatus& status);
InsertResult insert_archive_file(Tree& tree, std::string_view path, const FileStatus& status);
// Folds the top of the tree after the last member.
void compact_archive_tree(Tree& tree);

}  // namespace drumo
