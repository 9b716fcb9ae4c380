/*
 * Keeps a list of distinct texts with the latest in front, and carries it to and from a text file.
 * Loading feeds each line through the same insertion as new input, so the file's last line ends up
 * in front.
 */
#include "drumo/history.h"

#include <algorithm>

#include "platform/files.h"

namespace drumo {

void History::push(std::string_view text) {
    if (text.empty()) return;
    auto it = std::find(entries_.begin(), entries_.end(), text);
    if (it != entries_.end()) {
        // Only the entries before the match shift: pushing c onto a, b, c, d gives c, a, b, d.
        std::rotate(entries_.begin(), it, it + 1);
        return;
    }
    entries_.insert(entries_.begin(), std::string(text));
}

void History::load(const std::string& path) {
    auto text = platform::read_file(path);
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '\0') continue;
        push(line);
    }
}

bool History::save(const std::string& path) const {
    if (entries_.empty()) return true;
    size_t count = std::min(entries_.size(), saved_entries);
    std::string text;
    // Counts down so that index 0 is written last, as load needs.
    for (size_t i = count; i-- > 0;) {
        text += entries_[i];
        text += '\n';
    }
    return static_cast<bool>(platform::replace_file(path, text));
}

}  // namespace drumo
