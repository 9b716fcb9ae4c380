/*
 * Steps the cursor from one field of the screen to another. tab_to_field rebuilds the rows, turns
 * the cursor into a FieldPosition and walks the cycle with find_next_field or find_previous_field
 * until field_accepts_cursor agrees; move_cursor_to_field_position then writes the result into the
 * view. The two step functions compute positions without moving anything and may return a field
 * that takes no cursor, so their result has to be checked before the cursor goes there.
 */
#include "editor/screen/cursor_fields.h"

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

bool is_command(FieldArea area) {
    return area == FieldArea::command_top || area == FieldArea::command_bottom;
}

bool is_prefix(FieldArea area) {
    return area == FieldArea::prefix_left || area == FieldArea::prefix_right;
}

}  // namespace

// The prefix field depends on its window existing, and its side on the setting. Without a view
// both fields stay none.
ScreenFields get_screen_fields(const Editor& editor) {
    ScreenFields fields;
    const ViewDetails* view = editor.view();
    if (!view) return fields;
    if (current_window(editor, Window::prefix).exists())
        fields.prefix = view->settings.prefix_right ? FieldArea::prefix_right : FieldArea::prefix_left;
    if (has_command_line(editor))
        fields.command = view->settings.cmdline_position == CmdlinePosition::top ? FieldArea::command_top
                                                                                 : FieldArea::command_bottom;
    return fields;
}

// Needs a view. On the command line the row is 0, while the step functions carry the row they came
// from into a command position, so two command positions can differ in their row.
FieldPosition get_cursor_field_position(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    switch (view.current_area) {
    case Area::file: return {view.cursor_row, FieldArea::file};
    case Area::prefix:
        return {view.cursor_row, view.settings.prefix_right ? FieldArea::prefix_right : FieldArea::prefix_left};
    case Area::command:
        return {0, view.settings.cmdline_position == CmdlinePosition::bottom ? FieldArea::command_bottom
                                                                             : FieldArea::command_top};
    }
    return {};
}

// Positions outside the file and prefix areas have no row to check and are accepted. A row outside
// the row map is refused, so the step functions need not check the rows they return.
bool field_accepts_cursor(const Editor& editor, FieldPosition position) {
    if (position.area != FieldArea::file && !is_prefix(position.area)) return true;
    const RowMap& rows = screen_rows(editor);
    if (position.row < 0 || position.row >= static_cast<int>(rows.size())) return false;
    const ScreenRow& row = rows[static_cast<size_t>(position.row)];
    return position.area == FieldArea::file ? row.file_enterable : row.prefix_enterable;
}

// With a left prefix area, a command line and lines on rows 2 to 5, {5, prefix_left} leads to {5,
// file}, then to {5, command}, then to {2, prefix_left}. Rows between the first and last are
// stepped through whether or not they take the cursor.
FieldPosition find_next_field(const Editor& editor, FieldPosition p, ScreenFields fields) {
    int first = find_first_line_row(screen_rows(editor));
    int last = find_last_line_row(screen_rows(editor));
    bool left = fields.prefix == FieldArea::prefix_left;
    bool right = fields.prefix == FieldArea::prefix_right;
    FieldPosition start_of_rows{first, left ? FieldArea::prefix_left : FieldArea::file};
    switch (p.area) {
    case FieldArea::prefix_right:
        if (p.row >= last)
            return fields.command != FieldArea::none ? FieldPosition{p.row, fields.command}
                                                     : FieldPosition{first, FieldArea::file};
        return {p.row + 1, FieldArea::file};
    case FieldArea::file:
        if (right) return {p.row, FieldArea::prefix_right};
        if (p.row >= last)
            return fields.command != FieldArea::none ? FieldPosition{p.row, fields.command} : start_of_rows;
        return {p.row + 1, left ? FieldArea::prefix_left : FieldArea::file};
    case FieldArea::prefix_left: return {p.row, FieldArea::file};
    case FieldArea::command_top:
    case FieldArea::command_bottom: return start_of_rows;
    case FieldArea::none: break;
    }
    return {};
}

// The mirror of find_next_field: with the same screen, {2, prefix_left} leads to the command line
// and from there to {5, file}. Without a command line the first row wraps straight to the last.
FieldPosition find_previous_field(const Editor& editor, FieldPosition p, ScreenFields fields) {
    int first = find_first_line_row(screen_rows(editor));
    int last = find_last_line_row(screen_rows(editor));
    bool left = fields.prefix == FieldArea::prefix_left;
    bool right = fields.prefix == FieldArea::prefix_right;
    FieldPosition end_of_rows{last, right ? FieldArea::prefix_right : FieldArea::file};
    switch (p.area) {
    case FieldArea::prefix_right: return {p.row, FieldArea::file};
    case FieldArea::file:
        if (left) return {p.row, FieldArea::prefix_left};
        if (p.row <= first)
            return fields.command != FieldArea::none ? FieldPosition{p.row, fields.command} : end_of_rows;
        return {p.row - 1, right ? FieldArea::prefix_right : FieldArea::file};
    case FieldArea::prefix_left:
        if (p.row <= first)
            return fields.command != FieldArea::none ? FieldPosition{p.row, fields.command}
                                                     : FieldPosition{last, FieldArea::file};
        return {p.row - 1, FieldArea::file};
    case FieldArea::command_top:
    case FieldArea::command_bottom: return end_of_rows;
    case FieldArea::none: break;
    }
    return {};
}

// Expects `to` to have been accepted already. Coming from the command line, that area is stored as
// the previous one before the current area is overwritten.
void move_cursor_to_field_position(Editor& editor, FieldPosition from, FieldPosition to) {
    ViewDetails& view = *editor.view();
    if (is_command(to.area)) {
        if (!is_command(from.area)) move_cursor_to_command_line(editor, 1);
        CommandLineState& line = editor.screen.command_line;
        // The offset is 1-based and the cursor 0-based: with text shown from column 11, the cursor
        // becomes 10, the first column shown.
        line.cursor = static_cast<int>(line.offset - 1);
        return;
    }
    if (is_command(from.area)) view.previous_area = Area::command;
    view.current_area = to.area == FieldArea::file ? Area::file : Area::prefix;
    if (view.current_area == Area::file)
        view.cursor_column = 0;
    else
        view.prefix_cursor_column = 0;
    const RowMap& rows = screen_rows(editor);
    // A row that shows no line cannot supply a focus line, so the old one stays and its buffer is
    // loaded again.
    if (to.row >= 0 && to.row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(to.row)].shows_line())
        set_focus_line(editor, rows[static_cast<size_t>(to.row)].line_number);
    else
        load_line_buffer(editor);
    view.cursor_row = to.row;
    rebuild_rows(editor);
}

void tab_to_field(Editor& editor, bool forward) {
    rebuild_rows(editor);
    ScreenFields fields = get_screen_fields(editor);
    FieldPosition from = get_cursor_field_position(editor);
    FieldPosition to = from;
    // Three fields a row and the command line bound the search, whatever the rows hold.
    for (size_t tries = screen_rows(editor).size() * 3 + 2; tries > 0; --tries) {
        to = forward ? find_next_field(editor, to, fields) : find_previous_field(editor, to, fields);
        // Command positions are compared by area because their rows can differ. A start row above
        // the first line row never comes round again; the limit on tries ends that search.
        bool back_at_start = is_command(from.area) ? is_command(to.area) : to == from;
        if (to.area == FieldArea::none || back_at_start) return;
        if (field_accepts_cursor(editor, to)) {
            // Committed before the move, which changes the focus line or reloads the buffer. A
            // search that finds nothing leaves the buffer alone.
            commit_line_buffer(editor);
            move_cursor_to_field_position(editor, from, to);
            return;
        }
    }
}

}  // namespace pux
