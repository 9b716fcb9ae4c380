// CHANGE and the non-screen part of SCHANGE: replacing occurrences of a string in the lines of a
// target.
#include <algorithm>
#include <ctime>
#include <optional>

#include <fmt/format.h>

#include "editor/commands/change.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/target_range.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/main_loop.h"
#include "editor/core/operands.h"
#include "editor/core/string_search.h"
#include "editor/core/targets.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

namespace {

struct ChangeCounts {
    std::int64_t occurrences = 0;
    std::int64_t lines = 0;
};

struct LineChange;
bool ask_at(std::string& text, std::int64_t position, std::int64_t match_length, const std::string& new_text,
            LineChange& run);

struct LineChange {
    LineNumber number = 0;
    ChangeQuestion* question = nullptr;
    bool quit = false;       // the user asked to stop the whole run
    bool truncated = false;  // WIDTH cut non-blank text off a changed line
};

// Cuts a changed line at WIDTH, noting when the cut drops text that is not blank.
void cut_at_width(std::string& text, std::int64_t width, LineChange& run) {
    auto keep = static_cast<size_t>(width);
    if (text.find_first_not_of(' ', keep) != std::string::npos) run.truncated = true;
    text.resize(keep);
}

// Changes the occurrences of one line; the count of those changed.
std::int64_t change_line(std::string& text, const ChangeOperands& operands, const std::string& old_text,
                         const std::string& new_text, const LineColumns& columns, const ViewSettings& view,
                         std::int64_t width, LineChange& run) {
    ArbcharRule arbchar{view.arbchar_on, view.arbchar_single, view.arbchar_multiple};
    bool ignore_case = view.case_change == CaseRule::ignore;
    bool old_is_blank = old_text.find_first_not_of(' ') == std::string::npos;
    bool new_is_blank = new_text.find_first_not_of(' ') == std::string::npos;
    auto old_length = static_cast<std::int64_t>(old_text.size());
    std::int64_t position = std::max<std::int64_t>(columns.first, 0);
    // No occurrence lies past WIDTH, whether a zone or a block gives the columns.
    std::int64_t range_last = std::min(columns.last, width - 1);
    std::int64_t changed = 0;
    std::int64_t occurrence = 1;
    for (;;) {
        auto length = static_cast<std::int64_t>(text.size());
        std::int64_t last = std::min(range_last, old_length + length);
        std::int64_t match_at = 0;
        std::int64_t match_length = 0;
        if (position > length && old_is_blank) {
            // Past the line's end a blank or empty old string stands anywhere in the range; the
            // line reaches it only when a change puts new text there.
            if (position > range_last) break;
            match_at = position;
            match_length = std::min<std::int64_t>(old_length, 1);
        } else {
            if (position > last) break;
            // The bytes past the line's end are blanks, as an old string of blanks may match them.
            std::string_view line = text;
            std::string padded;
            if (last + 1 > length) {
                padded = text;
                padded.resize(static_cast<size_t>(last + 1), ' ');
                line = padded;
            }
            auto found = search_string_arbchar(
                line.substr(static_cast<size_t>(position), static_cast<size_t>(last + 1 - position)), old_text,
                ignore_case, arbchar);
            if (!found) break;
            match_at = position + found->position;
            match_length = found->length;
        }
        position = match_at;
        // A match at or past the line's end holds only the blanks the buffer keeps there (or
        // nothing): putting nothing or only blanks in its place changes nothing, and every later
        // match lies there too.
        if (match_at >= length && new_is_blank) break;
        if (changed < operands.count && occurrence >= operands.first) {
            size_t kept_length = text.size();
            if (static_cast<std::int64_t>(text.size()) < position + match_length)
                text.resize(static_cast<size_t>(position + match_length), ' ');
            if (run.question && !ask_at(text, position, match_length, new_text, run)) {
                // A declined match past the end leaves no blanks behind it.
                text.resize(std::min(text.size(), kept_length));
                position += std::max<std::int64_t>(match_length, 1);
                ++occurrence;
                if (run.quit) break;
                continue;
            }
            if (!run.question) text.replace(static_cast<size_t>(position), static_cast<size_t>(match_length), new_text);
            ++changed;
            // The line never holds more than WIDTH, however the run goes on.
            if (static_cast<std::int64_t>(text.size()) > width) {
                cut_at_width(text, width, run);
                break;
            }
            if (run.quit) break;
            position += static_cast<std::int64_t>(new_text.size());
            if (changed >= operands.count) break;
        } else {
            // An empty match is stepped over, so the search always moves on.
            position += std::max<std::int64_t>(match_length, 1);
        }
        ++occurrence;
    }
    return changed;
}

// Asks about one occurrence until the user moves on; the change is made or undone as the user
// toggles it, and the occurrence ends changed or as it was. True when it ends changed.
bool ask_at(std::string& text, std::int64_t position, std::int64_t match_length, const std::string& new_text,
            LineChange& run) {
    std::string original = text.substr(static_cast<size_t>(position), static_cast<size_t>(match_length));
    bool changed = false;
    for (;;) {
        std::int64_t length = changed ? static_cast<std::int64_t>(new_text.size()) : match_length;
        ChangeAnswer answer = run.question->ask_about(run.number, text, position, length, changed);
        if (answer == ChangeAnswer::toggle) {
            text.replace(static_cast<size_t>(position), static_cast<size_t>(length), changed ? original : new_text);
            changed = !changed;
            continue;
        }
        run.quit = answer == ChangeAnswer::quit;
        return changed;
    }
}

const ViewDetails* marked_block(Editor& editor) {
    for (const ViewDetails& view : editor.ring.views())
        if (view.block_type != BlockType::none) return &view;
    return nullptr;
}

}  // namespace

int change_text(Editor& editor, std::string_view operands, LastOp memory, ChangeQuestion* question) {
    std::string text(operands);
    if (text.find_first_not_of(' ') == std::string::npos) text = editor.last_operations.get(memory);
    if (text.find_first_not_of(' ') == std::string::npos) {
        editor.display_error(Message::no_remembered_operand);
        return rc::invalid_operand;
    }
    // Typing on the focus line is part of the file before anything is searched.
    commit_line_buffer(editor);
    ChangeOperands parsed;
    if (int result = parse_change_operands(editor, text, parsed); result != rc::ok) return result;
    ViewDetails& view = *editor.view();
    bool block_target = parsed.target.first_kind() == kind_block_current;
    std::string old_text = parsed.old_text;
    std::string new_text = parsed.new_text;
    if (view.settings.hex) {
        for (std::string* string : {&old_text, &new_text}) {
            auto converted = convert_hex_or_decimal_string(*string);
            if (!converted) {
                editor.display_error(Message::invalid_hex_or_decimal, *string);
                return rc::invalid_operand;
            }
            *string = std::move(*converted);
        }
    }
    editor.last_operations.set(memory, text);
    if (parsed.target.num_lines == 0) {
        editor.display_error(Message::no_lines_changed);
        return rc::unchanged;
    }
    const ViewDetails* block = block_target ? marked_block(editor) : nullptr;
    LineNumber start = parsed.target.start_line;
    LineNumber num_lines = parsed.target.num_lines;
    // In the panel feel a CHANGE without a target goes on to the first line it can change.
    bool until_a_change = editor.settings.compat_feel == compat::panel && !parsed.target_given;
    if (until_a_change) num_lines = view.file->lines.count() + 2 - start;
    ChangeCounts counts;
    std::optional<LineNumber> quit_at;
    bool truncated = false;
    {
        FileEdit edit(editor);
        LineChange run{.question = question};
        // One work copy serves every line, so that a line without a match costs no allocation.
        std::string changed_text;
        for_each_range_line(view, start, num_lines, block_target ? RangeWalk::block : RangeWalk::shown,
                            [&](const LineRef& line) {
                                if (run.quit || (until_a_change && counts.lines > 0)) return;
                                changed_text.assign(line.node->text);
                                // A BLOCK target limits the search by its own columns instead of the zone.
                                LineColumns columns = columns_on(view, block, line.number, true);
                                run.number = line.number;
                                std::int64_t changed = change_line(changed_text, parsed, old_text, new_text, columns,
                                                                   view.settings, editor.settings.width, run);
                                if (changed > 0) {
                                    counts.occurrences += changed;
                                    ++counts.lines;
                                    edit.replace(*line.node, changed_text);
                                    if (until_a_change) num_lines = line.number - start + 1;
                                }
                            });
        if (run.quit) quit_at = run.number;
        truncated = run.truncated;
    }
    if (counts.occurrences == 0) {
        editor.display_error(Message::no_lines_changed);
        return rc::unchanged;
    }
    if (question) {
        // SCHANGE ends on the line where the run ended, the one the user stopped on included.
        if (!view.settings.stay) {
            LineNumber direction = num_lines < 0 ? -1 : 1;
            LineNumber last = quit_at.value_or(
                std::clamp<LineNumber>(start + num_lines - direction, 0, view.file->lines.count() + 1));
            view.current_line = last;
            set_focus_line(editor, last);
        }
        load_line_buffer(editor);
    } else {
        load_line_buffer(editor);
        reposition_after_target_command(editor, {.start = start, .count = num_lines, .adjust = num_lines < 0 ? -1 : 1});
    }
    // Text that WIDTH leaves no room for is gone: the user is told, as when typing it.
    if (truncated) editor.display_error(Message::text_only, "Truncated");
    editor.display_error(Message::text_only,
                         fmt::format("{} occurrence(s) changed on {} line(s)", counts.occurrences, counts.lines), true);
    LineNumber current = view.current_line;
    return current == 0 || current == view.file->lines.count() + 1 ? rc::at_edge : rc::ok;
}

int command_change(Editor& editor, std::string_view operands) {
    return change_text(editor, operands, LastOp::change, nullptr);
}

namespace {

constexpr std::string_view before_change = "Press 'N' for next,'C' to change 'Q' to quit";
constexpr std::string_view after_change = "Press 'N' for next,'C' to undo 'Q' to quit";

// Shows each occurrence on its line in the file area, the cursor on it, and reads the answer. The
// line's working text is shown in the editing buffer while the question stands and dropped after,
// so that only the engine writes the line.
class ScreenQuestion : public ChangeQuestion {
public:
    explicit ScreenQuestion(Editor& editor) : editor_(editor), view_(*editor.view()), saved_(here()) {}

    ChangeAnswer ask_about(LineNumber line, std::string_view text, std::int64_t column, std::int64_t length,
                           bool changed) override {
        if (!editor_.curses_running || !editor_.terminal) return ChangeAnswer::quit;
        load_line_buffer(editor_);  // the engine may have rewritten the focus line since
        // The cursor goes onto the row that shows the line; a line no row shows, hidden or off the
        // screen, becomes the current line, so that the occurrence asked about is shown.
        Place before = here();
        view_.current_area = Area::file;
        goto_file_position(editor_, line, column + 1);
        // A hidden current line stands as a shadow row with SHADOW ON: an occurrence the user
        // cannot see is passed over, not asked about blind.
        const RowMap& rows = screen_rows(editor_);
        auto row = static_cast<size_t>(view_.cursor_row);
        if (view_.cursor_row < 0 || row >= rows.size() || rows[row].kind != ScreenRowKind::line ||
            rows[row].line_number != line) {
            put_back(before);
            return ChangeAnswer::next;
        }
        editor_.buffer.text = text;
        ChangeAnswer answer = ChangeAnswer::quit;
        for (;;) {
            editor_.screen.messages.assign(1, std::string(changed ? after_change : before_change));
            rebuild_rows(editor_);
            update_status_items(editor_);
            CellGrid grid = paint_screen(editor_, std::time(nullptr));
            CursorPlace cursor = cursor_place(editor_);
            if (view_.settings.thighlight) highlight(grid, cursor, length);
            editor_.terminal->show(grid, cursor);
            std::optional<int> key = read_prompt_key(editor_);
            editor_.screen.messages.clear();
            if (!key) break;
            int letter = *key >= 'A' && *key <= 'Z' ? *key + 'a' - 'A' : *key;
            if (letter == 'c') {
                answer = ChangeAnswer::toggle;
                break;
            }
            if (letter == 'n' || letter == 'q') {
                answer = letter == 'n' ? ChangeAnswer::next : ChangeAnswer::quit;
                break;
            }
        }
        load_line_buffer(editor_);
        return answer;
    }

    // The cursor's area comes back; with STAY ON the line pointers and the view's left column too.
    void restore() {
        view_.current_area = saved_.current_area;
        if (view_.settings.stay) {
            view_.current_line = saved_.current_line;
            set_focus_line(editor_, saved_.focus_line);
            view_.verify_offset = saved_.verify_offset;
            view_.cursor_column = saved_.cursor_column;
        }
        load_line_buffer(editor_);
    }

private:
    // Where the cursor and the line pointers stand.
    struct Place {
        Area current_area;
        LineNumber current_line;
        LineNumber focus_line;
        std::int64_t verify_offset;
        int cursor_column;
        int cursor_row;
    };

    Place here() const {
        return {view_.current_area,  view_.current_line,  view_.focus_line,
                view_.verify_offset, view_.cursor_column, view_.cursor_row};
    }

    void put_back(const Place& place) {
        view_.current_area = place.current_area;
        view_.current_line = place.current_line;
        set_focus_line(editor_, place.focus_line);
        view_.verify_offset = place.verify_offset;
        view_.cursor_column = place.cursor_column;
        view_.cursor_row = place.cursor_row;
        rebuild_rows(editor_);
    }

    void highlight(CellGrid& grid, CursorPlace at, std::int64_t length) {
        const Rect& window = current_window(editor_, Window::file);
        Style style =
            style_of(view_.file->colours[static_cast<size_t>(ColourArea::thighlight)], editor_.screen.colour_terminal);
        for (int column = at.column; column < at.column + length && column < window.column + window.columns; ++column)
            if (at.row >= 0 && at.row < grid.rows() && column >= 0 && column < grid.columns())
                grid.at(at.row, column).style = style;
    }

    Editor& editor_;
    ViewDetails& view_;
    Place saved_;  // before the first question
};

}  // namespace

int command_schange(Editor& editor, std::string_view operands) {
    ScreenQuestion question(editor);
    int result = change_text(editor, operands, LastOp::schange, &question);
    question.restore();
    return result;
}

}  // namespace pux
