// Mouse keys: a button action with modifiers in a screen area, packed into one code that DEFINE
// binds and HIT presses, and its name ("PLB", "S-2RB", shown as "PLB in FILEAREA").
#pragma once

#include <string>
#include <string_view>

namespace pux {

class Editor;

// The area part of a code that stands for every area.
inline constexpr int any_mouse_area = 99;

// The packed code of a name such as PLB or S-2RB, with area 0; -1 after error 1.
int parse_mouse_key_name(Editor& editor, std::string_view name);
// The same with the window number of the screen area that `area` abbreviates; -1 after error 1.
int parse_mouse_key_definition(Editor& editor, std::string_view name, std::string_view area);
// "PLB in FILEAREA", "S-2RB in *".
std::string format_mouse_key_name(int code);

}  // namespace pux
