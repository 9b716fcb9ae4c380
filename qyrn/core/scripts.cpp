#include "qyrn/core/scripts.h"

#include <cerrno>

#include "platform/files.h"
#include "qyrn/libQyrn/dynamic_string.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

const ScriptText* ScriptCache::get(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return nullptr;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    auto& slot = scripts_[path];
    if (slot && slot->device == info.st_dev && slot->inode == info.st_ino && slot->size == info.st_size &&
        slot->modified.tv_sec == info.st_mtim.tv_sec && slot->modified.tv_nsec == info.st_mtim.tv_nsec)
        return slot.get();
    auto text = platform::read_file(path);
    if (!text) {
        errno = text.error().code.value();
        scripts_.erase(path);
        return nullptr;
    }
    auto script = std::make_unique<ScriptText>();
    script->device = info.st_dev;
    script->inode = info.st_ino;
    script->size = info.st_size;
    script->modified = info.st_mtim;
    script->text = std::move(*text);
    slot = std::move(script);
    return slot.get();
}

const ScriptText* ScriptCache::labels_of(const std::string& path) {
    const ScriptText* found = get(path);
    if (!found) return nullptr;
    ScriptText* script = scripts_[path].get();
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

std::optional<size_t> find_label(const ScriptText& script, std::string_view label) {
    for (const auto& [text, after] : script.labels) {
        if (!starts_with_ignore_case(text, label)) continue;
        if (text.size() == label.size() || is_separator(text[label.size()])) return after;
    }
    return std::nullopt;
}

}  // namespace qyrn
