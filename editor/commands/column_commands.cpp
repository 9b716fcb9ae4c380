// CLOCATE, CDELETE, CFIRST, CLAST, CAPPEND, CINSERT, CREPLACE, COVERLAY and CMATCH: the commands
// that work on the columns of one line.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// The four kinds share edit_columns and edited_line. Append starts at the line's own end and
// ignores the column, insert pushes the rest of the line right, and replace and overlay write over
// what is there.
enum class ColumnEdit : std::uint8_t { append, insert, replace, overlay };

// Batch mode counts as the command line whatever area is current, so the commands then work from
// the column pointer and leave the cursor alone.
bool on_command_line(const Editor& editor) {
    return editor.ring.current()->current_area == Area::command || editor.options.batch_mode;
}

bool host_feel(const Editor& editor) {
    return editor.settings.compat_feel == compat::host;
}

// The file column under the cursor in the file area.
std::int64_t cursor_file_column(const ViewDetails& view) {
    // Counts from 1, like the column pointer; callers subtract 1 to index the text.
    return view.cursor_column + view.verify_offset;
}

// The line and column that CLOCATE and CDELETE start from: the column pointer on the current line
// from the command line, else the cursor's line and column, held within one column of the zone.
struct ColumnStart {
    // The text is a copy, so CDELETE can cut it and hand it back whole. The column counts from 1
    // and may lie one column outside the zone, which CDELETE allows for.
    LineNumber line;
    std::string text;
    std::int64_t column;
};

ColumnStart column_start(Editor& editor, bool cursor_column_in_file) {
    ViewDetails& view = *editor.view();
    const ColumnRange& zone = view.settings.zone;
    bool from_file = view.current_area == Area::file && cursor_column_in_file;
    if (on_command_line(editor) || (view.current_area == Area::file && !from_file))
        return {view.current_line, view.file->lines.find_line(view.current_line)->text, view.current_column};
    // Outside the file area there is no cursor column to use, so the column pointer serves, moved
    // right to the zone's start if need be. The focus line's text comes from the line buffer, not
    // from the line list.
    if (!from_file)
        return {view.focus_line, editor.buffer.text, std::max<std::int64_t>({view.current_column, zone.start, 1})};
    std::int64_t column = cursor_file_column(view);
    // With a zone of 10 to 20, a cursor in column 35 starts from 21 and one in column 3 from 9.
    // Where the zone reaches WIDTH or column 1 there is no column beyond, and the start stays on
    // that limit.
    if (column > zone.end) column = zone.end >= editor.settings.width ? editor.settings.width : zone.end + 1;
    if (column < zone.start) column = zone.start == 1 ? 1 : zone.start - 1;
    return {view.focus_line, editor.buffer.text, column};
}

bool is_edge(const ViewDetails& view, LineNumber line) {
    return line == 0 || line == view.file->lines.count() + 1;
}

// Whether text dropped past WIDTH held a character the line would have shown: for an overlay a
// blank leaves the line as it is and '_' stands for a blank, which a column past WIDTH holds anyway.
bool holds_non_blank(std::string_view dropped, ColumnEdit kind = ColumnEdit::insert) {
    return dropped.find_first_not_of(kind == ColumnEdit::overlay ? " _" : " ") != std::string_view::npos;
}

// The text put into the line, bytes past WIDTH dropped: no line ever grows beyond it. `lost` tells
// whether a character that is not a blank was dropped, of the line's text or of the new text.
std::string edited_line(std::string line, std::string_view text, std::int64_t p, ColumnEdit kind, std::int64_t width,
                        std::int64_t& column_pointer, bool& lost) {
    auto limit = static_cast<size_t>(width);
    lost = false;
    switch (kind) {
    case ColumnEdit::append: {
        // The pointer goes to the first column after the old text, before the line grows. With
        // WIDTH 80 and a line of 78, appending "abcd" gives pointer 79 and room 2: "ab" is added
        // and "cd" is lost.
        column_pointer = static_cast<std::int64_t>(line.size()) + 1;
        // The inner minimum keeps the unsigned subtraction from wrapping when the line is already
        // longer than WIDTH.
        size_t room = limit - std::min(limit, line.size());
        // The size test must come first: substr throws when room lies beyond the end of the text.
        lost = text.size() > room && holds_non_blank(text.substr(room));
        line.append(text.substr(0, room));
        break;
    }
    case ColumnEdit::insert:
        if (text.empty()) break;
        if (p >= width) {
            lost = holds_non_blank(text);
            break;
        }
        // Inserting beyond the end of a string throws, so a short line is first filled with
        // blanks: "XY" at offset 4 of "ab" gives "ab  XY".
        if (static_cast<std::int64_t>(line.size()) < p) line.resize(static_cast<size_t>(p), ' ');
        line.insert(static_cast<size_t>(p), text);
        if (line.size() > limit) {
            // The tail pushed past WIDTH may be old text: at WIDTH 10, "XY" at offset 2 of
            // "abcdefghij" leaves "abXYcdefgh" and loses "ij". It has to be looked at before the
            // resize removes it.
            lost = holds_non_blank(std::string_view(line).substr(limit));
            line.resize(limit);
        }
        break;
    case ColumnEdit::replace:
    case ColumnEdit::overlay: {
        // With nothing to write, the line is still filled with blanks through column p + 1, or up
        // to WIDTH if that is nearer: "abc" with p 5 becomes six characters long.
        if (text.empty() || p >= width) {
            if (line.size() < static_cast<size_t>(std::min(p + 1, width)))
                line.resize(static_cast<size_t>(std::min(p + 1, width)), ' ');
            lost = holds_non_blank(text, kind);
            break;
        }
        // One past the last offset written. With WIDTH 10, p 8 and "wxyz", end is 10: "wx" is
        // written and "yz" dropped. Since p is below WIDTH here, end - p never runs past the text.
        size_t end = std::min(static_cast<size_t>(p) + text.size(), limit);
        std::string_view dropped = text.substr(end - static_cast<size_t>(p));
        lost = holds_non_blank(dropped, kind);
        // The loop assigns by index, so the columns must exist first; those an overlay skips
        // beyond the old end stay blank.
        if (line.size() < end) line.resize(end, ' ');
        for (size_t i = static_cast<size_t>(p); i < end; ++i) {
            char c = text[i - static_cast<size_t>(p)];
            if (kind == ColumnEdit::overlay) {
                // Overlaying "abcd" with "X _Y" from its first column gives "Xb Y": the blank
                // keeps the b, the underscore blanks the c.
                if (c == ' ') continue;
                if (c == '_') c = ' ';
            }
            line[i] = c;
        }
        break;
    }
    }
    return line;
}

// All refusals come before the edit, so a refused command leaves line and column pointer as they
// were.
int edit_columns(Editor& editor, std::string_view operands, ColumnEdit kind) {
    ViewDetails& view = *editor.view();
    LineNumber number = effective_current_line(editor);
    if (is_edge(view, number)) {
        editor.display_error(Message::no_lines_changed);
        return rc::unchanged;
    }
    auto typed = typed_text(editor, operands);
    if (!typed) return rc::invalid_operand;
    std::string text = std::move(*typed);
    // The prefix area gives no text column to work at; append needs none and is let through.
    if (!on_command_line(editor) && view.current_area == Area::prefix && kind != ColumnEdit::append) {
        editor.display_error(Message::no_lines_changed);
        return rc::unchanged;
    }
    // Behind a shadow row stands a hidden line, which the user never sees change.
    if (number == view.focus_line && cursor_on_shadow_row(editor)) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::invalid_operand;
    }
    bool at_column_pointer = on_command_line(editor) || host_feel(editor);
    // A column pointer before the first column (CLOCATE -*) works at the first.
    std::int64_t p =
        std::max<std::int64_t>(0, at_column_pointer ? view.current_column - 1 : cursor_file_column(view) - 1);
    std::int64_t column_pointer = view.current_column;
    bool lost = false;
    {
        // The inner block ends the edit before the message is shown and the cursor moved.
        FileEdit edit(editor);
        LineNode& line = *view.file->lines.find_line(number);
        edit.replace(line, edited_line(line.text, text, p, kind, editor.settings.width, column_pointer, lost));
    }
    // Text that WIDTH leaves no room for is gone: the user is told, as when typing it.
    if (lost) editor.display_error(Message::text_only, "Truncated");
    view.current_column = column_pointer;
    // Only an append that works from the cursor moves it, to the first appended column. From the
    // prefix area the view has to be switched to the file area first.
    if (at_column_pointer || kind != ColumnEdit::append) return rc::ok;
    if (view.current_area == Area::prefix) {
        view.current_area = Area::file;
        view.cursor_column = 0;
    }
    return move_cursor_to_column(editor, column_pointer);
}

// Blank operands are replaced by the remembered ones. The text is stored before the caller parses
// it, so a target that is not found is remembered too.
int repeat_or_remember(Editor& editor, std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) text = editor.last_operations.get(LastOp::clocate);
    if (text.find_first_not_of(' ') == std::string::npos) {
        editor.display_error(Message::no_remembered_operand);
        return rc::invalid_operand;
    }
    editor.last_operations.set(LastOp::clocate, text);
    return rc::ok;
}

// Each opening bracket has an even index and its closing partner follows it; CMATCH reads
// direction and partner from that.
constexpr std::string_view bracket_pairs = "[]{}<>()";

}  // namespace

int command_clocate(Editor& editor, std::string_view operands) {
    std::string text(operands);
    if (int result = repeat_or_remember(editor, text); result != rc::ok) return result;
    ColumnStart start = column_start(editor, !host_feel(editor));
    Target target;
    if (parse_column_target(editor, text, start.column, target, {}) != rc::ok) return rc::invalid_operand;
    // A missed target fails the command, as with every other target command.
    if (find_column_target(editor, start.text, target, start.column, true) != rc::ok) return rc::target_not_found;
    // For a column target, num_lines is the signed distance in columns: from column 5, a distance
    // of -2 gives column 3.
    editor.view()->current_column = start.column + target.num_lines;
    if (on_command_line(editor)) return rc::ok;
    return cursor_to_column_pointer(editor);
}

int command_cdelete(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    ColumnStart start = column_start(editor, true);
    if (is_edge(view, start.line)) {
        editor.display_error(Message::no_lines_changed);
        return rc::invalid_operand;
    }
    // Only a start from the cursor is checked; from the command line an excluded current line can
    // be cut.
    if (!on_command_line(editor) &&
        classify_line_visibility(view, start.line, *view.file->lines.find_line(start.line)) == Visibility::excluded) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::invalid_operand;
    }
    Target target;
    if (operands.find_first_not_of(' ') == std::string_view::npos ||
        parse_column_target(editor, operands, start.column, target, {}) != rc::ok)
        return rc::invalid_operand;
    if (find_column_target(editor, start.text, target, start.column, true) != rc::ok) return rc::target_not_found;
    std::int64_t n = target.num_lines;
    std::int64_t s = start.column;
    view.current_column = s;
    std::int64_t first = 0;
    // The start column is deleted and the target column stays. Forward from column 12 with n 3,
    // first is 11 and columns 12 to 14 go. A start just before the zone is skipped: with zone
    // start 10, s 9 and n 4, columns 10 to 12 go.
    if (n >= 0) {
        if (s < view.settings.zone.start) {
            --n;
            ++s;
        }
        first = s - 1;
    } else {
        // Backward from column 10 with n -3, first is 7 and columns 8 to 10 go, leaving the target
        // in column 7. A start just after the zone is stepped over in the same way.
        if (s > view.settings.zone.end) {
            ++n;
            --s;
        }
        first = s + n;
        n = -n;
    }
    std::string text = start.text;
    // Stepping over the column outside the zone can leave n at zero or below; cast to size_t, a
    // negative count would erase the rest of the line. A count running past the end is cut there
    // by erase.
    if (first < static_cast<std::int64_t>(text.size()) && n > 0)
        text.erase(static_cast<size_t>(std::max<std::int64_t>(first, 0)), static_cast<size_t>(n));
    {
        FileEdit edit(editor);
        edit.replace(*view.file->lines.find_line(start.line), std::move(text));
    }
    if (on_command_line(editor)) return rc::ok;
    return cursor_to_column_pointer(editor);
}

int command_cfirst(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    // Only the column pointer moves; the cursor stays where it is.
    editor.view()->current_column = editor.view()->settings.zone.start;
    return rc::ok;
}

int command_clast(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    editor.view()->current_column = editor.view()->settings.zone.end;
    return rc::ok;
}

int command_cappend(Editor& editor, std::string_view operands) {
    return edit_columns(editor, operands, ColumnEdit::append);
}
int command_cinsert(Editor& editor, std::string_view operands) {
    return edit_columns(editor, operands, ColumnEdit::insert);
}
int command_creplace(Editor& editor, std::string_view operands) {
    return edit_columns(editor, operands, ColumnEdit::replace);
}
int command_coverlay(Editor& editor, std::string_view operands) {
    return edit_columns(editor, operands, ColumnEdit::overlay);
}

int command_cmatch(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    bool in_file = view.current_area == Area::file && !editor.options.batch_mode;
    LineNumber number = in_file ? view.focus_line : view.current_line;
    if (is_edge(view, number)) {
        editor.display_error(Message::invalid_match_position);
        return rc::at_edge;
    }
    if (in_file && cursor_on_shadow_row(editor)) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::target_not_found;
    }
    // The search reads the line list, so the buffer's text has to be stored there first.
    commit_line_buffer(editor);
    const LineList& lines = view.file->lines;
    LineNode* line = lines.find_line(number);
    std::int64_t column = (in_file ? cursor_file_column(view) : view.current_column) - 1;
    // A column outside the text counts as a blank, which is refused below as no bracket.
    char c = column >= 0 && column < static_cast<std::int64_t>(line->text.size())
                 ? line->text[static_cast<size_t>(column)]
                 : ' ';
    size_t index = bracket_pairs.find(c);
    if (c == ' ' || index == std::string_view::npos) {
        editor.display_error(Message::invalid_match_character);
        return rc::invalid_operand;
    }
    bool forward = index % 2 == 0;
    char partner = bracket_pairs[forward ? index + 1 : index - 1];
    // The starting bracket counts as one and the search begins beside it. From the first column of
    // "(a(b)c)" the depth goes to 2, back to 1, and reaches 0 at column 7. Brackets of other kinds
    // are passed over.
    int depth = 1;
    LineNumber n = number;
    std::int64_t at = column + (forward ? 1 : -1);
    for (;;) {
        const std::string& text = line->text;
        for (; at >= 0 && at < static_cast<std::int64_t>(text.size()); at += forward ? 1 : -1) {
            char byte = text[static_cast<size_t>(at)];
            if (byte == c) ++depth;
            if (byte == partner && --depth == 0) break;
        }
        if (depth == 0) break;
        line = forward ? line->next : line->prev;
        n += forward ? 1 : -1;
        if (lines.is_sentinel(line)) {
            editor.display_error(Message::matching_character_not_found);
            return rc::target_not_found;
        }
        // Going backward into an empty line gives -1, so the inner loop is skipped and the search
        // moves on.
        at = forward ? 0 : static_cast<std::int64_t>(line->text.size()) - 1;
    }
    // A match on a line that is not displayed counts as not found unless the scope takes in all
    // lines; then the line gets the lowest displayed selection level.
    if (n != number && !is_displayed(view, *line)) {
        if (!view.settings.scope_all) {
            editor.display_error(Message::matching_character_not_found);
            return rc::target_not_found;
        }
        line->select = view.settings.display_low;
    }
    // Away from the file area the match becomes the current line and column. The focus line must
    // follow before the buffer is loaded.
    if (!in_file) {
        view.current_line = n;
        view.current_column = at + 1;
        view.focus_line = view.current_line;
        load_line_buffer(editor);
        return rc::ok;
    }
    // In the file area only the cursor moves, bringing the current line along when the match is off
    // the screen.
    return goto_file_position(editor, n, at + 1) == rc::ok ? rc::ok : rc::target_not_found;
}

}  // namespace pux
