// LOWERCASE, UPPERCASE, SHIFT, EXPAND, COMPRESS and TOASCII: rewriting the characters of a
// target's lines in place.
#include <algorithm>

#include <fmt/format.h>

#include "editor/commands/command_handlers.h"
#include "editor/commands/line_rewrites.h"
#include "editor/commands/target_range.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"

namespace pux {

namespace {

// Rewrites each line of the range in scope through `rewrite`, which gets the line's text and its
// columns and returns the new text; one alteration for the whole command.
template <typename Rewrite>
int rewrite_lines(Editor& editor, const TargetRange& range, Rewrite rewrite, bool line_block_whole = false) {
    ViewDetails& view = *editor.view();
    {
        // One edit spans the whole walk, and the inner block ends it before finish_at runs, so the
        // pointer moves only after the edit is closed.
        FileEdit edit(editor);
        for_each_range_line(view, range.first, range.count, range.walk, [&](const LineRef& line) {
            LineColumns columns = columns_on(view, range.block, line.number, line_block_whole);
            // The callback gets its own copy of the text, so it may change it freely. Its result
            // is stored for each line walked, so a line it leaves alone must come back as it was,
            // not empty.
            edit.replace(*line.node, rewrite(std::string(line.node->text), columns));
        });
    }
    return finish_at(editor, range.first, range.count);
}

// Columns count from 0 and both ends are included. They are clamped to the text: columns 2 to 9 of
// "abcdef" give last = 5, so uppercasing yields "abCDEF". An empty line gives last = -1 and the
// loop does not run.
std::string change_case(std::string text, LineColumns columns, bool upper) {
    auto last = std::min<std::int64_t>(columns.last, static_cast<std::int64_t>(text.size()) - 1);
    for (std::int64_t i = std::max<std::int64_t>(columns.first, 0); i <= last; ++i) {
        char& c = text[static_cast<size_t>(i)];
        c = upper ? fold_upper(c) : fold_lower(c);
    }
    return text;
}

int case_command(Editor& editor, std::string_view operands, bool upper) {
    TargetRange range;
    if (int result = resolve_target_range(editor, operands, "+1", range); result != rc::ok) return result;
    return rewrite_lines(editor, range, [upper](std::string text, LineColumns columns) {
        return change_case(std::move(text), columns, upper);
    });
}

// Tab conversion and TOASCII are no changes that a read-only file allows.
bool refused_when_readonly(Editor& editor) {
    if (!editor.is_readonly()) return false;
    editor.display_error(Message::readonly_action);
    return true;
}

// Works on whole lines and ignores the columns it is handed, which is why blocks that can start or
// end inside a line are refused before anything is edited. The read-only test comes first, so it
// wins over a bad target.
int tabs_command(Editor& editor, std::string_view operands, bool expand) {
    if (refused_when_readonly(editor)) return rc::refused;
    TargetRange range;
    if (int result = resolve_target_range(editor, operands, "1", range); result != rc::ok) return result;
    if (range.block) {
        switch (range.block->block_type) {
        case BlockType::box:
        case BlockType::column:
        case BlockType::word: editor.display_error(Message::invalid_for_box_blocks); return rc::invalid_operand;
        case BlockType::stream:
        case BlockType::cua: editor.display_error(Message::invalid_for_stream_blocks); return rc::invalid_operand;
        default: break;
        }
    }
    TabRule rule{&editor.view()->settings.tabs, 8};
    std::int64_t width = editor.settings.width;
    return rewrite_lines(editor, range, [&](const std::string& text, LineColumns) {
        bool changed = false;
        std::string result = expand ? expand_tabs(text, rule, width, changed) : compress_tabs(text, rule, changed);
        // When the conversion reports no change, the original text goes back instead of whatever
        // the converter built.
        return changed ? result : text;
    });
}

}  // namespace

// Shifts the text between the target's columns; `keep_right_edge` holds what stands right of the
// zone in place.
int shift_lines(Editor& editor, const TargetRange& range, bool to_left, std::int64_t columns, bool keep_right_edge) {
    std::int64_t width = editor.settings.width;
    bool truncated = false;
    int result = rewrite_lines(editor, range, [&](std::string text, LineColumns edges) {
        auto left = static_cast<size_t>(std::max<std::int64_t>(edges.first, 0));
        // Capping the count at the width keeps a huge operand from building an equally huge line,
        // as the operand may be as large as max_number.
        auto n = static_cast<size_t>(std::min(columns, width));
        if (to_left) {
            // A line that ends before the zone has nothing to remove. Without this return the
            // unsigned subtraction below would wrap and erase would throw for a start past the
            // end.
            if (left >= text.size()) return text;
            size_t removed = std::min(n, text.size() - left);
            text.erase(left, removed);
            if (keep_right_edge &&
                edges.last + 1 - static_cast<std::int64_t>(removed) < static_cast<std::int64_t>(text.size()))
                text.insert(static_cast<size_t>(edges.last + 1) - removed, removed, ' ');
            return text;
        }
        if (keep_right_edge) {
            // What stands right of the zone keeps its columns: the zone's last n columns make room.
            auto right_end = static_cast<std::int64_t>(edges.last) + 1;
            if (right_end < static_cast<std::int64_t>(text.size())) {
                // Zone columns 2 to 5 of "abcdefgh" with n = 3: right_end is 6 and zone_part 4, so
                // "def" goes, leaving "abcgh", and the insert at 2 gives "ab   cgh" with "g" still
                // at 6. With n = 9 only the 4 zone columns are taken, and n drops to 4 so that the
                // insert matches the erase. The inner min keeps the subtraction from wrapping when
                // the zone starts past its end.
                size_t zone_part = static_cast<size_t>(right_end) - std::min(left, static_cast<size_t>(right_end));
                size_t taken = std::min(n, zone_part);
                text.erase(static_cast<size_t>(right_end) - taken, taken);
                n = taken;
            }
        }
        // A line that ends exactly at the zone's start still gets the blanks appended. A shorter
        // one is left alone, since insert would throw there.
        if (left > text.size()) return text;
        text.insert(left, n, ' ');
        // With a width of 10, an 8-character line shifted right by 3 grows to 11 and loses its
        // last character.
        if (static_cast<std::int64_t>(text.size()) > width) {
            text.resize(static_cast<size_t>(width));
            truncated = true;
        }
        return text;
    });
    // Reported once after the walk, however many lines were cut, and the return code stays that of
    // the rewrite.
    if (truncated) editor.display_error(Message::text_only, "Truncated");
    return result;
}

int command_lowercase(Editor& editor, std::string_view operands) {
    return case_command(editor, operands, false);
}

int command_uppercase(Editor& editor, std::string_view operands) {
    return case_command(editor, operands, true);
}

// Takes a direction, then an optional column count, then an optional target. All three are checked
// before shift_lines runs, so a refused command changes no text.
int command_shift(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    bool left = match_abbreviation("left", words[0], 1);
    if (!left && !match_abbreviation("right", words[0], 1)) {
        editor.display_error(Message::invalid_operand, words[0]);
        return rc::invalid_operand;
    }
    std::int64_t columns = 1;
    if (words.size() >= 2) {
        if (words[1].empty() || words[1] == "+" || !valid_positive_integer(words[1])) {
            editor.display_error(Message::invalid_number, words[1]);
            return rc::invalid_operand;
        }
        columns = saturated_number(words[1]);
        // A count above max_number is refused, not clamped; one that passes is still capped at the
        // width in shift_lines.
        if (columns > max_number) {
            editor.display_error(Message::number_too_large, fmt::format("- MUST be <= {}", max_number));
            return rc::invalid_operand;
        }
    }
    // Without a target the shift covers one line, the effective current one, with no block to
    // limit its columns.
    TargetRange range{effective_current_line(editor), 1, RangeWalk::every, nullptr};
    if (words.size() == 3) {
        if (int result = resolve_target_range(editor, words[2], "+1", range); result != rc::ok) return result;
        // This can only be tested once the target is resolved, as that fills in range.block. A
        // stream or CUA block within one line is accepted.
        if (range.block &&
            (range.block->block_type == BlockType::stream || range.block->block_type == BlockType::cua) &&
            range.block->block_start_line != range.block->block_end_line) {
            editor.display_error(Message::invalid_for_multiline_stream);
            return rc::invalid_operand;
        }
    }
    // With keep_right_edge false, text right of the zone moves along with the shift.
    return shift_lines(editor, range, left, columns, false);
}

int command_expand(Editor& editor, std::string_view operands) {
    return tabs_command(editor, operands, true);
}

int command_compress(Editor& editor, std::string_view operands) {
    return tabs_command(editor, operands, false);
}

int command_toascii(Editor& editor, std::string_view operands) {
    if (refused_when_readonly(editor)) return rc::refused;
    TargetRange range;
    if (int result = resolve_target_range(editor, operands, "+1", range); result != rc::ok) return result;
    rewrite_lines(editor, range, [](std::string text, LineColumns columns) {
        // A zone that starts at or past the end of the text has nothing to convert, so the start
        // passed on below is always inside the line.
        if (text.empty() || columns.first >= static_cast<std::int64_t>(text.size())) return text;
        convert_ebcdic_to_ascii(text, static_cast<size_t>(std::max<std::int64_t>(columns.first, 0)),
                                static_cast<size_t>(std::min<std::int64_t>(columns.last, INT64_MAX / 4)));
        return text;
    });
    return rc::ok;
}

}  // namespace pux
