/*
 * Colours the rows a screen shows by combining the file's parser with the elements chosen in the
 * view settings. highlight_screen does the work on a ready row map; element_kind_at builds that
 * map with current_screen_rows and reads one character's kind from the result.
 */
#include "editor/screen/highlighting/screen_highlight.h"

#include "editor/core/editor.h"
#include "editor/screen/screen_update.h"

namespace pux {

// Gives one entry per row in row order, so callers can index both alike. With colouring off or no
// parser they are all empty.
ScreenHighlights highlight_screen(const Editor& editor, const ViewDetails& view, const RowMap& rows) {
    ScreenHighlights highlights(rows.size());
    const FileDescriptor& file = *view.file;
    if (!file.settings.colouring_on || !file.parser) return highlights;
    const ParserDefinition& parser = *file.parser;
    // The view with the focus chooses the elements for both screens.
    const ViewDetails* focus = editor.view();
    HighlightContext context{.elements = (focus ? focus->settings : view.settings).header,
                             .directory_listing = file.pseudo_kind == PseudoKind::directory};
    // Holds pointers into highlights, which is sized up front and must not grow while they are in
    // use.
    std::vector<HighlightedRow> shown(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const ScreenRow& row = rows[r];
        // A row highlighted as the target found keeps that colour whole.
        if (row.kind != ScreenRowKind::line || row.text.empty() || row.highlighted) continue;
        highlights[r] = highlight_line(parser, row.text, context);
        shown[r] = {row.text, &*highlights[r]};
    }
    // Needs the finished rows, since it changes their highlights through those pointers.
    if (parser.has_paired_comments && (context.elements & element_comment)) colour_paired_comments(parser, shown);
    return highlights;
}

RowMap current_screen_rows(const Editor& editor) {
    const ViewDetails* view = editor.view();
    if (!view) return {};
    int rows = file_area_rows(editor);
    return build_screen_row_map(*view, rows, current_line_row(*view, rows), editor.buffer.text);
}

char element_kind_at(const Editor& editor, int row, int column) {
    const ViewDetails* view = editor.view();
    if (!view || row < 0 || column < 0) return '?';
    int rows = file_area_rows(editor);
    int columns = file_area_columns(editor);
    if (row >= rows || column >= columns) return '?';
    RowMap map = current_screen_rows(editor);
    if (row >= static_cast<int>(map.size())) return '?';
    const ScreenRow& shown = map[static_cast<size_t>(row)];
    // Turns the screen column into a text index: offset 11 and column 4 give 14.
    std::int64_t at = view->verify_offset - 1 + column;
    if (shown.kind != ScreenRowKind::line || at >= static_cast<std::int64_t>(shown.text.size())) return '?';
    ScreenHighlights highlights = highlight_screen(editor, *view, map);
    const auto& highlight = highlights[static_cast<size_t>(row)];
    // A line without highlighting gives a blank, unlike the '?' for no character.
    return highlight ? highlight->kinds[static_cast<size_t>(at)] : ' ';
}

}  // namespace pux
