// What the tests of writes that fail part of the way share: files larger or smaller than a small
// size limit, a listing of everything below a folder to compare with what was there before, a
// folder on a second file system, and a child process that meets the limit and permissions the
// way the program under test meets them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace harness {

constexpr long small_file_limit = 4096;  // bytes any one file may reach in these cases

// Numbered lines, one a line: 3000 are more than small_file_limit lets through, 900 are fewer.
std::string numbered_lines(int count);

// Every file below root, by its name relative to root, with its contents; with Folders::listed a
// folder is there too, with "/" as its text.
enum class Folders { omitted, listed };
std::map<std::string, std::string> files_below(const std::string& root, Folders folders = Folders::omitted);

// A folder of its own on another file system than the scratch directories (in /dev/shm), removed
// with what it holds at the end; there is none where no second file system can be had.
class OtherFileSystemDir {
public:
    static std::optional<OtherFileSystemDir> make();
    OtherFileSystemDir(OtherFileSystemDir&& other) noexcept;
    OtherFileSystemDir& operator=(OtherFileSystemDir&&) = delete;
    OtherFileSystemDir(const OtherFileSystemDir&) = delete;
    OtherFileSystemDir& operator=(const OtherFileSystemDir&) = delete;
    ~OtherFileSystemDir();

    const std::string& path() const { return path_; }

private:
    explicit OtherFileSystemDir(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

struct ChildSetting {
    long file_size_limit = -1;  // when set, writes past this many bytes fail as on a full disk
    bool unprivileged = false;  // when the tests run as root, the child runs as unprivileged_id
};

// Runs body in a child process set up as asked; the checks the child makes decide the test. What
// the test prepared before, it prepared without the limit.
void in_child(const ChildSetting& setting, const std::function<void()>& body);

}  // namespace harness
