// CURSOR, FORWARD, BACKWARD, LEFT, RIGHT and ENTER: moving the cursor and the view.
#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/views.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

std::vector<std::string_view> split_words(std::string_view text, size_t most) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (words.size() < most) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        size_t end = words.size() + 1 == most ? text.find_last_not_of(" \t") + 1 : text.find_first_of(" \t", at);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A whole number of at most ten digits after an optional '+'.
std::optional<std::int64_t> whole_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool is(std::string_view word, std::string_view name, int min_abbrev) {
    return match_abbreviation(name, word, min_abbrev);
}

int invalid(Editor& editor, std::string_view text) {
    editor.display_error(Message::invalid_operand, text);
    return rc::invalid_operand;
}

std::string line_limit(LineNumber count) {
    return "- MUST be <= " + std::to_string(count);
}

// CURSOR HOME: between the command line and the area it came from.
int cursor_home(Editor& editor, bool save) {
    toggle_cursor_command_line(editor, save);
    return rc::ok;
}

// CURSOR FILE line [column]: a file position that is on the screen.
int cursor_file(Editor& editor, std::span<const std::string_view> words) {
    ViewDetails& view = *editor.view();
    if (words.size() < 2) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    auto line = whole_number(words[1]);
    if (!line) {
        editor.display_error(Message::invalid_number, words[1]);
        return rc::invalid_operand;
    }
    if (*line > view.file->lines.count()) {
        editor.display_error(Message::number_too_large, line_limit(view.file->lines.count()));
        return rc::invalid_operand;
    }
    std::int64_t column = 1;
    if (words.size() > 2) {
        auto given = whole_number(words[2]);
        if (!given || *given == 0) {
            editor.display_error(Message::invalid_number, words[2]);
            return rc::invalid_operand;
        }
        column = *given;
    }
    commit_line_buffer(editor);
    rebuild_rows(editor);
    if (find_row_of_line(editor.screen.rows, *line) < 0) {
        editor.display_error(Message::invalid_cursor_line_or_column);
        return rc::invalid_operand;
    }
    set_focus_line(editor, *line);
    view.current_area = Area::file;
    rebuild_rows(editor);
    move_cursor_to_column(editor, column);
    return rc::ok;
}

// CURSOR SCREEN or ESCREEN row [column]: a position within the file area, counted from 1.
int cursor_screen(Editor& editor, std::span<const std::string_view> words) {
    ViewDetails& view = *editor.view();
    if (words.empty()) return rc::ok;
    auto row = whole_number(words[0]);
    std::int64_t column = 1;
    if (words.size() > 1) {
        auto given = whole_number(words[1]);
        if (!given) {
            editor.display_error(Message::invalid_number, words[1]);
            return rc::invalid_operand;
        }
        column = std::max<std::int64_t>(1, *given);
    }
    if (!row) {
        editor.display_error(Message::invalid_number, words[0]);
        return rc::invalid_operand;
    }
    commit_line_buffer(editor);
    rebuild_rows(editor);
    const RowMap& rows = editor.screen.rows;
    int target = *row == 0 ? view.cursor_row : static_cast<int>(std::min<std::int64_t>(*row, rows.size()) - 1);
    if (target < 0 || target >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(target)].shows_line() ||
        !rows[static_cast<size_t>(target)].file_enterable) {
        editor.display_error(Message::improper_cursor_position);
        return rc::at_edge;
    }
    set_focus_line(editor, rows[static_cast<size_t>(target)].line_number);
    view.current_area = Area::file;
    rebuild_rows(editor);
    view.cursor_column =
        static_cast<int>(std::min<std::int64_t>(column - 1, std::max(0, file_area_columns(editor) - 1)));
    return rc::ok;
}

// CURSOR GOTO line column: the position is made visible. Text typed on the old focus line is
// stored first, so that going off the screen loses nothing.
int cursor_goto(Editor& editor, std::span<const std::string_view> words) {
    ViewDetails& view = *editor.view();
    if (words.size() < 3) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    auto line = whole_number(words[1]);
    auto column = whole_number(words[2]);
    if (!line || !column) {
        editor.display_error(Message::invalid_number, !line ? words[1] : words[2]);
        return rc::invalid_operand;
    }
    if (*line > view.file->lines.count() || *column > editor.settings.width) {
        editor.display_error(Message::invalid_cursor_line_or_column);
        return rc::at_edge;
    }
    commit_line_buffer(editor);
    rebuild_rows(editor);
    if (find_row_of_line(editor.screen.rows, *line) < 0) view.current_line = *line;
    set_focus_line(editor, *line);
    view.current_area = Area::file;
    rebuild_rows(editor);
    move_cursor_to_column(editor, *column == 0 ? view.verify_offset : *column);
    return rc::ok;
}

}  // namespace

int command_cursor(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 6);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 2 && is(words[words.size() - 2], "priority", 1)) {
        auto priority = whole_number(words.back());
        if (!priority) {
            editor.display_error(Message::invalid_number, words.back());
            return rc::invalid_operand;
        }
        if (*priority > 256) {
            editor.display_error(Message::number_too_large, "- MUST be <= 256");
            return rc::invalid_operand;
        }
        words.resize(words.size() - 2);
    }
    if (!editor.view()) return rc::ok;
    std::string_view form = words.front();
    auto single = [&](int (*mover)(Editor&)) { return words.size() > 1 ? invalid(editor, form) : mover(editor); };
    std::span<const std::string_view> rest(words.data() + 1, words.size() - 1);
    if (is(form, "escreen", 1) || is(form, "screen", 1)) return cursor_screen(editor, rest);
    if (is(form, "left", 4)) return single(cursor_left);
    if (is(form, "right", 5)) return single(cursor_right);
    if (is(form, "up", 2)) return single(cursor_up);
    if (is(form, "down", 4)) return single(cursor_down);
    if (is(form, "home", 4)) {
        if (rest.size() > 1 || (rest.size() == 1 && !is(rest[0], "save", 1))) return invalid(editor, rest[0]);
        return cursor_home(editor, rest.size() == 1);
    }
    if (is(form, "column", 1)) {
        ViewDetails& view = *editor.view();
        if (view.current_area == Area::command) toggle_cursor_command_line(editor, true);
        move_cursor_to_column(editor, view.current_column);
        return rc::ok;
    }
    if (is(form, "cmdline", 2)) {
        std::int64_t column = 1;
        if (!rest.empty()) {
            auto given = whole_number(rest[0]);
            if (!given || *given == 0) {
                editor.display_error(Message::invalid_number, rest[0]);
                return rc::invalid_operand;
            }
            column = *given;
        }
        move_cursor_to_command_line(editor, static_cast<int>(std::min<std::int64_t>(column, editor.settings.width)));
        return rc::ok;
    }
    if (is(form, "file", 1)) return cursor_file(editor, words);
    if (is(form, "goto", 4)) return cursor_goto(editor, words);
    if (is(form, "prefix", 1)) {
        ViewDetails& view = *editor.view();
        if (words.size() > 1) return invalid(editor, form);
        if (!view.settings.prefix_on || view.current_area == Area::command) return rc::ok;
        view.current_area = view.current_area == Area::prefix ? Area::file : Area::prefix;
        view.cursor_column = 0;
        view.prefix_cursor_column = 0;
        return rc::ok;
    }
    return cursor_screen(editor, words);
}

namespace {

// FORWARD and BACKWARD: by screens, half screens or lines.
int page(Editor& editor, std::string_view operands, int direction) {
    auto words = split_words(operands, 3);
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    auto to_end = [&] { return direction > 0 ? command_bottom(editor, {}) : command_top(editor, {}); };
    auto to_start = [&] { return direction > 0 ? command_top(editor, {}) : command_bottom(editor, {}); };
    bool lines = false;
    std::int64_t count = 1;
    if (words.size() == 1) {
        if (words[0] == "*") return to_end();
        if (is(words[0], "half", 4)) {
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
    if (count == 0) return to_start();
    return lines ? advance_current_line(editor, direction * count) : scroll_by_pages(editor, direction, count);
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
        if (*number > max_number) {
            editor.display_error(Message::number_too_large, "- MUST be <= 2000000000");
            return rc::invalid_operand;
        }
        count = *number;
    }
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
    commit_line_buffer(editor);
    Ring& ring = editor.ring;
    const ViewDetails* old = editor.view();
    for (auto at = ring.views().begin(); at != ring.views().end(); ++at)
        if (&*at == other) ring.make_current(at);
    editor.screen.other_view = old;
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
        std::int64_t verify_width = view.settings.verify.end - view.settings.verify.start + 1;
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
    editor.screen.repaint_all = true;
    return rc::ok;
}

int command_refresh(Editor& editor, std::string_view operands) {
    if (!operands.empty()) return invalid(editor, operands);
    if (!editor.curses_running) return rc::refused;
    ScopedFlag shown(editor.in_macro, false);
    rebuild_rows(editor);
    return rc::ok;
}

int command_enter(Editor& editor, std::string_view operands) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    if (!operands.empty() && !is(operands, "cua", 3)) return invalid(editor, operands);
    switch (view->current_area) {
    case Area::command: return sos_execute(editor, {});
    case Area::prefix: {
        commit_line_buffer(editor);
        if (!view->file->pending.empty()) {
            sos_doprefix(editor, {});
            return rc::ok;
        }
        int code = cursor_down(editor);
        view->prefix_cursor_column = 0;
        return code == rc::at_edge ? rc::ok : code;
    }
    case Area::file: break;
    }
    if (!editor.is_readonly() && view->settings.inputmode == InputMode::line) {
        FileEdit edit(editor);
        LineNumber after = std::min(view->focus_line, view->file->lines.count());
        edit.insert_after(after, {});
        view->file->lines.find_line(after + 1)->select = view->settings.display_low;
        view->focus_line = after + 1;
        if (find_row_of_line(editor.screen.rows, after) < 0 || view->cursor_row + 1 >= file_area_rows(editor))
            view->current_line = after + 1;
        view->cursor_column = 0;
        view->verify_offset = 1;
    } else {
        cursor_down(editor);
        view->cursor_column = 0;
    }
    return rc::ok;
}

}  // namespace pux
