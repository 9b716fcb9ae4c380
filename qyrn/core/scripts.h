// Script texts held in memory, checked against the file by one stat at each use so that a script
// that changes is still seen, with the offsets of their labels found once.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qyrn {

struct ScriptText {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::string text;
    // Each label line as written (blanks before it skipped) and the offset just after the line.
    std::vector<std::pair<std::string, size_t>> labels;
    bool labels_found = false;
};

class ScriptCache {
public:
    // The script's current text, or none with errno set when it cannot be read.
    const ScriptText* get(const std::string& path);
    const ScriptText* labels_of(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<ScriptText>> scripts_;
};

// The offset just after the first line whose label equals label (with its ':'), ignoring case: the
// name must be followed by a separator or the line's end.
std::optional<size_t> find_label(const ScriptText& script, std::string_view label);

}  // namespace qyrn
