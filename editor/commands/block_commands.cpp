// MARK, RESET, COPY and MOVE: marking the ring's one block and copying or moving lines and blocks.
#include <algorithm>
#include <array>
#include <string>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/commands/marked_block.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {

namespace {

// A COLUMN block covers every line; its end line is reported as this number.
constexpr LineNumber column_block_end_line = 2147483001;

// One row per kind of block. min_abbrev keeps the names apart: c alone means column, since cua
// must be written out.
struct MarkKind {
    std::string_view name;
    int min_abbrev;
    BlockType type;
    size_t operands;  // with the keyword
};

constexpr std::array mark_kinds = {
    MarkKind{"line", 1, BlockType::line, 3},     MarkKind{"box", 1, BlockType::box, 5},
    MarkKind{"stream", 1, BlockType::stream, 5}, MarkKind{"column", 1, BlockType::column, 3},
    MarkKind{"word", 1, BlockType::word, 3},     MarkKind{"cua", 3, BlockType::cua, 2},
};

const MarkKind* find_mark_kind(std::string_view word) {
    for (const MarkKind& kind : mark_kinds)
        if (match_abbreviation(kind.name, word, kind.min_abbrev)) return &kind;
    return nullptr;
}

// The current view takes the block over from whichever view held it.
void take_over_block(Editor& editor, BlockType type) {
    // At most one view in the ring holds a block, so the others are cleared before this one gets
    // its type. The current view's flags, lines and columns are left alone: mark_at_cursor() still
    // needs the old range to extend it.
    ViewDetails& view = *editor.view();
    for (ViewDetails& other : editor.ring.views()) {
        if (&other == &view) continue;
        other.block_type = BlockType::none;
        other.block_marking = false;
        other.block_anchor = false;
    }
    view.block_type = type;
}

// Grows a range to take in `at`; inside it, the nearer end moves there.
void extend_range(std::int64_t& start, std::int64_t& end, std::int64_t at) {
    // With a range of 10 to 20, 5 gives 5 to 20 and 25 gives 10 to 25. Inside it, 18 makes the end
    // 18, since 30 is less than 36, and 12 makes the start 12; at 15, just in the middle, the
    // start moves. Standing on either end changes nothing.
    if (at < start) {
        start = at;
    } else if (at > end) {
        end = at;
    } else if (at > start && at < end) {
        if (start + end < 2 * at)
            end = at;
        else
            start = at;
    }
}

// Marks the word at a one-based column, replacing lines and columns alike, or drops the block when
// that column is a blank or past the end of the text. from_buffer takes the text being edited,
// which may not have reached the file's lines yet.
bool mark_word(Editor& editor, ViewDetails& view, LineNumber line, std::int64_t column, bool from_buffer) {
    std::string_view text =
        from_buffer ? std::string_view(editor.buffer.text) : std::string_view(view.file->lines.find_line(line)->text);
    WordBounds bounds;
    size_t at = static_cast<size_t>(std::max<std::int64_t>(column, 1) - 1);
    bool found = at < text.size() && text[at] != ' ' && find_word_bounds(text, at, view.settings.word, bounds);
    if (!found) {
        unmark_block(editor);
        return false;
    }
    // bounds.end is the last index, not one past it. For "ab  " found as 0 to 3, last falls back
    // to 1 and the block covers columns 1 to 2.
    size_t last = bounds.end;
    while (last > bounds.start && text[last] == ' ') --last;  // the word alone, without its blanks
    view.block_start_line = view.block_end_line = line;
    view.block_start_col = static_cast<std::int64_t>(bounds.start) + 1;
    view.block_end_col = static_cast<std::int64_t>(last) + 1;
    view.block_marking = view.block_anchor = true;
    return true;
}

// cursor_column counts on the screen; adding the offset of the part shown gives a column in the
// file, as the block keeps it.
std::int64_t cursor_file_column(const ViewDetails& view) {
    return view.cursor_column + view.verify_offset;
}

// The line the cursor marks, or -3 after error 38 when it is on a top or bottom line or on the
// shadow of hidden lines.
int cursor_mark_line(Editor& editor, LineNumber& line) {
    const ViewDetails& view = *editor.view();
    line = effective_current_line(editor);
    if (line < 1 || line > view.file->lines.count() || cursor_on_shadow_row(editor)) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    return rc::ok;
}

// A first mark sets both ends at the cursor and later ones extend the block. Lines and columns are
// tracked apart: block_marking says that the lines can be extended, block_anchor the columns. So
// BOX after LINE at the cursor keeps the marked lines but starts its columns afresh, and LINE
// after COLUMN starts at the cursor's line.
int mark_at_cursor(Editor& editor, BlockType type) {
    LineNumber line = 0;
    if (int result = cursor_mark_line(editor, line); result != rc::ok) return result;
    ViewDetails& view = *editor.view();
    // Read before take_over_block() sets the type; after that the view would seem to have a block
    // even if its flags are left over from an old one.
    bool was_marking = view.block_type != BlockType::none && view.block_marking;
    bool was_anchored = view.block_type != BlockType::none && view.block_anchor;
    take_over_block(editor, type);
    // A CUA block keeps its start as the fixed point and moves only the end, so the end may lie
    // before the start.
    if (!was_marking)
        view.block_start_line = view.block_end_line = line;
    else if (type == BlockType::cua)
        view.block_end_line = line;
    else
        extend_range(view.block_start_line, view.block_end_line, line);
    std::int64_t column = cursor_file_column(view);
    if (was_anchored && type == BlockType::cua) {
        view.block_end_col = column;
    } else if (was_anchored && type == BlockType::stream && view.block_start_line != view.block_end_line) {
        if (line == view.block_end_line) view.block_end_col = column;
        if (line == view.block_start_line) view.block_start_col = column;
    } else if (was_anchored) {
        extend_range(view.block_start_col, view.block_end_col, column);
    } else {
        view.block_start_col = view.block_end_col = column;
    }
    switch (type) {
    case BlockType::line:
        view.block_anchor = false;
        view.block_marking = true;
        view.block_start_col = 1;
        view.block_end_col = editor.settings.width;
        break;
    case BlockType::column:
        view.block_marking = false;
        view.block_anchor = true;
        view.block_start_line = 1;
        view.block_end_line = column_block_end_line;
        break;
    case BlockType::word:
        // mark_word() overrides the range worked out above, and on a blank it removes the block;
        // MARK still returns ok then.
        mark_word(editor, view, line, column, line == view.focus_line && view.current_area == Area::file);
        break;
    default: view.block_marking = view.block_anchor = true;
    }
    rebuild_rows(editor);
    return rc::ok;
}

// A number of MARK within its limit; shows the error itself.
bool bounded_number(Editor& editor, std::string_view word, std::int64_t limit, std::int64_t& value) {
    if (word.empty() || !valid_positive_integer(word) || word == "+") {
        editor.display_error(Message::invalid_number, word);
        return false;
    }
    value = saturated_number(word);
    if (value > limit) {
        editor.display_error(Message::number_too_large, "- MUST be <= " + std::to_string(limit));
        return false;
    }
    return true;
}

int mark_with_numbers(Editor& editor, const MarkKind& kind, const std::vector<std::string>& words) {
    if (words.size() < kind.operands) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > kind.operands) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    LineNumber lines = view.file->lines.count();
    std::int64_t width = editor.settings.width;
    std::array<std::int64_t, 4> n{};
    for (size_t i = 1; i < words.size(); ++i) {
        // LINE takes two lines, COLUMN two columns, WORD a line and a column, BOX and STREAM
        // a line and a column for each corner.
        bool is_line = kind.type == BlockType::line ||
                       (kind.type != BlockType::column && (kind.type == BlockType::word ? i == 1 : i % 2 == 1));
        // For BOX 2 5 8 20 the numbers 2 and 8 are held to the count of lines, and 5 and 20 to the
        // width.
        if (!bounded_number(editor, words[i], is_line ? lines : width, n[i - 1])) return rc::invalid_operand;
    }
    // Taken over only now, when all numbers have passed, so that a bad operand leaves the existing
    // block as it was.
    take_over_block(editor, kind.type);
    switch (kind.type) {
    case BlockType::line:
        view.block_anchor = false;
        view.block_start_line = std::min(n[0], n[1]);
        view.block_end_line = std::max(n[0], n[1]);
        view.block_start_col = 1;
        view.block_end_col = width;
        break;
    case BlockType::box:
    case BlockType::stream: {
        view.block_marking = view.block_anchor = true;
        std::int64_t l1 = n[0], c1 = n[1], l2 = n[2], c2 = n[3];
        if (l2 < l1 || (l1 == l2 && c2 < c1)) {
            std::swap(c1, c2);
            if (l2 < l1) std::swap(l1, l2);
        }
        view.block_start_line = l1;
        view.block_start_col = c1;
        view.block_end_line = l2;
        view.block_end_col = c2;
        break;
    }
    case BlockType::column:
        view.block_start_col = std::min(n[0], n[1]);
        view.block_end_col = std::max(n[0], n[1]);
        view.block_marking = false;
        view.block_anchor = true;
        view.block_start_line = 1;
        view.block_end_line = column_block_end_line;
        break;
    case BlockType::word:
        if (n[0] < 1) {
            unmark_block(editor);
            break;
        }
        mark_word(editor, view, n[0], n[1], n[0] == view.focus_line && view.current_area == Area::file);
        break;
    default: break;
    }
    rebuild_rows(editor);
    return rc::ok;
}

struct CuaDirection {
    std::string_view name;
    int min_abbrev;
};

// No word fits two rows: b means bottom, while backward needs ba. The search below can therefore
// run to the end without a break.
constexpr std::array cua_directions = {
    CuaDirection{"left", 4},  CuaDirection{"right", 5},  CuaDirection{"up", 2},      CuaDirection{"down", 4},
    CuaDirection{"top", 3},   CuaDirection{"bottom", 1}, CuaDirection{"forward", 2}, CuaDirection{"backward", 2},
    CuaDirection{"start", 5}, CuaDirection{"end", 3},    CuaDirection{"mouse", 5},
};

// Fixes the start of the block at the cursor if this view has no CUA block yet, moves the cursor,
// then takes its new place as the end. Repeated calls move only the end, so going back towards the
// start shrinks the block.
int mark_cua_direction(Editor& editor, std::string_view word) {
    const CuaDirection* direction = nullptr;
    for (const CuaDirection& candidate : cua_directions)
        if (match_abbreviation(candidate.name, word, candidate.min_abbrev)) direction = &candidate;
    if (!direction) {
        editor.display_error(Message::invalid_operand, word);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    if (view.block_type != BlockType::cua || marked_block_view(editor) != &view) {
        // Cleared so that mark_at_cursor() starts afresh at the cursor rather than extending a
        // block of another kind.
        view.block_marking = view.block_anchor = false;
        if (int result = mark_at_cursor(editor, BlockType::cua); result != rc::ok) return result;
    }
    // The word mouse has no branch below: the cursor is taken where it already stands.
    std::string_view name = direction->name;
    if (name == "left")
        cursor_left(editor, CursorStyle::plain);
    else if (name == "right")
        cursor_right(editor, CursorStyle::plain);
    else if (name == "up")
        cursor_up(editor, CursorStyle::plain);
    else if (name == "down")
        cursor_down(editor, CursorStyle::plain);
    else if (name == "top")
        command_top(editor, "");
    else if (name == "bottom")
        command_bottom(editor, "");
    else if (name == "forward")
        scroll_by_pages(editor, 1, 1);
    else if (name == "backward")
        scroll_by_pages(editor, -1, 1);
    else if (name == "start" || name == "end") {
        const std::string& text = editor.buffer.text;
        size_t first = text.find_first_not_of(' ');
        size_t last = text.find_last_not_of(' ');
        // The word start goes to the first character that is not blank and end to the column after
        // the last: in "  abc" these are 3 and 6. A blank line gives column 1 for both.
        std::int64_t column = first == std::string::npos ? 1
                              : name == "start"          ? static_cast<std::int64_t>(first) + 1
                                                         : static_cast<std::int64_t>(last) + 2;
        move_cursor_to_column(editor, column);
    }
    LineNumber line = 0;
    // Asked after the move, which may have ended on the top or bottom line; the block then keeps
    // its former end though the cursor has moved.
    if (int result = cursor_mark_line(editor, line); result != rc::ok) return result;
    take_over_block(editor, BlockType::cua);
    view.block_end_line = line;
    view.block_end_col = cursor_file_column(view);
    rebuild_rows(editor);
    return rc::ok;
}

// The read-only test for the file that holds the block, which need not be the current one.
bool file_is_readonly(const Editor& editor, const FileDescriptor& file) {
    // The option and the forced setting cover every file. Otherwise the file's own setting
    // decides, or, with the editor's setting merely on, whether the file is read-only on disk.
    if (editor.options.readonly_option || editor.settings.readonly == ReadOnly::force) return true;
    return file.settings.readonly != 0 ||
           (editor.settings.readonly == ReadOnly::on && file.disk_status == DiskStatus::readonly);
}

bool is_keyword(std::string_view word, std::string_view keyword, int minimum) {
    return match_abbreviation(keyword, word, minimum);
}

// The destination of a block copied or moved as whole lines: after the effective current line, the
// bottom line meaning after the last.
LineNumber line_destination(Editor& editor) {
    LineNumber line = effective_current_line(editor);
    return std::min(line, editor.view()->file->lines.count());
}

int copy_line_block(Editor& editor, bool reset) {
    ViewDetails& block = *marked_block_view(editor);
    BlockExtent extent = block_extent(block);
    // Puts text still being typed into the file's lines, so the copy includes it.
    commit_line_buffer(editor);
    LineOperation operation{.action = LineAction::copy,
                            .follow = reset ? BlockFollow::block_reset : BlockFollow::block,
                            .first = extent.first_line,
                            .last = extent.last_line,
                            .destination = line_destination(editor),
                            .source = &block,
                            .target = editor.view(),
                            .walk = RangeWalk::every};
    int result = copy_move_delete_lines(editor, operation).code;
    rebuild_rows(editor);
    return result;
}

// Whether the place a block would go lies inside it, which would move the block into itself. The
// place is in the file, whichever of its views holds the block or issues the move.
bool destination_inside_block(Editor& editor, const ViewDetails& block) {
    const ViewDetails& here = *editor.view();
    if (block.file != here.file) return false;
    BlockExtent extent = block_extent(block);
    LineNumber line = effective_current_line(editor);
    std::int64_t column = cursor_file_column(here);
    switch (extent.type) {
    case BlockType::line:
    case BlockType::cua: return line >= extent.first_line && line <= extent.last_line;
    case BlockType::stream:
        if (line < extent.first_line || line > extent.last_line) return false;
        if (line == extent.first_line && column < extent.first_col) return false;
        if (line == extent.last_line && column > extent.last_col) return false;
        return true;
    default:
        return line >= extent.first_line && line <= extent.last_line && column >= extent.first_col &&
               column <= extent.last_col;
    }
}

// Copies first and removes the originals after, so a copy that fails ends the move before anything
// is removed. The extent is taken once at the start, because the copy may move the mark or reset
// it, and the originals must still be found. command_move() has ruled out a destination inside the
// block.
int move_line_block(Editor& editor, ViewDetails& block, bool reset) {
    BlockExtent extent = block_extent(block);
    ViewDetails& here = *editor.view();
    bool same_file = block.file == here.file;
    LineNumber destination = line_destination(editor);
    LineNumber size = extent.last_line - extent.first_line + 1;
    commit_line_buffer(editor);
    LineOperation copy{.action = same_file ? LineAction::move_copy : LineAction::move_copy_other,
                       .follow = reset ? BlockFollow::block_reset : BlockFollow::block,
                       .first = extent.first_line,
                       .last = extent.last_line,
                       .destination = destination,
                       .source = &block,
                       .target = &here,
                       .walk = RangeWalk::every};
    if (int result = copy_move_delete_lines(editor, copy).code; result != rc::ok) return result;
    LineNumber first = extent.first_line;
    if (same_file && destination < extent.first_line) first += size;
    LineOperation remove{.action = same_file ? LineAction::move_remove : LineAction::move_remove_other,
                         .follow = BlockFollow::none,
                         .first = first,
                         .last = first + size - 1,
                         .destination = first,
                         .source = &block,
                         .target = &block,
                         .walk = RangeWalk::every};
    int result = copy_move_delete_lines(editor, remove).code;
    load_line_buffer(editor);
    rebuild_rows(editor);
    return result;
}

}  // namespace

int command_mark(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 6);
    const MarkKind* kind = words.empty() ? nullptr : find_mark_kind(words[0]);
    if (!kind) {
        editor.display_error(Message::invalid_operand, words.empty() ? std::string() : words[0]);
        return rc::invalid_operand;
    }
    if (words.size() == 1) return mark_at_cursor(editor, kind->type);
    if (kind->type == BlockType::cua) {
        if (words.size() > 2) {
            editor.display_error(Message::too_many_operands);
            return rc::invalid_operand;
        }
        return mark_cua_direction(editor, words[1]);
    }
    return mark_with_numbers(editor, *kind, words);
}

int command_reset(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 3);
    if (words.size() > 1) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::invalid_operand;
    }
    std::string word = words.empty() ? "all" : words[0];
    bool all = is_keyword(word, "all", 3);
    if (all || is_keyword(word, "block", 1)) unmark_block(editor);
    if (all || is_keyword(word, "prefix", 1)) {
        delete_pending_prefix_entries(*editor.file());
        // A prefix command still being typed is held in the buffer, apart from the pending
        // entries, so both have to be cleared.
        editor.buffer.prefix.clear();
        editor.buffer.prefix_typed = false;
    }
    if (all || is_keyword(word, "thighlight", 5)) editor.view()->target_highlighted = false;
    rebuild_rows(editor);
    return rc::ok;
}

// Two targets copy a range of lines to after the line the second one names, while a block target
// alone or a target with RESET copies the marked block. The text left after the first target
// decides which.
int command_copy(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    // Done before the targets are looked for, so that they are matched against the text as typed.
    commit_line_buffer(editor);
    LineNumber from = effective_current_line(editor);
    Target first;
    if (int result = validate_target(editor, operands, first, target_mask::any_block_rest, from, {}); result != rc::ok)
        return result;
    std::string second(first.rest());
    second.erase(0, second.find_first_not_of(" \t"));
    while (!second.empty() && (second.back() == ' ' || second.back() == '\t')) second.pop_back();
    bool block_target = first.first_kind() == kind_block_any || first.first_kind() == kind_block_current;
    bool reset = false;
    if (second.empty()) {
        if (!block_target) {
            editor.display_error(Message::too_few_operands);
            return rc::invalid_operand;
        }
    } else if (is_keyword(second, "reset", 5)) {
        reset = true;
    } else {
        Target destination;
        if (int result = validate_target(editor, second, destination, target_mask::lines, from, {}); result != rc::ok)
            return result;
        LineNumber n = first.num_lines;
        if (n == 0) return rc::ok;
        // The copy goes after the line target2 names; a count of shown lines from the starting
        // line would fall short of it by the hidden lines passed.
        LineNumber to = destination.found_line;
        if (to > view.file->lines.count()) to = view.file->lines.count();
        LineOperation operation{.action = LineAction::copy,
                                .follow = BlockFollow::targets,
                                .first = first.start_line,
                                .last = n > 0 ? first.start_line + n - 1 : first.start_line + n + 1,
                                .destination = std::max<LineNumber>(to, 0),
                                .source = &view,
                                .target = &view,
                                .walk = RangeWalk::shown};
        int result = copy_move_delete_lines(editor, operation).code;
        rebuild_rows(editor);
        return result;
    }
    // COPY target RESET without a block fails as COPY BLOCK does, in the target's terms.
    if (reset && !block_target && !editor.options.batch_mode && !marked_block_view(editor)) {
        editor.display_error(Message::no_marked_block);
        return rc::target_not_found;
    }
    if (int result = check_marked_block(editor, false); result != rc::ok) return result;
    ViewDetails& block = *marked_block_view(editor);
    if (block.block_type != BlockType::line)
        return execute_box_operation(editor, {.action = BoxAction::copy, .reset = reset});
    return copy_line_block(editor, reset);
}

int command_move(Editor& editor, std::string_view operands) {
    ViewDetails* block = marked_block_view(editor);
    if (!block) {
        editor.display_error(Message::no_marked_block);
        return rc::refused;
    }
    // Tested on the block's own file, since a move deletes lines or text there.
    if (file_is_readonly(editor, *block->file)) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    std::vector<std::string> words = split_words(operands, 3);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    if (!is_keyword(words[0], "block", 5) || (words.size() == 2 && !is_keyword(words[1], "reset", 5))) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    bool reset = words.size() == 2;
    if (int result = check_marked_block(editor, false); result != rc::ok) return result;
    if (destination_inside_block(editor, *block)) {
        editor.display_error(Message::invalid_move_location);
        return rc::refused;
    }
    if (block->block_type == BlockType::line || block->block_type == BlockType::cua)
        return move_line_block(editor, *block, reset);
    return execute_box_operation(editor, {.action = BoxAction::move, .reset = reset});
}

}  // namespace pux
