/*
 * Consumes the clipboard text from the front, one LF-ended line per pass, and refuses an empty
 * clipboard before any splitting starts.
 */
#include "editor/core/clipboard.h"

#include <algorithm>

#include "editor/core/editor.h"

namespace pux {

std::vector<std::string> clipboard_lines(std::string_view text, std::int64_t width) {
    std::vector<std::string> lines;
    // A width below 1 counts as 1, since a step of 0 would never end the loop.
    auto cut = static_cast<size_t>(std::max<std::int64_t>(width, 1));
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (end < text.size() && line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) lines.emplace_back();
        // At width 4, "abcdefghij" gives abcd, efgh and ij.
        for (size_t at = 0; at < line.size(); at += cut) lines.emplace_back(line.substr(at, cut));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::optional<std::vector<std::string>> paste_from_clipboard(Editor& editor) {
    if (editor.clipboard.empty()) {
        editor.display_error(Message::clipboard_empty);
        return std::nullopt;
    }
    return clipboard_lines(editor.clipboard, editor.settings.width);
}

}  // namespace pux
