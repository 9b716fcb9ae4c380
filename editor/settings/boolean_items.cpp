// The yes/no questions a macro asks as functions without an index, such as after() or incommand():
// about the cursor, the current file and the editor. Each answers "1" or "0".
#include <algorithm>

#include "editor/core/editor.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/item_values.h"
#include "editor/settings/query_items.h"

namespace pux {

namespace {

// Questions about the cursor lean on this: curses must be running and the editor must not be in
// batch mode.
bool on_screen(const Editor& editor) {
    return editor.curses_running && !editor.options.batch_mode;
}

// Without a screen the command line counts as the current area and the view's own current_area is
// not looked at. So in batch mode incommand() answers 1 and inprefix() answers 0.
bool in_area(const Editor& editor, Area area) {
    Area current = on_screen(editor) ? editor.view()->current_area : Area::command;
    return current == area;
}

bool in_file_area(const Editor& editor) {
    return on_screen(editor) && in_area(editor, Area::file);
}

// On the command line the current line is meant, elsewhere the focus line. Without a screen
// in_area() reports the command line, so the current line is taken there too.
LineNumber focus_or_current(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    return in_area(editor, Area::command) ? view.current_line : view.focus_line;
}

// The row is compared with the number of rows before it is used as an index. A negative cursor_row
// turns into a huge size_t in the cast and fails the same test.
bool is_shadow_row(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    size_t row = static_cast<size_t>(view.cursor_row);
    return row < screen_rows(editor).size() && screen_rows(editor)[row].kind == ScreenRowKind::shadow;
}

// Counts from 1: cursor_column starts at 0 and verify_offset is the first file column shown. With
// verify_offset 11 and the cursor in screen column 4 the file column is 15.
std::int64_t file_column(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    return view.cursor_column + view.verify_offset;
}

// The test is a template argument, so each question becomes a plain function of its own that fits
// the handler slot of QueryItem; lambdas work here because they capture nothing. The 0 returned
// means success and says nothing about the answer.
template <bool (*test)(const Editor&)>
int answer(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(test(editor) ? "1" : "0");
    return 0;
}

bool after(const Editor& editor) {
    // Without a screen there is no cursor to be after anything.
    if (!on_screen(editor)) return false;
    CursorField field = cursor_field(editor);
    // File columns count from 1 and field.index from 0, hence the two comparisons. For the text
    // "abc", file column 4 is after the text and column 3 is not; in the other areas index 3 is
    // the first one after it.
    if (field.area == Area::file) return file_column(editor) > static_cast<std::int64_t>(field.text.size());
    return field.index >= field.text.size();
}

// On the command line this is answered even without a screen; the prefix area always gives 0, and
// so does the file area when there is no screen.
bool before(const Editor& editor) {
    CursorField field = cursor_field(editor);
    if (field.area == Area::prefix || (field.area == Area::file && !on_screen(editor))) return false;
    // An empty or all-blank text has no first character, so npos leads to 0. For "  ab" the first
    // character is at index 2: index 1 is before it, index 2 is not. Only the space is skipped, so
    // a tab counts as text.
    size_t first = field.text.find_first_not_of(' ');
    return first != std::string_view::npos && field.index < first;
}

bool blank(const Editor& editor) {
    return cursor_field(editor).text.empty();
}

bool end(const Editor& editor) {
    CursorField field = cursor_field(editor);
    // The last character of "abc" is file column 3 but index 2. An empty line never matches in the
    // file area, because its length 0 is below the lowest file column.
    if (field.area == Area::file)
        return on_screen(editor) && file_column(editor) == static_cast<std::int64_t>(field.text.size());
    // The empty() test has to come first: size() - 1 of an empty text would wrap round to the
    // largest size_t.
    return !field.text.empty() && field.index == field.text.size() - 1;
}

bool spacechar(const Editor& editor) {
    if (!on_screen(editor)) return false;
    CursorField field = cursor_field(editor);
    // A cursor past the end of the text stands on a space as far as the answer goes. That test
    // also keeps the index on its right within the text.
    return field.index >= field.text.size() || field.text[field.index] == ' ';
}

bool inblock(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    // The marked block may belong to another view, so the views are compared by address. The block
    // fields read below are those of the current view.
    if (!in_file_area(editor) || marked_block_view(editor) != &view) return false;
    LineNumber line = view.focus_line;
    std::int64_t column = file_column(editor);
    switch (view.block_type) {
    case BlockType::line: return line >= view.block_start_line && line <= view.block_end_line;
    case BlockType::box:
    case BlockType::word:
    case BlockType::column:
        return line >= view.block_start_line && line <= view.block_end_line && column >= view.block_start_col &&
               column <= view.block_end_col;
    case BlockType::stream: {
        bool after_start =
            line > view.block_start_line || (line == view.block_start_line && column >= view.block_start_col);
        bool before_end = line < view.block_end_line || (line == view.block_end_line && column <= view.block_end_col);
        return after_start && before_end;
    }
    default: return false;
    }
}

// Outside the file area the answer is 1. That includes running without a screen, as in_area() then
// reports the command line.
bool modifiable(const Editor& editor) {
    if (!in_area(editor, Area::file)) return true;
    if (!on_screen(editor)) return false;
    const ViewDetails& view = *editor.view();
    // The focus line can be the top or bottom end of the list, which holds no text of the file, so
    // the node is checked for being a sentinel.
    const LineNode& line = *view.file->lines.find_line(view.focus_line);
    return !view.file->lines.is_sentinel(&line) && !is_shadow_row(editor);
}

// A negative ring index means that no key has been stored yet, and -1 is passed on as the key
// code.
int last_key(const Editor& editor) {
    const KeyRing& ring = editor.key_ring;
    return ring.index < 0 ? -1 : ring.codes[static_cast<size_t>(ring.index)];
}

constexpr auto G = ItemLevel::editor, F = ItemLevel::file, V = ItemLevel::view;

// Sorted by name.
constexpr QueryItem booleans[] = {
    {"after", 5, 0, 1, V, 0, answer<after>},
    {"alt", 3, 0, 1, F, 0, answer<[](const Editor& e) { return e.ring.current()->file->alt_save != 0; }>},
    {"altkey", 6, 0, 1, G, 0, answer<[](const Editor& e) { return key_status_text(e, last_key(e))[4] == '1'; }>},
    {"batch", 5, 0, 1, G, 0, answer<[](const Editor& e) { return e.options.batch_mode; }>},
    {"before", 6, 0, 1, V, 0, answer<before>},
    {"blank", 5, 0, 1, V, 0, answer<blank>},
    {"block", 5, 0, 1, V, 0, answer<[](const Editor& e) { return marked_block_view(e) == e.view(); }>},
    {"bottomedge", 10, 0, 1, V, 0, answer<[](const Editor& e) {
         // The size is cast to int before 1 is taken off, so an empty row list gives -1, which no
         // cursor row equals, and not a wrapped size_t.
         return in_file_area(e) && e.view()->cursor_row == static_cast<int>(screen_rows(e).size()) - 1;
     }>},
    {"command", 7, 0, 1, V, 0,
     answer<[](const Editor& e) { return e.view()->settings.cmdline_position != CmdlinePosition::off; }>},
    {"ctrl", 4, 0, 1, G, 0, answer<[](const Editor& e) { return key_status_text(e, last_key(e))[5] == '1'; }>},
    {"current", 7, 0, 1, V, 0, answer<[](const Editor& e) {
         // On the command line the answer is 0 even when the focus line and the current line are
         // the same.
         return !in_area(e, Area::command) && e.view()->focus_line == e.view()->current_line;
     }>},
    {"dir", 3, 0, 1, F, 0,
     answer<[](const Editor& e) { return e.ring.current()->file->pseudo_kind == PseudoKind::directory; }>},
    {"end", 3, 0, 1, V, 0, answer<end>},
    {"eof", 3, 0, 1, V, 0, answer<[](const Editor& e) {
         return !in_area(e, Area::command) && e.view()->focus_line == e.view()->file->lines.count() + 1;
     }>},
    {"first", 5, 0, 1, V, 0, answer<[](const Editor& e) {
         // Screen column 0 is file column 1 only while the view is not shifted, so verify_offset
         // has to be 1 as well.
         return in_file_area(e) && e.view()->cursor_column == 0 && e.view()->verify_offset == 1;
     }>},
    {"focuseof", 8, 0, 1, V, 0,
     answer<[](const Editor& e) { return focus_or_current(e) == e.view()->file->lines.count() + 1; }>},
    {"focustof", 8, 0, 1, V, 0, answer<[](const Editor& e) { return focus_or_current(e) == 0; }>},
    {"inblock", 7, 0, 1, V, 0, answer<inblock>},
    {"incommand", 9, 0, 1, V, 0, answer<[](const Editor& e) { return in_area(e, Area::command); }>},
    {"initial", 7, 0, 1, G, 0, answer<[](const Editor& e) { return e.in_startup; }>},
    {"inprefix", 8, 0, 1, V, 0, answer<[](const Editor& e) { return in_area(e, Area::prefix); }>},
    {"insertmode", 10, 0, 1, G, 0, answer<[](const Editor& e) { return e.settings.insertmode; }>},
    {"leftedge", 8, 0, 1, V, 0,
     answer<[](const Editor& e) { return in_file_area(e) && e.view()->cursor_column == 0; }>},
    {"modifiable", 10, 0, 1, V, 0, answer<modifiable>},
    {"rightedge", 9, 0, 1, V, 0, answer<[](const Editor& e) {
         // The width comes from the file window of the current screen. Columns count from 0, so in
         // a window of 80 columns the right edge is column 79.
         const Rect& file_area =
             e.screen.layout.screens[static_cast<size_t>(e.screen.current_screen)].window(Window::file);
         return in_file_area(e) && e.view()->cursor_column == file_area.columns - 1;
     }>},
    {"run_os", 6, 0, 1, G, 0, nullptr},
    {"shadow", 6, 0, 1, V, 0, answer<[](const Editor& e) { return in_file_area(e) && is_shadow_row(e); }>},
    {"shift", 5, 0, 1, G, 0, answer<[](const Editor& e) { return key_status_text(e, last_key(e))[6] == '1'; }>},
    {"spacechar", 9, 0, 1, V, 0, answer<spacechar>},
    {"tof", 3, 0, 1, V, 0,
     answer<[](const Editor& e) { return !in_area(e, Area::command) && e.view()->focus_line == 0; }>},
    {"topedge", 7, 0, 1, V, 0, answer<[](const Editor& e) { return in_file_area(e) && e.view()->cursor_row == 0; }>},
    {"valid_target", 12, 0, 1, V, 0, nullptr},
    {"verone", 6, 0, 1, V, 0, answer<[](const Editor& e) { return e.view()->verify_offset == 1; }>},
};

// Adding or removing a question means changing this number too. run_os and valid_target are
// counted although their handler is null, so code that walks the table has to test the handler
// before it calls it.
static_assert(std::size(booleans) == 33);

}  // namespace

std::span<const QueryItem> boolean_items() {
    return booleans;
}

}  // namespace pux
