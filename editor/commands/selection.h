// Per-line state over a target (selection levels for SET SELECT, line flags for SET LINEFLAG) and
// the two operand parsers that many SET items share: ON/OFF and screen-row positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/core/targets.h"
#include "editor/settings/settings.h"

namespace pux {

class Editor;

// Exactly ON or OFF, case-blind, blanks around allowed. Shows error 1 when `report` is set.
std::optional<bool> parse_on_off(Editor& editor, std::string_view text, bool report = true);

// "M", "M+n", "M-n", "n" (from the top) or "-n" (from the bottom); shows error 1 otherwise.
std::optional<RowPosition> parse_row_position(Editor& editor, std::string_view text);

// Sets (or, relative, adds to) the selection level of the target's lines in scope.
int apply_select_level(Editor& editor, std::string_view target, bool relative, int level);

// What becomes of one line flag.
enum class FlagChange : std::uint8_t { clear = 0, set = 1, leave = 2 };

struct LineFlags {
    FlagChange new_flag = FlagChange::leave;
    FlagChange changed = FlagChange::leave;
    FlagChange tag = FlagChange::leave;
};

int apply_line_flags(Editor& editor, const LineFlags& flags, LineNumber first, LineNumber count, RangeWalk walk);

}  // namespace pux
