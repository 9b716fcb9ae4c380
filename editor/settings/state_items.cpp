// The items that report the editor's state rather than a setting: the current line and the cursor,
// the marked block, the ring of files, the last message and return code, the environment and the
// versions of the editor and its parts.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "platform/terminal.h"

namespace pux {

// Answers queries about the editor's state by reading it at the moment of the call and turning it
// into text. Most handlers append strings to values in a fixed order and return 0. A handler that
// delivers its answer itself, by showing lines or by setting REXX variables, returns item_done, or
// item_failed when that goes wrong. The cursor items share cursor_field and
// get_cursor_file_position, and answers about the view or file come from the current view, except
// that the block has its own view and the ring walks all of them.
int item_line(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(reported_line(editor)));
    return 0;
}

// The lines before the first and after the last are sentinels without text of their own, so they
// report 0 instead of the size of whatever text they show.
int item_length(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    const LineNode& line = line_at(editor, view.current_line);
    values.push_back(number_text(view.file->lines.is_sentinel(&line)
                                     ? 0
                                     : static_cast<std::int64_t>(line_text(editor, view.current_line).size())));
    return 0;
}

int item_eof(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.emplace_back(on_off(view.current_line == view.file->lines.count() + 1));
    return 0;
}

int item_tof(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(on_off(editor.view()->current_line == 0));
    return 0;
}

int item_position(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.emplace_back(on_off(view.settings.position));
    // The cursor's line and column are added only for EXTRACT and the function form, and only with
    // a screen to have a cursor on. Other calls get the switch alone, so a caller must not count
    // on three values.
    if ((request.call == item_extract || request.call == item_function) && !editor.options.batch_mode) {
        CursorFilePosition position = get_cursor_file_position(editor);
        values.push_back(number_text(position.line));
        values.push_back(number_text(position.column));
    }
    return 0;
}

// Gives eight numbers in two groups of four: where the cursor is now, then where it was when the
// macro started. Both groups run row, column, line, file column, and macros depend on that order.
int item_cursor(Editor& editor, const ItemRequest&, ItemValues& values) {
    CursorReport report = report_cursor(editor);
    const SavedCursor& saved = editor.macro_start_cursor;
    for (std::int64_t n : {report.row, report.column, report.line, report.file_column, saved.row, saved.column,
                           saved.line, saved.file_column})
        values.push_back(number_text(n));
    return 0;
}

int item_field(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Without a screen there is no cursor field, so the single value 0 takes the place of the
    // usual four.
    if (editor.options.batch_mode) {
        values.emplace_back("0");
        return 0;
    }
    CursorField field = cursor_field(editor);
    // The cursor may stand beyond the end of the text, where index is not a valid subscript; a
    // blank is reported there.
    char under = field.index < field.text.size() ? field.text[field.index] : ' ';
    // In the file area the column is counted in the line, so the part scrolled off to the left is
    // added through verify_offset. In the prefix and command areas it is the 0-based index plus
    // one.
    std::int64_t position = field.area == Area::file ? editor.view()->cursor_column + editor.view()->verify_offset
                                                     : static_cast<std::int64_t>(field.index) + 1;
    // Indexed by the value of Area, so the order must stay file, prefix, command.
    constexpr std::array<std::string_view, 3> area_names = {"TEXT", "PREFIX", "COMMAND"};
    values = {std::string(field.text), std::string(1, under), number_text(position),
              std::string(area_names[static_cast<size_t>(field.area)])};
    return 0;
}

namespace {

// The word of the cursor's field at or nearest to the cursor, taken as `kind`, and its 1-based
// column; nothing when the field is blank.
std::pair<std::string, std::int64_t> word_at_cursor(Editor& editor, WordKind kind) {
    CursorField field = cursor_field(editor);
    std::string_view text = field.text;
    size_t index = field.index;
    WordBounds bounds;
    if (!find_nearest_word_bounds(text, index, kind, bounds)) return {"", 0};
    // bounds.end is the word's last character, hence the 1 added to make an exclusive end. Blanks
    // the bounds may include at the end are then dropped. For "ab cd" with bounds 3 to 4, end is
    // 5, the word is "cd" and its column 4.
    size_t end = bounds.end + 1;
    while (end > bounds.start && text[end - 1] == ' ') --end;
    return {std::string(text.substr(bounds.start, end - bounds.start)), static_cast<std::int64_t>(bounds.start) + 1};
}

}  // namespace

// Sets the REXX variables directly instead of filling values: the alphanumeric word as 1, the
// nonblank word as 2, the column as 3 and the count of 3 as 0.
int item_fieldword(Editor& editor, const ItemRequest&, ItemValues&) {
    auto [alphanum, alphanum_column] = word_at_cursor(editor, WordKind::alphanum);
    auto [nonblank, nonblank_column] = word_at_cursor(editor, WordKind::nonblank);
    // The nonblank word's column is preferred. On a blank field both words are empty and the
    // column is 0.
    std::int64_t column = nonblank.empty() ? alphanum_column : nonblank_column;
    // The chain stops at the first variable that cannot be set, so on failure the earlier ones
    // keep their new values. The count is set last.
    if (set_rexx_variable(editor, "fieldword", alphanum, 1) != rc::ok ||
        set_rexx_variable(editor, "fieldword", nonblank, 2) != rc::ok ||
        set_rexx_variable(editor, "fieldword", number_text(column), 3) != rc::ok ||
        set_rexx_variable(editor, "fieldword", "3", 0) != rc::ok) {
        editor.display_error(Message::rexx_returned_error);
        return item_failed;
    }
    return item_done;
}

int item_block(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The block can belong to another view than the current one, so its type, its bounds and the
    // file name are all taken from the view that holds it.
    const ViewDetails* block = marked_block_view(editor);
    if (!block) {
        values.emplace_back("NONE");
        return 0;
    }
    // Indexed by the value of BlockType; a new type needs a name here at the same place.
    constexpr std::array<std::string_view, 7> names = {"NONE", "LINE", "BOX", "STREAM", "COLUMN", "WORD", "CUA"};
    const ViewDetails& view = *block;
    values = {std::string(names[static_cast<size_t>(view.block_type)]),
              number_text(view.block_start_line),
              number_text(view.block_start_col),
              number_text(view.block_end_line),
              number_text(view.block_end_col),
              view.file->full_name()};
    return 0;
}

namespace {

// Where a view stands in its ring entry: where the cursor is on a screen that shows it, else its
// focus line (its current line while the cursor is on the command line) and its column pointer.
CursorFilePosition ring_position(const Editor& editor, const ViewDetails& view) {
    bool on_screen = editor.curses_running && !editor.options.batch_mode;
    // The cursor is asked for its real place only when a screen is running and this is the current
    // view; the cases below work from what the view has stored.
    if (on_screen && &view == editor.view()) return get_cursor_file_position(editor);
    if (view.current_area == Area::command) return {.line = view.current_line, .column = view.current_column};
    if (on_screen && editor.settings.screen_count > 1 && other_screen_view(editor) == &view &&
        view.current_area == Area::file)
        return {.line = view.focus_line, .column = view.cursor_column + view.verify_offset};
    return {.line = view.focus_line, .column = view.current_column};
}

}  // namespace

// Lists the files of the ring, one entry for each file however many views it has. The look decides
// the layout of an entry and the feel whether a count comes first.
int item_ring(Editor& editor, const ItemRequest& request, ItemValues& values) {
    Ring::Views& views = editor.ring.views();
    std::vector<const FileDescriptor*> listed;
    auto entry = [&](const ViewDetails& view) {
        const FileDescriptor& file = *view.file;
        CursorFilePosition at = ring_position(editor, view);
        if (editor.settings.compat_look == compat::host)
            return fmt::format("{}{} Size={} Line={} Col={} Alt={},{}", file.path, file.name, file.lines.count(),
                               at.line, at.column, file.alt_autosave, file.alt_save);
        return fmt::format("{}{} Line={} Col={} Size={} Alt={},{}", file.path, file.name, at.line, at.column,
                           file.lines.count(), file.alt_autosave, file.alt_save);
    };
    // Starts at the current view and walks backwards, wrapping from the first view to the last.
    // With views A, B, C and B current the order is B, A, C. A file is described by the first view
    // of it that is met, so the current file is described by the current view.
    auto it = editor.ring.current_iterator();
    for (size_t visited = 0; visited < views.size() && listed.size() < editor.ring.file_count(); ++visited) {
        const ViewDetails& view = *it;
        if (std::find(listed.begin(), listed.end(), view.file) == listed.end()) {
            listed.push_back(view.file);
            values.push_back(entry(view));
        }
        // Decrementing begin() is not allowed, so the iterator moves to end() first and the
        // decrement then lands on the last view.
        if (it == views.begin()) it = views.end();
        --it;
    }
    if (request.call == item_query) {
        for (const std::string& line : values) editor.display_error(Message::text_only, line);
        return item_done;
    }
    // Inserted after the walk and after the query has returned, so the count reaches only the
    // callers that take values.
    if (editor.settings.compat_feel == compat::host)
        values.insert(values.begin(), number_text(editor.ring.file_count()));
    return 0;
}

int item_nbfile(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(static_cast<std::int64_t>(editor.ring.file_count())));
    return 0;
}

int item_lastmsg(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.messages.last);
    return 0;
}

int item_lastrc(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.last_rc));
    return 0;
}

int item_getenv(Editor&, const ItemRequest& request, ItemValues& values) {
    // The function form passes the name as its argument, the other calls as the operand. An empty
    // name is never looked up and ends as ***invalid***.
    std::string name(request.call == item_function ? request.argument : request.operand);
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    // Names on this host are case-sensitive: the name as given, then upper-cased as the item always
    // looked it up.
    if (!value && !name.empty()) value = std::getenv(uppercase(name).c_str());
    // Only a variable that is not set gives ***invalid***; one that is set to nothing gives an
    // empty value.
    values.emplace_back(value ? value : "***invalid***");
    return 0;
}

int item_profile(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.profile_path.value_or(""));
    return 0;
}

int item_monitor(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The first value follows the terminal in use; the second is fixed.
    values = {editor.screen.colour_terminal ? "COLOR" : "MONO", "COLOR"};
    return 0;
}

int item_terminal(Editor&, const ItemRequest&, ItemValues& values) {
    values.emplace_back("DOS");
    return 0;
}

int item_rexx(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(get_rexx_version(editor));
    return 0;
}

int item_ui(Editor&, const ItemRequest&, ItemValues& values) {
    values.push_back(
        fmt::format("{} Build: {}", platform::terminal_library_version(), platform::terminal_library_patch()));
    return 0;
}

int item_utf8(Editor&, const ItemRequest&, ItemValues& values) {
    values.emplace_back("OFF");
    return 0;
}

int item_version(Editor&, const ItemRequest&, ItemValues& values) {
    values = {"PUX", std::string(editor_version), "DOS", std::string(editor_release_date), "DOS"};
    return 0;
}

}  // namespace pux
