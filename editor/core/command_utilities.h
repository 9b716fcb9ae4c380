// Small routines that many command handlers share: the line a command acts on, the view's tab
// stops, tab expansion and compression of one line, and the screen row that a row setting names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/core/messages.h"
#include "editor/settings/settings.h"

namespace pux {

class Editor;

// The current line when the cursor is on the command line or in batch mode; otherwise the focus line.
// With `host_rule` the host feel's commands also act on the current line, wherever the cursor is.
LineNumber effective_current_line(const Editor& editor, bool host_rule = false);

// The text that a command types or inserts: its operand as given, or under HEX ON the bytes that
// X'...' or D'...' stand for. A bad value is error 32 and gives nothing.
std::optional<std::string> typed_text(Editor& editor, std::string_view operands);

bool is_tab_stop(const TabStops& tabs, std::int64_t column);
// The first stop right of the column, 0 when none.
std::int64_t next_tab_stop(const TabStops& tabs, std::int64_t column);
// The last stop left of the column, 0 when none.
std::int64_t previous_tab_stop(const TabStops& tabs, std::int64_t column);

// Where tabs stand: the view's TABS columns, or every `size` columns.
struct TabRule {
    const TabStops* stops = nullptr;
    std::int64_t size = 8;
    std::int64_t next_after(std::int64_t column) const;  // 1-based; 0 when none
};

// What expanding does with a line that would pass WIDTH: the EXPAND command cuts it; reading a file
// under TABSIN keeps it as it is, so that no byte of the file is lost.
enum class OverWidth : std::uint8_t { cut, keep_line };

// Tab characters become blanks up to the next stop; with no stop beyond a tab, it becomes one
// blank. Whether the line changed is returned through `changed`.
std::string expand_tabs(std::string_view text, const TabRule& rule, std::int64_t width, bool& changed,
                        OverWidth over_width = OverWidth::cut);
// The line with blanks before each stop turned into one tab per stop crossed, so that expanding it
// gives the line back.
std::string compress_tabs(std::string_view text, const TabRule& rule, bool& changed);

// A macro, profile or parser file looked for along MACROPATH, or resolved when the name has a
// directory. `error` is the message to show when `code` is not 0: 28 not found, 12 unreadable.
struct MacroFile {
    int result = 0;
    Message error = Message::text_only;
    std::string path;
};
MacroFile find_macro_file(std::string_view name, std::span<const std::string> directories, std::string_view extension);

// A file name typed by the user or a macro, with its EQUIVCHAR parts filled in from the current
// file's name.
std::string expand_typed_name(const Editor& editor, std::string_view spec);

// The view of the file with exactly this directory and name, if one is in the ring.
bool is_file_in_ring(Editor& editor, const std::string& path, const std::string& name);

// The 0-based screen row that a row setting names in a file area of `rows` rows.
int compute_screen_row(RowPosition position, int rows);

}  // namespace pux
