/*
 * Changes selection levels and line flags over a range of lines, and turns short operand texts
 * into values. Both range functions commit the line buffer first, then hand a callback to the same
 * range walk, which skips undisplayed lines unless the scope is all. The selection function works
 * out its range from a target text, while the flag function is given one already resolved. Both
 * end by reporting whether the current line is at the file's edge. The parsers return an empty
 * optional for text they refuse.
 */
#include "editor/commands/selection.h"

#include <algorithm>
#include <charconv>

#include "editor/core/byte_strings.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor_steps.h"

namespace pux {

namespace {

// Only spaces are trimmed; a tab stays part of the word.
std::string_view trim(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Leading digits with their sign, the rest ignored; 0 when none.
int leading_number(std::string_view text) {
    // `from_chars` reads a minus sign but not a plus sign. Without digits it leaves `value` at 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int>(std::clamp<long long>(value, -max_number, max_number));
}

int edge_or_ok(const ViewDetails& view) {
    return view.current_line == 0 || view.current_line == view.file->lines.count() + 1 ? rc::at_edge : rc::ok;
}

// `leave` must be tested first, since comparing with `set` alone would clear the flag.
void apply(bool& flag, FlagChange change) {
    if (change != FlagChange::leave) flag = change == FlagChange::set;
}

}  // namespace

std::optional<bool> parse_on_off(Editor& editor, std::string_view text, bool report) {
    std::string_view word = trim(text);
    if (equal_ignore_case(word, "on")) return true;
    if (equal_ignore_case(word, "off")) return false;
    if (report) editor.display_error(Message::invalid_operand, text);
    return std::nullopt;
}

std::optional<RowPosition> parse_row_position(Editor& editor, std::string_view text) {
    std::string_view word = trim(text);
    // "M-2" gives the middle with offset -2, while "M+0" is refused. A bare number chooses its
    // edge by sign: 5 is from the top, -4 from the bottom with its sign kept, and 0 is an error.
    if (!word.empty() && (word.front() == 'M' || word.front() == 'm')) {
        if (word.size() == 1) return RowPosition{RowAnchor::middle, 0};
        if (word[1] == '+' || word[1] == '-') {
            int offset = leading_number(word.substr(1));
            if (offset != 0) return RowPosition{RowAnchor::middle, offset};
        }
    } else {
        int n = leading_number(word);
        if (n > 0) return RowPosition{RowAnchor::top, n};
        if (n < 0) return RowPosition{RowAnchor::bottom, n};
    }
    editor.display_error(Message::invalid_operand, text);
    return std::nullopt;
}

int apply_select_level(Editor& editor, std::string_view text, bool relative, int level) {
    ViewDetails& view = *editor.view();
    Target target;
    if (int result =
            validate_target(editor, text, target, target_mask::range, effective_current_line(editor, true), {});
        result != rc::ok)
        return result;
    commit_line_buffer(editor);
    // A block target is walked as a block, other targets by shown lines.
    bool block = target.first_kind() == kind_block_current;
    for_each_range_line(view, target.start_line, target.num_lines, block ? RangeWalk::block : RangeWalk::shown,
                        [&](const LineRef& line) {
                            if (!view.settings.scope_all && !is_displayed(view, *line.node)) return;
                            // Added up as an int and clamped before narrowing to a byte: level 250
                            // plus 10 becomes 255 instead of wrapping round to 4, and 1 minus 3
                            // becomes 0.
                            int value = relative ? line.node->select + level : level;
                            line.node->select = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
                        });
    return edge_or_ok(view);
}

int apply_line_flags(Editor& editor, const LineFlags& flags, LineNumber first, LineNumber count, RangeWalk walk) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    // Each flag is changed on its own, so a caller can set one and leave the others alone.
    for_each_range_line(view, first, count, walk, [&](const LineRef& line) {
        if (!view.settings.scope_all && !is_displayed(view, *line.node)) return;
        apply(line.node->new_flag, flags.new_flag);
        apply(line.node->changed_flag, flags.changed);
        apply(line.node->tag_flag, flags.tag);
    });
    load_line_buffer(editor);
    // A negative count means a range running upwards, and the repositioning is told so by an
    // `adjust` of -1. It comes before the return, so the edge test sees the final current line.
    reposition_after_target_command(editor, {.start = first, .count = count, .adjust = count < 0 ? -1 : 1});
    return edge_or_ok(view);
}

}  // namespace pux
