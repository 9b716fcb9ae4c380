// Field tabbing: the fields of a screen in the order TABFIELDF steps through them (on each row
// that stands for a line the left prefix area, the file area, the right prefix area; the command
// line between the last row and the first), and the cursor's moves between them.
#pragma once

#include <cstdint>

namespace pux {

class Editor;

enum class FieldArea : std::uint16_t {
    none = 0,
    file = 0x100,
    prefix_left = 0x200,
    prefix_right = 0x400,
    command_top = 0x800,
    command_bottom = 0x1000,
};

// One field of the current screen: a row of the file area (0 on the command line) and an area.
struct FieldPosition {
    int row = 0;
    FieldArea area = FieldArea::none;
    friend bool operator==(const FieldPosition&, const FieldPosition&) = default;
};

// The fields a screen has besides the file area.
struct ScreenFields {
    FieldArea prefix = FieldArea::none;
    FieldArea command = FieldArea::none;
};

ScreenFields get_screen_fields(const Editor& editor);
FieldPosition get_cursor_field_position(const Editor& editor);
bool field_accepts_cursor(const Editor& editor, FieldPosition position);
// The field after or before one, cyclically; area none when the position's area is none.
FieldPosition find_next_field(const Editor& editor, FieldPosition position, ScreenFields fields);
FieldPosition find_previous_field(const Editor& editor, FieldPosition position, ScreenFields fields);
// The cursor to the first column of field `to`; the focus line follows its row.
void move_cursor_to_field_position(Editor& editor, FieldPosition from, FieldPosition to);

// The next or previous field that takes the cursor; nothing moves when no other field does.
void tab_to_field(Editor& editor, bool forward);

}  // namespace pux
