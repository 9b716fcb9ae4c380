/*
 * Fills a row map in two walks from the current line: down from its row to the last, then up from
 * the row above to row 0. On each row a fixed row may claim the place first; otherwise the next
 * line or run of hidden lines takes it. The position functions supply the starting row and the
 * fixed rows, and the searches at the end read a finished map. Rows hold views and pointers, not
 * copies, so the lines, reserved lines and edit text must outlive the map's use.
 */
#include "editor/screen/row_map.h"

#include <algorithm>

#include "editor/core/visibility.h"

namespace pux {

// The value counts rows from 1 until the return. With 24 rows, middle 0 gives 12 and so row 11,
// and bottom -1 gives 24 and so row 23. Bottom 0 gives 25, which is outside and becomes the middle
// if centre is set. A value of 0 is not treated as outside and returns -1.
int compute_screen_row(RowPosition position, int rows, bool centre) {
    int value = 0;
    switch (position.anchor) {
    case RowAnchor::top: value = position.offset; break;
    case RowAnchor::middle: value = rows / 2 + position.offset; break;
    case RowAnchor::bottom: value = position.offset + rows + 1; break;
    }
    if ((value < 0 || value > rows) && centre) value = rows / 2;
    return value - 1;
}

int current_line_row(const ViewDetails& view, int rows) {
    int row = compute_screen_row(view.settings.curline, rows, true);
    // CURLINE may work out to -1, but the current line needs a real row. The max keeps the result
    // at 0 in an area of one row, where rows / 2 - 1 is -1.
    if (row < 0 || row >= rows) row = std::max(0, rows / 2 - 1);
    return row;
}

namespace {

// The rows that the scale and tab line take whatever line would fall there.
struct FixedRows {
    int scale = -1;
    int tabline = -1;
    int hexshow = -1;
};

class RowFiller {
public:
    RowFiller(const ViewDetails& view, RowMap& rows, const LineNode* current, EditedLine edited)
        : view_(view), lines_(view.file->lines), rows_(rows), edited_(edited) {
        int count = static_cast<int>(rows.size());
        if (view.settings.scale_on) fixed_.scale = compute_screen_row(view.settings.scale, count, true);
        if (view.settings.tabline_on) fixed_.tabline = compute_screen_row(view.settings.tabline, count, true);
        if (view.settings.hexshow_on) fixed_.hexshow = compute_screen_row(view.settings.hexshow, count, true);
        // While the current line is the one being edited, HEXSHOW takes its bytes from the edit
        // text, not from the stored line.
        current_text_ = view.current_line == edited.number ? edited.text : std::string_view(current->text);
    }

    // Fills rows from `row` stepping by `step` with the lines from `node` (numbered `number`) on.
    void fill(int row, int step, const LineNode* node, LineNumber number) {
        LineNumber hidden = 0;
        LineNumber hidden_first = -1;
        const LineNode* hidden_node = nullptr;
        for (; row >= 0 && row < static_cast<int>(rows_.size()); row += step) {
            ScreenRow& out = rows_[static_cast<size_t>(row)];
            // The map's storage may be reused, so values from the previous build must be cleared.
            out = {};
            if (fixed_row(out, row)) continue;
            if (!node) {
                out.kind = step > 0 ? ScreenRowKind::below_bottom : ScreenRowKind::above_top;
                continue;
            }
            if (hidden == 0) {
                // A run of hidden lines counts from here to the next line shown.
                hidden_first = number;
                hidden_node = node;
                // The run also ends at a sentinel and at the current line, which is therefore
                // shown even when is_displayed would hide it.
                while (node && !lines_.is_sentinel(node) && !is_displayed(view_, *node) &&
                       number != view_.current_line) {
                    ++hidden;
                    node = step > 0 ? node->next : node->prev;
                    number += step;
                }
                if (hidden > 0 && view_.settings.shadow) {
                    out.kind = ScreenRowKind::shadow;
                    out.hidden_count = hidden;
                    out.line_number = step > 0 ? hidden_first : number + 1;
                    out.node = step > 0 ? hidden_node : node;
                    out.prefix_enterable = out.file_enterable = true;
                    hidden = 0;
                    continue;
                }
                // Without shadows the hidden run takes no row, and the line that ended it is shown
                // on this same row.
                hidden = 0;
                if (!node) {
                    out.kind = step > 0 ? ScreenRowKind::below_bottom : ScreenRowKind::above_top;
                    continue;
                }
            }
            show(out, node, number);
            node = step > 0 ? node->next : node->prev;
            number += step;
        }
    }

private:
    // The order of the tests settles clashes: HEXSHOW beats a reserved line, which beats the scale
    // and tab line. The check for hexshow >= 0 matters because an unset -1 would otherwise claim
    // row 0 through its second row.
    bool fixed_row(ScreenRow& out, int row) const {
        // The current line's bytes in hexadecimal, on two rows.
        if (fixed_.hexshow >= 0 && (row == fixed_.hexshow || row == fixed_.hexshow + 1)) {
            out.kind = ScreenRowKind::hexshow;
            out.text = current_text_;
            out.hex_half = row - fixed_.hexshow;
            return true;
        }
        if (const ReservedLine* reserved =
                view_.file->reserved.empty()
                    ? nullptr
                    : find_reserved_line(view_.file->reserved, row, static_cast<int>(rows_.size()))) {
            out.kind = ScreenRowKind::reserved;
            out.reserved = reserved;
            out.text = reserved->text;
            return true;
        }
        bool scale = row == fixed_.scale;
        bool tab = row == fixed_.tabline;
        if (!scale && !tab) return false;
        out.kind =
            scale && tab ? ScreenRowKind::scale_and_tabline : (scale ? ScreenRowKind::scale : ScreenRowKind::tabline);
        return true;
    }

    void show(ScreenRow& out, const LineNode* node, LineNumber number) {
        out.line_number = number;
        out.node = node;
        out.text = number == edited_.number ? edited_.text : std::string_view(node->text);
        out.prefix_enterable = out.file_enterable = true;
        if (node == lines_.top()) {
            out.kind = ScreenRowKind::top_of_file;
        } else if (node == lines_.bottom()) {
            out.kind = ScreenRowKind::bottom_of_file;
        } else {
            out.kind = ScreenRowKind::line;
            const ViewSettings& settings = view_.settings;
            switch (settings.highlight) {
            case Highlight::off: break;
            case Highlight::tagged: out.highlighted = node->tag_flag; break;
            case Highlight::altered: out.highlighted = node->new_flag || node->changed_flag; break;
            case Highlight::select:
                out.highlighted =
                    node->select >= settings.highlight_select_low && node->select <= settings.highlight_select_high;
                break;
            }
        }
    }

    const ViewDetails& view_;
    const LineList& lines_;
    RowMap& rows_;
    EditedLine edited_;
    std::string_view current_text_;
    FixedRows fixed_;
};

void fill_rows(RowMap& map, const ViewDetails& view, int rows, int current_row, EditedLine edited) {
    map.resize(static_cast<size_t>(std::max(0, rows)));
    if (map.empty()) return;
    // An empty map has already returned, so rows - 1 is at least 0 and the clamp has a valid
    // range.
    current_row = std::clamp(current_row, 0, rows - 1);
    const LineNode* current = view.file->lines.find_line(view.current_line);
    RowFiller filler(view, map, current, edited);
    filler.fill(current_row, 1, current, view.current_line);
    filler.fill(current_row - 1, -1, current->prev, view.current_line - 1);
}

}  // namespace

void fill_screen_row_map(RowMap& map, const ViewDetails& view, int rows, int current_row, std::string_view focus_text) {
    fill_rows(map, view, rows, current_row, {view.focus_line, focus_text});
}

RowMap build_screen_row_map(const ViewDetails& view, int rows, int current_row, std::string_view focus_text) {
    RowMap map;
    fill_rows(map, view, rows, current_row, {view.focus_line, focus_text});
    return map;
}

RowMap build_screen_row_map(const ViewDetails& view, int rows, int current_row, EditedLine edited) {
    RowMap map;
    fill_rows(map, view, rows, current_row, edited);
    return map;
}

// A shadow row answers only for the lowest line of its run: with 6 to 8 hidden behind one shadow,
// 6 is found and 7 gives -1. Asking for line -1 would match a row without a line.
int find_row_of_line(const RowMap& rows, LineNumber line) {
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].line_number == line) return static_cast<int>(row);
    return -1;
}

int find_first_line_row(const RowMap& rows) {
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].shows_line()) return static_cast<int>(row);
    return -1;
}

int find_last_line_row(const RowMap& rows) {
    // The test comes before the decrement, so row 0 is still visited and an empty map ends at
    // once.
    for (size_t row = rows.size(); row-- > 0;)
        if (rows[row].shows_line()) return static_cast<int>(row);
    return -1;
}

// A row outside the map, or one whose sentinel is not on the map, comes back unchanged. With the
// top-of-file line on row 5, row 2 becomes 5.
int normalise_screen_row(const RowMap& rows, int row) {
    auto count = static_cast<int>(rows.size());
    if (row < 0 || row >= count) return row;
    auto kind = [&](int r) { return rows[static_cast<size_t>(r)].kind; };
    if (kind(row) == ScreenRowKind::above_top) {
        for (int r = row; r < count; ++r)
            if (kind(r) == ScreenRowKind::top_of_file) return r;
    } else if (kind(row) == ScreenRowKind::below_bottom) {
        for (int r = row; r >= 0; --r)
            if (kind(r) == ScreenRowKind::bottom_of_file) return r;
    }
    return row;
}

LineNumber find_line_near_row(const RowMap& rows, int row, LineNumber fallback) {
    auto count = static_cast<int>(rows.size());
    if (row < 0 || row >= count) return fallback;
    // Rows below are searched to the end first, so a line six rows down wins over one directly
    // above.
    for (int r = row; r < count; ++r)
        if (rows[static_cast<size_t>(r)].shows_line()) return rows[static_cast<size_t>(r)].line_number;
    for (int r = row - 1; r >= 0; --r)
        if (rows[static_cast<size_t>(r)].shows_line()) return rows[static_cast<size_t>(r)].line_number;
    return fallback;
}

// Matching the number is not enough, since a shadow row carries the number of a hidden line; the
// kind test makes such a line give the fallback.
LineNumber focus_line_if_displayed(const RowMap& rows, LineNumber line, LineNumber fallback) {
    if (line == -1) return fallback;
    for (const ScreenRow& row : rows)
        if (row.line_number == line && (row.kind == ScreenRowKind::line || row.kind == ScreenRowKind::top_of_file ||
                                        row.kind == ScreenRowKind::bottom_of_file))
            return line;
    return fallback;
}

}  // namespace pux
