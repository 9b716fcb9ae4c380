// The entries of the file window: which files it lists (one directory, the whole tree, or the
// tagged files), in which of eight orders, and how each entry reads in the five display formats.
#pragma once

#include <string>
#include <vector>

#include "drumo/modes.h"
#include "drumo/tree.h"

namespace drumo {

enum class View { directory, all, tagged };

// The matching files of the view; the whole tree lists each directory's subdirectories first.
std::vector<FileNode*> list_files(Tree& tree, DirNode& dir, View view);

// Sort codes: 10 + k ascending, 20 + k descending; k is 1 name, 2 modification, 3 change, 4 access
// time, 5 size, 6 owner, 7 group, 8 extension. False when k is outside the table (names are used).
bool sort_files(std::vector<FileNode*>& files, int code, const AccountTable& users, const AccountTable& groups);

struct EntryFormat {
    int format = 2;         // 0 to 4
    size_t name_width = 0;  // the longest name
    std::string user_view;  // the user-defined format 4
    int64_t now = 0;
};

// The width of one column of entries.
size_t column_width(const EntryFormat& format);
size_t user_view_width(const std::string& view, size_t name_width);
std::string format_entry(const FileNode& file, const EntryFormat& format, const AccountTable& users,
                         const AccountTable& groups);
size_t longest_name(const std::vector<FileNode*>& files);

// The next display format: 2, 3, 1, 4, 0; 3 only on disk, 4 only with a user view.
int next_format(int format, bool disk, bool has_user_view);

char type_mark(mode_t mode);

}  // namespace drumo
