// TEXT: characters typed where the cursor is, in insert or overtype mode.
#include <algorithm>
#include <optional>
#include <string>

#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

// A character typed past WIDTH, or text pushed past it, cannot be kept: the user sees so.
void show_truncated(Editor& editor) {
    editor.display_error(Message::text_only, "Truncated");
}

char apply_case(CaseRule rule, char c) {
    if (rule == CaseRule::upper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (rule == CaseRule::lower && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

// Puts c at a 0-based position of text, blank-padding up to it; insert mode pushes the rest right,
// dropping blanks that pass `width`. An insert that would push text that is not blank past
// `width` is refused with a message and changes nothing; false then.
bool type_into(Editor& editor, std::string& text, std::int64_t position, char c, bool insert, std::int64_t width) {
    auto at = static_cast<size_t>(position);
    auto limit = static_cast<size_t>(width);
    if (insert && at < text.size() && text.size() >= limit && limit > 0 &&
        text.find_first_not_of(' ', limit - 1) != std::string::npos) {
        show_truncated(editor);
        return false;
    }
    if (text.size() < at) text.resize(at, ' ');
    if (insert || at == text.size()) {
        text.insert(at, 1, c);
        if (text.size() > limit) text.resize(limit);
    } else {
        text[at] = c;
    }
    return true;
}

size_t end_of_text(std::string_view text) {
    size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}

// WORDWRAP: the last word of the focus line, now past the right margin, goes to the start of the
// next line when that line begins at the left margin and has room, else onto a new line of its
// own. A cursor inside the word goes with it. `cursor_column` is the 1-based file column typed at.
int wrap_word_at_margin(Editor& editor, std::int64_t cursor_column) {
    ViewDetails& view = *editor.view();
    const ViewSettings& settings = view.settings;
    std::string& text = editor.buffer.text;
    size_t end = end_of_text(text);
    size_t blank = end == 0 ? std::string::npos : text.rfind(' ', end - 1);
    // A word that starts at the left margin or before it would be no better off on a line of its own.
    // Nothing to wrap: the cursor steps on as it does without WORDWRAP, so that typing goes on.
    if (blank == std::string::npos || static_cast<std::int64_t>(blank) + 1 < settings.margin_left)
        return cursor_right_after_typing(editor);
    std::string word = text.substr(blank + 1, end - blank - 1);
    auto word_start = static_cast<std::int64_t>(blank) + 2;  // 1-based
    std::optional<std::int64_t> offset;
    if (cursor_column >= word_start) offset = cursor_column - word_start;

    LineList& lines = view.file->lines;
    LineNode* focus = lines.find_line(view.focus_line);
    LineNode* next = focus->next;
    auto indent = static_cast<size_t>(settings.margin_left - 1);
    bool onto_next = !lines.is_sentinel(next) && is_displayed(view, *next) &&
                     next->text.find_first_not_of(' ') == indent &&
                     static_cast<std::int64_t>(word.size() + next->text.size()) < settings.margin_right;
    text.replace(blank + 1, word.size(), word.size(), ' ');
    text.resize(end_of_text(text));
    {
        FileEdit edit(editor);
        if (onto_next) {
            std::string joined = next->text;
            joined.insert(indent, word + ' ');
            edit.replace(*next, std::move(joined));
        } else {
            LineNode* added = edit.insert_after(focus, view.focus_line, std::string(indent, ' ') + word);
            added->select = focus->select;
            follow_insert_in_other_views(editor, view, *view.file, view.focus_line, 1);
            if (view.current_line > view.focus_line) ++view.current_line;
        }
    }
    rebuild_rows(editor);
    if (offset) {
        cursor_down(editor, CursorStyle::internal);
        return move_cursor_to_column(editor, settings.margin_left + *offset + 1);
    }
    return cursor_right_after_typing(editor);
}

int type_in_file_area(Editor& editor, char c) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    const RowMap& rows = screen_rows(editor);
    if (view.cursor_row < 0 || view.cursor_row >= static_cast<int>(rows.size())) return rc::ok;
    // What is typed on the shadow of hidden lines would change a line nobody sees.
    if (rows[static_cast<size_t>(view.cursor_row)].kind == ScreenRowKind::shadow) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::refused;
    }
    if (rows[static_cast<size_t>(view.cursor_row)].kind != ScreenRowKind::line) return rc::ok;
    std::int64_t column = view.verify_offset + view.cursor_column;  // 1-based
    // Nothing is typed past WIDTH: the line could not be stored.
    if (column > editor.settings.width) {
        show_truncated(editor);
        return rc::ok;
    }
    if (view.cursor_column + view.settings.verify.start > view.settings.verify.end) return rc::ok;
    if (!type_into(editor, editor.buffer.text, column - 1, apply_case(view.settings.case_enter, c),
                   editor.settings.insertmode, editor.settings.width))
        return rc::ok;
    // Typing over the target found ends its highlight; one on another line stays.
    if (view.highlight_target.line == view.focus_line) view.target_highlighted = false;
    if (view.settings.wordwrap &&
        static_cast<std::int64_t>(end_of_text(editor.buffer.text)) > view.settings.margin_right)
        return wrap_word_at_margin(editor, column);
    return cursor_right_after_typing(editor);
}

int type_on_command_line(Editor& editor, char c) {
    CommandLineState& line = editor.screen.command_line;
    // The command line holds WIDTH characters.
    if (line.cursor + 1 > editor.settings.width) {
        show_truncated(editor);
        return rc::ok;
    }
    CaseRule rule = editor.view() ? editor.view()->settings.case_enter_cmdline : CaseRule::mixed;
    if (!type_into(editor, line.text, line.cursor, apply_case(rule, c), editor.settings.insertmode,
                   editor.settings.width))
        return rc::ok;
    return cursor_right_after_typing(editor);
}

int type_in_prefix_area(Editor& editor, char c) {
    ViewDetails& view = *editor.view();
    std::string& prefix = editor.buffer.prefix;
    int room = std::max(0, view.settings.prefix_width - view.settings.prefix_gap);
    // Typing over the line number starts the text at the first column.
    if (prefix.empty()) view.prefix_cursor_column = 0;
    // The field holds `room` characters and the gap after it takes none. Once the field is full, a
    // character inserted would push its last one off, as an insert on a full line would; typed
    // over, it replaces the one under the cursor, the last column included.
    bool full = static_cast<int>(prefix.size()) >= room;
    if (view.prefix_cursor_column >= room || (full && editor.settings.insertmode)) {
        show_truncated(editor);
        return rc::ok;
    }
    editor.buffer.prefix_typed = true;
    type_into(editor, prefix, view.prefix_cursor_column, apply_case(view.settings.case_enter_prefix, c),
              editor.settings.insertmode, room);
    view.prefix_cursor_column = std::min(view.prefix_cursor_column + 1, std::max(0, room - 1));
    return rc::ok;
}

}  // namespace

int command_text(Editor& editor, std::string_view operands) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (view->current_area == Area::file && editor.is_readonly()) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    // Under HEX, X'41 42' and D'65 66' type the bytes they stand for.
    auto typed = typed_text(editor, operands);
    if (!typed) return rc::invalid_operand;
    std::string text = std::move(*typed);
    for (char c : text) {
        switch (view->current_area) {
        case Area::file: type_in_file_area(editor, c); break;
        case Area::command: type_on_command_line(editor, c); break;
        case Area::prefix: type_in_prefix_area(editor, c); break;
        }
    }
    return rc::ok;
}

}  // namespace pux
