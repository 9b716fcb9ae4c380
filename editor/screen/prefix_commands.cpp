#include "editor/screen/prefix_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "editor/commands/line_operations.h"
#include "editor/commands/line_rewrites.h"
#include "editor/commands/macro_commands.h"
#include "editor/commands/target_range.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/line_buffer.h"
#include "editor/core/macro_files.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/row_map.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

constexpr LineNumber largest_count = 2000000000;
constexpr int before_marker = 3;
constexpr int after_marker = 4;
constexpr std::uint8_t panel_feel = 16;
constexpr std::string_view invalid_prefix = "Invalid prefix subcommand: {}";
constexpr std::string_view invalid_destination = "Prefix \"{}\" is invalid for the line on which is was entered";

int prefix_tabline(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_scale(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_make_current(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_duplicate(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_copy(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_move(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_overlay(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_delete(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_exclude(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_zone_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_zone_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_lowercase(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_block_uppercase(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_lowercase(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_uppercase(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_copy(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_move(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_overlay(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_delete(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_name_line(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_duplicate(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_show(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_exclude(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_zone_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_zone_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count);
int prefix_add_lines(Editor& editor, PendingPrefix& entry, LineNumber count);

constexpr LineNumber whole_run = 2147483001;  // the default count of s: every line of the hidden run

// The rows in their fixed order: the destination markers must stay at 3 and 4 in both tables.
constexpr PrefixCommandDef own_table[] = {
    {.name = "tabl", .number_allowed = false, .readonly_ok = true, .priority = 0, .operation = prefix_tabline},
    {.name = "scale", .number_allowed = false, .readonly_ok = true, .priority = 0, .operation = prefix_scale},
    {.name = "/", .readonly_ok = true, .shadow_ok = true, .priority = 50, .operation = prefix_make_current},
    {.name = "p", .number_allowed = false, .shadow_ok = true, .priority = 0},
    {.name = "f", .number_allowed = false, .shadow_ok = true, .priority = 0},
    {.name = "lcc", .block = true, .operation = prefix_block_lowercase},
    {.name = "ucc", .block = true, .operation = prefix_block_uppercase},
    {.name = "\"\"", .block = true, .priority = 40, .operation = prefix_block_duplicate},
    {.name = "cc", .block = true, .operation = prefix_block_copy},
    {.name = "mm", .block = true, .operation = prefix_block_move},
    {.name = "oo", .block = true, .operation = prefix_block_overlay},
    {.name = "dd", .block = true, .priority = 10, .operation = prefix_block_delete},
    {.name = "xx", .block = true, .readonly_ok = true, .operation = prefix_block_exclude},
    {.name = "<<", .block = true, .operation = prefix_block_shift_left},
    {.name = ">>", .block = true, .operation = prefix_block_shift_right},
    {.name = "((", .block = true, .operation = prefix_block_zone_shift_left},
    {.name = "))", .block = true, .operation = prefix_block_zone_shift_right},
    {.name = "lc", .operation = prefix_lowercase},
    {.name = "uc", .operation = prefix_uppercase},
    {.name = "c", .target_operand = true, .operation = prefix_copy},
    {.name = "m", .target_operand = true, .operation = prefix_move},
    {.name = "o", .target_operand = true, .operation = prefix_overlay},
    {.name = "d", .target_operand = true, .priority = 10, .operation = prefix_delete},
    {.name = ".", .readonly_ok = true, .name_operand = true, .priority = 40, .operation = prefix_name_line},
    {.name = "\"", .priority = 40, .operation = prefix_duplicate},
    {.name = "s",
     .target_operand = true,
     .readonly_ok = true,
     .shadow_ok = true,
     .hidden_run_target = true,
     .default_count = whole_run,
     .operation = prefix_show},
    {.name = "x", .target_operand = true, .readonly_ok = true, .operation = prefix_exclude},
    {.name = "<", .operation = prefix_shift_left},
    {.name = ">", .operation = prefix_shift_right},
    {.name = "(", .operation = prefix_zone_shift_left},
    {.name = ")", .operation = prefix_zone_shift_right},
    {.name = "i", .priority = 60, .operation = prefix_add_lines, .post_cursor = true},
    {.name = "a", .priority = 60, .operation = prefix_add_lines, .post_cursor = true},
};

// The panel feel's table: the same rows with its own names, "bounds" for "/", no "a" command
// (a is its after-marker), and "rr" a plain row that finds its first half itself.
constexpr PrefixCommandDef panel_table[] = {
    {.name = "tabs", .number_allowed = false, .readonly_ok = true, .priority = 0, .operation = prefix_tabline},
    {.name = "cols", .number_allowed = false, .readonly_ok = true, .priority = 0, .operation = prefix_scale},
    {.name = "bounds", .number_allowed = false, .readonly_ok = true, .priority = 0, .operation = prefix_scale},
    {.name = "b", .number_allowed = false, .shadow_ok = true, .priority = 0},
    {.name = "a", .number_allowed = false, .shadow_ok = true, .priority = 0},
    own_table[5],
    own_table[6],
    {.name = "rr", .priority = 40, .operation = prefix_block_duplicate},
    own_table[8],
    own_table[9],
    own_table[10],
    own_table[11],
    own_table[12],
    own_table[13],
    own_table[14],
    own_table[15],
    own_table[16],
    own_table[17],
    own_table[18],
    own_table[19],
    own_table[20],
    own_table[21],
    own_table[22],
    own_table[23],
    {.name = "r", .priority = 40, .operation = prefix_duplicate},
    own_table[25],
    own_table[26],
    own_table[27],
    own_table[28],
    own_table[29],
    own_table[30],
    own_table[31],
};

static_assert(std::size(own_table) == 33 && std::size(panel_table) == 32);

// The view and file that a pass works on, whatever becomes current while it runs.
ViewDetails& prefix_view(Editor& editor) {
    return *editor.view();
}

LineList& lines_of(Editor& editor) {
    return prefix_view(editor).file->lines;
}

LineNumber line_of(Editor& editor, const PendingPrefix& entry) {
    return entry.line ? lines_of(editor).number_of(entry.line) : -1;
}

// Detaches an entry from its line and marks it spent; the pass's clean-up removes it.
void reset_entry(PendingPrefix& entry) {
    if (entry.line) entry.line->pending = nullptr;
    entry.line = nullptr;
    entry.index = -1;
    entry.block = entry.shadow = entry.set_by_command = false;
    entry.text.clear();
    entry.command.clear();
    entry.done = true;
}

// Marks the entry invalid: its text shows a '?' in front until the next pass. The message names
// the whole text the field held, which the '?' may push past the field's width.
void report_invalid(Editor& editor, PendingPrefix& entry, std::string_view format = invalid_prefix) {
    if (!entry.text.starts_with('?')) entry.text.insert(0, 1, '?');
    std::string typed = entry.text.substr(1);
    int width = std::max(1, prefix_view(editor).settings.prefix_width - prefix_view(editor).settings.prefix_gap);
    if (static_cast<int>(entry.text.size()) > width) entry.text.resize(static_cast<size_t>(width));
    entry.index = -2;
    editor.display_error(Message::text_only, fmt::format(fmt::runtime(format), typed));
}

bool on_edge(Editor& editor, LineNumber line) {
    return line <= 0 || line > lines_of(editor).count();
}

bool shown(const ViewDetails& view, const LineNode& line) {
    return view.settings.scope_all || is_displayed(view, line);
}

bool line_is_shown(Editor& editor, const PendingPrefix& entry) {
    const ViewDetails& view = prefix_view(editor);
    LineNumber line = line_of(editor, entry);
    // The top- and bottom-of-file lines are always shown.
    if (on_edge(editor, line)) return true;
    return shown(view, *entry.line);
}

// The lines that a count covers from line L: n lines in scope downward, or |n| upward ending at L.
std::vector<LineNumber> lines_in_scope(Editor& editor, LineNumber first, LineNumber count) {
    const ViewDetails& view = prefix_view(editor);
    const LineList& lines = lines_of(editor);
    std::vector<LineNumber> taken;
    LineNumber step = count < 0 ? -1 : 1;
    LineNumber wanted = count < 0 ? -count : count;
    const LineNode* node = lines.find_line(first);
    for (LineNumber number = first; static_cast<LineNumber>(taken.size()) < wanted && !lines.is_sentinel(node);
         number += step) {
        if (shown(view, *node)) taken.push_back(number);
        node = step > 0 ? node->next : node->prev;
    }
    std::sort(taken.begin(), taken.end());
    return taken;
}

std::vector<std::string> texts_of(Editor& editor, const std::vector<LineNumber>& numbers) {
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (LineNumber n : numbers) texts.push_back(lines_of(editor).find_line(n)->text);
    return texts;
}

void insert_texts(Editor& editor, LineNumber after, const std::vector<std::string>& texts) {
    FileEdit edit(editor);
    for (size_t i = 0; i < texts.size(); ++i) edit.insert_after(after + static_cast<LineNumber>(i), texts[i]);
}

// Erases the lines (in ascending order) from the bottom up, each run of neighbours at once. The
// prefix view keeps its current and focus lines by number as far as the shorter file allows: a line
// past its end would make every later line number name the wrong line.
void erase_lines(Editor& editor, const std::vector<LineNumber>& numbers) {
    ViewDetails& view = prefix_view(editor);
    FileDescriptor& file = *view.file;
    FileEdit edit(editor, file);
    // Kept for RECOVER in file order, so that they come back in it whatever hidden lines stood
    // between them.
    for (LineNumber n : numbers) edit.keep_for_recover(file.lines.find_line(n)->text);
    for (auto n = numbers.rbegin(); n != numbers.rend();) {
        LineNumber last = *n;
        LineNumber first = last;
        for (++n; n != numbers.rend() && *n == first - 1; ++n) first = *n;
        edit.erase(first, last, false);
        follow_delete_in_other_views(editor, view, file, first, last - first + 1);
    }
    LineNumber bottom = file.lines.count() + 1;
    if (view.current_line > bottom) view.current_line = bottom;
    if (view.focus_line > bottom) view.focus_line = bottom;
}

// The first earlier entry of the same block command that waits for its partner. A half on a line
// outside the scope is passed over as the pass passes over it: pairing with it would take lines
// that were never seen.
PendingPrefix* find_partner(Editor& editor, const PendingPrefix& entry) {
    for (PendingPrefix& other : prefix_view(editor).file->pending) {
        if (&other == &entry) break;
        if (other.index == entry.index && !other.done && line_is_shown(editor, other)) return &other;
    }
    return nullptr;
}

// The first destination marker that waits: before or after its line.
PendingPrefix* find_destination(Editor& editor) {
    for (PendingPrefix& other : prefix_view(editor).file->pending)
        if (!other.done && (other.index == before_marker || other.index == after_marker)) return &other;
    return nullptr;
}

LineNumber destination_line(Editor& editor, const PendingPrefix& marker) {
    LineNumber line = line_of(editor, marker);
    LineNumber count = lines_of(editor).count();
    if (marker.index == before_marker) return line == 0 ? 0 : line - 1;
    return line == count + 1 ? count : line;
}

struct Block {
    LineNumber first = 0;
    LineNumber last = 0;
};

std::optional<Block> block_of(Editor& editor, PendingPrefix& entry, PendingPrefix*& partner) {
    partner = find_partner(editor, entry);
    if (!partner) return std::nullopt;
    LineNumber count = lines_of(editor).count();
    LineNumber a = std::max<LineNumber>(1, line_of(editor, *partner));
    LineNumber b = std::min(line_of(editor, entry), count);
    if (a > b) std::swap(a, b);
    return Block{a, b};
}

std::vector<LineNumber> every_line(const Block& block) {
    std::vector<LineNumber> numbers;
    for (LineNumber n = block.first; n <= block.last; ++n) numbers.push_back(n);
    return numbers;
}

// A move whose destination lies among the moved lines would copy them into themselves: it is
// refused on the marker and nothing changes, the entries staying pending.
bool refuse_move_into_itself(Editor& editor, const std::vector<LineNumber>& numbers, PendingPrefix& marker) {
    LineNumber destination = destination_line(editor, marker);
    if (numbers.empty() || destination < numbers.front() || destination >= numbers.back()) return false;
    report_invalid(editor, marker, invalid_destination);
    return true;
}

// Copies (and for a move deletes) the lines to after the destination.
int copy_or_move(Editor& editor, const std::vector<LineNumber>& numbers, PendingPrefix& marker, bool move) {
    if (numbers.empty()) return -1;
    LineNumber destination = destination_line(editor, marker);
    std::vector<std::string> texts = texts_of(editor, numbers);
    insert_texts(editor, destination, texts);
    // The marker may stand on the last moved line, which the move deletes with its entry.
    reset_entry(marker);
    if (move) {
        std::vector<LineNumber> moved = numbers;
        if (destination < numbers.front())
            for (LineNumber& n : moved) n += static_cast<LineNumber>(texts.size());
        erase_lines(editor, moved);
    }
    return 0;
}

// TABLINE or SCALE on the row that shows the entry's line, when it is on the screen.
int show_row_setting(Editor& editor, PendingPrefix& entry, bool ViewSettings::*on, RowPosition ViewSettings::*row) {
    ViewDetails& view = prefix_view(editor);
    int shown_row = find_row_of_line(screen_rows(editor), line_of(editor, entry));
    reset_entry(entry);
    if (shown_row >= 0) {
        view.settings.*on = true;
        view.settings.*row = {RowAnchor::top, shown_row + 1};
    }
    return 0;
}

int prefix_tabline(Editor& editor, PendingPrefix& entry, LineNumber) {
    return show_row_setting(editor, entry, &ViewSettings::tabline_on, &ViewSettings::tabline);
}

int prefix_scale(Editor& editor, PendingPrefix& entry, LineNumber) {
    return show_row_setting(editor, entry, &ViewSettings::scale_on, &ViewSettings::scale);
}

int prefix_make_current(Editor& editor, PendingPrefix& entry, LineNumber count) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    make_current_line(editor, line);
    if (count != 0) prefix_view(editor).current_column = std::min<LineNumber>(count, editor.settings.width);
    return 0;
}

int prefix_add_lines(Editor& editor, PendingPrefix& entry, LineNumber count) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    ViewDetails& view = prefix_view(editor);
    return add_lines(editor, view,
                     {.count = count, .after = line, .select_level = view.settings.display_low, .place_cursor = false});
}

int prefix_delete(Editor& editor, PendingPrefix& entry, LineNumber count) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    erase_lines(editor, lines_in_scope(editor, line, count));
    return 0;
}

int prefix_duplicate(Editor& editor, PendingPrefix& entry, LineNumber count) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    std::string text = lines_of(editor).find_line(line)->text;
    insert_texts(editor, line, std::vector<std::string>(static_cast<size_t>(std::max<LineNumber>(0, count)), text));
    return 0;
}

int copy_or_move_lines(Editor& editor, PendingPrefix& entry, LineNumber count, bool move) {
    PendingPrefix* marker = find_destination(editor);
    if (!marker) return -1;
    LineNumber line = line_of(editor, entry);
    if (on_edge(editor, line)) {
        reset_entry(entry);
        reset_entry(*marker);
        return -1;
    }
    std::vector<LineNumber> numbers = lines_in_scope(editor, line, count);
    if (move && refuse_move_into_itself(editor, numbers, *marker)) return -1;
    reset_entry(entry);
    return copy_or_move(editor, numbers, *marker, move);
}

int prefix_copy(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return copy_or_move_lines(editor, entry, count, false);
}

int prefix_move(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return copy_or_move_lines(editor, entry, count, true);
}

// What an overlay should do is not settled: o and oo stay pending and change nothing.
int prefix_overlay(Editor&, PendingPrefix&, LineNumber) {
    return -1;
}

int prefix_block_overlay(Editor&, PendingPrefix&, LineNumber) {
    return -1;
}

int block_copy_or_move(Editor& editor, PendingPrefix& entry, bool move) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    PendingPrefix* marker = find_destination(editor);
    if (!marker) return -1;
    std::vector<LineNumber> numbers = every_line(*block);
    if (move && refuse_move_into_itself(editor, numbers, *marker)) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    return copy_or_move(editor, numbers, *marker, move);
}

int prefix_block_copy(Editor& editor, PendingPrefix& entry, LineNumber) {
    return block_copy_or_move(editor, entry, false);
}

int prefix_block_move(Editor& editor, PendingPrefix& entry, LineNumber) {
    return block_copy_or_move(editor, entry, true);
}

int prefix_block_delete(Editor& editor, PendingPrefix& entry, LineNumber) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    erase_lines(editor, every_line(*block));
    return 0;
}

int prefix_block_duplicate(Editor& editor, PendingPrefix& entry, LineNumber count) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    std::vector<std::string> texts = texts_of(editor, every_line(*block));
    std::vector<std::string> copies;
    for (LineNumber i = 0; i < count; ++i) copies.insert(copies.end(), texts.begin(), texts.end());
    insert_texts(editor, block->last, copies);
    return 0;
}

void exclude(Editor& editor, const std::vector<LineNumber>& numbers) {
    ViewDetails& view = prefix_view(editor);
    if (view.settings.display_high == 255) return;
    for (LineNumber n : numbers) {
        LineNode* node = lines_of(editor).find_line(n);
        if (is_displayed(view, *node)) node->select = static_cast<std::uint8_t>(view.settings.display_high + 1);
    }
    if (!is_displayed(view, *lines_of(editor).find_line(view.current_line)))
        view.current_line = find_displayed_line(view, view.current_line, true);
}

int prefix_exclude(Editor& editor, PendingPrefix& entry, LineNumber count) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    std::vector<LineNumber> numbers;
    // Hidden lines within the count are covered too.
    for (LineNumber i = 0; i < std::abs(count); ++i) {
        LineNumber n = count < 0 ? line - i : line + i;
        if (on_edge(editor, n)) break;
        numbers.push_back(n);
    }
    exclude(editor, numbers);
    return 0;
}

int prefix_block_exclude(Editor& editor, PendingPrefix& entry, LineNumber) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    exclude(editor, every_line(*block));
    return 0;
}

int prefix_show(Editor& editor, PendingPrefix& entry, LineNumber count) {
    ViewDetails& view = prefix_view(editor);
    LineNumber line = line_of(editor, entry);
    std::string typed = entry.text;
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    LineList& lines = lines_of(editor);
    if (is_displayed(view, *lines.find_line(line))) {
        editor.display_error(Message::text_only, fmt::format(fmt::runtime(invalid_prefix), typed));
        return -1;
    }
    LineNumber start = count > 0 ? line : find_excluded_run_end(view, line, true);
    LineNumber step = count > 0 ? 1 : -1;
    LineNode* node = lines.find_line(start);
    for (LineNumber done = 0; done < std::abs(count) && !lines.is_sentinel(node) && !is_displayed(view, *node);
         ++done) {
        node->select = view.settings.display_high;
        node = step > 0 ? node->next : node->prev;
    }
    return 0;
}

// The name is the dot and the operand, which must begin with a letter or a digit, as SET POINT
// requires of a line name.
int prefix_name_line(Editor& editor, PendingPrefix& entry, LineNumber) {
    LineNumber line = line_of(editor, entry);
    std::string typed = entry.text;
    std::string name = "." + entry.operands[0];
    reset_entry(entry);
    if (name.size() < 2 || !std::isalnum(static_cast<unsigned char>(name[1]))) {
        editor.display_error(Message::text_only, fmt::format(fmt::runtime(invalid_prefix), typed));
        return -1;
    }
    return assign_line_name(editor, prefix_view(editor), name, line, true) == rc::ok ? 0 : -1;
}

// Shifts lines as SHIFT does, leaving the current and focus lines where they were.
void shift(Editor& editor, const TargetRange& range, bool to_left, LineNumber columns, bool keep_right_edge) {
    ViewDetails& view = prefix_view(editor);
    LineNumber current = view.current_line;
    LineNumber focus = view.focus_line;
    shift_lines(editor, range, to_left, columns, keep_right_edge);
    view.current_line = current;
    set_focus_line(editor, focus);
}

int shift_one(Editor& editor, PendingPrefix& entry, LineNumber count, bool to_left, bool keep_right_edge) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    shift(editor, {.first = line, .count = 1, .walk = RangeWalk::shown}, to_left, count, keep_right_edge);
    return 0;
}

int shift_block(Editor& editor, PendingPrefix& entry, LineNumber count, bool to_left, bool keep_right_edge) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    shift(editor, {.first = block->first, .count = block->last - block->first + 1, .walk = RangeWalk::every}, to_left,
          count, keep_right_edge);
    return 0;
}

int prefix_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_one(editor, entry, count, true, false);
}
int prefix_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_one(editor, entry, count, false, false);
}
int prefix_zone_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_one(editor, entry, count, true, true);
}
int prefix_zone_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_one(editor, entry, count, false, true);
}
int prefix_block_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_block(editor, entry, count, true, false);
}
int prefix_block_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_block(editor, entry, count, false, false);
}
int prefix_block_zone_shift_left(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_block(editor, entry, count, true, true);
}
int prefix_block_zone_shift_right(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return shift_block(editor, entry, count, false, true);
}

void change_case(Editor& editor, const std::vector<LineNumber>& numbers, bool upper) {
    const ViewSettings& settings = prefix_view(editor).settings;
    FileEdit edit(editor);
    for (LineNumber n : numbers) {
        LineNode& node = *lines_of(editor).find_line(n);
        std::string text = node.text;
        auto end =
            static_cast<size_t>(std::min<std::int64_t>(settings.zone.end, static_cast<std::int64_t>(text.size())));
        for (auto i = static_cast<size_t>(settings.zone.start - 1); i < end; ++i)
            text[i] = upper ? fold_upper(text[i]) : fold_lower(text[i]);
        edit.replace(node, std::move(text));
    }
}

int case_lines(Editor& editor, PendingPrefix& entry, LineNumber count, bool upper) {
    LineNumber line = line_of(editor, entry);
    reset_entry(entry);
    if (on_edge(editor, line)) return -1;
    change_case(editor, lines_in_scope(editor, line, count), upper);
    return 0;
}

int prefix_lowercase(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return case_lines(editor, entry, count, false);
}

int prefix_uppercase(Editor& editor, PendingPrefix& entry, LineNumber count) {
    return case_lines(editor, entry, count, true);
}

int block_case(Editor& editor, PendingPrefix& entry, bool upper) {
    PendingPrefix* partner = nullptr;
    auto block = block_of(editor, entry, partner);
    if (!block) return -1;
    reset_entry(*partner);
    reset_entry(entry);
    change_case(editor, every_line(*block), upper);
    return 0;
}

int prefix_block_lowercase(Editor& editor, PendingPrefix& entry, LineNumber) {
    return block_case(editor, entry, false);
}

int prefix_block_uppercase(Editor& editor, PendingPrefix& entry, LineNumber) {
    return block_case(editor, entry, true);
}

// The count of an operand: digits after an optional '+', at most the largest count.
std::optional<LineNumber> prefix_count(std::string_view operand) {
    if (operand.starts_with('+')) operand.remove_prefix(1);
    if (operand.empty() || operand.size() > 10 || operand.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    LineNumber value = std::stoll(std::string(operand));
    if (value > largest_count) return std::nullopt;
    return value;
}

// The lines a target operand covers from the entry's line (negative upward); none when the
// target does not parse or is not found, which has been reported.
std::optional<LineNumber> target_count(Editor& editor, const PendingPrefix& entry, const PrefixCommandDef& row,
                                       std::string_view operand) {
    LineNumber from = line_of(editor, entry);
    if (row.hidden_run_target && operand.starts_with('-'))
        from = find_excluded_run_end(prefix_view(editor), from, true);
    Target target;
    target.ignore_scope = row.hidden_run_target;
    if (validate_target(editor, operand, target, target_mask::lines, from, {}) != rc::ok) return std::nullopt;
    return target.num_lines;
}

// The count the entry's operand gives, or none when the operand is invalid.
std::optional<LineNumber> operand_count(Editor& editor, const PendingPrefix& entry, const PrefixCommandDef& row,
                                        std::string_view operand) {
    if (operand.empty() || row.name_operand) return row.default_count;
    if (!row.number_allowed) return std::nullopt;
    auto count = row.target_operand ? target_count(editor, entry, row, operand) : prefix_count(operand);
    if (!count || *count == 0) return std::nullopt;
    return count;
}

enum class MacroStep { not_run, ran, ring_empty, view_left };

// Runs the macro file named like the entry's command, when there is one. Its arguments say what it
// is for: the command, where it was typed and its operands.
MacroStep run_prefix_macro(Editor& editor, ViewDetails& view, PendingPrefix& entry) {
    if (!editor.rexx_support || entry.command.empty()) return MacroStep::not_run;
    std::string name(resolve_prefix_synonym(editor, entry.command));
    // A command such as "/" is no macro name: it would name a directory.
    if (name.find('/') != std::string::npos) return MacroStep::not_run;
    MacroLookup lookup = find_macro_file(editor, name, editor.settings.macroext);
    if (lookup.result == rc::not_found && lowercase(name) != name)
        lookup = find_macro_file(editor, lowercase(name), editor.settings.macroext);
    if (lookup.result != rc::ok) return MacroStep::not_run;
    LineNumber line = line_of(editor, entry);
    std::string arguments = fmt::format("PREFIX {} {} {}", entry.command, entry.shadow ? "SHADOW" : "SET", line);
    for (const std::string& operand : entry.operands)
        if (!operand.empty()) arguments += " " + operand;
    MacroOutcome outcome;
    {
        // The macro's valid_target counts from the line; a nested pass puts the outer one back.
        struct LineWhileRunning {
            std::optional<LineNumber>& line;
            std::optional<LineNumber> outer;
            ~LineWhileRunning() { line = outer; }
        } running{editor.prefix_macro_line, std::exchange(editor.prefix_macro_line, line)};
        outcome = run_macro_at(editor, lookup.path, arguments);
    }
    if (editor.ring.empty()) return MacroStep::ring_empty;
    // A macro that took the editor to another view ends the pass there.
    if (editor.view() != &view) return MacroStep::view_left;
    if (outcome.result == rc::ok && outcome.macro_rc == -1) return MacroStep::not_run;
    return MacroStep::ran;
}

// After a macro the list may have lost entries: the entry itself when it still exists, else the
// first one below the line it was on.
std::list<PendingPrefix>::iterator resume_at(FileDescriptor& file, std::uint64_t id, LineNumber line, bool& found) {
    found = false;
    for (auto at = file.pending.begin(); at != file.pending.end(); ++at)
        if (at->id == id) {
            found = true;
            return at;
        }
    for (auto at = file.pending.begin(); at != file.pending.end(); ++at)
        if (at->line && file.lines.number_of(at->line) > line) return at;
    return file.pending.end();
}

struct PassState {
    int best = -1;                          // the row of the highest priority run so far
    const LineNode* added_after = nullptr;  // the line under which i or a added lines
};

// Carries out an entry as its table row says.
void run_built_in(Editor& editor, PendingPrefix& entry, PassState& pass) {
    int index = find_prefix_command(editor, entry.command);
    if (index < 0) {
        report_invalid(editor, entry);
        return;
    }
    entry.index = index;
    const PrefixCommandDef& row = prefix_command(editor, index);
    if (editor.is_readonly() && !row.readonly_ok) {
        editor.display_error(Message::readonly_action);
        report_invalid(editor, entry);
        return;
    }
    entry.block = row.block;
    std::string operand = entry.operands[0];
    if (row.block) {
        PendingPrefix* partner = find_partner(editor, entry);
        if (!partner) return;
        if (!partner->operands[0].empty()) operand = partner->operands[0];
    }
    auto count = operand_count(editor, entry, row, operand);
    if (!count) {
        report_invalid(editor, entry);
        return;
    }
    entry.count = *count;
    // i and a on the bottom-of-file line add after the last line.
    if (row.post_cursor)
        pass.added_after = lines_of(editor).find_line(std::min(line_of(editor, entry), lines_of(editor).count()));
    if (row.operation && row.operation(editor, entry, *count) == 0) entry.done = true;
    if (pass.best < 0 || row.priority > prefix_command(editor, pass.best).priority) pass.best = index;
}

// After i or a the cursor goes to column 1 of the first line added after `anchor`, scrolling the
// file area when that line is below its last row. The lines went in after the hidden lines that
// followed the anchor, whose shadow row the cursor passes.
void move_cursor_to_added_lines(Editor& editor, LineNumber anchor) {
    ViewDetails& view = *editor.view();
    LineNumber last = view.file->lines.count();
    LineNumber first_added = anchor + 1;
    if (!view.settings.scope_all && anchor < last && !is_displayed(view, *view.file->lines.find_line(anchor + 1)))
        first_added = find_excluded_run_end(view, anchor + 1, true) + 1;
    view.current_area = Area::file;
    view.cursor_column = 0;
    int row = find_row_of_line(screen_rows(editor), anchor);
    if (row < 0) {
        view.focus_line = std::min(anchor + 1, last);
        load_line_buffer(editor);
        return;
    }
    view.focus_line = anchor;
    view.cursor_row = row;
    load_line_buffer(editor);
    for (LineNumber before = -1; view.focus_line < std::min(first_added, last) && view.focus_line != before;) {
        before = view.focus_line;
        cursor_down(editor, CursorStyle::internal);
    }
}

}  // namespace

PrefixParts split_prefix_text(std::string_view text) {
    enum class State { start, word, symbols, leading_number, operands } state = State::start;
    PrefixParts parts;
    int operand = -1;
    char previous = ' ';
    auto new_operand = [&] {
        if (operand < 2) ++operand;
    };
    auto add = [&](char c) { parts.operands[static_cast<size_t>(std::max(0, operand))] += c; };
    for (char c : text) {
        bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        switch (state) {
        case State::start:
            if (letter) {
                parts.command += c;
                state = State::word;
            } else if (digit) {
                if (previous == ' ' || operand < 0) new_operand();
                add(c);
                state = State::leading_number;
            } else if (!blank) {
                parts.command += c;
                state = State::symbols;
            }
            break;
        case State::word:
            if (letter) {
                parts.command += c;
            } else if (blank) {
                state = State::operands;
            } else {
                new_operand();
                add(c);
                state = State::operands;
            }
            break;
        case State::symbols:
            if (blank) break;
            if (letter || digit) {
                new_operand();
                add(c);
                state = State::operands;
            } else {
                parts.command += c;
            }
            break;
        case State::leading_number:
            if (letter) {
                parts.command += c;
                state = State::word;
            } else if (digit) {
                if (std::isspace(static_cast<unsigned char>(previous))) new_operand();
                add(c);
            } else if (blank) {
                if (operand == 2) add(c);
            } else {
                parts.command += c;
                state = State::symbols;
            }
            break;
        case State::operands:
            if (operand == 2 && !parts.operands[2].empty()) {
                add(c);
            } else if (!blank) {
                if (std::isspace(static_cast<unsigned char>(previous)) || operand < 0) new_operand();
                add(c);
            }
            break;
        }
        previous = c;
    }
    return parts;
}

std::span<const PrefixCommandDef> prefix_table(const Editor& editor) {
    if (editor.settings.compat_feel == panel_feel) return panel_table;
    return own_table;
}

int find_prefix_command(const Editor& editor, std::string_view command) {
    std::span<const PrefixCommandDef> table = prefix_table(editor);
    for (const PrefixSynonym& synonym : editor.prefix_synonyms) {
        if (synonym.synonym != command) continue;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].name == synonym.command) return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < table.size(); ++i)
        if (equal_ignore_case(table[i].name, command)) return static_cast<int>(i);
    return -1;
}

const PrefixCommandDef& prefix_command(const Editor& editor, int index) {
    return prefix_table(editor)[static_cast<size_t>(index)];
}

void set_prefix_synonym(Editor& editor, std::string_view synonym, std::string_view command) {
    std::erase_if(editor.prefix_synonyms, [&](const PrefixSynonym& entry) { return entry.synonym == synonym; });
    if (synonym != command) editor.prefix_synonyms.push_back({std::string(synonym), std::string(command)});
}

std::string_view find_prefix_synonym(const Editor& editor, std::string_view command) {
    for (const PrefixSynonym& entry : editor.prefix_synonyms)
        if (entry.command == command) return entry.synonym;
    return command;
}

std::string_view resolve_prefix_synonym(const Editor& editor, std::string_view text) {
    for (const PrefixSynonym& entry : editor.prefix_synonyms)
        if (entry.synonym == text) return entry.command;
    return text;
}

void set_pending_prefix_command(Editor& editor, FileDescriptor& file, LineNode& line, std::string_view typed,
                                bool block, bool set_by_command) {
    editor.buffer.prefix_typed = false;
    size_t first = typed.find_first_not_of(" \t");
    std::string_view text = first == std::string_view::npos
                                ? std::string_view()
                                : typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    if (text.empty()) {
        if (line.pending) {
            PendingPrefix* entry = line.pending;
            line.pending = nullptr;
            file.pending.remove_if([&](const PendingPrefix& p) { return &p == entry; });
        }
        return;
    }
    PendingPrefix* entry = line.pending;
    if (!entry) {
        // The list stays in line order: after the last entry above this line.
        LineNumber number = file.lines.number_of(&line);
        auto at = file.pending.begin();
        while (at != file.pending.end() && (!at->line || file.lines.number_of(at->line) < number)) ++at;
        entry = &*file.pending.emplace(at);
    }
    PrefixParts parts = split_prefix_text(text);
    const ViewDetails* view = editor.view();
    *entry = PendingPrefix{.id = ++editor.prefix_entry_serial,
                           .line = &line,
                           .text = std::string(text),
                           .command = parts.command,
                           .operands = parts.operands,
                           .block = block,
                           .shadow = view && !is_displayed(*view, line),
                           .set_by_command = set_by_command};
    line.pending = entry;
}

void clear_pending_prefix_entry(PendingPrefix& entry) {
    reset_entry(entry);
}

void delete_pending_prefix_entries(FileDescriptor& file) {
    for (PendingPrefix& entry : file.pending)
        if (entry.line) entry.line->pending = nullptr;
    file.pending.clear();
}

int execute_prefix_commands(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    commit_line_buffer(editor);
    FileDescriptor& file = *view->file;
    // Entries reported invalid by an earlier pass are cleared by this one; one that a command of
    // this pass refused (a destination among the lines to be moved) keeps showing its '?'.
    std::vector<std::uint64_t> reported_before;
    for (PendingPrefix& entry : file.pending) {
        if (entry.text.starts_with('?'))
            reported_before.push_back(entry.id);
        else if (!entry.done && !entry.command.empty())
            entry.index = find_prefix_command(editor, entry.command);
    }
    PassState pass;
    auto at = file.pending.begin();
    while (at != file.pending.end()) {
        PendingPrefix& entry = *at;
        if (entry.running) {  // a macro of an outer pass is trying it
            ++at;
            continue;
        }
        if (!entry.line && !entry.done) reset_entry(entry);  // its line was deleted
        bool shadow_ok = entry.index >= 0 && prefix_command(editor, entry.index).shadow_ok;
        if (!entry.done && !shadow_ok && !line_is_shown(editor, entry)) {
            ++at;
            continue;
        }
        if (entry.text.starts_with('?')) {
            if (std::find(reported_before.begin(), reported_before.end(), entry.id) == reported_before.end()) {
                ++at;
                continue;
            }
            reset_entry(entry);
        }
        if (entry.done || entry.command.empty()) {
            ++at;
            continue;
        }
        LineNumber line = line_of(editor, entry);
        std::uint64_t id = entry.id;
        entry.running = true;
        MacroStep macro = run_prefix_macro(editor, *view, entry);
        if (macro == MacroStep::ring_empty) return 6;
        if (macro == MacroStep::view_left) return rc::ok;
        bool still_there = false;
        at = resume_at(file, id, line, still_there);
        if (!still_there) continue;  // the macro removed it: go on with what follows its line
        at->running = false;
        if (macro == MacroStep::not_run) run_built_in(editor, *at, pass);
        ++at;
    }
    file.pending.remove_if([](const PendingPrefix& entry) {
        if (entry.index != -1 || entry.set_by_command) return false;
        if (entry.line) entry.line->pending = nullptr;
        return true;
    });
    // A move or copy can leave the current line's number on a hidden line, which the screen would
    // then show as an ordinary one: under SCOPE DISPLAY it goes on to the next line shown.
    if (!view->settings.scope_all && view->current_line >= 1 && view->current_line <= file.lines.count() &&
        !is_displayed(*view, *file.lines.find_line(view->current_line)))
        view->current_line = find_displayed_line(*view, view->current_line, true);
    rebuild_rows(editor);
    if (view->current_area != Area::command) {
        // The focus line is the line on the cursor's row, or the nearest one below or above it.
        const RowMap& rows = screen_rows(editor);
        int row = std::clamp(view->cursor_row, 0, std::max(0, static_cast<int>(rows.size()) - 1));
        view->focus_line = find_line_near_row(rows, row, view->focus_line);
    }
    load_line_buffer(editor);
    rebuild_rows(editor);
    // The line may have gone since (a later d took it): it is then not in the list.
    LineNumber anchor = pass.added_after ? file.lines.number_of(pass.added_after) : -1;
    if (view->current_area != Area::command && pass.best >= 0 && prefix_command(editor, pass.best).post_cursor &&
        anchor >= 0)
        move_cursor_to_added_lines(editor, anchor);
    return rc::ok;
}

}  // namespace pux
