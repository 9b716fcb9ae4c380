// The SOS subcommands that change the text under the cursor: deleting characters, words, the rest
// of a line and whole lines, adding a line, undoing the typing on a line, pasting a block into the
// command line, closing up or aligning text at the cursor, and running the pending prefix commands.
#include <algorithm>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/commands/line_rewrites.h"
#include "editor/commands/marked_block.h"
#include "editor/commands/sos_support.h"
#include "editor/commands/target_range.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_line.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// Everything outside 1 through count is an edge. In an empty file count is 0, so every line number
// is one.
bool on_edge_line(const ViewDetails& view, LineNumber line) {
    return line < 1 || line > view.file->lines.count();
}

// A CUA block of the current view is deleted by the keys that delete characters, under the CUA
// interface; true when it was.
bool deleted_cua_block(Editor& editor) {
    // The caller must have a view. A CUA block marked in another view gives false, and the key
    // then does its usual work on a character.
    ViewDetails& view = *editor.view();
    if (!editor.settings.interface_cua || view.block_type != BlockType::cua || marked_block_view(editor) != &view)
        return false;
    delete_cua_block(editor);
    return true;
}

void delete_at_cursor(Editor& editor, bool cua) {
    ViewDetails& view = *editor.view();
    AreaText at = area_text(editor);
    // This refers to the live text of the area, so an erase takes effect at once. In the file area
    // that is the editing buffer; the stored line changes only when the buffer is committed.
    std::string& text = *at.text;
    if (view.current_area == Area::prefix) {
        if (at.position < static_cast<std::int64_t>(text.size())) {
            text.erase(static_cast<size_t>(at.position), 1);
            // Set only when a character was really removed; a press past the end of the prefix
            // text leaves the flag alone.
            editor.buffer.prefix_typed = true;
        }
        return;
    }
    // The block goes instead of the character, not as well as it. Only the file area looks for a
    // block.
    if (view.current_area == Area::file && deleted_cua_block(editor)) return;
    if (at.position < static_cast<std::int64_t>(text.size())) {
        text.erase(static_cast<size_t>(at.position), 1);
        return;
    }
    // Past the end of the text the CUA form joins the next line here; a hidden one would be taken
    // unseen by a key that only means to delete a character.
    if (!cua || view.current_area != Area::file) return;
    LineList& lines = view.file->lines;
    // A next line exists only when the focus line is a file line other than the last: in a file of
    // 40 lines, 1 through 39. Otherwise next is null and the hidden-line test is passed over.
    const LineNode* next =
        view.focus_line >= 1 && view.focus_line < lines.count() ? lines.find_line(view.focus_line + 1) : nullptr;
    // The current line is exempt from the test, whatever its selection level.
    if (next && view.focus_line + 1 != view.current_line && !is_displayed(view, *next)) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return;
    }
    command_join(editor, "aligned cursor");
}

void delete_before_cursor(Editor& editor, bool cua) {
    ViewDetails& view = *editor.view();
    AreaText at = area_text(editor);
    std::string& text = *at.text;
    switch (view.current_area) {
    case Area::prefix:
        if (at.position == 0) return;
        --view.prefix_cursor_column;
        // The cursor steps left even beyond the text, where there is nothing to erase. With "abc",
        // position 3 erases the "c", while position 6 only moves to 5.
        if (at.position <= static_cast<std::int64_t>(text.size())) {
            text.erase(static_cast<size_t>(at.position - 1), 1);
            editor.buffer.prefix_typed = true;
        }
        return;
    case Area::command: {
        CommandLineState& line = editor.screen.command_line;
        if (line.cursor == 0) return;
        // The position in at was taken before this move, so the erase below still finds the
        // character to the left of where the cursor was.
        cursor_left(editor, CursorStyle::internal);
        if (at.position <= static_cast<std::int64_t>(text.size())) text.erase(static_cast<size_t>(at.position - 1), 1);
        return;
    }
    case Area::file: break;
    }
    if (deleted_cua_block(editor)) return;
    // Column 0 of the window is the left of the text only when the window is not shifted right.
    // With a verify start of 1 and an offset of 21 the position is 20, so the code below deletes
    // the character at index 19 instead of joining.
    if (view.cursor_column == 0 && view.verify_offset <= view.settings.verify.start) {
        // At the left of the text the CUA form joins this line to the end of the one above.
        if (!cua || view.focus_line <= 1) return;
        // The line above is the one this line would join; a hidden one would take it unseen.
        LineNumber above = view.focus_line - 1;
        if (above != view.current_line && !is_displayed(view, *view.file->lines.find_line(above))) {
            editor.display_error(Message::cursor_line_not_in_scope);
            return;
        }
        // The order matters: the focus moves up first, so that the buffer length read next is that
        // of the line above. The cursor then stands at the end of that line, and the join takes in
        // the line it came from.
        advance_focus_line(editor, -1);
        move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.text.size()));
        command_join(editor, "aligned cursor");
        return;
    }
    // Kept before cursor_left changes the cursor. The lower bound in the test below keeps column -
    // 1 from wrapping round when it becomes a size_t.
    std::int64_t column = at.position;
    cursor_left(editor, CursorStyle::internal);
    if (column >= 1 && column <= static_cast<std::int64_t>(text.size())) text.erase(static_cast<size_t>(column - 1), 1);
}

int delete_characters(Editor& editor, bool before, bool cua) {
    if (!editor.view()) return rc::ok;
    // Both tests refuse only in the file area, so the prefix and the command line can be edited
    // even when the file is read-only. They come before any change to text or cursor.
    if (refused_as_readonly(editor) || refused_off_file_line(editor)) return rc::refused;
    if (before)
        delete_before_cursor(editor, cua);
    else
        delete_at_cursor(editor, cua);
    return rc::ok;
}

}  // namespace

// The plain forms never join lines; that is left to the CUA forms. A marked CUA block is deleted
// by either form when the CUA interface is on.
int sos_delchar(Editor& editor, std::string_view) {
    return delete_characters(editor, false, false);
}

int sos_cuadelchar(Editor& editor, std::string_view) {
    return delete_characters(editor, false, true);
}

int sos_delback(Editor& editor, std::string_view) {
    return delete_characters(editor, true, false);
}

int sos_cuadelback(Editor& editor, std::string_view) {
    return delete_characters(editor, true, true);
}

int sos_delend(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (refused_as_readonly(editor) || refused_off_file_line(editor)) return rc::refused;
    AreaText at = area_text(editor);
    if (at.position >= static_cast<std::int64_t>(at.text->size())) return rc::ok;
    // Everything from the cursor on goes: "abcdef" at position 2 becomes "ab". At or past the end
    // nothing is left to cut, and the early return also keeps resize from lengthening the text.
    at.text->resize(static_cast<size_t>(at.position));
    if (view.current_area == Area::prefix) editor.buffer.prefix_typed = true;
    return rc::ok;
}

int sos_delword(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    if (refused_as_readonly(editor) || refused_off_file_line(editor)) return rc::refused;
    AreaText at = area_text(editor);
    WordBounds bounds;
    if (!find_word_bounds(*at.text, static_cast<size_t>(at.position), view.settings.word, bounds)) return rc::ok;
    // bounds.end is the last character to go, not the one after it, hence the + 1: start 4 and end
    // 7 erase four characters.
    at.text->erase(bounds.start, bounds.end - bounds.start + 1);
    // The cursor goes to where the erased part began; start is 0-based, so 4 becomes column 5.
    if (view.current_area == Area::file) move_cursor_to_column(editor, static_cast<std::int64_t>(bounds.start) + 1);
    return rc::ok;
}

int sos_delline(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    // Unless the scope is all, the cursor's row may show something other than a file line, and
    // deleting would then take a line the cursor is not on. From the command line the cursor's row
    // does not matter, so the test is skipped.
    if (view.current_area != Area::command && !view.settings.scope_all) {
        rebuild_rows(editor);
        const RowMap& rows = screen_rows(editor);
        bool on_line = view.cursor_row >= 0 && view.cursor_row < static_cast<int>(rows.size()) &&
                       rows[static_cast<size_t>(view.cursor_row)].kind == ScreenRowKind::line;
        if (!on_line) {
            editor.display_error(Message::improper_cursor_position);
            return rc::refused;
        }
    }
    // Typing still in the buffer is stored before lines change, and each way out below loads the
    // buffer again. Without that reload the buffer would keep the deleted line's text while its
    // place is taken by another line.
    commit_line_buffer(editor);
    LineNumber line = effective_current_line(editor);
    // The top- and bottom-of-file lines are no lines to delete: the command passes over them.
    if (on_edge_line(view, line)) {
        load_line_buffer(editor);
        return rc::ok;
    }
    // First and last are the same, so exactly one line goes, with the same view as source and
    // target.
    LineOperationResult result = copy_move_delete_lines(editor, {.action = LineAction::remove,
                                                                 .first = line,
                                                                 .last = line,
                                                                 .destination = line,
                                                                 .source = &view,
                                                                 .target = &view,
                                                                 .walk = RangeWalk::every});
    load_line_buffer(editor);
    rebuild_rows(editor);
    return result.code;
}

int sos_addline(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    // Remembered now, because add_lines is asked to place the cursor and the area may differ
    // afterwards.
    bool from_command_line = view.current_area == Area::command;
    LineNumber after = effective_current_line(editor);
    int result = add_lines(
        editor, view,
        {.after = after, .select_level = view.settings.display_low, .place_cursor = true, .keep_current = true});
    if (result != rc::ok) return result;
    // add_lines is told to keep the current line; under the host feel it then moves down by one.
    if (editor.settings.compat_feel == compat::host) advance_current_line(editor, 1);
    if (editor.curses_running && from_command_line) {
        toggle_cursor_command_line(editor, false);
        return sos_firstcol(editor, {});
    }
    return rc::ok;
}

// Undoes typing only in the area that holds the cursor. On the command line and in the prefix area
// that means emptying the field, not bringing back an earlier text.
int sos_undo(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::command: editor.screen.command_line = {}; break;
    case Area::prefix:
        editor.buffer.prefix.clear();
        editor.buffer.prefix_typed = true;
        view.prefix_cursor_column = 0;
        break;
    case Area::file: load_line_buffer(editor); break;  // the line as it was when the cursor reached it
    }
    return rc::ok;
}

int sos_pastecmdline(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::command) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    ViewDetails* block = marked_block_view(editor);
    if (!block) {
        editor.display_error(Message::no_marked_block);
        return rc::refused;
    }
    if (block->block_start_line != block->block_end_line) {
        editor.display_error(Message::only_single_line_blocks);
        return rc::refused;
    }
    // The block may lie on the line being edited, and its text is read from the stored line, so
    // the typing must be stored first.
    commit_line_buffer(editor);
    const LineNode* node = block->file->lines.find_line(block->block_start_line);
    std::string_view line = node ? std::string_view(node->text) : std::string_view{};
    std::string piece(line);
    if (block->block_type != BlockType::line) {
        // The block's columns; those past the line's end are blanks.
        std::int64_t first = std::min(block->block_start_col, block->block_end_col);
        std::int64_t last = std::max(block->block_start_col, block->block_end_col);
        first = std::max<std::int64_t>(first, 1);
        piece.assign(static_cast<size_t>(std::max<std::int64_t>(last - first + 1, 0)), ' ');
        for (std::int64_t c = first; c <= last && c <= static_cast<std::int64_t>(line.size()); ++c)
            piece[static_cast<size_t>(c - first)] = line[static_cast<size_t>(c - 1)];
    }
    CommandLineState& command = editor.screen.command_line;
    const auto width = static_cast<size_t>(std::max<std::int64_t>(editor.settings.width, 0));
    auto at = static_cast<size_t>(command.cursor);
    // This test must come before the subtraction below, which is unsigned and would wrap for a
    // cursor beyond the width.
    if (at >= width) return rc::ok;
    // The piece is cut to the room left: with a width of 80 and the cursor at 75, five characters
    // remain.
    piece.resize(std::min(piece.size(), width - at));
    // A cursor beyond the text needs blanks up to it, as insert and replace throw for a position
    // past the end: "ab" with the cursor at 5 becomes "ab" and three blanks.
    if (command.text.size() < at) command.text.resize(at, ' ');
    if (editor.settings.insertmode)
        command.text.insert(at, piece);
    else
        command.text.replace(at, std::min(piece.size(), command.text.size() - at), piece);
    // Only inserting can push text past the width; what is pushed out on the right is lost.
    if (command.text.size() > width) command.text.resize(width);
    move_cursor_past_text(editor, static_cast<std::int64_t>(at + piece.size()));
    return rc::ok;
}

int sos_cursorshift(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return rc::ok;
    if (on_edge_line(view, view.focus_line)) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    if (refused_off_file_line(editor)) return rc::refused;
    AreaText at = area_text(editor);
    std::string& text = *at.text;
    if (at.position >= static_cast<std::int64_t>(text.size())) return rc::ok;
    size_t next = text.find_first_not_of(' ', static_cast<size_t>(at.position));
    if (next == std::string::npos) return rc::ok;  // only blanks follow
    // Removes the blanks from the cursor up to the next character: "ab   cd" at position 2 finds
    // 5, erases three and leaves "abcd". With the cursor on a character the count is 0 and nothing
    // changes.
    text.erase(static_cast<size_t>(at.position), next - static_cast<size_t>(at.position));
    return rc::ok;
}

int sos_cursoradj(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return rc::ok;
    if (on_edge_line(view, view.focus_line)) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    if (refused_off_file_line(editor)) return rc::refused;
    AreaText at = area_text(editor);
    size_t first = at.text->find_first_not_of(' ');
    // Positive when the text starts to the right of the cursor: first character at 10 and cursor
    // at 4 give 6. The other way round gives -6, passed on as false with an amount of 6. A blank
    // line counts as starting at 0.
    std::int64_t distance = (first == std::string::npos ? 0 : static_cast<std::int64_t>(first)) - at.position;
    if (distance == 0) return rc::ok;
    // The shift works on the stored line, so the buffer is committed before it and loaded after
    // it; otherwise the buffer would still hold the unshifted text.
    commit_line_buffer(editor);
    TargetRange line{view.focus_line, 1, RangeWalk::every, nullptr};
    int result = shift_lines(editor, line, distance > 0, distance > 0 ? distance : -distance, false);
    load_line_buffer(editor);
    return result;
}

int sos_doprefix(Editor& editor, std::string_view) {
    return execute_prefix_commands(editor);
}

}  // namespace pux
