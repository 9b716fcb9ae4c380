// SOS and its subcommands that move the cursor: between the areas, to the edges of the current
// area, to characters of the text, to fields, margins and the marked block; and those that act on
// the command line (QCMND, EXECUTE) or open an entry of a directory listing (EDIT).
#include <sys/stat.h>

#include <algorithm>

#include <fmt/format.h>

#include "editor/commands/command_handlers.h"
#include "editor/commands/preserve.h"
#include "editor/commands/sos_support.h"
#include "editor/core/command_line.h"
#include "editor/core/command_memory.h"
#include "editor/core/command_table.h"
#include "editor/core/directory_listing.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/core/views.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

constexpr size_t most_subcommands = 10;

int first_line_row(const RowMap& rows, bool from_bottom) {
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        int row = from_bottom ? count - 1 - i : i;
        if (rows[static_cast<size_t>(row)].shows_line()) return row;
    }
    return -1;
}

// The cursor's column in the command line's window, 0-based.
int command_window_column(const Editor& editor) {
    const CommandLineState& line = editor.screen.command_line;
    return static_cast<int>(line.cursor - (line.offset - 1));
}

// The row of the file area that shows the line, or the current line's row when none does.
void put_cursor_on_row_of(Editor& editor, LineNumber line) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    int row = find_row_of_line(editor.screen.rows, line);
    view.cursor_row = row >= 0 ? row : current_line_row(view, file_area_rows(editor));
}

int edge_row(Editor& editor, bool bottom) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    int row = first_line_row(editor.screen.rows, bottom);
    if (row < 0) return rc::ok;
    LineNumber line = editor.screen.rows[static_cast<size_t>(row)].line_number;
    if (view.current_area == Area::command) {
        // The same terminal column, now in the file area.
        int terminal_column = current_window(editor, Window::command).column + command_window_column(editor);
        int file_column = terminal_column - current_window(editor, Window::file).column;
        view.previous_area = Area::command;
        view.current_area = Area::file;
        view.cursor_column = std::clamp(file_column, 0, std::max(file_area_columns(editor) - 1, 0));
        set_focus_line(editor, line);
        view.cursor_row = row;
        return rc::ok;
    }
    if (view.cursor_row != row) set_focus_line(editor, line);
    view.cursor_row = row;
    return rc::ok;
}

// From the prefix area to the same row of the file area.
void leave_prefix_area(ViewDetails& view) {
    if (view.current_area != Area::prefix) return;
    view.current_area = Area::file;
    view.cursor_column = 0;
}

int to_margin(Editor& editor, std::int64_t column) {
    ViewDetails& view = *editor.view();
    leave_prefix_area(view);
    move_cursor_to_column(editor, std::max<std::int64_t>(column, 1));
    return rc::ok;
}

// The first non-blank byte of the text; 0 for a blank or empty one.
size_t first_nonblank(std::string_view text) {
    size_t index = text.find_first_not_of(' ');
    return index == std::string_view::npos ? 0 : index;
}

// The places the cursor can rest in, in the order of the terminal: the command line and, on each
// row that shows a line, the prefix area and the file area.
struct Field {
    int terminal_row;
    int terminal_column;
    Area area;
    int row;  // of the file area; -1 for the command line
};

std::vector<Field> screen_fields(Editor& editor) {
    ViewDetails& view = *editor.view();
    rebuild_rows(editor);
    std::vector<Field> fields;
    const Rect& command = current_window(editor, Window::command);
    if (command.exists()) fields.push_back({command.row, command.column, Area::command, -1});
    const Rect& file = current_window(editor, Window::file);
    const Rect& prefix = current_window(editor, Window::prefix);
    const RowMap& rows = editor.screen.rows;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ScreenRow& row = rows[static_cast<size_t>(r)];
        if (view.settings.prefix_on && prefix.exists() && row.prefix_enterable)
            fields.push_back({prefix.row + r, prefix.column, Area::prefix, r});
        if (file.exists() && row.file_enterable) fields.push_back({file.row + r, file.column, Area::file, r});
    }
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        return a.terminal_row != b.terminal_row ? a.terminal_row < b.terminal_row
                                                : a.terminal_column < b.terminal_column;
    });
    return fields;
}

int step_field(Editor& editor, int direction) {
    ViewDetails& view = *editor.view();
    std::vector<Field> fields = screen_fields(editor);
    if (fields.empty()) return rc::ok;
    const int count = static_cast<int>(fields.size());
    int here = -1;
    for (int i = 0; i < count; ++i)
        if (fields[static_cast<size_t>(i)].area == view.current_area &&
            (view.current_area == Area::command || fields[static_cast<size_t>(i)].row == view.cursor_row))
            here = i;
    int next = here < 0 ? (direction > 0 ? 0 : count - 1) : (here + direction + count) % count;
    if (next == here) return rc::ok;
    const Field& field = fields[static_cast<size_t>(next)];
    if (field.area == Area::command) {
        move_cursor_to_command_line(editor, 1);
        return rc::ok;
    }
    LineNumber line = editor.screen.rows[static_cast<size_t>(field.row)].line_number;
    if (view.current_area == Area::command) view.previous_area = Area::command;
    set_focus_line(editor, line);
    view.current_area = field.area;
    view.cursor_row = field.row;
    view.cursor_column = 0;
    view.prefix_cursor_column = 0;
    return rc::ok;
}

int block_edge(Editor& editor, bool end) {
    ViewDetails& view = *editor.view();
    if (editor.ring.empty() || &view != editor.ring.current() || view.block_type == BlockType::none) {
        editor.display_error(Message::block_not_in_current_file);
        return rc::refused;
    }
    LineNumber line = end ? view.block_end_line : view.block_start_line;
    std::int64_t column = end ? view.block_end_col : view.block_start_col;
    if (view.block_type == BlockType::column) line = end ? view.file->lines.count() : 1;
    line = std::clamp<LineNumber>(line, 1, std::max<LineNumber>(view.file->lines.count(), 1));
    const LineNode* node = view.file->lines.find_line(line);
    if (node && (node->select < view.settings.display_low || node->select > view.settings.display_high)) {
        editor.display_error(Message::block_boundary_excluded);
        return rc::refused;
    }
    leave_prefix_area(view);
    int result;
    {
        auto saved_feel = editor.settings.compat_feel;
        editor.settings.compat_feel = 1;
        result = execute_command_line(editor, fmt::format(":{}", line));
        editor.settings.compat_feel = saved_feel;
    }
    if (view.block_type != BlockType::line && view.current_area != Area::command)
        move_cursor_to_column(editor, std::max<std::int64_t>(column, 1));
    return result;
}

}  // namespace

int command_sos(Editor& editor, std::string_view operands) {
    // The tenth word takes the rest of the text, as operands of its subcommand.
    std::vector<std::string> words;
    for (size_t at = operands.find_first_not_of(" \t"); at != std::string_view::npos;
         at = operands.find_first_not_of(" \t", at)) {
        size_t end = words.size() + 1 == most_subcommands
                         ? operands.find_last_not_of(" \t") + 1
                         : std::min(operands.size(), operands.find_first_of(" \t", at));
        words.emplace_back(operands.substr(at, end - at));
        at = end;
    }
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    int result = rc::ok;
    for (const std::string& word : words) {
        result = execute_set_or_sos_command(editor, word, false);
        if (result != rc::ok) break;
    }
    return result;
}

int sos_current(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) {
        view.previous_area = view.current_area;
        view.current_area = Area::file;
    }
    if (view.focus_line != view.current_line) set_focus_line(editor, view.current_line);
    put_cursor_on_row_of(editor, view.current_line);
    return rc::ok;
}

int sos_topedge(Editor& editor, std::string_view) {
    return edge_row(editor, false);
}

int sos_bottomedge(Editor& editor, std::string_view) {
    return edge_row(editor, true);
}

int sos_leftedge(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    leave_prefix_area(view);
    if (view.current_area == Area::file)
        view.cursor_column = 0;
    else
        editor.screen.command_line.cursor = static_cast<int>(editor.screen.command_line.offset - 1);
    return rc::ok;
}

int sos_rightedge(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    leave_prefix_area(view);
    int last = area_window_columns(editor) - 1;
    if (view.current_area == Area::file)
        view.cursor_column = last;
    else
        editor.screen.command_line.cursor = static_cast<int>(editor.screen.command_line.offset - 1) + last;
    return rc::ok;
}

int sos_firstcol(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::prefix: view.prefix_cursor_column = 0; break;
    case Area::file:
        view.verify_offset = 1;
        view.cursor_column = 0;
        break;
    case Area::command:
        editor.screen.command_line.offset = 1;
        editor.screen.command_line.cursor = 0;
        break;
    }
    return rc::ok;
}

int sos_lastcol(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    int last = area_window_columns(editor) - 1;
    switch (view.current_area) {
    case Area::prefix: view.prefix_cursor_column = last; break;
    case Area::file: view.cursor_column = last; break;
    case Area::command:
        editor.screen.command_line.cursor = static_cast<int>(editor.screen.command_line.offset - 1) + last;
        break;
    }
    return rc::ok;
}

int sos_prefix(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command || !view.settings.prefix_on) return rc::ok;
    commit_line_buffer(editor);
    view.current_area = Area::prefix;
    view.prefix_cursor_column = 0;
    return rc::ok;
}

int sos_firstchar(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    size_t index = 0;
    switch (view.current_area) {
    case Area::prefix: view.prefix_cursor_column = 0; return rc::ok;
    case Area::file: {
        // The stored line, not what was typed over it since.
        rebuild_rows(editor);
        const RowMap& rows = editor.screen.rows;
        if (view.cursor_row < 0 || view.cursor_row >= static_cast<int>(rows.size())) return rc::ok;
        const ScreenRow& row = rows[static_cast<size_t>(view.cursor_row)];
        std::string_view stored = row.node && row.kind == ScreenRowKind::line ? std::string_view(row.node->text) : "";
        index = first_nonblank(stored);
        break;
    }
    case Area::command: index = first_nonblank(editor.screen.command_line.text); break;
    }
    move_cursor_to_column(editor, static_cast<std::int64_t>(index) + 1);
    return rc::ok;
}

int sos_endchar(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        int most = view.settings.prefix_width - 1 - view.settings.prefix_gap;
        view.prefix_cursor_column = std::max(0, std::min(most, static_cast<int>(editor.buffer.prefix.size())));
        return rc::ok;
    }
    move_cursor_to_column(editor, static_cast<std::int64_t>(area_text(editor).text->size()) + 1);
    return rc::ok;
}

int sos_startendchar(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    AreaText at = area_text(editor);
    const auto length = static_cast<std::int64_t>(at.text->size());
    switch (view.current_area) {
    case Area::prefix: view.prefix_cursor_column = at.position < length ? static_cast<int>(length) : 0; return rc::ok;
    case Area::file: {
        std::int64_t end = std::min(length, view.settings.verify.end);
        return at.position + 1 > end ? sos_firstcol(editor, {}) : sos_endchar(editor, {});
    }
    case Area::command: return length < at.position + 1 ? sos_firstcol(editor, {}) : sos_endchar(editor, {});
    }
    return rc::ok;
}

int sos_tabfieldf(Editor& editor, std::string_view) {
    return step_field(editor, 1);
}

int sos_tabfieldb(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    // A cursor inside a field goes to its start first.
    switch (view.current_area) {
    case Area::file:
        if (view.cursor_column != 0) {
            view.cursor_column = 0;
            return rc::ok;
        }
        break;
    case Area::prefix:
        if (view.prefix_cursor_column != 0) {
            view.prefix_cursor_column = 0;
            return rc::ok;
        }
        break;
    case Area::command:
        if (command_window_column(editor) != 0) {
            editor.screen.command_line.cursor = static_cast<int>(editor.screen.command_line.offset - 1);
            return rc::ok;
        }
        break;
    }
    return step_field(editor, -1);
}

int sos_marginl(Editor& editor, std::string_view) {
    return to_margin(editor, editor.view()->settings.margin_left);
}

int sos_marginr(Editor& editor, std::string_view) {
    return to_margin(editor, editor.view()->settings.margin_right);
}

int sos_parindent(Editor& editor, std::string_view) {
    const ViewSettings& settings = editor.view()->settings;
    return to_margin(editor, settings.margin_indent_relative ? settings.margin_left + settings.margin_indent
                                                             : settings.margin_indent);
}

int sos_blockstart(Editor& editor, std::string_view) {
    return block_edge(editor, false);
}

int sos_blockend(Editor& editor, std::string_view) {
    return block_edge(editor, true);
}

int sos_makecurr(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command) return rc::ok;
    make_current_line(editor, view.focus_line);
    return rc::ok;
}

int sos_qcmnd(Editor& editor, std::string_view) {
    move_cursor_to_command_line(editor, 1);
    editor.screen.command_line = {};
    return rc::ok;
}

int sos_execute(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (view && view->current_area != Area::command) move_cursor_to_command_line(editor, 1);
    CommandLineState& line = editor.screen.command_line;
    std::string text = line.text;
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    // A line that begins with '&' stays on the command line to be run again.
    bool keep = !text.empty() && text.front() == '&';
    line = {};
    if (keep) text.erase(0, 1);
    add_to_command_history(editor, text);
    ScopedFlag typed(editor.command_line_entry, true);
    ScopedFlag outside_macro(editor.in_macro, false);
    int code = execute_command_line(editor, text);
    if (keep) {
        editor.screen.command_line.text = "&" + text;
        editor.screen.command_line.cursor = static_cast<int>(text.size()) + 1;
    }
    return code;
}

int sos_edit(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view || view->file->pseudo_kind != PseudoKind::directory) return rc::refused;
    // The line used: the current line from the command line, else the focus line.
    LineNumber number = view->current_area == Area::command ? view->current_line : view->focus_line;
    if (number < 1 || number > view->file->lines.count()) return rc::refused;
    commit_line_buffer(editor);
    const std::string& text = view->file->lines.find_line(number)->text;
    if (text.size() <= listing_name_column) return rc::refused;
    // The entry by its own name, whatever characters it holds; the system follows links.
    std::string directory = editor.directory_listing.directory;
    if (!directory.empty() && directory.back() != '/') directory += '/';
    std::string path = directory + text.substr(listing_name_column);
    struct stat status {};
    int result;
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        // The new listing keeps the look of the old one.
        PreservedSettings look = preserve_settings(*view);
        result = build_directory_listing(editor, path + "/", "*");
        if (result != rc::ok) {
            editor.display_error(Message::path_not_found, path);
            return result;
        }
        result = show_directory_listing(editor, path);
        if (result == rc::ok) restore_settings(*editor.view(), look);
    } else {
        result = edit_file(editor, path, false);
    }
    if (editor.view()) load_line_buffer(editor);
    return result;
}

}  // namespace pux
