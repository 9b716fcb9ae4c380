/*
 * Keeps script texts in a map by path and hands out pointers into it. get reuses a text while the
 * open file's identity, size and time still match, and otherwise reads the file into a new object;
 * labels_of goes through get and fills in the offsets that find_label searches. A returned pointer
 * lasts until a later get replaces or drops that path's entry.
 */
#include "qyrn/core/scripts.h"

#include <fcntl.h>

#include <cerrno>
#include <ctime>

#include "platform/files.h"
#include "qyrn/libQyrn/dynamic_string.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

namespace {

bool unchanged(const ScriptText& script, const struct stat& info) {
    return script.device == info.st_dev && script.inode == info.st_ino && script.size == info.st_size &&
           script.modified.tv_sec == info.st_mtim.tv_sec && script.modified.tv_nsec == info.st_mtim.tv_nsec;
}

long now_ms() {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Ages of 0 to 4 ms pass: a check made at 1000 still counts at 1004, and at 1005 fstat is called
// again.
constexpr long trusted_ms = 5;

}  // namespace

const ScriptText* ScriptCache::get(const std::string& path, bool trust_recent) {
    struct stat info;
    auto cached = scripts_.find(path);
    long now = now_ms();
    if (cached != scripts_.end() && cached->second && cached->second->file) {
        ScriptText& script = *cached->second;
        if (trust_recent && script.generation == generation_ && now - script.checked_ms < trusted_ms) return &script;
        if (::fstat(script.file.get(), &info) == 0 && info.st_nlink > 0 && unchanged(script, info)) {
            script.generation = generation_;
            script.checked_ms = now;
            return &script;
        }
    }
    // The type is settled before the open, because opening a FIFO that has no writer would block.
    if (::stat(path.c_str(), &info) != 0) return nullptr;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    auto& slot = scripts_[path];
    auto file = platform::open_file(path, O_RDONLY | O_CLOEXEC);
    // Asked again of the open descriptor, as the path may have come to name another file since the
    // stat above.
    if (!file || ::fstat(file->get(), &info) != 0) {
        if (file)
            errno = EIO;
        else
            errno = file.error().code.value();
        scripts_.erase(path);
        return nullptr;
    }
    if (slot && unchanged(*slot, info)) {
        slot->file = std::move(*file);
        slot->generation = generation_;
        slot->checked_ms = now;
        return slot.get();
    }
    // info was taken before this read, so a write that moves the size or time meanwhile shows as a
    // mismatch at the next check.
    auto text = platform::read_all(file->get(), path);
    if (!text) {
        errno = text.error().code.value();
        scripts_.erase(path);
        return nullptr;
    }
    auto script = std::make_unique<ScriptText>();
    script->file = std::move(*file);
    script->generation = generation_;
    script->checked_ms = now;
    script->device = info.st_dev;
    script->inode = info.st_ino;
    script->size = info.st_size;
    script->modified = info.st_mtim;
    script->text = std::move(*text);
    slot = std::move(script);
    return slot.get();
}

const ScriptText* ScriptCache::labels_of(const std::string& path, bool just_checked) {
    auto cached = scripts_.find(path);
    const ScriptText* found =
        just_checked && cached != scripts_.end() && cached->second ? cached->second.get() : get(path);
    if (!found) return nullptr;
    ScriptText* script = scripts_[path].get();
    // After a first line of 10 bytes and then ":end" with its newline, position is 15, so the pair
    // stored is ":end" and 15. A reload makes a new object and so scans again.
    if (!script->labels_found) {
        DynamicString line;
        size_t position = 0;
        while (line.read_line(script->text, position)) {
            size_t start = skip_command_blanks(line.view());
            if (start < line.size() && line.view()[start] == ':') {
                std::string_view label = line.view().substr(start);
                if (!label.empty() && label.back() == '\n') label.remove_suffix(1);
                script->labels.emplace_back(std::string(label), position);
            }
        }
        script->labels_found = true;
    }
    return script;
}

// Duplicate labels resolve to the earliest. ":end" also begins ":ending", but no separator follows
// it there, so the search goes on.
std::optional<size_t> find_label(const ScriptText& script, std::string_view label) {
    for (const auto& [text, after] : script.labels) {
        if (!starts_with_ignore_case(text, label)) continue;
        if (text.size() == label.size() || is_separator(text[label.size()])) return after;
    }
    return std::nullopt;
}

}  // namespace qyrn
