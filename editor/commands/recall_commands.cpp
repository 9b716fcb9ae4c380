// Bringing earlier commands and files back: `=` runs the last command again, REPEAT moves the line
// pointer and repeats the last command typed, and TABFILE edits or scrolls the files named on the
// file-tabs line.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/name_matching.h"
#include "editor/core/targets.h"
#include "editor/core/views.h"
#include "editor/screen/cursor_steps.h"

namespace pux {

namespace {

bool refuse_operands(Editor& editor, std::string_view operands) {
    if (operands.empty()) return false;
    editor.display_error(Message::invalid_operand, operands);
    return true;
}

}  // namespace

int command_reexecute(Editor& editor, std::string_view operands) {
    if (refuse_operands(editor, operands)) return rc::invalid_operand;
    // A remembered command that runs `=` again ends at the limit on nested command lines.
    std::string command = editor.command_memory.reexecute;
    return execute_command_line(editor, command);
}

int command_repeat(Editor& editor, std::string_view operands) {
    Target target;
    std::string_view text = operands.empty() ? std::string_view("+1") : operands;
    if (int result = validate_target(editor, text, target, target_mask::lines, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    const LineNumber step = target.num_lines < 0 ? -1 : 1;
    const LineNumber times = target.num_lines < 0 ? -target.num_lines : target.num_lines;
    // Copied, because the repeated command may itself be remembered anew.
    std::string command = editor.in_macro ? editor.command_memory.repeat_macro : editor.command_memory.repeat;
    int result = rc::ok;
    for (LineNumber i = 0; i < times; ++i) {
        move_line_pointer(editor, step);
        result = execute_command_line(editor, command);
        if (result != rc::ok) break;
    }
    return result;
}

namespace {

using ViewIterator = Ring::Views::iterator;

ViewIterator find_view(Ring& ring, const ViewDetails* wanted) {
    auto& views = ring.views();
    return std::find_if(views.begin(), views.end(), [&](const ViewDetails& view) { return &view == wanted; });
}

ViewIterator step_round(Ring& ring, ViewIterator at, int direction) {
    auto& views = ring.views();
    if (direction > 0) return ++at == views.end() ? views.begin() : at;
    return std::prev(at == views.begin() ? views.end() : at);
}

}  // namespace

int command_tabfile(Editor& editor, std::string_view operands) {
    Ring& ring = editor.ring;
    ViewDetails* current = editor.view();
    ViewIterator first = find_view(ring, editor.screen.filetabs_first);
    if (operands.empty()) {
        // No tabs are shown, or none but the current file's.
        if (!editor.settings.filetabs || ring.file_count() < 2) return rc::ok;
        ViewIterator at = first == ring.views().end() ? step_round(ring, find_view(ring, current), 1) : first;
        for (size_t step = 0; step < ring.view_count(); ++step, at = step_round(ring, at, 1))
            if (&*at != current && at->file != current->file) {
                std::string name = at->file->full_name();
                return edit_file(editor, name, false);
            }
        return rc::ok;
    }
    int direction = 0;
    if (match_abbreviation("+", operands, 1)) direction = 1;
    if (match_abbreviation("-", operands, 1)) direction = -1;
    if (direction == 0) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    // Until the tabs have been scrolled they begin with the view after the current one.
    ViewDetails* start = first == ring.views().end() ? find_other_ring_view(editor, current, true) : &*first;
    editor.screen.filetabs_first = find_other_ring_view(editor, start, direction > 0);
    return rc::ok;
}

}  // namespace pux
