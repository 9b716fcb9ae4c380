/*
 * Decides whether a line is shown under the view's level range and how far a hidden run reaches.
 * Both searches step from node to node and move the number along with the node, so that the two
 * keep naming the same line. The sentinels, numbered 0 and the line count + 1, end each walk.
 */
#include "editor/core/visibility.h"

namespace pux {

Visibility classify_line_visibility(const ViewDetails& view, LineNumber number, const LineNode& line) {
    if (number == 0) return Visibility::top_of_file;
    if (number == view.file->lines.count() + 1) return Visibility::bottom_of_file;
    if (view.settings.scope_all) return Visibility::in_scope;
    return is_displayed(view, line) ? Visibility::in_scope : Visibility::excluded;
}

LineNumber find_displayed_line(const ViewDetails& view, LineNumber number, bool forward) {
    const LineList& lines = view.file->lines;
    LineNumber last = lines.count() + 1;
    if (number < 0) return 0;
    if (number > last) return last;
    const LineNode* line = lines.find_line(number);
    while (line && !lines.is_sentinel(line) && !is_displayed(view, *line)) {
        line = forward ? line->next : line->prev;
        number += forward ? 1 : -1;
    }
    return number;
}

LineNumber find_excluded_run_end(const ViewDetails& view, LineNumber number, bool forward) {
    const LineList& lines = view.file->lines;
    const LineNode* line = lines.find_line(number);
    if (lines.is_sentinel(line) || is_displayed(view, *line)) return number;
    for (;;) {
        const LineNode* next = forward ? line->next : line->prev;
        if (lines.is_sentinel(next) || is_displayed(view, *next)) return number;
        line = next;
        number += forward ? 1 : -1;
    }
}

}  // namespace pux
