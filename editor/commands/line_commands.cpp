// ADD, INPUT, DELETE, DUPLICATE and RECOVER: adding and removing whole lines.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/file_saving.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"

namespace pux {

namespace {

int at_edge_or_ok(const ViewDetails& view) {
    return view.current_line == 0 || view.current_line == view.file->lines.count() + 1 ? rc::at_edge : rc::ok;
}

// The block of the view, which a BLOCK target of this file's lines has found there.
const ViewDetails* block_in(const ViewDetails& view) {
    return view.block_type != BlockType::none ? &view : nullptr;
}

}  // namespace

int command_add(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.size() == 2) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::invalid_operand;
    }
    std::string count = words.empty() ? "1" : words[0];
    if (!valid_positive_integer(count)) {
        editor.display_error(Message::invalid_number, count);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    if (int result = add_lines(editor, view,
                               {.count = saturated_number(count, max_number),
                                .after = effective_current_line(editor),
                                .select_level = view.settings.display_low});
        result != rc::ok)
        return result;
    // Lines added from the command line are there to be typed into: the cursor goes to the first.
    if (editor.curses_running && view.current_area == Area::command) toggle_cursor_command_line(editor, false);
    return rc::ok;
}

int command_input(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    auto typed = typed_text(editor, operands);
    if (!typed) return rc::invalid_operand;
    std::string text = std::move(*typed);
    if (static_cast<std::int64_t>(text.size()) > editor.settings.width) {
        text.resize(static_cast<size_t>(editor.settings.width));
        editor.display_error(Message::text_only, "Truncated");
    }
    return add_lines(editor, view,
                     {.text = std::move(text),
                      .after = effective_current_line(editor),
                      .keep_column = true,
                      .move_current = true,
                      .select_level = view.settings.display_low});
}

namespace {

// Puts back the newest `count` texts kept for recovery, each as a new line after the line the
// command acts on. The texts stay in the ring, so a second RECOVER brings them back again.
void recover_lines(Editor& editor, std::int64_t count) {
    RecoveryRing& ring = editor.recovery;
    if (ring.count() == 0) {
        editor.display_error(Message::text_only, "0 line(s) recovered", true);
        return;
    }
    commit_line_buffer(editor);
    count = std::min<std::int64_t>(count, ring.count());
    ViewDetails& view = *editor.view();
    // Every text goes in at one place, each older one before the newer, so the lines come back as
    // one run in the order they were deleted. On the bottom-of-file line that place is the last line.
    // The cursor stays until the oldest is in, then steps onto it, the first line of the run.
    LineNumber after = std::min(effective_current_line(editor), view.file->lines.count());
    for (std::int64_t i = 0; i < count; ++i) {
        add_lines(editor, view,
                  {.text = ring.recent(0),
                   .after = after,
                   .count_change = false,
                   .select_level = view.settings.display_low,
                   .place_cursor = i == count - 1});
        ring.step_back();
    }
    count_alteration(editor, *view.file);  // the whole command is one alteration
    editor.display_error(Message::text_only, fmt::format("{} line(s) recovered", count), true);
}

}  // namespace

int command_recover(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.size() == 2) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::invalid_operand;
    }
    std::int64_t count = 1;
    if (!words.empty() && words[0] == "*")
        count = 99;
    else if (!words.empty()) {
        if (!valid_positive_integer(words[0])) {
            editor.display_error(Message::invalid_number, words[0]);
            return rc::invalid_operand;
        }
        count = saturated_number(words[0], std::numeric_limits<std::uint16_t>::max());
    }
    recover_lines(editor, count);
    return rc::ok;
}

int command_delete(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    std::string text(operands);
    if (text.find_first_not_of(" \t") == std::string::npos) text = "+1";
    commit_line_buffer(editor);
    Target target;
    if (int result = validate_target(editor, text, target, target_mask::range, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    LineOperation operation{.action = LineAction::remove, .source = &view, .target = &view};
    if (target.first_kind() == kind_block_current) {
        const ViewDetails* block = block_in(view);
        if (block && block->block_type != BlockType::line)
            return execute_box_operation(editor, {.action = BoxAction::remove, .reset = true});
        operation.first = operation.destination = target.start_line;
        operation.last = target.end_line;
        operation.walk = RangeWalk::every;
    } else {
        LineNumber n = target.num_lines;
        if (n == 0) return at_edge_or_ok(view);
        operation.first = target.start_line;
        operation.last = n > 0 ? target.start_line + n - 1 : target.start_line + n + 1;
        operation.destination = std::min(operation.first, operation.last);
    }
    LineOperationResult done = copy_move_delete_lines(editor, operation);
    if (done.code != rc::ok) return done.code;
    LineNumber focus = view.focus_line;
    view.current_line = find_displayed_line(view, view.current_line, true);
    view.focus_line = find_displayed_line(view, view.focus_line, true);
    if (view.focus_line != focus) load_line_buffer(editor);
    return at_edge_or_ok(view);
}

int command_duplicate(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    auto words = split_words(operands, 2);
    std::string count = words.empty() ? "1" : words[0];
    std::string text = words.size() < 2 ? "1" : words[1];
    if (count.empty() || !valid_signed_integer(count)) {
        editor.display_error(Message::invalid_number, count);
        return rc::invalid_operand;
    }
    LineNumber copies = saturated_number(count, max_number);
    if (copies == 0) {
        editor.display_error(Message::number_too_large);
        return rc::invalid_operand;
    }
    commit_line_buffer(editor);
    Target target;
    if (int result = validate_target(editor, text, target, target_mask::range, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    LineOperation operation{.action = LineAction::duplicate, .copies = copies, .source = &view, .target = &view};
    if (target.first_kind() == kind_block_current) {
        const ViewDetails* block = block_in(view);
        if (block && block->block_type == BlockType::box) {
            editor.display_error(Message::invalid_for_box_blocks);
            return rc::refused;
        }
        operation.first = target.start_line;
        operation.last = target.end_line;
        operation.follow = BlockFollow::block;
        operation.walk = RangeWalk::every;
    } else {
        LineNumber c = target.num_lines;
        if (c == 0) return rc::ok;
        operation.first = target.start_line;
        operation.last = c < 0 ? target.start_line + c + 1 : target.start_line + c - 1;
    }
    if (copies < 0 || (operation.first == 0 && operation.last == 0)) return rc::ok;
    operation.destination = operation.last;
    return copy_move_delete_lines(editor, operation).code;
}

}  // namespace pux
