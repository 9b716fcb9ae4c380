// CURSOR, FORWARD, BACKWARD, LEFT, RIGHT, ?, ENTER and the window commands: moving the cursor and
// the view.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/core/views.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {

namespace {

using Words = std::span<const std::string>;

// Takes the typed word first and the full name second, the reverse of match_abbreviation, so that
// calls read as a question about the word.
bool is(std::string_view word, std::string_view name, int min_abbrev) {
    return match_abbreviation(name, word, min_abbrev);
}

// Shows the message and hands back the matching code, so a handler can refuse an operand in a
// single return.
int invalid(Editor& editor, std::string_view text) {
    editor.display_error(Message::invalid_operand, text);
    return rc::invalid_operand;
}

// A row or column of the SCREEN forms: a positive number, or EQUIVCHAR to keep the cursor's own.
std::optional<int> screen_coordinate(Editor& editor, std::string_view word) {
    // 0 stands for "keep the cursor's own row or column". A typed 0 is refused below, so callers
    // can rely on this meaning.
    if (word.size() == 1 && word.front() == editor.settings.equivchar) return 0;
    auto number = whole_number(word);
    if (!number) {
        editor.display_error(Message::invalid_number, word);
        return std::nullopt;
    }
    if (*number == 0) {
        editor.display_error(Message::number_too_small, word);
        return std::nullopt;
    }
    // Larger numbers are capped, not refused: 40000 comes back as 32767. The cap is applied in 64
    // bits, before the value is narrowed to int.
    return static_cast<int>(std::min<std::int64_t>(*number, 32767));
}

// A number of CURSOR FILE and GOTO, not above `limit`.
std::optional<std::int64_t> bounded_number(Editor& editor, std::string_view word, std::int64_t limit) {
    auto number = whole_number(word);
    if (!number) {
        editor.display_error(Message::invalid_number, word);
        return std::nullopt;
    }
    // Only the upper end is checked, so 0 passes. In a file of 50 lines, 0 and 50 are accepted and
    // 51 is refused.
    if (*number > limit) {
        editor.display_error(Message::number_too_large, "- MUST be <= " + std::to_string(limit));
        return std::nullopt;
    }
    return number;
}

// Must accept the same words at the same minimum lengths as step(), because callers ask here first
// and then return step()'s result as the command's code.
bool is_direction(std::string_view word) {
    return is(word, "left", 4) || is(word, "right", 5) || is(word, "up", 2) || is(word, "down", 4);
}

int step(Editor& editor, std::string_view direction, CursorStyle style) {
    if (is(direction, "left", 4)) return cursor_left(editor, style);
    if (is(direction, "right", 5)) return cursor_right(editor, style);
    if (is(direction, "up", 2)) return cursor_up(editor, style);
    if (is(direction, "down", 4)) return cursor_down(editor, style);
    // Reached only by a word that is_direction() would have turned down.
    return -1;
}

// SCREEN or ESCREEN row [column], or row [column] alone. Without a column SCREEN lands just right
// of a left prefix area.
int cursor_at_row(Editor& editor, Words words, bool file_relative) {
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    auto row = screen_coordinate(editor, words[0]);
    if (!row) return rc::invalid_operand;
    const ViewSettings& settings = editor.view()->settings;
    // With a left prefix area 6 columns wide, SCREEN 5 goes to column 7. ESCREEN, a prefix area on
    // the right or none at all gives column 1.
    int column = !file_relative && settings.prefix_on && !settings.prefix_right ? settings.prefix_width + 1 : 1;
    if (words.size() > 1) {
        auto given = screen_coordinate(editor, words[1]);
        // Both coordinates are read before anything moves, so a bad column leaves the cursor where
        // it was.
        if (!given) return rc::invalid_operand;
        column = *given;
    }
    return move_cursor_to_screen_position(editor, true, file_relative, *row, column);
}

// words[0] is the form's own name, so the size limits count it: FILE 12 is two words and FILE 12 5
// is three. An omitted column is passed on as 0.
int cursor_file(Editor& editor, Words words) {
    if (words.size() < 2) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    auto line = bounded_number(editor, words[1], editor.view()->file->lines.count());
    if (!line) return rc::invalid_operand;
    std::int64_t column = 0;
    if (words.size() > 2) {
        auto given = bounded_number(editor, words[2], max_number);
        if (!given) return rc::invalid_operand;
        column = *given;
    }
    return cursor_to_file_position(editor, true, *line, column);
}

// Unlike FILE, this form insists on both the line and the column, so exactly three words are
// accepted, its own name among them.
int cursor_goto(Editor& editor, Words words) {
    if (words.size() < 3) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    auto line = bounded_number(editor, words[1], editor.view()->file->lines.count());
    if (!line) return rc::invalid_operand;
    auto column = bounded_number(editor, words[2], max_number);
    if (!column) return rc::invalid_operand;
    return goto_file_position(editor, *line, *column);
}

// SCREEN, ESCREEN or CUA with a direction, or SCREEN and ESCREEN with a row and a column.
int cursor_styled(Editor& editor, Words words, CursorStyle style, bool file_relative) {
    // A direction is looked for before a row, since a word such as "left" would otherwise be
    // reported as a bad number.
    if (words.size() >= 2 && is_direction(words[1]))
        return words.size() > 2 ? invalid(editor, words[1]) : step(editor, words[1], style);
    // CUA has no row and column form. With nothing after it, the message names the form itself.
    if (style == CursorStyle::cua) return invalid(editor, words.size() >= 2 ? words[1] : words[0]);
    // The form's name is dropped here, because cursor_at_row() expects the row as its first word.
    return cursor_at_row(editor, words.subspan(1), file_relative);
}

}  // namespace

// Removes a trailing PRIORITY clause, then tries each form in turn by its first word. What matches
// no form is taken as a row and an optional column.
int command_cursor(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 6);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    // For "down priority 30" the last two words are checked and cut off, leaving "down". The
    // number must be at most 256 and has no further effect here. The cut has to come before the
    // spans below are made, as they take their size from the vector.
    if (words.size() > 2 && is(words[words.size() - 2], "priority", 1)) {
        if (!bounded_number(editor, words.back(), 256)) return rc::invalid_operand;
        words.resize(words.size() - 2);
    }
    // The operands checked so far are still reported without a view; the forms below all need one.
    if (!editor.view()) return rc::ok;
    ViewDetails& view = *editor.view();
    // This reference and the two spans point into `words`, which must not be resized or reassigned
    // from here on.
    const std::string& form = words.front();
    Words all(words);
    Words rest = all.subspan(1);
    // Runs a form that takes no operands. If anything follows the form's name, the action is not
    // run and the name is reported.
    auto alone = [&](auto&& action) { return rest.empty() ? action() : invalid(editor, form); };
    if (is(form, "escreen", 1)) return cursor_styled(editor, all, CursorStyle::plain, true);
    if (is(form, "screen", 1)) return cursor_styled(editor, all, CursorStyle::screen, false);
    if (is(form, "cua", 3)) return cursor_styled(editor, all, CursorStyle::cua, false);
    if (is_direction(form)) return rest.empty() ? step(editor, form, CursorStyle::plain) : invalid(editor, form);
    if (is(form, "home", 4)) {
        // The only operand is SAVE, which may be cut down to its first letter. Its presence is
        // passed on as the flag below.
        if (rest.size() > 1 || (rest.size() == 1 && !is(rest[0], "save", 1))) return invalid(editor, rest.back());
        toggle_cursor_command_line(editor, rest.size() == 1);
        return rc::ok;
    }
    // One letter is enough here while CMDLINE needs two and CUA three, so a lone "c" means COLUMN.
    if (is(form, "column", 1)) return alone([&] { return cursor_to_column_pointer(editor); });
    if (is(form, "cmdline", 2)) {
        if (rest.size() > 1) return invalid(editor, rest[1]);
        std::int64_t column = 1;
        if (!rest.empty()) {
            auto given = whole_number(rest[0]);
            if (!given || *given == 0) return invalid(editor, rest[0]);
            // The column is held between 1 and the WIDTH setting: with a width of 80, 200 becomes
            // 80. The inner max keeps the upper bound at 1 or more even if the width were 0.
            column = std::min<std::int64_t>(*given, std::max<std::int64_t>(1, editor.settings.width));
        }
        move_cursor_to_command_line(editor, static_cast<int>(column));
        return rc::ok;
    }
    if (is(form, "file", 1)) return cursor_file(editor, all);
    if (is(form, "goto", 4)) return cursor_goto(editor, all);
    if (is(form, "kedit", 1)) {
        // Exactly one direction is required. The message names the form when it is absent and the
        // last word when there are too many.
        if (rest.size() != 1) return invalid(editor, rest.empty() ? form : rest.back());
        if (is(rest[0], "left", 4)) return cursor_left(editor, CursorStyle::plain, true);
        if (is(rest[0], "right", 5)) return cursor_right(editor, CursorStyle::plain, true);
        return invalid(editor, rest[0]);
    }
    if (is(form, "mouse", 1)) return alone([&] { return move_cursor_to_mouse(editor); });
    if (is(form, "prefix", 1)) {
        return alone([&] {
            // The form works as a toggle: from the prefix area the cursor goes to the left edge,
            // from anywhere else into the prefix area.
            if (view.current_area == Area::prefix)
                move_cursor_to_left_edge(editor);
            else
                move_cursor_to_prefix_area(editor);
            return rc::ok;
        });
    }
    // An unknown form name also ends up here and is reported as an invalid number, because it is
    // read as a row.
    return cursor_at_row(editor, all, true);
}

namespace {

// FORWARD and BACKWARD: by screens, half screens or lines.
int page(Editor& editor, std::string_view operands, int direction) {
    auto words = split_words(operands, 3);
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    // The two ends are named by the direction of travel: for FORWARD to_end is the bottom and
    // to_start the top, for BACKWARD the reverse.
    auto to_end = [&] { return direction > 0 ? command_bottom(editor, {}) : command_top(editor, {}); };
    auto to_start = [&] { return direction > 0 ? command_top(editor, {}) : command_bottom(editor, {}); };
    bool lines = false;
    std::int64_t count = 1;
    if (words.size() == 1) {
        if (words[0] == "*") return to_end();
        if (is(words[0], "half", 4)) {
            // A file area of 25 rows gives 12 lines. At least 1 is needed, because a count of 0
            // would jump to the other end of the file below.
            count = std::max(1, file_area_rows(editor) / 2);
            lines = true;
        } else if (auto number = whole_number(words[0])) {
            count = *number;
        } else {
            return invalid(editor, words[0]);
        }
    } else if (words.size() == 2) {
        auto number = whole_number(words[0]);
        if (!is(words[1], "lines", 1)) return invalid(editor, words[1]);
        if (!number) return invalid(editor, words[0]);
        count = *number;
        lines = true;
    }
    // FORWARD 0 goes to the top of the file and BACKWARD 0 to the bottom.
    if (count == 0) return to_start();
    // PAGEWRAP carries a page on from the end of the file round to its other end.
    ViewDetails& view = *editor.view();
    LineNumber end = direction > 0 ? view.file->lines.count() + 1 : 0;
    // This looks at the position before the move, and the jump takes the place of the page.
    if (view.current_line == end && editor.settings.pagewrap) return to_start();
    if (lines) return advance_current_line(editor, direction * count);
    // The result here is a flag that is turned into a return code, whereas advance_current_line()
    // supplies the code itself.
    return scroll_by_pages(editor, direction, count) ? rc::at_edge : rc::ok;
}

// LEFT and RIGHT: the view's first shown column moves by a count, half or all of the file area.
int shift_view(Editor& editor, std::string_view operands, int direction) {
    ViewDetails& view = *editor.view();
    int width = file_area_columns(editor);
    std::int64_t count = 1;
    if (is(operands, "half", 4)) {
        count = width / 2;
    } else if (is(operands, "full", 4)) {
        count = width;
    } else if (!operands.empty()) {
        auto number = whole_number(operands);
        if (!number) {
            editor.display_error(Message::invalid_number, operands);
            return rc::invalid_operand;
        }
        // The limit keeps the sums below far inside 64 bits.
        if (*number > max_number) {
            editor.display_error(Message::number_too_large, "- MUST be <= 2000000000");
            return rc::invalid_operand;
        }
        count = *number;
    }
    // LEFT 0 and RIGHT 0 both go back to column 1. Otherwise the offset is held at 1 or more: from
    // offset 21, LEFT 30 would give -9 and so stops at 1. There is no matching stop on the right.
    if (count == 0)
        view.verify_offset = 1;
    else
        view.verify_offset = std::max<std::int64_t>(1, view.verify_offset + direction * count);
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace

int command_forward(Editor& editor, std::string_view operands) {
    return page(editor, operands, 1);
}
int command_backward(Editor& editor, std::string_view operands) {
    return page(editor, operands, -1);
}
// A negative direction lowers the offset, which brings earlier columns of the text into view.
int command_left(Editor& editor, std::string_view operands) {
    return shift_view(editor, operands, -1);
}
int command_right(Editor& editor, std::string_view operands) {
    return shift_view(editor, operands, 1);
}

namespace {

// With two screens the cursor goes to the other one, whose view becomes current; with one the
// next (or previous) file of the ring is shown.
int other_window(Editor& editor, std::string_view operands, bool forward) {
    if (!operands.empty()) return invalid(editor, operands);
    ViewDetails* other = other_screen_view(editor);
    if (editor.settings.screen_count != 2 || !other) return switch_to_view(editor, forward);
    // The line buffer is written back while the old view is still current, and loaded again below
    // once the new one is. Swapping these steps would apply the buffer to the wrong view.
    commit_line_buffer(editor);
    Ring& ring = editor.ring;
    // Has to be read before make_current(), after which editor.view() is no longer the view being
    // left.
    const ViewDetails* old = editor.view();
    // The ring is searched by address because make_current() takes an iterator, not a pointer.
    for (auto at = ring.views().begin(); at != ring.views().end(); ++at)
        if (&*at == other) ring.make_current(at);
    editor.screen.other_view = old;
    // Flips between 0 and 1, in step with other_view, which now holds the view just left.
    editor.screen.current_screen = 1 - editor.screen.current_screen;
    load_line_buffer(editor);
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace

int command_nextwindow(Editor& editor, std::string_view operands) {
    return other_window(editor, operands, true);
}

int command_prevwindow(Editor& editor, std::string_view operands) {
    return other_window(editor, operands, false);
}

int command_rgtleft(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    std::int64_t count = 0;
    if (operands.empty()) {
        // Both ends of the verified range are included, hence the + 1.
        std::int64_t verify_width = view.settings.verify.end - view.settings.verify.start + 1;
        // The narrower of the file area and the verified range counts. With an area of 80 and
        // columns 1 to 60 verified, the count is 60 * 3 / 4 = 45: the offset goes from 1 to 46,
        // and the next RGTLEFT brings it back to 1.
        count = std::min<std::int64_t>(file_area_columns(editor), verify_width) * 3 / 4;
    } else {
        auto number = whole_number(operands);
        if (!number) {
            editor.display_error(Message::invalid_number, operands);
            return rc::invalid_operand;
        }
        if (*number > max_number) {
            editor.display_error(Message::number_too_large, "- MUST be <= 2000000000");
            return rc::invalid_operand;
        }
        count = *number;
    }
    // At the start of the verified columns it goes right, anywhere else back left.
    if (view.verify_offset <= view.settings.verify.start)
        view.verify_offset += count;
    else
        view.verify_offset = std::max<std::int64_t>(1, view.verify_offset - count);
    rebuild_rows(editor);
    return rc::ok;
}

int command_redraw(Editor& editor, std::string_view operands) {
    if (!operands.empty()) return invalid(editor, operands);
    // Nothing is painted here; the command only leaves a request for a full repaint.
    editor.screen.repaint_all = true;
    return rc::ok;
}

int command_refresh(Editor& editor, std::string_view operands) {
    if (!operands.empty()) return invalid(editor, operands);
    if (!editor.curses_running) return rc::refused;
    // in_macro reads as false during the rebuild, so a REFRESH issued by a macro is treated like
    // one from outside it.
    ScopedFlag shown(editor.in_macro, false);
    rebuild_rows(editor);
    return rc::ok;
}

// What Enter does depends on the area the cursor is in. In the file area it also depends on the
// CUA operand, the input mode and whether the file may be changed.
int command_enter(Editor& editor, std::string_view operands) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (!operands.empty() && !is(operands, "cua", 3)) return invalid(editor, operands);
    switch (view->current_area) {
    case Area::command: return sos_execute(editor, {});
    case Area::prefix: {
        // Committing comes before the test of `pending`, so that text just typed in the prefix
        // area can be taken into account.
        commit_line_buffer(editor);
        if (!view->file->pending.empty()) {
            sos_doprefix(editor, {});
            return rc::ok;
        }
        cursor_down(editor, CursorStyle::internal);
        move_cursor_to_first_column(editor);
        return rc::ok;
    }
    case Area::file: break;
    }
    // A read-only file skips both editing cases below, which leaves Enter as a plain move to the
    // next line.
    bool readonly = editor.is_readonly();
    if (!readonly && !operands.empty()) {
        // ENTER CUA breaks the line at the cursor and goes to the start of the new line.
        bool aligned = view->settings.newlines == 0;
        // A failed split returns at once, with the cursor not yet moved down.
        if (int code = command_split(editor, aligned ? "aligned cursor" : "cursor"); code != rc::ok) return code;
        // The column is set while the cursor is still on the upper part of the split line; only
        // then does it step down. The code returned is that of setting the column.
        int code = aligned ? sos_firstchar(editor, {}) : sos_firstcol(editor, {});
        cursor_down(editor, CursorStyle::internal);
        return code;
    }
    if (!readonly && view->settings.inputmode == InputMode::line) {
        commit_line_buffer(editor);
        // The new line gets the lowest selection level on display, so that it falls within the
        // range being shown.
        return add_lines(editor, *view,
                         {.after = effective_current_line(editor),
                          .select_level = view->settings.display_low,
                          .place_cursor = true,
                          .keep_current = true});
    }
    cursor_down(editor, CursorStyle::internal);
    view->cursor_column = 0;
    return rc::ok;
}

int command_tabpre(Editor& editor, std::string_view) {
    // The cursor is not moved, and rc::ok lets a macro that still uses this command carry on.
    editor.display_error(Message::text_only, "TABPRE is deprecated. Use 'CURSOR PREFIX'", true);
    return rc::ok;
}

int command_retrieve(Editor& editor, std::string_view operands) {
    std::string marks;
    for (char c : operands)
        if (c != ' ') marks += c;
    if (marks.empty()) {
        retrieve_to_command_line(editor, 1, 1);
        return rc::ok;
    }
    // 0 is passed on when the marks carry no sign.
    int direction = 0;
    if (marks.back() == '+' || marks.back() == '-') {
        // A final + becomes -1 and a final - becomes 1, the direction that a bare RETRIEVE uses as
        // well.
        direction = marks.back() == '+' ? -1 : 1;
        marks.pop_back();
    }
    if (marks.find_first_not_of('?') != std::string::npos) return invalid(editor, operands);
    retrieve_to_command_line(editor, direction, static_cast<int>(marks.size()) + 1);
    return rc::ok;
}

}  // namespace pux
