// SPLIT, JOIN, SPLTJOIN and REPLACE: cutting a line in two, joining the next line to it, and
// replacing a line's text.
#include <algorithm>
#include <optional>
#include <string>

#include "editor/commands/command_handlers.h"
#include "editor/commands/key_prompt.h"
#include "editor/commands/line_operations.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

enum class JoinKind : std::uint8_t { split, join, choose };

struct SplitJoinOptions {
    JoinKind kind = JoinKind::split;
    bool aligned = false;
    bool at_cursor = false;
};

// The line acted on and the 0-based column there.
struct Position {
    LineNumber line = 0;
    std::int64_t column = 0;
};

size_t leading_blanks(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? 0 : first;
}

// "[ALIGNED] CURSOR|COLUMN"; shows error 1 and gives -3 when the words are not those.
int parse_split_operands(Editor& editor, std::string_view operands, SplitJoinOptions& options) {
    std::vector<std::string> words = split_words(operands, 2);
    if (words.empty()) return rc::ok;
    auto where = [&](std::string_view word) {
        if (match_abbreviation("cursor", word, 6)) {
            options.at_cursor = true;
            return true;
        }
        return match_abbreviation("column", word, 1);
    };
    if (match_abbreviation("aligned", words[0], 2)) {
        options.aligned = true;
        std::string second = words.size() > 1 ? words[1] : std::string();
        if (!where(second)) {
            editor.display_error(Message::invalid_operand, second);
            return rc::refused;
        }
        return rc::ok;
    }
    if (words.size() > 1 || !where(words[0])) {
        editor.display_error(Message::invalid_operand, words[0]);
        return rc::refused;
    }
    return rc::ok;
}

int split_line(Editor& editor, ViewDetails& view, Position at, bool aligned) {
    FileEdit edit(editor);
    LineNode& line = *view.file->lines.find_line(at.line);
    auto column = static_cast<size_t>(at.column);
    std::string tail = column < line.text.size() ? line.text.substr(column) : std::string();
    if (aligned) {
        // The indent goes in front only as far as WIDTH leaves room: the split-off text is never
        // cut, so with the cursor inside the leading blanks fewer of them are put back.
        auto width = static_cast<size_t>(editor.settings.width);
        size_t room = tail.size() < width ? width - tail.size() : 0;
        tail.insert(0, std::min(leading_blanks(line.text), room), ' ');
    }
    if (column < line.text.size()) edit.replace(line, line.text.substr(0, column));
    LineNode* added = edit.insert_after(&line, at.line, std::move(tail));
    added->select = line.select;
    follow_insert_in_other_views(editor, view, *view.file, at.line, 1);
    if (view.current_line > at.line && view.current_area != Area::command) ++view.current_line;
    if (view.focus_line > at.line) ++view.focus_line;
    return rc::ok;
}

int join_line(Editor& editor, ViewDetails& view, Position at, bool aligned) {
    LineList& lines = view.file->lines;
    LineNode& line = *lines.find_line(at.line);
    LineNode* next = line.next;
    if (lines.is_sentinel(next)) return rc::refused;
    size_t strip = aligned ? std::min(leading_blanks(line.text), leading_blanks(next->text)) : 0;
    // The next line goes in at the column and what stood from the column on follows it, so a join
    // inside the text loses nothing; the width test counts that kept tail too.
    auto column = static_cast<size_t>(at.column);
    std::string text = line.text.substr(0, std::min(column, line.text.size()));
    text.resize(column, ' ');
    text += std::string_view(next->text).substr(strip);
    if (column < line.text.size()) text += std::string_view(line.text).substr(column);
    if (static_cast<std::int64_t>(text.size()) > editor.settings.width) {
        editor.display_error(Message::join_would_truncate);
        return rc::unchanged;
    }
    FileEdit edit(editor);
    edit.replace(line, std::move(text));
    edit.note_change();
    LineNumber bottom = lines.count() + 1;
    bool current_on_bottom = view.current_line == bottom;
    edit.erase(at.line + 1, at.line + 1);
    // The line removed is the one after the joined line, so marks below it move up one.
    follow_delete_in_other_views(editor, view, *view.file, at.line + 1, 1);
    for (LineNumber* pointer : {&view.current_line, &view.focus_line})
        if (*pointer > at.line) --*pointer;
    if (current_on_bottom) view.current_line = lines.count() + 1;
    return rc::ok;
}

int split_join_line(Editor& editor, const SplitJoinOptions& options) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    Position at;
    if (!options.at_cursor || view.current_area == Area::command) {
        at = {view.current_line, view.current_column - 1};
    } else if (view.current_area == Area::prefix) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    } else if (!editor.curses_running) {
        at = {view.current_line, 0};
    } else if (cursor_on_shadow_row(editor)) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::refused;
    } else {
        at = {view.focus_line, view.cursor_column + view.verify_offset - 1};
    }
    at.column = std::max<std::int64_t>(at.column, 0);
    if (at.line < 1 || at.line > view.file->lines.count()) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    JoinKind kind = options.kind;
    if (kind == JoinKind::choose) {
        // Chosen by the line acted on, which from the command line is not the focus line.
        const std::string& text = view.file->lines.find_line(at.line)->text;
        kind = at.column < static_cast<std::int64_t>(text.size()) ? JoinKind::split : JoinKind::join;
    }
    int result = kind == JoinKind::split ? split_line(editor, view, at, options.aligned)
                                         : join_line(editor, view, at, options.aligned);
    load_line_buffer(editor);
    rebuild_rows(editor);
    return result;
}

}  // namespace

int command_split(Editor& editor, std::string_view operands) {
    SplitJoinOptions options{.kind = JoinKind::split};
    if (int result = parse_split_operands(editor, operands, options); result != rc::ok) return result;
    return split_join_line(editor, options);
}

int command_join(Editor& editor, std::string_view operands) {
    SplitJoinOptions options{.kind = JoinKind::join};
    if (int result = parse_split_operands(editor, operands, options); result != rc::ok) return result;
    return split_join_line(editor, options);
}

int command_spltjoin(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    return split_join_line(editor, {.kind = JoinKind::choose, .aligned = true, .at_cursor = true});
}

int command_controlchar(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    const ViewDetails& view = *editor.view();
    if (view.current_area == Area::file && (view.focus_line < 1 || view.focus_line > view.file->lines.count())) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    std::optional<int> key = prompt_for_key(editor, "Press the character you require.");
    if (!key) return rc::refused;
    int letter = *key >= 'a' && *key <= 'z' ? *key - 32 : *key;
    if (letter < 'A' || letter > '_') {
        editor.display_error(Message::invalid_character, "- must be between 'A' and '_'");
        return rc::invalid_operand;
    }
    // The key loop types 256 + c as the character c: here the control character numbered from 1
    // for 'A'.
    return 192 + letter;
}

int command_replace(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    auto typed = typed_text(editor, operands);
    if (!typed) return rc::invalid_operand;
    std::string text = std::move(*typed);
    LineNumber number = effective_current_line(editor);
    if (number < 1 || number > view.file->lines.count()) {
        editor.display_error(Message::improper_cursor_position);
        return rc::memory_shortage;
    }
    // Behind a shadow row stands a hidden line, which the user would never see replaced; a prefix
    // macro typed on that row was told so and may replace its own line.
    bool macro_on_its_line = editor.prefix_macro_line == number;
    if (number == view.focus_line && !macro_on_its_line && cursor_on_shadow_row(editor)) {
        editor.display_error(Message::cursor_line_not_in_scope);
        return rc::invalid_operand;
    }
    // The new line is cut at WIDTH as INPUT cuts it; dropped text that is not blank is reported.
    if (auto width = static_cast<size_t>(editor.settings.width); text.size() > width) {
        if (text.find_first_not_of(' ', width) != std::string::npos)
            editor.display_error(Message::text_only, "Truncated");
        text.resize(width);
    }
    {
        FileEdit edit(editor);
        LineNode& line = *view.file->lines.find_line(number);
        edit.replace(line, std::move(text));
        line.new_flag = true;
        edit.note_change();
    }
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace pux
