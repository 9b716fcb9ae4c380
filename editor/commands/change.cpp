// CHANGE and the non-screen part of SCHANGE: replacing occurrences of a string in the lines of a
// target.
#include <algorithm>

#include <fmt/format.h>

#include "editor/commands/change.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/target_range.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/string_search.h"
#include "editor/core/targets.h"
#include "editor/screen/cursor_steps.h"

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
    bool quit = false;  // the user asked to stop the whole run
};

// Changes the occurrences of one line; the count of those changed.
std::int64_t change_line(std::string& text, const ChangeOperands& operands, const std::string& old_text,
                         const std::string& new_text, const LineColumns& columns, const ViewSettings& view,
                         std::int64_t width, LineChange& run) {
    ArbcharRule arbchar{view.arbchar_on, view.arbchar_single, view.arbchar_multiple};
    bool ignore_case = view.case_change == CaseRule::ignore;
    bool old_is_blank = old_text.find_first_not_of(' ') == std::string::npos;
    auto old_length = static_cast<std::int64_t>(old_text.size());
    std::int64_t position = std::max<std::int64_t>(columns.first, 0);
    std::int64_t changed = 0;
    std::int64_t occurrence = 1;
    for (;;) {
        auto length = static_cast<std::int64_t>(text.size());
        std::int64_t last = std::min(columns.last, old_length + length);
        if (position > last) break;
        std::int64_t match_at = 0;
        std::int64_t match_length = 0;
        if (position > length && old_is_blank) {
            match_at = position;
            match_length = old_length;
        } else {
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
        if (changed < operands.count && occurrence >= operands.first) {
            if (static_cast<std::int64_t>(text.size()) < position + match_length)
                text.resize(static_cast<size_t>(position + match_length), ' ');
            if (run.question && !ask_at(text, position, match_length, new_text, run)) {
                position += std::max<std::int64_t>(match_length, 1);
                ++occurrence;
                if (run.quit) break;
                continue;
            }
            if (!run.question) text.replace(static_cast<size_t>(position), static_cast<size_t>(match_length), new_text);
            ++changed;
            if (run.quit) break;
            position += static_cast<std::int64_t>(new_text.size());
            if (static_cast<std::int64_t>(text.size()) > width) {
                text.resize(static_cast<size_t>(width));
                break;
            }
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
        ChangeAnswer answer = run.question->ask(run.number, position, length, changed);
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
    ChangeCounts counts;
    {
        FileEdit edit(editor);
        LineChange run{.question = question};
        for_each_range_line(view, start, parsed.target.num_lines, !block_target, [&](const LineRef& line) {
            if (run.quit) return;
            std::string changed_text = line.node->text;
            // A BLOCK target limits the search by its own columns instead of the zone.
            LineColumns columns = columns_on(view, block, line.number, true);
            run.number = line.number;
            std::int64_t changed = change_line(changed_text, parsed, old_text, new_text, columns, view.settings,
                                               editor.settings.width, run);
            if (changed > 0) {
                counts.occurrences += changed;
                ++counts.lines;
                edit.replace(*line.node, std::move(changed_text));
            }
        });
    }
    if (counts.occurrences == 0) {
        editor.display_error(Message::no_lines_changed);
        return rc::unchanged;
    }
    load_line_buffer(editor);
    reposition_after_target_command(
        editor, {.start = start, .count = parsed.target.num_lines, .adjust = parsed.target.num_lines < 0 ? -1 : 1});
    editor.display_error(Message::text_only,
                         fmt::format("{} occurrence(s) changed on {} line(s)", counts.occurrences, counts.lines), true);
    LineNumber current = view.current_line;
    return current == 0 || current == view.file->lines.count() + 1 ? rc::at_edge : rc::ok;
}

int command_change(Editor& editor, std::string_view operands) {
    return change_text(editor, operands, LastOp::change, nullptr);
}

}  // namespace pux
