#include "editor/core/command_line.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/macro_commands.h"
#include "editor/commands/marked_block.h"
#include "editor/commands/os_commands.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_memory.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/targets.h"
#include "editor/screen/cursor.h"
#include "editor/screen/cursor_steps.h"

namespace pux {

namespace {

constexpr size_t max_commands_per_line = 10;

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view strip(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The line's first word, of at most six letters, abbreviates DEFINE: its definition is one command.
bool is_define_command(std::string_view line) {
    CommandWord split = split_command_word(line);
    if (split.word.size() > 6) return false;
    const CommandDefinition* row = find_command(split.word, Lookup::command_line);
    return row && row->name == "define";
}

// While a line is read on the command line, a command runs without touching a block or a highlight.
int run_row(Editor& editor, const CommandDefinition& row, std::string_view operands, bool reading_line = false) {
    if (!reading_line) {
        apply_cua_block_action(editor, row);
        apply_highlight_rule(editor, row);
    }
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        return rc::invalid_command;
    }
    return row.handler(editor, operands);
}

}  // namespace

CommandWord split_command_word(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (text.front() == '?' || text.front() == '=') return {std::string(1, text.front()), std::string(text.substr(1))};
    if (!is_letter(text.front())) return {std::string(text), ""};
    size_t end = 0;
    while (end < text.size() && is_letter(text[end])) ++end;
    CommandWord split{std::string(text.substr(0, end)), ""};
    std::string_view rest = text.substr(end);
    // TEXT keeps the blanks after the one that separates it, so that a typed blank survives.
    bool keeps_blanks = equal_ignore_case(split.word, "text");
    if (rest.find_first_not_of(' ') == std::string_view::npos && !(keeps_blanks && rest.size() > 1)) return split;
    if (rest.front() == ' ') rest.remove_prefix(1);
    split.operands = rest;
    return split;
}

std::vector<std::string> split_at_delimiter(std::string_view text, char delimiter, size_t most) {
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == delimiter) ++at;
        if (at >= text.size()) break;
        if (pieces.size() + 1 == most) {
            pieces.emplace_back(text.substr(at));
            break;
        }
        size_t end = text.find(delimiter, at);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

namespace {

int run_commands(Editor& editor, std::string_view line, bool as_command) {
    if (strip(line).empty()) return rc::ok;

    bool linend_on = editor.settings.linend_on;
    char linend = editor.settings.linend_char;
    if (const ViewDetails* view = editor.view()) {
        linend_on = view->settings.linend_on;
        linend = view->settings.linend_char;
    }
    std::vector<std::string> commands;
    if (!linend_on || is_define_command(line))
        commands.emplace_back(line);
    else
        commands = split_at_delimiter(line, linend, max_commands_per_line);

    int result = rc::ok;
    bool bypass = as_command;  // after COMMAND or MACRO, no command of the line is a macro
    for (const std::string& command : commands) {
        CommandWord split = split_command_word(command);
        std::string_view word = strip(split.word);
        if (!bypass && editor.view() && editor.view()->settings.synonym && !word.empty()) {
            if (auto ran = run_synonyms(editor, word, strip(split.operands))) {
                result = *ran;
                remember_last_command(editor, strip(command), word);
                continue;
            }
        }
        if (equal_ignore_case(word, "command") || equal_ignore_case(word, "macro")) bypass = true;
        if (!bypass && !editor.ring.empty() && editor.view()->settings.macro && editor.view()->settings.impmacro) {
            MacroOutcome macro = execute_macro(editor, strip(command), false);
            if (macro.result != rc::not_found) {
                editor.last_rc = result = macro.result == rc::stop_macro ? rc::stop_macro : macro.macro_rc;
                remember_last_command(editor, strip(command), word);
                continue;
            }
        }
        const CommandDefinition* row = find_command(word, Lookup::command_line);
        if (!row) {
            if (editor.ring.empty()) continue;
            const ViewSettings& view = editor.view()->settings;
            bool found = false;
            std::string_view whole = command;
            whole.remove_prefix(std::min(whole.size(), whole.find_first_not_of(' ')));
            int located = locate_target(editor, whole, !view.impmacro && !view.impos, false, &found);
            if (found || located == rc::ok || located == rc::at_edge || located == rc::target_not_found) {
                editor.last_rc = result = located;
                remember_last_command(editor, strip(command), word);
                continue;
            }
            bool impos = view.impos;
            if (!whole.empty() && whole.front() == '!') {
                editor.last_rc = result = run_os_command(editor, whole.substr(1), {});
                remember_last_command(editor, strip(command), word);
                continue;
            }
            if (!bypass && view.impmacro) {
                // Without the shell to fall back on, a missing macro is the reason the line stops.
                MacroOutcome macro = execute_macro(editor, whole, !impos);
                if (macro.result == rc::not_found && !impos) {
                    editor.last_rc = result = rc::invalid_command;
                    break;
                }
                if (macro.result != rc::not_found) {
                    editor.last_rc = result = macro.result == rc::stop_macro ? rc::stop_macro : macro.macro_rc;
                    remember_last_command(editor, strip(command), word);
                    continue;
                }
            }
            if (impos) {
                // A word that is nothing else goes to the shell as it stands.
                editor.last_rc = result = run_os_command(editor, whole, {});
                if (result == rc::invalid_command) break;
                continue;
            }
            editor.display_error(Message::invalid_command, strip(command));
            editor.last_rc = result = rc::invalid_command;
            break;
        }
        if (editor.options.batch_mode && row->has(not_in_batch)) {
            editor.display_error(Message::invalid_in_batch, row->name);
            editor.last_rc = result = rc::refused;
            break;
        }
        std::string_view operands = row->has(keep_blanks) ? std::string_view(split.operands) : strip(split.operands);
        // The profile run again for a later file does not open files, dialogs or listings again.
        if (editor.in_profile && editor.profile_pass > 1 && row->has(first_profile_only)) {
            remember_last_command(editor, strip(command), word);
            continue;
        }
        if (editor.ring.empty() && !row->has(empty_ring_ok)) {
            remember_last_command(editor, strip(command), word);
            continue;
        }
        if (row->has(changes_file) && editor.is_readonly()) {
            editor.display_error(Message::readonly_action);
            editor.last_rc = result = rc::refused;
            break;
        }
        editor.last_rc = result = run_row(editor, *row, operands);
        remember_last_command(editor, strip(command), word);
        if (!rc::continues(result)) break;
    }
    return result;
}

// A line that begins with '&' runs without it and is then put back on the command line, to be
// run again; wherever it comes from, the '&' never reaches a command.
int run_command_line(Editor& editor, std::string_view line, bool as_command) {
    if (line.empty() || line.front() != '&') return run_commands(editor, line, as_command);
    std::string kept(line);
    int result = run_commands(editor, line.substr(1), as_command);
    command_cmsg(editor, kept);
    return result;
}

}  // namespace

int execute_command_line(Editor& editor, std::string_view line, bool as_command) {
    NestingGuard nesting(editor.command_depth);
    if (nesting.too_deep()) {
        editor.display_error(Message::text_only, "Command nesting too deep");
        return rc::refused;
    }
    if (editor.command_depth > 1) return run_command_line(editor, line, as_command);
    // Memory that runs out in a command line ends that line alone: what it took is given back as
    // the line unwinds, and the editor and its files go on.
    try {
        return run_command_line(editor, line, as_command);
    } catch (const std::bad_alloc&) {
        editor.display_error(Message::memory_shortage);
        editor.last_rc = rc::memory_shortage;
        return rc::memory_shortage;
    }
}

namespace {

// TARGETSAVE names the kinds of target that LOCATE remembers for a later LOCATE without operands.
bool target_is_saved(const Editor& editor, const Target& target) {
    std::uint32_t saved = editor.settings.targetsave;
    if (saved == kind_all) return true;
    return std::any_of(target.elements.begin(), target.elements.end(),
                       [&](const TargetElement& element) { return (element.kind & saved) != 0; });
}

void remember_target(Editor& editor, const Target& target, std::string_view text, bool is_search) {
    if (editor.in_macro || !target_is_saved(editor, target)) return;
    editor.last_operations.set(is_search ? LastOp::search : LastOp::locate, text);
}

// THIGHLIGHT shows where the target was found: the line the pointer moved to and the strings or
// expressions that matched on it.
void highlight_found_target(Editor& editor, const Target& target) {
    ViewDetails& view = *editor.view();
    bool current = view.current_area == Area::command || editor.options.batch_mode;
    TargetHighlight highlight{current ? view.current_line : view.focus_line, 0, 0, {}};
    for (const TargetElement& element : target.elements) {
        if (!element.matched || element.negated) continue;
        if (highlight.spans.empty()) {
            highlight.column = element.match_column;
            highlight.length = element.match_length;
        }
        highlight.spans.push_back({element.match_column, element.match_length});
    }
    view.highlight_target = highlight;
    view.target_highlighted = true;
}

// The line a search starts again from after WRAP takes it round, as the cursor's place decides.
void restart_from(Editor& editor, LineNumber line) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::command || editor.options.batch_mode) view.current_line = line;
    set_focus_line(editor, line);
}

}  // namespace

int locate_target(Editor& editor, std::string_view text, bool report_invalid, bool is_search, bool* found) {
    if (found) *found = false;
    ViewDetails& view = *editor.view();
    std::uint32_t kinds = is_search ? target_mask::search : target_mask::locate;
    LineNumber saved_current = view.current_line;
    LineNumber saved_focus = view.focus_line;
    view.target_highlighted = false;
    Target target;
    target.from_column = is_search;
    // SEARCH from the file area starts at the cursor and takes the cursor to the match; from the
    // command line it starts at the column pointer and moves that.
    bool from_cursor = is_search && view.current_area == Area::file && !editor.options.batch_mode &&
                       editor.settings.compat_feel != compat::host;
    if (is_search) target.column = from_cursor ? view.cursor_column + view.verify_offset : view.current_column;
    LineNumber start = effective_current_line(editor);
    bool wrap = view.settings.wrap;
    int result = validate_target(editor, text, target, kinds, start, {.invalid = report_invalid, .not_found = !wrap});
    bool wrapped = false;
    if (result == rc::target_not_found && wrap && !target.elements.empty()) {
        commit_line_buffer(editor);
        LineNumber restart = target.backward() ? view.file->lines.count() + 1 : 0;
        view.current_line = view.focus_line = restart;
        load_line_buffer(editor);
        target = Target{};
        target.from_column = is_search;
        if (is_search) target.column = restart == 0 ? 0 : -1;
        result = validate_target(editor, text, target, kinds, restart, {.invalid = report_invalid, .not_found = true});
        view.current_line = saved_current;
        view.focus_line = saved_focus;
        load_line_buffer(editor);
        if (result == rc::ok) {
            wrapped = true;
            editor.display_error(Message::text_only, "Wrapped...");
            restart_from(editor, restart);
        }
    }
    if (result == rc::target_not_found) {
        if (!target.elements.empty()) remember_target(editor, target, text, is_search);
        return result;
    }
    if (result != rc::ok) return result;
    if (found) *found = true;
    (void)wrapped;
    remember_target(editor, target, text, is_search);
    result = target.num_lines != 0 ? move_line_pointer(editor, target.num_lines) : rc::ok;
    if (from_cursor)
        goto_file_position(editor, view.focus_line, target.column + 1);
    else if (is_search)
        view.current_column = target.column + 1;
    if (view.settings.thighlight) highlight_found_target(editor, target);
    if (rc::continues(result) && target.rest_index >= 0) {
        std::string_view rest = target.rest();
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
        result = execute_command_line(editor, rest);
    }
    return result;
}

void apply_cua_block_action(Editor& editor, const CommandDefinition& row) {
    ViewDetails* view = editor.view();
    if (row.has(cua_keep) || !editor.settings.interface_cua || !view || view->block_type != BlockType::cua ||
        marked_block_view(editor) != view)
        return;
    if (!row.has(cua_delete)) {
        command_reset(editor, "block");
        return;
    }
    delete_cua_block(editor);
}

int delete_cua_block(Editor& editor) {
    const ViewDetails& view = *editor.view();
    // The corner that comes first in the file, where the text that replaces the block goes.
    LineNumber line = view.block_start_line;
    std::int64_t column = view.block_start_col;
    if (view.block_end_line < line || (view.block_end_line == line && view.block_end_col < column)) {
        line = view.block_end_line;
        column = view.block_end_col;
    }
    int result = execute_box_operation(editor, {.action = BoxAction::remove, .reset = true});
    if (result == rc::ok) goto_file_position(editor, line, column);
    return result;
}

void apply_highlight_rule(Editor& editor, const CommandDefinition& row) {
    ViewDetails* view = editor.view();
    if (!view || !view->settings.thighlight || !view->target_highlighted) return;
    if (row.has(clears_highlight) ||
        (row.has(clears_highlight_on_focus) && view->highlight_target.line == view->focus_line))
        view->target_highlighted = false;
}

int execute_set_or_sos_command(Editor& editor, std::string_view text, bool is_set) {
    std::string_view rest = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    std::string_view operands = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (word.empty()) {
        editor.display_error(Message::invalid_operand);
        return rc::invalid_operand;
    }
    const CommandDefinition* row = find_command(word, is_set ? Lookup::set : Lookup::sos);
    if (!row) {
        editor.display_error(is_set ? Message::invalid_set_command : Message::invalid_sos_command, word);
        return rc::invalid_operand;
    }
    // While a line is read on the command line only what may run there does.
    if (editor.cmdline_input_mode && !row->has(input_mode_ok)) return rc::ok;
    // A SET item reads its operands without the blanks around them, however many were typed.
    if (is_set && !row->has(keep_blanks)) operands = strip(operands);
    return run_row(editor, *row, operands, editor.cmdline_input_mode);
}

}  // namespace pux
