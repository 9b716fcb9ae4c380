/*
 * Turns a directory on disk into the text lines of the listing, and converts the DIRINCLUDE
 * setting between words and attribute bits. A build reads each name, tests it against the mask,
 * looks up its attributes, filters on them, sorts what remains and formats it. The result is kept
 * in the editor's single directory_listing, which is replaced only once there is something to
 * show.
 */
#include "editor/core/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <memory>

#include "editor/core/command_table.h"
#include "editor/core/editor.h"

namespace pux {

namespace {

constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Keeps the size within the eight columns of the listing where it can: 123456789 has nine digits
// and becomes ` 120563k`, and a count of k that needs more than seven digits is shown in M
// instead. Both divisions round down.
std::string size_text(std::int64_t size) {
    std::string text = fmt::format("{}", size);
    if (text.size() > 8) text = fmt::format("{:7}k", size / 1024);
    if (text.size() > 8) text = fmt::format("{:7}M", size / 1048576);
    return text;
}

// Names compare without regard to case; names that differ only in case keep a fixed order.
int compare_names(const DirectoryEntry& a, const DirectoryEntry& b) {
    size_t length = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < length; ++i) {
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        int difference = fold(static_cast<unsigned char>(a.name[i])) - fold(static_cast<unsigned char>(b.name[i]));
        if (difference != 0) return difference;
    }
    // A name that is the beginning of another comes first. Only names equal but for case reach the
    // byte comparison, so 0 means identical names.
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size() ? -1 : 1;
    return a.name.compare(b.name);
}

int compare_fields(const std::tm& a, const std::tm& b, bool with_date) {
    const int left[] = {a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec};
    const int right[] = {b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec};
    // Starting at index 3 skips year, month and day, so sorting by time puts 09:30 before 10:00
    // whatever their dates.
    for (int i = with_date ? 0 : 3; i < 6; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}

// Ties in the chosen field are settled by name, and the name field itself gets its order that way
// too. Directories come before other entries.
int compare(const DirectoryEntry& a, const DirectoryEntry& b, SortField field) {
    int result = 0;
    switch (field) {
    case SortField::directory: {
        bool a_dir = a.attributes & attribute_directory, b_dir = b.attributes & attribute_directory;
        if (a_dir != b_dir) result = a_dir ? -1 : 1;
        break;
    }
    case SortField::size:
        if (a.size != b.size) result = a.size < b.size ? -1 : 1;
        break;
    case SortField::date: result = compare_fields(a.time, b.time, true); break;
    case SortField::time: result = compare_fields(a.time, b.time, false); break;
    case SortField::name:
    case SortField::off: break;
    }
    return result != 0 ? result : compare_names(a, b);
}

DirectoryEntry read_entry(const std::string& directory, const std::string& name) {
    // An entry that cannot be examined is still returned, with its name and zeros. `directory`
    // must end in a slash, since the name is joined straight to it.
    DirectoryEntry entry{name};
    std::string path = directory + name;
    struct stat info {};
    // Links are followed: the entry shows what it points at.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return entry;
    entry.size = info.st_size;
    if (S_ISDIR(info.st_mode)) entry.attributes |= attribute_directory;
    if (::access(path.c_str(), W_OK) != 0) entry.attributes |= attribute_readonly;
    // `.profile` counts as hidden, but `.` and `..` do not.
    if (name.size() > 1 && name.front() == '.' && name != "..") entry.attributes |= attribute_hidden;
    time_t modified = info.st_mtime;
    ::localtime_r(&modified, &entry.time);
    return entry;
}

}  // namespace

std::string format_listing_line(const DirectoryEntry& entry) {
    std::string attributes = "....";
    if (entry.attributes & attribute_readonly) attributes[0] = 'r';
    if (entry.attributes & attribute_archive) attributes[1] = 'a';
    if (entry.attributes & attribute_system) attributes[2] = 's';
    if (entry.attributes & attribute_hidden) attributes[3] = 'h';
    attributes += entry.attributes & attribute_directory ? "(dir)  " : "       ";
    const std::tm& t = entry.time;
    // The parts before the name take 11, 8, 1, 11, 1, 5 and 1 characters, so it begins at offset
    // 38. listing_name_column and listing_cursor_column depend on this layout and must change with
    // it.
    return fmt::format("{}{:>8} {:2}-{}-{:04} {:2}:{:02} {}", attributes, size_text(entry.size), t.tm_mday,
                       month_names[t.tm_mon % 12], t.tm_year + 1900, t.tm_hour, t.tm_min, entry.name);
}

void sort_entries(std::vector<DirectoryEntry>& entries, SortField field, bool descending) {
    if (field == SortField::off) return;
    std::stable_sort(entries.begin(), entries.end(), [&](const DirectoryEntry& a, const DirectoryEntry& b) {
        int result = compare(a, b, field);
        // Descending order reverses the name tie-break as well. Identical entries must give false
        // both ways, as the sort requires.
        return descending ? result > 0 : result < 0;
    });
}

platform::Expected<std::uint8_t, std::string> parse_dirinclude(std::string_view text) {
    if (text == "*") return dirinclude_all;
    struct Word {
        std::string_view name;
        std::uint8_t bits;
    };
    constexpr Word words[] = {{"normal", 0},
                              {"readonly", attribute_readonly},
                              {"system", attribute_system},
                              {"hidden", attribute_hidden},
                              {"directory", attribute_directory}};
    std::uint8_t attributes = 0;
    while (!text.empty()) {
        size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        size_t end = std::min(text.find(' '), text.size());
        std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        auto found = std::find_if(std::begin(words), std::end(words),
                                  [&](const Word& w) { return match_abbreviation(w.name, word, 1); });
        if (found == std::end(words)) return platform::unexpected(std::string(word));
        // The bits add up, so `hidden directory` gives 0x02 | 0x10 = 0x12. `normal` adds nothing;
        // alone, or with no words at all, the result is 0.
        attributes |= found->bits;
    }
    return attributes;
}

std::string format_dirinclude(std::uint8_t attributes) {
    if (attributes == dirinclude_all) return "*";
    std::string text = "normal";
    if (attributes & attribute_directory) text += " directory";
    if (attributes & attribute_readonly) text += " readonly";
    if (attributes & attribute_hidden) text += " hidden";
    if (attributes & attribute_system) text += " system";
    return text;
}

// No match returns the same code as an unreadable directory but shows no message here. Either way
// the previous listing stays as it was.
int build_directory_listing(Editor& editor, const std::string& directory, std::string_view mask) {
    std::string pattern = mask.empty() ? "*" : std::string(mask);
    struct CloseDirectory {
        void operator()(DIR* stream) const { ::closedir(stream); }
    };
    std::unique_ptr<DIR, CloseDirectory> stream(::opendir(directory.c_str()));
    if (!stream) {
        editor.display_error(Message::file_not_found, directory);
        return rc::not_found;
    }
    // Only hidden, system and directory entries are filtered; every plain file is listed.
    std::uint8_t admitted = editor.settings.dirinclude | attribute_readonly | attribute_archive;
    std::vector<DirectoryEntry> entries;
    while (dirent* found = ::readdir(stream.get())) {
        std::string name = found->d_name;
        bool everything = pattern == "*" || pattern == "*.*";  // names without a dot too
        // Wildcards may match a leading dot because FNM_PERIOD is not given, so `*rc` finds
        // `.bashrc` and the hidden bit decides whether it is listed.
        if (!everything && ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        DirectoryEntry entry = read_entry(directory, name);
        // Each filtered bit must be admitted: a hidden directory needs both `hidden` and
        // `directory`. Read-only never excludes an entry.
        if ((entry.attributes & ~admitted) != 0) continue;
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return rc::not_found;
    sort_entries(entries, editor.settings.defsort_field, editor.settings.defsort_descending);
    DirectoryListing& listing = editor.directory_listing;
    listing.lines = LineList();
    for (const DirectoryEntry& entry : entries) listing.lines.append(format_listing_line(entry));
    listing.directory = directory;
    listing.mask = pattern;
    listing.built = true;
    return rc::ok;
}

}  // namespace pux
