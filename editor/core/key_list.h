// The key list: the pseudo file KEY$$$.$$$ that SHOWKEY ALL edits, one DEFINE command for each
// built-in binding and then for each key bound by DEFINE.
#pragma once

#include <string>
#include <vector>

namespace pux {

class Editor;

inline constexpr std::string_view key_list_name = "KEY$$$.$$$";
inline constexpr std::string_view key_list_directory = "/";

// The lines of the list as the key definitions stand now.
std::vector<std::string> key_list_lines(const Editor& editor);

// Builds the list and shows it in a view of its own, replacing the view of an older list.
int build_key_list(Editor& editor);

}  // namespace pux
