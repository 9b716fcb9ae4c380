// Script texts held in memory, checked against the file so that a script that changes is still
// seen, with the offsets of their labels found once. The check is one fstat of the file kept open:
// a change in place shows in its size or time, a replacement in its link count. It is made at every
// use after anything of the interpreter's own may have written a file (a program, a child, an
// output redirection, a file command), and otherwise once in a few milliseconds, which no editor
// outside can beat.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qyrn {

struct ScriptText {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    platform::UniqueFd file;
    std::string text;
    // Each label line as written (blanks before it skipped) and the offset just after the line.
    std::vector<std::pair<std::string, size_t>> labels;
    bool labels_found = false;
    unsigned long generation = 0;
    long checked_ms = 0;
};

class ScriptCache {
public:
    // The script's current text, or none with errno set when it cannot be read. Without
    // trust_recent (children still run in the background) it is always checked.
    const ScriptText* get(const std::string& path, bool trust_recent = false);
    void files_may_have_changed() { ++generation_; }
    // The labels of the script; one read a moment ago in this line is not stat()ed again.
    const ScriptText* labels_of(const std::string& path, bool just_checked = false);

private:
    std::map<std::string, std::unique_ptr<ScriptText>> scripts_;
    unsigned long generation_ = 0;
};

// The offset just after the first line whose label equals label (with its ':'), ignoring case: the
// name must be followed by a separator or the line's end.
std::optional<size_t> find_label(const ScriptText& script, std::string_view label);

}  // namespace qyrn
