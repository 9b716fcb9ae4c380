/*
 * Turns settings into the words and numbers that query items report, and works out where the
 * current line and the cursor are. The formatters depend only on what they are given, while the
 * readers start from the editor's current view. line_text, line_at, cursor_field and
 * current_line_screen_row follow that view without a null check, so one must exist before they are
 * called. current_screen_layout may build the layout on first use, which is why it needs an editor
 * it can change. In batch mode or without curses the cursor counts as being on the command line.
 */
#include "editor/settings/item_values.h"

#include <fmt/format.h>

#include <array>

#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

std::string number_text(std::int64_t n) {
    return std::to_string(n);
}

std::string_view backup_name(Backup backup) {
    switch (backup) {
    case Backup::off: return "OFF";
    case Backup::temp: return "TEMP";
    case Backup::keep: return "KEEP";
    case Backup::inplace: return "INPLACE";
    }
    return "OFF";
}

std::string_view eolout_name(EolOut eolout) {
    constexpr std::array<std::string_view, 4> names = {"NONE", "LF", "CRLF", "CR"};
    // The names stand in the order of the EolOut values, so a reordered enum needs the same change
    // here. The mask keeps the index within the four names.
    return names[static_cast<size_t>(eolout) & 3];
}

std::string row_position_text(RowPosition position, bool curline) {
    switch (position.anchor) {
    case RowAnchor::middle:
        if (curline && position.offset == 0) return "M";
        // The sign is written even for zero and up: offset 3 gives "M+3", and offset 0 without
        // `curline` gives "M+0".
        return fmt::format("M{:+d}", position.offset);
    case RowAnchor::top: return number_text(position.offset);
    // A bottom row is reported as negative whichever sign it was stored with: 2 and -2 both give
    // "-2".
    case RowAnchor::bottom: return number_text(position.offset < 0 ? position.offset : -position.offset);
    }
    return {};
}

std::string tabs_text(const TabStops& tabs) {
    // The step is the distance between the first two stops, so both must be filled in: stops 1 and
    // 9 give "INCR 8".
    if (tabs.incremental) return fmt::format("INCR {}", tabs.stops[1] - tabs.stops[0]);
    std::string text;
    for (int i = 0; i < tabs.count; ++i) text += fmt::format("{} ", tabs.stops[static_cast<size_t>(i)]);
    return text;
}

std::string colour_text(const Editor& editor, const ColourAttribute& colour) {
    return format_colour_attribute(colour, editor.screen.colour_terminal);
}

const ScreenLayout& current_screen_layout(Editor& editor) {
    // The first screen has no window until a layout has been made, as when nothing has been
    // painted yet, so it is made here on demand.
    if (!editor.screen.layout.screens[0].screen.exists()) update_layout(editor);
    return editor.screen.layout.screens[static_cast<size_t>(editor.screen.current_screen)];
}

int current_line_screen_row(Editor& editor) {
    const Rect& file_area = current_screen_layout(editor).window(Window::file);
    const ViewDetails& view = *editor.view();
    // The row kept in the view is used only while curses runs and it is not negative; otherwise
    // the row is computed from the CURLINE setting and the height of the file area.
    int row = view.curline_row >= 0 && editor.curses_running
                  ? view.curline_row
                  : compute_screen_row(view.settings.curline, file_area.rows);
    return file_area.row + row;
}

std::string_view line_text(const Editor& editor, LineNumber number) {
    const ViewDetails& view = *editor.view();
    const LineNode& line = *view.file->lines.find_line(number);
    // A sentinel can be the focus line too, but its text is taken from the list and not from the
    // editing buffer.
    if (number == view.focus_line && !view.file->lines.is_sentinel(&line)) return editor.buffer.text;
    return line.text;
}

LineNumber reported_line(const Editor& editor) {
    return effective_current_line(editor, true);
}

const LineNode& line_at(const Editor& editor, LineNumber number) {
    return *editor.view()->file->lines.find_line(number);
}

bool cursor_on_command_line(const Editor& editor) {
    return editor.options.batch_mode || !editor.curses_running || editor.view()->current_area == Area::command;
}

CursorField cursor_field(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    if (editor.options.batch_mode || !editor.curses_running || view.current_area == Area::command) {
        const CommandLineState& line = editor.screen.command_line;
        return {line.text, static_cast<size_t>(line.cursor), Area::command};
    }
    if (view.current_area == Area::prefix)
        return {editor.buffer.prefix, static_cast<size_t>(view.prefix_cursor_column), Area::prefix};
    // The screen column is shifted by the first column shown: cursor column 4 with a verify offset
    // of 10 gives index 13.
    return {line_text(editor, view.focus_line), static_cast<size_t>(view.cursor_column + view.verify_offset - 1),
            Area::file};
}

CursorReport report_cursor(const Editor& editor) {
    if (!editor.view()) return {};
    CursorPosition position = get_cursor_position(editor);
    return {position.screen_row, position.screen_column, position.line, position.column};
}

const ViewDetails* marked_block_view(const Editor& editor) {
    // The cast only gives access to views(); the loop reads the views and changes none.
    for (const ViewDetails& view : const_cast<Editor&>(editor).ring.views())
        if (view.block_type != BlockType::none) return &view;
    return nullptr;
}

std::string key_status_text(const Editor& editor, int code) {
    std::string status = "00000000";
    if (editor.settings.insertmode) status[0] = '1';
    // A negative code means no key, so only the insert mode digit can be set.
    if (code < 0) return status;
    auto key = find_key_name(code);
    int modifier = key ? static_cast<int>(key->modifier) : 0;
    if (modifier & static_cast<int>(KeyModifier::alt)) status[4] = '1';
    if (modifier & static_cast<int>(KeyModifier::control)) status[5] = '1';
    if (modifier & static_cast<int>(KeyModifier::shift)) status[6] = status[7] = '1';
    return status;
}

int show_entries(Editor& editor, std::string_view name, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries)
        editor.display_error(Message::text_only, fmt::format("{} {}", name, entry));
    return -1;
}

}  // namespace pux
