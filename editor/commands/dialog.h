// DIALOG and ALERT: a message box over the screen with a row of buttons and, for DIALOG, an
// optional field to type a line into. The operands are parsed into a request, the box is a state
// machine fed one key at a time, and a painter draws it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/macro_dialogs.h"
#include "editor/screen/painters.h"
#include "platform/expected.h"

namespace pux {

enum class ButtonSet : std::uint8_t { ok, okcancel, yesno, yesnocancel };

struct DialogRequest {
    std::vector<std::string> prompt;        // its lines
    std::optional<std::string> edit_field;  // the field's initial text, when there is a field
    std::string title;
    ButtonSet buttons = ButtonSet::okcancel;
    int default_button = 1;  // 1-based
};

platform::Expected<DialogRequest, OperandFault> parse_dialog_operands(std::string_view text, ButtonSet buttons);

// The texts of a set's buttons as they are drawn, blanks around each.
std::vector<std::string_view> button_texts(ButtonSet buttons);

// The size and place of a box for the request on a terminal of rows x columns.
Rect dialog_window(const DialogRequest& request, int rows, int columns);

class DialogBox {
public:
    enum class Outcome : std::uint8_t { open, chosen };
    static constexpr int edit_focus = -1;

    // `field_width`: the columns of the edit field; its text holds at most two more.
    DialogBox(const DialogRequest& request, int field_width, bool insert_mode);

    Outcome press(int key);

    int focus() const { return focus_; }  // a button's index, or edit_focus
    const std::string& field_text() const { return field_; }
    int field_cursor() const { return cursor_; }  // 0-based column of the field's text
    int field_offset() const { return offset_; }  // the first text column shown
    bool has_field() const { return has_field_; }
    ButtonSet buttons() const { return buttons_; }
    // The chosen button's text without blanks: OK, CANCEL, YES or NO.
    std::string chosen_text() const;

private:
    void edit(int key);
    void keep_cursor_shown();

    ButtonSet buttons_;
    int button_count_;
    bool has_field_;
    std::string field_;
    size_t capacity_;
    int field_width_;
    bool insert_mode_;
    int focus_;
    int cursor_ = 0;
    int offset_ = 0;
};

struct DialogColours {
    Style box, border, field, button, active_button;
};

// Draws the box in its window over the grid; the place of the cursor when the field has the focus.
CursorPlace paint_dialog(CellGrid& grid, const DialogRequest& request, const DialogBox& box, const Rect& window,
                         const DialogColours& colours, bool box_glyphs);

}  // namespace pux
