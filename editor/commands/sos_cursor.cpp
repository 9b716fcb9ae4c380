// The SOS subcommands that move the cursor: to the current line, to the edges of the area and of
// the rows, to the start and end of the text, between fields, to the margins and to the block.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/commands/marked_block.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_fields.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// The result is a 0-based index, and the callers add 1 because move_cursor_to_column counts
// columns from 1. For "  ab" it is 2, so the cursor goes to column 3. Empty or all-blank text
// gives 0, hence column 1.
std::int64_t first_non_blank(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? 0 : static_cast<std::int64_t>(first);
}

// The margins are file columns: from the prefix area the cursor goes into the file area first.
int to_margin(Editor& editor, std::int64_t column) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    // The area has to change before the move, since move_cursor_to_column works on whichever area
    // is current. A cursor on the command line stays there.
    if (view->current_area == Area::prefix) {
        view->current_area = Area::file;
        view->cursor_column = 0;
    }
    return move_cursor_to_column(editor, column);
}

// The feel of the editor itself for as long as it lives, so that a line target moves the focus line.
class OwnFeel {
public:
    // The member order matters: feel_ binds to the setting, old_ then copies its value, and only
    // the body overwrites it. With the two declarations swapped, old_ would read a reference not
    // yet bound.
    explicit OwnFeel(Editor& editor) : feel_(editor.settings.compat_feel), old_(feel_) { feel_ = compat::own; }
    ~OwnFeel() { feel_ = old_; }
    // A copy would put the setting back at the end of its own life, possibly while the first
    // object still needs it changed.
    OwnFeel(const OwnFeel&) = delete;
    OwnFeel& operator=(const OwnFeel&) = delete;

private:
    std::uint8_t& feel_;
    std::uint8_t old_;
};

// BLOCKSTART and BLOCKEND: the cursor to a corner of the block in the current view.
int to_block_corner(Editor& editor, bool start) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (marked_block_view(editor) != view) {
        editor.display_error(Message::block_not_in_current_file);
        return rc::refused;
    }
    LineNumber line = start ? view->block_start_line : view->block_end_line;
    std::int64_t column = start ? view->block_start_col : view->block_end_col;
    if (view->block_type == BlockType::column) line = start ? 1 : view->file->lines.count();
    // The lookup is held to 0 through count + 1, the file's lines and one edge line at each end,
    // because the node is read below with no null test.
    const LineNode* node = view->file->lines.find_line(std::clamp<LineNumber>(line, 0, view->file->lines.count() + 1));
    // A selection level outside the displayed range means the line is hidden. The refusal comes
    // before any change, so area and cursor stay as they were.
    if (node->select < view->settings.display_low || node->select > view->settings.display_high) {
        editor.display_error(Message::block_boundary_excluded);
        return rc::refused;
    }
    if (view->current_area == Area::prefix) {
        view->current_area = Area::file;
        view->cursor_column = 0;
    }
    int code = rc::ok;
    {
        OwnFeel own(editor);
        code = execute_command_line(editor, ":" + std::to_string(line));
    }
    // A line block has no corner column, and from the command line only the line target applies,
    // the cursor keeping its column there. The code returned is that of the line target.
    if (view->block_type != BlockType::line && view->current_area != Area::command)
        move_cursor_to_column(editor, column);
    return code;
}

}  // namespace

int sos_blockstart(Editor& editor, std::string_view) {
    return to_block_corner(editor, true);
}

int sos_blockend(Editor& editor, std::string_view) {
    return to_block_corner(editor, false);
}

// Without a view the cursor subcommands here do nothing and report ok, because command_sos stops
// at the first word whose code is not ok.
int sos_current(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_current_line(editor);
    return rc::ok;
}

int sos_topedge(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_edge_row(editor, true);
    return rc::ok;
}

int sos_bottomedge(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_edge_row(editor, false);
    return rc::ok;
}

int sos_leftedge(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_left_edge(editor);
    return rc::ok;
}

int sos_rightedge(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_right_edge(editor);
    return rc::ok;
}

int sos_firstcol(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_first_column(editor);
    return rc::ok;
}

int sos_lastcol(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_last_column(editor);
    return rc::ok;
}

// The prefix area goes to its column 0 whatever it holds; the other two areas look for the first
// character that is not a blank.
int sos_firstchar(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    switch (view->current_area) {
    case Area::prefix: view->prefix_cursor_column = 0; return rc::ok;
    case Area::file: {
        // The line as stored: blanks typed over its start do not move its first character.
        rebuild_rows(editor);
        // The row map is read only after rebuild_rows, so that cursor_row indexes the rows as they
        // are now. A row outside the map, or one with no node, counts as empty text and sends the
        // cursor to column 1.
        const RowMap& rows = screen_rows(editor);
        const ScreenRow* row = view->cursor_row >= 0 && view->cursor_row < static_cast<int>(rows.size())
                                   ? &rows[static_cast<size_t>(view->cursor_row)]
                                   : nullptr;
        std::string_view text = row && row->node ? std::string_view(row->node->text) : std::string_view();
        return move_cursor_to_column(editor, first_non_blank(text) + 1);
    }
    case Area::command: return move_cursor_to_column(editor, first_non_blank(editor.screen.command_line.text) + 1);
    }
    return rc::ok;
}

// The length comes from the editing buffer, not from the stored line as in sos_firstchar, so
// characters typed but not yet committed count. For "abc" the value passed is 3, the 0-based
// column just after the last character.
int sos_endchar(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    switch (view->current_area) {
    case Area::prefix: return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.prefix.size()));
    case Area::file: return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.buffer.text.size()));
    case Area::command:
        return move_cursor_past_text(editor, static_cast<std::int64_t>(editor.screen.command_line.text.size()));
    }
    return rc::ok;
}

// A toggle: a cursor within the text goes to its end, and one already past the end goes back to
// the first column.
int sos_startendchar(Editor& editor, std::string_view operands) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    int x = cursor_window_column(editor);
    switch (view->current_area) {
    case Area::prefix: {
        // The end of a full field is its last column, where the cursor shows and typing goes:
        // the gap after it takes none.
        int length = static_cast<int>(editor.buffer.prefix.size());
        if (x < length) return move_cursor_past_text(editor, length);
        view->prefix_cursor_column = 0;
        return rc::ok;
    }
    case Area::file: {
        // The end is the last text column within the verify range: 100 characters with a verify
        // end of 80 give 80. Adding verify_offset turns the 0-based x into a 1-based file column.
        // With five characters and an offset of 1, x = 4 is column 5 and goes to the end, while x
        // = 5 is column 6 and goes to the first column.
        auto end =
            std::min<std::int64_t>(static_cast<std::int64_t>(editor.buffer.text.size()), view->settings.verify.end);
        return x + view->verify_offset > end ? sos_firstcol(editor, operands) : sos_endchar(editor, operands);
    }
    case Area::command: {
        const CommandLineState& line = editor.screen.command_line;
        return static_cast<std::int64_t>(line.text.size()) < x + line.offset ? sos_firstcol(editor, operands)
                                                                             : sos_endchar(editor, operands);
    }
    }
    return rc::ok;
}

int sos_prefix(Editor& editor, std::string_view) {
    if (editor.view()) move_cursor_to_prefix_area(editor);
    return rc::ok;
}

int sos_qcmnd(Editor& editor, std::string_view) {
    if (!editor.view() || !has_command_line(editor)) return rc::ok;
    move_cursor_to_command_line(editor, 1);
    // Resetting the whole state clears text, cursor and window offset together, so no old offset
    // is left over an empty line.
    editor.screen.command_line = {};
    return rc::ok;
}

int sos_tabfieldf(Editor& editor, std::string_view) {
    if (editor.view()) tab_to_field(editor, true);
    return rc::ok;
}

int sos_tabfieldb(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    // Back to the start of the field first, and only from there to the field before.
    if (cursor_window_column(editor) != 0) {
        switch (view->current_area) {
        case Area::file: view->cursor_column = 0; break;
        case Area::prefix: view->prefix_cursor_column = 0; break;
        case Area::command:
            // This is the first column the window shows, not the start of the text: the offset
            // counts from 1 and the cursor from 0, so an offset of 21 gives cursor 20.
            editor.screen.command_line.cursor = static_cast<int>(editor.screen.command_line.offset - 1);
            break;
        }
        return rc::ok;
    }
    tab_to_field(editor, false);
    return rc::ok;
}

int sos_marginl(Editor& editor, std::string_view) {
    // The view is tested here as well as in to_margin, because the margin is read from it before
    // the call.
    return editor.view() ? to_margin(editor, editor.view()->settings.margin_left) : rc::ok;
}

int sos_marginr(Editor& editor, std::string_view) {
    return editor.view() ? to_margin(editor, editor.view()->settings.margin_right) : rc::ok;
}

int sos_parindent(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    const ViewSettings& settings = view->settings;
    // A relative indent counts from the left margin: margin 10 and indent 5 give column 15.
    // Otherwise the indent is itself the column, here 5.
    return to_margin(editor, settings.margin_indent_relative ? settings.margin_left + settings.margin_indent
                                                             : settings.margin_indent);
}

// On the command line this does nothing; elsewhere the focus line becomes the current line.
int sos_makecurr(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view || view->current_area == Area::command) return rc::ok;
    make_current_line(editor, view->focus_line);
    return rc::ok;
}

}  // namespace pux
