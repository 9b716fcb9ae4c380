// What the internal commands share: the yes/no/all question, the step past a command's name, and
// the searches and directory making of the file commands.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qyrn/libQyrn/file_search.h"

namespace qyrn {

class Interpreter;

namespace choice {
inline constexpr int default_yes = 1;
inline constexpr int default_no = 2;
inline constexpr int default_all = 4;
inline constexpr int offer_all = 8;
inline constexpr int ask_again = 16;
inline constexpr int yes = 1, no = 2, all = 4, invalid = -1;
}  // namespace choice

// Asks on standard error, reads the answer from standard input.
int ask_choice(Interpreter& interpreter, int flags, const std::string& question);

// The length of the first of names (longest first) that begins the line, ignoring case.
size_t after_name(std::string_view line, std::initializer_list<std::string_view> names);

// Creates the directory and its missing parents; reports and returns false on failure.
bool make_directory(Interpreter& interpreter, const std::string& path);
// A trailing separator makes the system look through a link ("lnk/" is the folder it points to):
// an operand that names a link once its trailing separators are dropped is returned without them,
// so that the commands that act on a link itself never reach its target.
std::string link_itself(const std::string& name);
// The matches of each name in turn; none when a name matches nothing (error 41 reported). The
// entries describe links themselves, so that a link is acted on as a file, never followed, also
// when a name is a link written with a trailing separator.
std::optional<std::vector<FileListEntry>> find_each(Interpreter& interpreter, const std::vector<std::string>& names,
                                                    unsigned flags, bool describe_links = true);
bool is_directory_entry(const FileListEntry& entry);

}  // namespace qyrn
