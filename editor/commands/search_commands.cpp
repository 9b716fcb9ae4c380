// LOCATE and SEARCH, the FIND family, ALL and TAG: the commands that find lines.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"

namespace pux {

namespace {

// Empty text counts as blank too, since the search for another character then also finds nothing.
bool is_blank_text(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Operands of nothing but blanks fall back on the text kept under `memory`. If that is blank as
// well, the command ends with an error before any search is made.
int locate_with_memory(Editor& editor, std::string_view operands, LastOp memory, bool is_search) {
    std::string text(operands);
    if (is_blank_text(text)) text = editor.last_operations.get(memory);
    if (is_blank_text(text)) {
        editor.display_error(Message::no_remembered_operand);
        return rc::invalid_operand;
    }
    return locate_target(editor, text, true, is_search);
}

// The highest byte from 254 down that the text does not hold, so that it can stand for "any
// character" without meaning itself.
char find_absent_delimiter(std::string_view text) {
    // Byte 0 is not tried. It is the answer only when the text holds all of the values 1 to 254; a
    // text without byte 254 gets that byte at once.
    for (int byte = 254; byte > 0; --byte)
        if (text.find(static_cast<char>(byte)) == std::string_view::npos) return static_cast<char>(byte);
    return '\0';
}

// Puts back the view settings that FIND borrows for its search.
class BorrowedSearchSettings {
public:
    // Copies the settings at construction, so the object must exist before the first of the four
    // borrowed settings is changed. The destructor then puts those four back on whichever path
    // leaves the scope, and leaves other settings as the search left them.
    explicit BorrowedSearchSettings(ViewSettings& settings) : settings_(settings), saved_(settings) {}
    ~BorrowedSearchSettings() {
        settings_.zone = saved_.zone;
        settings_.arbchar_on = saved_.arbchar_on;
        settings_.arbchar_single = saved_.arbchar_single;
        settings_.hex = saved_.hex;
    }
    // A copy would restore the same settings a second time, perhaps after they had been changed
    // again.
    BorrowedSearchSettings(const BorrowedSearchSettings&) = delete;
    BorrowedSearchSettings& operator=(const BorrowedSearchSettings&) = delete;

private:
    ViewSettings& settings_;
    ViewSettings saved_;
};

// Runs the search as a target search under borrowed settings, once from the current line and,
// under WRAP, once more from the far end of the file. The mask picks the FIND variant. A search
// that fails leaves the current and focus lines where they were.
int execute_find(Editor& editor, std::string_view operands, std::uint32_t mask) {
    ViewDetails& view = *editor.view();
    std::string text(operands);
    // Only a truly empty operand recalls the last text. Blanks are a text to find here, unlike in
    // LOCATE.
    if (text.empty()) text = editor.last_operations.get(LastOp::find);
    if (text.empty()) {
        editor.display_error(Message::no_remembered_operand);
        return rc::invalid_operand;
    }
    commit_line_buffer(editor);
    LineNumber saved_current = view.current_line;
    LineNumber saved_focus = view.focus_line;
    Target target;
    int result = rc::ok;
    bool wrapped = false;
    LineNumber restart = 0;
    {
        BorrowedSearchSettings borrowed(view.settings);
        // The zone is exactly as wide as the text and starts in column 1, so "abc" is compared
        // with columns 1 to 3.
        view.settings.zone = {1, static_cast<std::int64_t>(text.size()), false};
        view.settings.arbchar_on = true;
        view.settings.arbchar_single = find_absent_delimiter(text);
        view.settings.hex = false;
        // Not-found reporting is turned off because a wrapped search may still succeed; the one
        // failure message is shown further down.
        result = validate_target(editor, text, target, mask, effective_current_line(editor), {.not_found = false});
        if (result == rc::target_not_found && view.settings.wrap) {
            // Starts just outside the file, so that the first line met is a real one: in a file of
            // 10 lines an upward search restarts at 11 and a downward one at 0.
            restart = target.backward() ? view.file->lines.count() + 1 : 0;
            view.current_line = view.focus_line = restart;
            load_line_buffer(editor);
            // The second search parses into a fresh target, so nothing of the failed one carries
            // over.
            target = Target{};
            result = validate_target(editor, text, target, mask, restart, {.not_found = false});
            wrapped = true;
        }
    }
    // Remembered before the result is looked at, so a text that was not found can still be
    // repeated without retyping it.
    editor.last_operations.set(LastOp::find, text);
    if (result != rc::ok) {
        // Only the wrapped search has moved the lines, so only then is there anything to put back.
        if (wrapped) {
            view.current_line = saved_current;
            view.focus_line = saved_focus;
            load_line_buffer(editor);
        }
        editor.display_error(Message::line_not_found);
        return rc::target_not_found;
    }
    // Without a wrap the distance counts from the line the search began at, and the pointer still
    // stands there.
    if (!wrapped) return move_line_pointer(editor, target.num_lines);
    view.current_line = saved_current;
    view.focus_line = saved_focus;
    if (view.current_area == Area::command || editor.options.batch_mode) view.current_line = restart;
    view.focus_line = restart;
    load_line_buffer(editor);
    result = move_line_pointer(editor, target.num_lines);
    editor.display_error(Message::text_only, "Wrapped...");
    return result;
}

// The lines between the sentinels, each with its number.
template <typename Action>
void for_each_line(FileDescriptor& file, Action action) {
    LineNumber n = 1;
    // The step to the next line is taken after the action has run, so an action must not unlink
    // its line. In an empty file the top's next is the bottom and the action is not called.
    for (LineNode* line = file.lines.top()->next; line != file.lines.bottom(); line = line->next) action(*line, n++);
}

}  // namespace

// LOCATE and SEARCH keep separate memories, so repeating one does not pick up the other's operand.
int command_locate(Editor& editor, std::string_view operands) {
    return locate_with_memory(editor, operands, LastOp::locate, false);
}

int command_search(Editor& editor, std::string_view operands) {
    return locate_with_memory(editor, operands, LastOp::search, true);
}

// The four FIND commands differ only in the mask they pass. They share one memory, so FINDUP
// without operands repeats the text last given to FIND.
int command_find(Editor& editor, std::string_view operands) {
    return execute_find(editor, operands, kind_find);
}
int command_findup(Editor& editor, std::string_view operands) {
    return execute_find(editor, operands, kind_findup);
}
int command_nfind(Editor& editor, std::string_view operands) {
    return execute_find(editor, operands, kind_nfind);
}
int command_nfindup(Editor& editor, std::string_view operands) {
    return execute_find(editor, operands, kind_nfindup);
}

// Marks matching lines with selection level 1 and the others with 0, then narrows the displayed
// levels to 1 alone. The old levels are kept in `select_saved` until it is known that something
// matched.
int command_all(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    FileDescriptor& file = *view.file;
    // Without a target, all lines go back to level 0 and the display range to 0 through 0, which
    // ends an earlier ALL.
    if (is_blank_text(operands)) {
        if (file.lines.count() > 0) {
            commit_line_buffer(editor);
            for_each_line(file, [](LineNode& line, LineNumber) { line.select = 0; });
            view.settings.display_low = view.settings.display_high = 0;
        }
        return rc::ok;
    }
    if (file.lines.count() == 0) {
        editor.display_error(Message::target_not_found, operands);
        return rc::target_not_found;
    }
    commit_line_buffer(editor);
    Target target;
    target.every_nth = true;
    if (parse_target(editor, operands, effective_current_line(editor), target, target_mask::with_regexp, {}) != rc::ok)
        return rc::invalid_operand;
    // Saved only once the target has parsed, and before the loop below starts to overwrite the
    // levels.
    for_each_line(file, [](LineNode& line, LineNumber) { line.select_saved = line.select; });
    bool saved_scope = view.settings.scope_all;
    // Widened for the matching, so that lines hidden by an earlier ALL are candidates again.
    view.settings.scope_all = true;
    bool any = false;
    int result = rc::ok;
    LineNumber count = 0;
    LineNumber n = 1;
    for (LineNode* line = file.lines.top()->next; line != file.lines.bottom(); line = line->next, ++n) {
        int matched = line_matches_target(editor, *line, target, 0, n, count);
        if (matched == rc::ok) {
            line->select = 1;
            any = true;
        } else if (matched == rc::target_not_found) {
            line->select = 0;
        } else {
            result = matched;
            break;
        }
    }
    // With no match the scope and the levels return to what they were, and the display range has
    // not been touched yet.
    if (!any) {
        view.settings.scope_all = saved_scope;
        for_each_line(file, [](LineNode& line, LineNumber) { line.select = line.select_saved; });
        if (result == rc::ok) {
            editor.display_error(Message::target_not_found, operands);
            return rc::target_not_found;
        }
        return result;
    }
    view.settings.display_low = view.settings.display_high = 1;
    view.settings.scope_all = false;
    // The old current line may now be hidden, so the first displayed line from the top takes its
    // place. The focus line stays if it is still displayed and otherwise joins the current line.
    view.current_line = find_displayed_line(view, 1, true);
    if (view.focus_line < 1 || view.focus_line > file.lines.count() ||
        !is_displayed(view, *file.lines.find_line(view.focus_line)))
        view.focus_line = view.current_line;
    load_line_buffer(editor);
    return result;
}

// A plain target replaces the tags, MORE adds to them and LESS takes away from them. The old tags
// are saved first, so a target that fails or matches nothing changes none.
int command_tag(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    FileDescriptor& file = *view.file;
    auto words = split_words(operands, 2);
    if (words.empty()) {
        if (file.lines.count() > 0) {
            commit_line_buffer(editor);
            for_each_line(file, [](LineNode& line, LineNumber) { line.tag_flag = false; });
        }
        return rc::ok;
    }
    if (file.lines.count() == 0) {
        editor.display_error(Message::target_not_found, operands);
        return rc::target_not_found;
    }
    enum class Mode { set, more, less } mode = Mode::set;
    bool is_more = match_abbreviation("more", words[0], 1);
    bool is_less = match_abbreviation("less", words[0], 1);
    // MORE or LESS by itself names no lines. Any other single word is taken as the target.
    if (words.size() == 1 && (is_more || is_less)) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    std::string text(operands);
    // "more /abc/" becomes mode `more` with the text "/abc/"; in plain mode the text remains the
    // whole operand.
    if (words.size() == 2 && (is_more || is_less)) {
        mode = is_more ? Mode::more : Mode::less;
        text = words[1];
    }
    commit_line_buffer(editor);
    // The stripped view serves only the keyword tests; the target parser gets the text with its
    // blanks.
    std::string_view stripped = text;
    stripped.remove_prefix(std::min(stripped.size(), stripped.find_first_not_of(" \t")));
    while (!stripped.empty() && (stripped.back() == ' ' || stripped.back() == '\t')) stripped.remove_suffix(1);
    if (match_abbreviation("block", stripped, 1)) return rc::ok;
    for_each_line(file, [](LineNode& line, LineNumber) { line.tag_saved = line.tag_flag; });
    if (match_abbreviation("focus", stripped, 1)) {
        LineNode* line = file.lines.find_line(effective_current_line(editor));
        // Only this one line changes, so the others keep their tags in each mode. On a sentinel
        // nothing is tagged.
        if (!file.lines.is_sentinel(line)) line->tag_flag = mode != Mode::less;
        view.settings.highlight = Highlight::tagged;
        return rc::ok;
    }
    Target target;
    target.every_nth = true;
    if (parse_target(editor, text, effective_current_line(editor), target, target_mask::lines, {}) != rc::ok)
        return rc::invalid_operand;
    bool any = false;
    int result = rc::ok;
    LineNumber count = 0;
    LineNumber n = 1;
    for (LineNode* line = file.lines.top()->next; line != file.lines.bottom(); line = line->next, ++n) {
        int matched = line_matches_target(editor, *line, target, 0, n, count);
        if (matched != rc::ok && matched != rc::target_not_found) {
            result = matched;
            break;
        }
        bool hit = matched == rc::ok;
        any = any || hit;
        if (mode == Mode::set)
            line->tag_flag = hit;
        else if (hit)
            line->tag_flag = mode == Mode::more;
    }
    if (any && result == rc::ok) {
        view.settings.highlight = Highlight::tagged;
        return rc::ok;
    }
    // Reached when nothing matched or matching broke off partway; the lines already changed get
    // their old tags back.
    for_each_line(file, [](LineNode& line, LineNumber) { line.tag_flag = line.tag_saved; });
    if (result == rc::ok) {
        editor.display_error(Message::target_not_found, text);
        return rc::target_not_found;
    }
    return result;
}

}  // namespace pux
