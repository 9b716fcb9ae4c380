#include "editor/commands/line_operations.h"

#include <algorithm>
#include <optional>

#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/file_saving.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"

namespace pux {

void follow_insert_in_other_views(Editor& editor, const ViewDetails& except, const FileDescriptor& file,
                                  LineNumber after, LineNumber count) {
    for (ViewDetails& view : editor.ring.views()) {
        if (view.file != &file) continue;
        adjust_block_after_insert(view, after, count);
        if (&view == &except) continue;
        if (view.current_line > after) view.current_line += count;
        if (view.focus_line > after) view.focus_line += count;
    }
}

void follow_delete_in_other_views(Editor& editor, const ViewDetails& except, const FileDescriptor& file,
                                  LineNumber first, LineNumber count) {
    for (ViewDetails& view : editor.ring.views()) {
        if (view.file != &file) continue;
        adjust_block_after_delete(view, first, count);
        if (&view == &except) continue;
        for (LineNumber* pointer : {&view.current_line, &view.focus_line}) {
            if (*pointer >= first + count)
                *pointer -= count;
            else if (*pointer >= first)
                *pointer = std::min(first, file.lines.count() + 1);
        }
    }
}

namespace {

// The lines a copy reads, taken whole before any copy is inserted, so that a destination inside
// the range never makes the walk read its own copies.
struct SourceLine {
    LineNode* node;
    LineNumber number;
};

std::vector<SourceLine> source_lines(const LineOperation& operation) {
    LineNumber size = std::abs(operation.last - operation.first) + 1;
    LineNumber signed_size = operation.last >= operation.first ? size : -size;
    std::vector<SourceLine> lines;
    for (const LineRef& line : range_lines(*operation.source, operation.first, signed_size, operation.walk))
        lines.push_back({line.node, line.number});
    std::sort(lines.begin(), lines.end(), [](const SourceLine& a, const SourceLine& b) { return a.number < b.number; });
    return lines;
}

bool is_copy(LineAction action) {
    switch (action) {
    case LineAction::copy:
    case LineAction::duplicate:
    case LineAction::move_copy:
    case LineAction::move_copy_other:
    case LineAction::overlay_copy: return true;
    default: return false;
    }
}

LineOperationResult copy_lines(Editor& editor, const LineOperation& operation) {
    ViewDetails& target = *operation.target;
    FileDescriptor& file = *target.file;
    std::vector<SourceLine> lines = source_lines(operation);
    struct Copy {
        std::string text;
        std::unique_ptr<std::vector<std::string>> names;
    };
    std::vector<Copy> copies;
    copies.reserve(lines.size());
    for (const SourceLine& line : lines) {
        Copy copy{line.node->text, nullptr};
        if (operation.action == LineAction::move_copy && line.node->line_names)
            copy.names = std::move(line.node->line_names);
        copies.push_back(std::move(copy));
    }
    LineNumber destination = operation.destination;
    // Duplicates follow the last line they copy in file order, hidden lines between them or not.
    if (operation.action == LineAction::duplicate && !lines.empty()) destination = lines.back().number;
    destination = std::clamp<LineNumber>(destination, 0, file.lines.count());

    LineNumber added = 0;
    bool deferred_count = operation.action == LineAction::move_copy || operation.action == LineAction::overlay_copy;
    {
        commit_line_buffer(editor);
        std::optional<FileEdit> edit;
        if (!deferred_count) edit.emplace(editor, file);
        for (LineNumber repetition = 0; repetition < operation.copies; ++repetition) {
            LineNode* after = file.lines.find_line(destination);
            LineNumber after_number = destination;
            for (Copy& copy : copies) {
                LineNode* node = edit ? edit->insert_after(after, after_number, copy.text)
                                      : file.lines.insert_after(after, after_number, copy.text);
                node->new_flag = true;
                node->select = target.settings.display_low;
                if (copy.names) node->line_names = std::move(copy.names);
                after = node;
                ++after_number;
                ++added;
            }
        }
    }
    if (added == 0) return {rc::ok, 0};
    follow_insert_in_other_views(editor, target, file, destination, added);

    bool stays =
        operation.follow == BlockFollow::targets && target.current_area == Area::command && target.settings.stay;
    if (!stays) target.focus_line = destination + 1;
    if (operation.follow == BlockFollow::block) {
        for (ViewDetails& view : editor.ring.views()) view.block_type = BlockType::none;
        target.block_type = BlockType::line;
        target.block_start_line = destination + 1;
        target.block_end_line = destination + static_cast<LineNumber>(copies.size());
        target.block_start_col = operation.source->block_start_col;
        target.block_end_col = operation.source->block_end_col;
        target.block_marking = false;
        target.focus_line = target.block_start_line;
    } else if (operation.follow == BlockFollow::block_reset) {
        for (ViewDetails& view : editor.ring.views()) {
            view.block_type = BlockType::none;
            view.block_marking = false;
        }
    }
    if (editor.view() == &target) load_line_buffer(editor);
    return {rc::ok, added};
}

// The lines removed, as runs of consecutive numbers, last run first so that numbers stay valid.
struct Run {
    LineNumber first;
    LineNumber count;
};

std::vector<Run> runs_of(const std::vector<SourceLine>& lines) {
    std::vector<Run> runs;
    for (const SourceLine& line : lines) {
        if (!runs.empty() && runs.back().first + runs.back().count == line.number)
            ++runs.back().count;
        else
            runs.push_back({line.number, 1});
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

LineOperationResult delete_lines(Editor& editor, const LineOperation& operation) {
    ViewDetails& view = *operation.target;
    FileDescriptor& file = *view.file;
    LineOperation walk = operation;
    walk.source = &view;
    std::vector<SourceLine> lines = source_lines(walk);
    if (lines.empty()) return {rc::ok, 0};
    LineNumber focus = view.focus_line;
    LineNumber low = std::min(operation.first, operation.last);
    LineNumber high = std::max(operation.first, operation.last);
    bool save = operation.action != LineAction::move_remove;
    LineNumber removed = 0;
    LineNumber removed_before_focus = 0;
    {
        FileEdit edit(editor, file);
        // RECOVER puts the newest text back first, each before the one put back before it: the
        // texts are kept in file order so that the lines come back in it, hidden lines between
        // them or not.
        if (save)
            for (const SourceLine& line : lines) edit.keep_for_recover(line.node->text);
        for (const Run& run : runs_of(lines)) {
            edit.erase(run.first, run.first + run.count - 1, false);
            follow_delete_in_other_views(editor, view, file, run.first, run.count);
            removed += run.count;
            if (run.first + run.count - 1 < focus) removed_before_focus += run.count;
        }
        LineNumber bottom = file.lines.count() + 1;
        if (focus < low) {
            // keeps its number
        } else if (focus > high) {
            focus -= removed_before_focus;
        } else {
            focus = operation.destination;
        }
        view.focus_line = std::clamp<LineNumber>(focus, 0, bottom);
        if (view.current_line > bottom) view.current_line = focus < low ? view.current_line - removed : bottom;
        if (file.lines.count() == 0) view.current_line = view.focus_line = 0;
        view.current_line = find_displayed_line(view, view.current_line, true);
    }
    return {rc::ok, -removed};
}

}  // namespace

namespace {

// The cursor one row down onto the first line added after `after`, in the column NEWLINES asks for.
void place_cursor_on_new_line(Editor& editor, ViewDetails& view, const AddLinesOptions& options, LineNumber after) {
    rebuild_rows(editor);
    bool scrolls = false;
    // A shadow row of hidden lines may stand between the line above and the first new line: the
    // cursor goes on past it, onto the new line.
    for (LineNumber before = -1; view.focus_line <= after && view.focus_line != before;) {
        before = view.focus_line;
        scrolls = scrolls || find_cursor_target_row(editor, 1).must_scroll;
        move_cursor_vertically(editor, 1, CursorStyle::internal);
    }
    if (!scrolls && editor.settings.compat_feel == compat::host && !options.keep_current) {
        view.current_line = view.focus_line;
        rebuild_rows(editor);
    }
    if (view.current_area != Area::file || options.keep_column) return;
    if (view.settings.newlines != 0) {
        view.verify_offset = 1;
        view.cursor_column = 0;
        return;
    }
    // Under the first character of the line above, or in column 1 when that line is blank.
    const std::string& above = view.file->lines.find_line(after)->text;
    size_t first = above.find_first_not_of(' ');
    std::int64_t column = first == std::string::npos ? 0 : static_cast<std::int64_t>(first);
    int width = file_area_columns(editor);
    if (file_column_shown(editor, column)) {
        view.cursor_column = static_cast<int>(column - (view.verify_offset - 1));
    } else if (view.verify_offset != view.settings.verify.start) {
        // The window shifts to show the column half-way across.
        view.verify_offset = std::max<std::int64_t>(1, column - width / 2 + 2);
        view.cursor_column = static_cast<int>(column - (view.verify_offset - 1));
        rebuild_rows(editor);
    } else {
        move_cursor_to_column(editor, column + 1);
    }
}

}  // namespace

int add_lines(Editor& editor, ViewDetails& view, const AddLinesOptions& options) {
    FileDescriptor& file = *view.file;
    LineNumber after = std::clamp<LineNumber>(options.after, 0, file.lines.count() + 1);
    if (after == file.lines.count() + 1) after = file.lines.count();
    // New lines go after the hidden lines that follow, which belong with the line above them.
    if (!view.settings.scope_all && after < file.lines.count() && !is_displayed(view, *file.lines.find_line(after + 1)))
        after = find_excluded_run_end(view, after + 1, true);
    if (options.count <= 0) return rc::ok;
    {
        commit_line_buffer(editor);
        std::optional<FileEdit> edit;
        if (options.count_change) edit.emplace(editor, file);
        LineNode* node = file.lines.find_line(after);
        for (LineNumber i = 0; i < options.count; ++i) {
            node = edit ? edit->insert_after(node, after + i, options.text)
                        : file.lines.insert_after(node, after + i, options.text);
            node->new_flag = true;
            node->select = options.select_level;
        }
    }
    follow_insert_in_other_views(editor, view, file, after, options.count);
    // A new first line may be a "#!" line that chooses the file's parser.
    if (after == 0 && !file.parser && file.settings.colouring_auto) find_parser_for_file(editor.syntax, file);
    if (!options.place_cursor || editor.view() != &view) {
        if (editor.view() == &view) load_line_buffer(editor);
        return rc::ok;
    }
    if (view.current_area == Area::command) {
        view.focus_line = after + 1;
        if (options.move_current) view.current_line = after + 1;
        load_line_buffer(editor);
        rebuild_rows(editor);
        return rc::ok;
    }
    place_cursor_on_new_line(editor, view, options, after);
    // With the cursor on the bottom-of-file row it stays there while its number comes to name the
    // first new line: the line being edited is that one now, not the one held before.
    load_line_buffer(editor);
    return rc::ok;
}

LineOperationResult copy_move_delete_lines(Editor& editor, const LineOperation& operation) {
    if (is_copy(operation.action)) return copy_lines(editor, operation);
    return delete_lines(editor, operation);
}

}  // namespace pux
