// Asking for one key: a prompt is shown on the message line and the next key pressed is the
// answer, for CONTROLCHAR and FILLBOX.
#pragma once

#include <optional>
#include <string_view>

namespace pux {

class Editor;

// The editor's code of the key pressed after the prompt; none without a terminal or when the
// terminal closed. A resize or a key that only says a shift key is down is no answer.
std::optional<int> prompt_for_key(Editor& editor, std::string_view prompt);

}  // namespace pux
