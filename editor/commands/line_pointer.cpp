// TOP, BOTTOM, UP, DOWN and NEXT: moving the line pointer.
#include <charconv>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// The count of UP, DOWN and NEXT: a whole number, 1 when none is given, or "*" for the whole file.
int move_by_count(Editor& editor, std::string_view operands, int direction) {
    ViewDetails& view = *editor.view();
    if (operands.empty()) operands = "1";
    if (operands == "*") {
        LineNumber from = effective_current_line(editor);
        LineNumber count = direction < 0 ? from + 1 : view.file->lines.count() - from + 1;
        return move_line_pointer(editor, direction * count);
    }
    LineNumber count = 0;
    std::string_view digits = operands.front() == '+' ? operands.substr(1) : operands;
    if (operands.front() == '-' && operands.size() > 1 &&
        operands.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        editor.display_error(Message::number_too_small, operands);
        return rc::invalid_operand;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || end != digits.data() + digits.size()) {
        if (error != std::errc::result_out_of_range ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            editor.display_error(Message::invalid_number, operands);
            return rc::invalid_operand;
        }
        count = max_number;  // a count past any file still moves to its end
    }
    return move_line_pointer(editor, direction * count);
}

// TOP and BOTTOM: the line becomes current, and the focus line follows when it leaves the screen.
void go_to_line(Editor& editor, LineNumber line) {
    commit_line_buffer(editor);
    editor.view()->current_line = line;
    rebuild_rows(editor);
    if (!editor.curses_running) set_focus_line(editor, line);
}

bool refuse_operands(Editor& editor, std::string_view operands) {
    if (operands.find_first_not_of(' ') == std::string_view::npos) return false;
    editor.display_error(Message::invalid_operand, operands);
    return true;
}

}  // namespace

int command_top(Editor& editor, std::string_view operands) {
    if (refuse_operands(editor, operands)) return rc::invalid_operand;
    go_to_line(editor, 0);
    return rc::at_edge;
}

int command_bottom(Editor& editor, std::string_view operands) {
    if (refuse_operands(editor, operands)) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    LineNumber count = view.file->lines.count();
    go_to_line(editor, view.settings.scope_all ? count : find_displayed_line(view, count, false));
    return rc::ok;
}

int command_up(Editor& editor, std::string_view operands) {
    return move_by_count(editor, operands, -1);
}
int command_down(Editor& editor, std::string_view operands) {
    return move_by_count(editor, operands, 1);
}
int command_next(Editor& editor, std::string_view operands) {
    return move_by_count(editor, operands, 1);
}

}  // namespace pux
