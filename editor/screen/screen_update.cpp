#include "editor/screen/screen_update.h"

#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

ScreenShape shape_of(const ViewSettings& settings) {
    return {.idline = settings.idline,
            .cmdline = settings.cmdline_position,
            .prefix_on = settings.prefix_on,
            .prefix_right = settings.prefix_right,
            .prefix_width = settings.prefix_width,
            .prefix_gap = settings.prefix_gap};
}

}  // namespace

// The rows the soft labels take at the bottom of the terminal: two for the format with key numbers.
int soft_label_rows(const Editor& editor) {
    if (!editor.options.slk_enabled) return 0;
    int rows = editor.options.slk_format == 4 ? 2 : 1;
    return editor.screen.terminal_rows > rows ? rows : 0;
}

void update_layout(Editor& editor) {
    const EditorSettings& settings = editor.settings;
    SoftLabels& soft = editor.screen.soft_labels;
    int label_rows = soft_label_rows(editor);
    soft.labels.resize(static_cast<size_t>(editor.options.slk_label_count));
    soft.area = {editor.screen.terminal_rows - label_rows, 0, label_rows, editor.screen.terminal_columns};
    LayoutInput input{.rows = editor.screen.terminal_rows - label_rows,
                      .columns = editor.screen.terminal_columns,
                      .screen_count = settings.screen_count,
                      .vertical = settings.screen_vertical,
                      .fixed_size = settings.screen_fixed_size,
                      .statusline = settings.statusline,
                      .filetabs = settings.filetabs};
    const ViewDetails* view = editor.view();
    const ViewSettings& shown = view ? view->settings : editor.view_defaults;
    const ViewDetails* other = other_screen_view(editor);
    const ViewSettings& other_shown = other ? other->settings : shown;
    int current = editor.screen.current_screen;
    input.shapes[static_cast<size_t>(current)] = shape_of(shown);
    input.shapes[static_cast<size_t>(1 - current)] = shape_of(other_shown);
    // Commands rebuild the rows after every move: the layout is computed again only when what
    // it depends on has changed.
    if (editor.screen.layout_input == input) return;
    editor.screen.layout = compute_screen_layout(input);
    editor.screen.layout_input = input;
}

void update_status_items(Editor& editor) {
    editor.screen.status_items = build_statopt_text(editor, editor.screen.layout.status_line.columns);
}

ViewDetails* other_screen_view(Editor& editor) {
    if (editor.settings.screen_count != 2 || !editor.screen.other_view) return nullptr;
    for (ViewDetails& view : editor.ring.views())
        if (&view == editor.screen.other_view && &view != editor.view()) return &view;
    return nullptr;
}

const ViewDetails* other_screen_view(const Editor& editor) {
    if (editor.settings.screen_count != 2 || !editor.screen.other_view) return nullptr;
    for (const ViewDetails& view : editor.ring.views())
        if (&view == editor.screen.other_view && &view != editor.view()) return &view;
    return nullptr;
}

const Rect& current_window(const Editor& editor, Window which) {
    return editor.screen.layout.screens[static_cast<size_t>(editor.screen.current_screen)].window(which);
}

int file_area_rows(const Editor& editor) {
    return current_window(editor, Window::file).rows;
}

int file_area_columns(const Editor& editor) {
    return current_window(editor, Window::file).columns;
}

namespace {

// The feels differ in the rows the cursor may enter: the host feel keeps it off the file area of
// the sentinels and shadows, the panel feel lets it onto the scale and tab rows.
void apply_feel_to_rows(RowMap& rows, std::uint8_t feel) {
    for (ScreenRow& row : rows) {
        switch (row.kind) {
        case ScreenRowKind::top_of_file:
        case ScreenRowKind::bottom_of_file:
        case ScreenRowKind::shadow:
            if (feel == compat::host) row.file_enterable = false;
            break;
        case ScreenRowKind::scale:
        case ScreenRowKind::tabline:
        case ScreenRowKind::scale_and_tabline: row.prefix_enterable = row.file_enterable = feel == compat::panel; break;
        default: break;
        }
    }
}

// The map of the current view with its current line on curline_row.
void fill_rows(const Editor& editor) {
    const ViewDetails* view = editor.view();
    editor.screen.rows_stale = false;
    if (!view) {
        editor.screen.row_map.clear();
        return;
    }
    fill_screen_row_map(editor.screen.row_map, *view, file_area_rows(editor), view->curline_row, editor.buffer.text);
    apply_feel_to_rows(editor.screen.row_map, editor.settings.compat_feel);
}

}  // namespace

void build_rows_only(Editor& editor) {
    update_layout(editor);
    if (ViewDetails* view = editor.view()) view->curline_row = current_line_row(*view, file_area_rows(editor));
    fill_rows(editor);
}

const RowMap& screen_rows(const Editor& editor) {
    if (editor.screen.rows_stale) fill_rows(editor);
    return editor.screen.row_map;
}

void rows_follow_line_move(Editor& editor) {
    ViewDetails* view = editor.view();
    const ViewSettings& settings = view->settings;
    if (editor.curses_running || view->current_area != Area::command || settings.scale_on || settings.tabline_on ||
        settings.hexshow_on || !view->file->reserved.empty()) {
        rebuild_rows(editor);
        return;
    }
    // With no fixed rows the current line stands on its own row, and the focus line (the current
    // line without a screen) with it; the cursor on the command line follows that row.
    update_layout(editor);
    view->curline_row = current_line_row(*view, file_area_rows(editor));
    view->cursor_row = view->curline_row;
    editor.screen.rows_stale = true;
}

void rebuild_rows(Editor& editor) {
    build_rows_only(editor);
    ViewDetails* view = editor.view();
    if (!view) return;
    const RowMap& map = editor.screen.row_map;
    int focus_row = find_row_of_line(map, view->focus_line);
    if (focus_row < 0 && !map.empty()) {
        set_focus_line(editor, view->current_line);
        build_rows_only(editor);
        focus_row = find_row_of_line(map, view->focus_line);
    }
    // A cursor on a row that stands for no line but may take it (the panel feel's scale and tab
    // rows) stays there; anywhere else it is on the focus line's row.
    int cursor = view->cursor_row;
    bool on_lineless_row = view->current_area != Area::command && cursor >= 0 &&
                           cursor < static_cast<int>(map.size()) && !map[static_cast<size_t>(cursor)].shows_line() &&
                           (view->current_area == Area::file ? map[static_cast<size_t>(cursor)].file_enterable
                                                             : map[static_cast<size_t>(cursor)].prefix_enterable);
    if (on_lineless_row) return;
    view->cursor_row = focus_row < 0 ? view->curline_row : focus_row;
}

bool cursor_on_shadow_row(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view || editor.options.batch_mode || view->current_area == Area::command) return false;
    rebuild_rows(editor);
    const RowMap& rows = editor.screen.row_map;
    int row = view->cursor_row;
    if (row < 0 || row >= static_cast<int>(rows.size()) ||
        rows[static_cast<size_t>(row)].line_number != view->focus_line)
        row = find_row_of_line(rows, view->focus_line);
    return row >= 0 && rows[static_cast<size_t>(row)].kind == ScreenRowKind::shadow;
}

}  // namespace pux
