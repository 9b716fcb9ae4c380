// The clipboard's text read back as lines, for GET clip: and CLIPBOARD PASTE. The editor keeps the
// clipboard itself (the terminal offers none), as lines joined by LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pux {

class Editor;

// The lines of a clipboard text: cut at each LF (and a CR just before it), a line longer than
// `width` into pieces of `width` bytes. Text after the last LF is a last line; nothing after it
// makes none.
std::vector<std::string> clipboard_lines(std::string_view text, std::int64_t width);

// The clipboard's lines at WIDTH; none after error 187 when the clipboard is empty.
std::optional<std::vector<std::string>> paste_from_clipboard(Editor& editor);

}  // namespace pux
