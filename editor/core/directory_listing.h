// The directory listing shown as the pseudo file DIR.DIR: one line for each entry of a directory
// that the mask and DIRINCLUDE admit, with its attributes, size, date, time and name.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/line_list.h"
#include "editor/settings/settings.h"
#include "platform/expected.h"

namespace pux {

class Editor;

// Attribute bits as the listing and DIRINCLUDE name them.
enum DirectoryAttribute : std::uint8_t {
    attribute_readonly = 0x01,
    attribute_hidden = 0x02,
    attribute_system = 0x04,
    attribute_directory = 0x10,
    attribute_archive = 0x20,
};
inline constexpr std::uint8_t dirinclude_all = 0x37;

struct DirectoryEntry {
    std::string name;
    std::uint8_t attributes = 0;
    std::int64_t size = 0;
    std::tm time{};  // local time of the last change
};

struct DirectoryListing {
    LineList lines;
    std::string directory;  // of the last listing built
    std::string mask;
    bool built = false;
};

inline constexpr std::string_view listing_name = "DIR.DIR";
inline constexpr std::string_view listing_directory = "/";
inline constexpr size_t listing_name_column = 38;  // where the entry names begin
// A new listing puts the cursor of its file area here, before the names, ready for SOS EDIT.
inline constexpr int listing_cursor_column = 37;

std::string format_listing_line(const DirectoryEntry& entry);
void sort_entries(std::vector<DirectoryEntry>& entries, SortField field, bool descending);

// The attribute byte of SET DIRINCLUDE's words ("*", or normal, readonly, system, hidden,
// directory), or the word that is none of them.
platform::Expected<std::uint8_t, std::string> parse_dirinclude(std::string_view text);
std::string format_dirinclude(std::uint8_t attributes);

// Reads the directory into editor.directory_listing. 0, or 28 when it cannot be read or nothing
// matched (after error 9 for the former).
int build_directory_listing(Editor& editor, const std::string& directory, std::string_view mask);

}  // namespace pux
