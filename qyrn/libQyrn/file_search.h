// The file search of the file commands: a path whose components may hold '*' and '?' is walked
// on the calling thread, and every match is handed through a pipe to a worker thread, which builds
// the list or calls a function for each. Also the attribute filter over found entries and the
// routine that reads one key from the terminal.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qyrn {

namespace search {
inline constexpr unsigned recursive = 1;      // at the last level descend into every subdirectory
inline constexpr unsigned first_only = 2;     // stop after the first match
inline constexpr unsigned no_stat = 4;        // names only
inline constexpr unsigned no_dots = 8;        // never report "." and ".."
inline constexpr unsigned dir_contents = 16;  // a directory named without wildcard stands for its contents
}  // namespace search

struct FileListEntry {
    std::string path;
    struct stat info {};
    bool has_info = false;
};

// The matches, the one found last first (so a directory's contents come before the directory).
std::vector<FileListEntry> find_matching_files(std::string_view pattern, unsigned flags);
// Calls visit on the worker thread for each match in the order found; returns the number of calls.
size_t for_each_match_file(std::string_view pattern, unsigned flags,
                           const std::function<void(const FileListEntry&)>& visit);

namespace attribute {
inline constexpr unsigned read_only = 0x0001;
inline constexpr unsigned empty = 0x0004;
inline constexpr unsigned hidden = 0x0010;
inline constexpr unsigned system = 0x0040;
inline constexpr unsigned archive = 0x0100;
inline constexpr unsigned directory = 0x0400;
inline constexpr unsigned not_directory = 0x0C00;
}  // namespace attribute

// Letters A D H I R S, each optionally after '-'; other characters are ignored.
unsigned read_attribute_letters(std::string_view letters);
bool test_attributes(unsigned filter, const FileListEntry& entry);
// The entries that pass, and those that fail, each in the order given.
std::pair<std::vector<FileListEntry>, std::vector<FileListEntry>> split_file_list(unsigned filter,
                                                                                  std::vector<FileListEntry> list);

// One key from the terminal without echo; 0 when there is no terminal or nothing was read. The
// caller writes out its prompt first.
int read_terminal_key();

}  // namespace qyrn
