// The input history: every text entered at a prompt, newest first and without repeats, kept in a
// file between runs (the 50 newest, oldest first, one a line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drumo {

class History {
public:
    static constexpr size_t saved_entries = 50;

    // Remembers text as the newest entry; a text already present moves to the front.
    void push(std::string_view text);
    // Reads a history file; a file that cannot be opened changes nothing.
    void load(const std::string& path);
    // Writes the newest entries; an empty history leaves the file as it is. False on a failed write.
    bool save(const std::string& path) const;

    const std::vector<std::string>& entries() const { return entries_; }  // index 0 is the newest
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::string> entries_;
};

}  // namespace drumo
