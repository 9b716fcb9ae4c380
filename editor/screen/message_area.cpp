/*
 * Works out which rows messages cover, first from the MSGLINE setting alone and then, for an
 * answer that needs more, by widening that area.
 */
#include "editor/screen/message_area.h"

#include <algorithm>

#include "editor/screen/row_map.h"

namespace pux {

MessageArea message_area(RowPosition msgline, int msgline_rows, int screen_rows, int count) {
    int row = std::clamp(compute_screen_row(msgline, screen_rows, true), 0, std::max(screen_rows - 1, 0));
    bool upward = msgline.anchor == RowAnchor::bottom;
    int available = upward ? row + 1 : screen_rows - row;
    int limit = std::min(msgline_rows != 0 ? msgline_rows : available, count);
    int rows = std::max(std::min(limit, available), 0);
    return {.first_row = upward ? row + 1 - rows : row, .rows = rows, .limit = limit};
}

MessageArea message_area(RowPosition msgline, int msgline_rows, int answer_rows, int screen_rows, int count) {
    MessageArea area = message_area(msgline, msgline_rows, screen_rows, count);
    int needed = std::min(count, answer_rows);
    if (needed <= area.rows) return area;
    // With the message line at row 20 of 24 and a 10-line answer, the area starts at 13 and ends
    // at 22, so the screen's last row stays free.
    int first = std::clamp(screen_rows - 1 - needed, 0, std::max(0, compute_screen_row(msgline, screen_rows, true)));
    int rows = std::min({needed, screen_rows - first, screen_rows - 1});
    return {.first_row = first, .rows = rows, .limit = rows};
}

}  // namespace pux
