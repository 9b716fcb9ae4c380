/*
 * Keeps a list of reserved lines, finds the one that stands on a row and works out how its text
 * looks. The lookup takes the first match, so list order decides between entries whose different
 * positions meet on one row, as top 12 and middle 0 do in 24 rows.
 */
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
        // Each test gives the row compute_screen_row would, but a position outside the area
        // matches no row instead of moving to the middle. With 24 rows, bottom -1 is row 23.
        bool here = (at.anchor == RowAnchor::top && at.offset == row + 1) ||
                    (at.anchor == RowAnchor::middle && at.offset + rows / 2 == row + 1) ||
                    (at.anchor == RowAnchor::bottom && at.offset + rows == row);
        if (here) return &line;
    }
    return nullptr;
}

void add_reserved_line(ReservedLines& lines, ReservedLine line) {
    // Deleting comes before the test for an empty list: replacing the only entry empties it, and
    // the new one then goes first.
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

// Text and colours stay the same length. With escape % and a control character H, "a%Hbc" shows
// "abc", with null for a and H's colour for b and c. The colours point into the slots of ctlchar,
// which must outlive the result.
ReservedDisplay reserved_line_display(const ReservedLine& line, const CtlcharSettings& ctlchar) {
    ReservedDisplay shown;
    if (!ctlchar.on || ctlchar.escape == 0) {
        shown.text = line.text;
        shown.colours.assign(line.text.size(), nullptr);
        return shown;
    }
    auto control = [&](char c) -> const ControlCharacter* {
        for (const ControlCharacter& slot : ctlchar.slots)
            if (slot.character != 0 && slot.character == c) return &slot;
        return nullptr;
    };
    const ColourAttribute* current = nullptr;
    bool after_escape = false;
    const std::string& text = line.text;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!after_escape) {
            if (c == ctlchar.escape) {
                after_escape = true;
                continue;
            }
        } else if (const ControlCharacter* slot = control(c)) {
            current = slot->line_colour ? nullptr : &slot->colour;
            after_escape = false;
            // The character after a control character is taken as it stands, escape or not; at the
            // end of the line there is none to take.
            if (++i >= text.size()) break;
            c = text[i];
        }
        shown.text += c;
        shown.colours.push_back(current);
    }
    return shown;
}

}  // namespace pux
