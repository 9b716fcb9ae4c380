// Syntax highlighting of what a screen shows: each row that shows a line of a coloured file is
// highlighted, then the paired comments are found over the rows together.
#pragma once

#include <optional>
#include <vector>

#include "editor/screen/highlighting/highlighter.h"
#include "editor/screen/row_map.h"

namespace pux {

class Editor;

// One entry per row; none for a row that is not syntax-coloured.
using ScreenHighlights = std::vector<std::optional<LineHighlight>>;

ScreenHighlights highlight_screen(const Editor& editor, const ViewDetails& view, const RowMap& rows);

// The current screen's rows as they stand now, whether or not they have been drawn.
RowMap current_screen_rows(const Editor& editor);

// The element kind at a 0-based row and column of the current screen's file area, counted from
// the view's left column; '?' where no character of a line is.
char element_kind_at(const Editor& editor, int row, int column);

}  // namespace pux
