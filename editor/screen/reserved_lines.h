// Reserved lines: a fixed text on a chosen row of a file's area, in place of whatever line would
// stand there. Each file keeps its own list; the first entry that falls on a row wins it.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "editor/screen/colours.h"
#include "editor/settings/settings.h"

namespace pux {

struct ReservedLine {
    RowPosition position;
    std::string position_text;  // as typed, for QUERY RESERVED
    std::string text;
    std::optional<ColourAttribute> colour;  // none: the file's RESERVED colour, whatever it becomes
    bool autoscroll = false;                // the text scrolls sideways with the file area
};

using ReservedLines = std::list<ReservedLine>;

// The reserved line that occupies a 0-based row of a file area of `rows` rows, or null.
const ReservedLine* find_reserved_line(const ReservedLines& lines, int row, int rows);

// Adds a line, replacing the one with the same position; a new line goes second in the list.
void add_reserved_line(ReservedLines& lines, ReservedLine line);

// Removes the line with this position; false when there is none.
bool delete_reserved_line(ReservedLines& lines, RowPosition position);

// A reserved line as it shows: its text without the CTLCHAR escapes and, for each character, the
// colour of the control character in force there (null: the line's own colour).
struct ReservedDisplay {
    std::string text;
    std::vector<const ColourAttribute*> colours;
};
ReservedDisplay reserved_line_display(const ReservedLine& line, const CtlcharSettings& ctlchar);

}  // namespace pux
