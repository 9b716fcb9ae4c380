// TOP, BOTTOM, UP, DOWN and NEXT: moving the current line.
#include <algorithm>
#include <charconv>

#include "editor/commands/command_handlers.h"
#include "editor/commands/line_pointer.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"

namespace pux {

int move_line_pointer(Editor& editor, LineNumber delta) {
    ViewDetails& view = *editor.view();
    const LineList& lines = view.file->lines;
    LineNumber last = lines.count() + 1;
    // Lines that SCOPE DISPLAY hides are passed over without being counted, as targets count them.
    LineNumber n = std::clamp<LineNumber>(view.current_line, 0, last);
    const LineNode* line = lines.find_line(n);
    LineNumber step = delta < 0 ? -1 : 1;
    for (LineNumber left = delta < 0 ? -delta : delta; left > 0 && n + step >= 0 && n + step <= last;) {
        line = step > 0 ? line->next : line->prev;
        n += step;
        if (lines.is_sentinel(line) || view.settings.scope_all || is_displayed(view, *line)) --left;
    }
    view.current_line = n;
    set_focus_line(editor, view.current_line);
    return view.current_line == 0 || view.current_line == last ? rc::at_edge : rc::ok;
}

namespace {

// The count of UP, DOWN and NEXT: a whole number, 1 when none is given, or "*" for the whole file.
int move_by_count(Editor& editor, std::string_view operands, int direction) {
    ViewDetails& view = *editor.view();
    if (operands.empty()) operands = "1";
    if (operands == "*") return move_line_pointer(editor, direction * (view.file->lines.count() + 2));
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

}  // namespace

int command_top(Editor& editor, std::string_view) {
    editor.view()->current_line = 0;
    set_focus_line(editor, 0);
    return rc::at_edge;
}

int command_bottom(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    view.current_line = view.file->lines.count();
    set_focus_line(editor, view.current_line);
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
