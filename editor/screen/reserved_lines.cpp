#include "editor/screen/reserved_lines.h"

#include <iterator>

namespace pux {

namespace {

bool same_position(RowPosition a, RowPosition b) {
    return a.anchor == b.anchor && a.offset == b.offset;
}

}  // namespace

const ReservedLine* find_reserved_line(const ReservedLines& lines, int row, int rows) {
    for (const ReservedLine& line : lines) {
        const RowPosition& at = line.position;
        bool here = (at.anchor == RowAnchor::top && at.offset == row + 1) ||
                    (at.anchor == RowAnchor::middle && at.offset + rows / 2 == row + 1) ||
                    (at.anchor == RowAnchor::bottom && at.offset + rows == row);
        if (here) return &line;
    }
    return nullptr;
}

void add_reserved_line(ReservedLines& lines, ReservedLine line) {
    delete_reserved_line(lines, line.position);
    lines.insert(lines.empty() ? lines.end() : std::next(lines.begin()), std::move(line));
}

bool delete_reserved_line(ReservedLines& lines, RowPosition position) {
    for (auto at = lines.begin(); at != lines.end(); ++at) {
        if (same_position(at->position, position)) {
            lines.erase(at);
            return true;
        }
    }
    return false;
}

}  // namespace pux
