// Targets: a place in the current file named relative to a starting line, by a line number, a
// count of lines, a string, a regular expression, a line name or a line flag, combined with '&' and
// '|'. A target is parsed once, then tested line by line while the file is walked; the lines a
// command acts on come from `target_lines`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/line_list.h"

namespace pux {

class Editor;
struct ViewDetails;

// The kinds of element; the same values make the masks of kinds each command accepts.
enum TargetKind : std::uint32_t {
    kind_absolute = 1,
    kind_relative = 2,
    kind_string = 4,
    kind_line_name = 8,
    kind_blank = 16,
    kind_all = 32,
    kind_block_typed = 64,
    kind_block_any = 128,
    kind_block_current = 256,
    kind_rest = 512,
    kind_find = 1024,
    kind_nfind = 2048,
    kind_findup = 4096,
    kind_nfindup = 8192,
    kind_regexp = 16384,
    kind_new = 32768,
    kind_changed = 65536,
    kind_tagged = 131072,
    kind_altered = 262144,
};

namespace target_mask {
inline constexpr std::uint32_t lines = 0x7801F;  // numbers, strings, names, BLANK and the flags
inline constexpr std::uint32_t range = 0x7813F;  // the same with ALL and a block in this file
inline constexpr std::uint32_t any_block_rest = 0x782BF;
inline constexpr std::uint32_t range_rest = 0x7833F;   // with a following command
inline constexpr std::uint32_t with_regexp = 0x7C01F;  // ALL
inline constexpr std::uint32_t locate = 0x7C25F;
inline constexpr std::uint32_t search = 0x4004;
}  // namespace target_mask

// A compiled regular expression; released with its element.
class CompiledRegex;

struct TargetElement {
    std::string text;  // the string or expression without delimiters; a name with its '.'
    std::uint32_t kind = 0;
    char boolean_operator = ' ';
    bool negated = false;
    bool backward = false;
    LineNumber number = 0;
    bool matched = false;
    std::int64_t match_column = 0;
    std::int64_t match_length = 0;
    std::shared_ptr<CompiledRegex> pattern;
};

struct Target {
    std::string text;  // as typed, cut where a following command begins
    std::vector<TargetElement> elements;
    int rest_index = -1;
    bool ignore_scope = false;
    bool from_column = false;  // SEARCH: the starting line is searched from `column`
    std::int64_t column = -1;
    bool every_nth = false;  // ALL and TAG: a count n matches every n-th line

    // Results of the search.
    LineNumber num_lines = 0;  // signed: lines acted on from the starting line
    LineNumber start_line = 0;
    LineNumber end_line = 0;
    LineNumber found_line = 0;  // the line the search stopped on (hidden lines count in its number)

    bool backward() const { return !elements.empty() && elements.front().backward; }
    std::uint32_t first_kind() const { return elements.empty() ? 0 : elements.front().kind; }
    // The command typed after the target, if the mask allowed one.
    std::string_view rest() const;
};

// Parse results; callers that only try a text as a target stay silent.
struct TargetReport {
    bool invalid = true;    // show error 1 for a target that does not parse
    bool not_found = true;  // show error 17 and its kin
};

// 0 parsed; 5 invalid; 2 a line name that no line bears.
int parse_target(Editor& editor, std::string_view text, LineNumber true_line, Target& target, std::uint32_t mask,
                 TargetReport report);
// 0 found; 2 not found; another code from the string search.
int find_target(Editor& editor, Target& target, LineNumber true_line, bool report);
// Parse and search: a parse failure is returned as it is, a failed search as 2.
int validate_target(Editor& editor, std::string_view text, Target& target, std::uint32_t mask, LineNumber true_line,
                    TargetReport report);

// A column target (CLOCATE, CDELETE): numbers, strings and BLANK, relative to a 1-based column.
int parse_column_target(Editor& editor, std::string_view text, std::int64_t column, Target& target,
                        TargetReport report);
// Walks the line's columns from `column`; on success num_lines is the signed count of columns
// moved and end_line the column found. 0, or 2 after error 17 when reported.
int find_column_target(Editor& editor, std::string_view line, Target& target, std::int64_t column, bool report);

// 0 when the line satisfies the target, 2 when not; count runs across the calls of one walk.
int line_matches_target(Editor& editor, const LineNode& line, Target& target, LineNumber start_line, LineNumber n,
                        LineNumber& count);

// The length of the longest abbreviation of keyword, at least `minimum` long, with which text begins
// (case-blind) and after which a blank, a tab or the end follows; 0 when none.
size_t keyword_prefix_length(std::string_view text, std::string_view keyword, size_t minimum);

// The first line of the current file bearing the name, and its number; null when none.
LineNode* find_named_line(Editor& editor, std::string_view name, LineNumber& number, bool in_scope_only);

// SET POINT: the name leaves whatever line of the view's file bears it; with `add` it is then put
// first on the given line. Without `add`, a name no line bore is error 60 and 5.
int assign_line_name(Editor& editor, ViewDetails& view, std::string_view name, LineNumber line, bool add);

struct ChangeOperands {
    std::string old_text;
    std::string new_text;
    Target target;
    bool target_given = false;
    std::int64_t count = 1;  // occurrences to change in each line
    std::int64_t first = 1;  // the occurrence where changing starts
};
// "/old/new/ [target [n [m]]]" with any delimiter. 0, or the failing code after its message.
int parse_change_operands(Editor& editor, std::string_view text, ChangeOperands& operands);

// One line of the walk over a target's lines.
struct LineRef {
    LineNode* node;
    LineNumber number;
};

// How a walk over a range treats the lines that SCOPE DISPLAY hides (with SCOPE ALL every line
// is taken).
enum class RangeWalk : std::uint8_t {
    shown,  // a target's lines: hidden lines are passed over and not counted
    block,  // a block's lines: counted by their place, the hidden ones passed over
    every,  // every line of the range, hidden or not (whole lines copied, moved or deleted as one)
};

// Calls visit for the lines of a range in walking order: `count` lines from `first` (towards the
// top when count is negative). Sentinels count as lines but are not visited. Visiting may rewrite
// a line's text but not add or remove lines; for that, take the list first with `range_lines`.
void for_each_range_line(const ViewDetails& view, LineNumber first, LineNumber count, RangeWalk walk,
                         const std::function<void(const LineRef&)>& visit);

// The same lines as a list, taken whole before anything changes, so that inserting or removing
// lines cannot shift the lines a walk will still reach.
std::vector<LineRef> range_lines(const ViewDetails& view, LineNumber first, LineNumber count, RangeWalk walk);

}  // namespace pux
