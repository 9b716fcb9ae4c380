// Which lines a view shows: SET SELECT gives each line a level, SET DISPLAY the range of levels that
// is shown, and SCOPE ALL makes commands act on hidden lines too.
#pragma once

#include <cstdint>

#include "editor/core/records.h"

namespace pux {

enum class Visibility : std::uint8_t { in_scope = 0, excluded = 8, top_of_file = 16, bottom_of_file = 32 };

inline bool is_displayed(const ViewDetails& view, const LineNode& line) {
    return line.select >= view.settings.display_low && line.select <= view.settings.display_high;
}
Visibility classify_line_visibility(const ViewDetails& view, LineNumber number, const LineNode& line);

// The first line at or after (forward) or at or before the given one whose level is displayed; past
// the bottom sentinel the bottom's number, past the top 0.
LineNumber find_displayed_line(const ViewDetails& view, LineNumber number, bool forward);

// The line itself when shown; else, forward, the last line of the hidden run that starts there (the
// line count at the end of the file) and, backward, the first line of the run that ends there (1).
LineNumber find_excluded_run_end(const ViewDetails& view, LineNumber number, bool forward);

}  // namespace pux
