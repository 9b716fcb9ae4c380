/*
 * Answers the questions a handler settles before it acts: which line, what text, which tab stop,
 * which file. Expanding and compressing tabs both step through TabRule::next_after, which reads
 * the view's list by next_tab_stop or computes even spacing, so a change to it shifts both.
 * Columns count from 1, which leaves 0 free to mean that no stop is left.
 */
#include "editor/core/command_utilities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/file_names.h"
#include "editor/core/operands.h"
#include "editor/core/start_up.h"

namespace pux {

LineNumber effective_current_line(const Editor& editor, bool host_rule) {
    const ViewDetails& view = *editor.ring.current();
    if (view.current_area == Area::command || editor.options.batch_mode) return view.current_line;
    if (host_rule && editor.settings.compat_feel == compat::host) return view.current_line;
    return view.focus_line;
}

// HEX belongs to the view, so the same operand can be plain text in one view and converted in
// another. A failed conversion has already gone through display_error when the empty optional
// comes back.
std::optional<std::string> typed_text(Editor& editor, std::string_view operands) {
    if (!editor.view()->settings.hex) return std::string(operands);
    auto converted = convert_hex_or_decimal_string(operands);
    if (!converted) editor.display_error(Message::invalid_hex_or_decimal, operands);
    return converted;
}

bool is_tab_stop(const TabStops& tabs, std::int64_t column) {
    for (int i = 0; i < tabs.count; ++i)
        if (tabs.stops[i] == column) return true;
    return false;
}

// Relies on ascending stops, as previous_tab_stop does: with stops 1, 9 and 17 and column 9, this
// returns 17 at the first larger stop, while the other keeps the last smaller one, 1.
std::int64_t next_tab_stop(const TabStops& tabs, std::int64_t column) {
    for (int i = 0; i < tabs.count; ++i)
        if (tabs.stops[i] > column) return tabs.stops[i];
    return 0;
}

std::int64_t previous_tab_stop(const TabStops& tabs, std::int64_t column) {
    std::int64_t found = 0;
    for (int i = 0; i < tabs.count; ++i)
        if (tabs.stops[i] < column) found = tabs.stops[i];
    return found;
}

std::int64_t TabRule::next_after(std::int64_t column) const {
    if (stops) return next_tab_stop(*stops, column);
    // Stops stand at 1, size + 1, 2 * size + 1 and so on, and a column on a stop moves to the
    // following one: with size 8, column 3 gives 9 and column 9 gives 17. `size` must not be 0.
    return (column - 1) / size * size + size + 1;
}

std::string expand_tabs(std::string_view text, const TabRule& rule, std::int64_t width, bool& changed,
                        OverWidth over_width) {
    changed = false;
    std::string result;
    for (char c : text) {
        if (static_cast<std::int64_t>(result.size()) >= width) {
            if (over_width == OverWidth::keep_line) {
                changed = false;
                return std::string(text);
            }
            break;
        }
        if (c != '\t') {
            result += c;
            continue;
        }
        changed = true;
        auto column = static_cast<std::int64_t>(result.size()) + 1;
        std::int64_t stop = rule.next_after(column);
        std::int64_t blanks = stop > column ? stop - column : 1;
        // Tested before the blanks are added, since the check at the top of the loop runs only if
        // another character follows and would miss a tab that ends the line.
        if (over_width == OverWidth::keep_line && static_cast<std::int64_t>(result.size()) + blanks > width) {
            changed = false;
            return std::string(text);
        }
        // When cutting, a tab fills only the columns left: at width 10, with 8 characters held and
        // the next stop at 17, its 8 blanks become 2.
        blanks = std::min(blanks, width - static_cast<std::int64_t>(result.size()));
        result.append(static_cast<size_t>(blanks), ' ');
    }
    return result;
}

std::string compress_tabs(std::string_view text, const TabRule& rule, bool& changed) {
    changed = false;
    std::string result;
    std::int64_t column = 1;  // the column of text[at]
    size_t at = 0;
    while (at < text.size()) {
        // A run of blanks that reaches a stop becomes one tab for each stop it reaches.
        if (text[at] == ' ') {
            size_t run_end = at;
            while (run_end < text.size() && text[run_end] == ' ') ++run_end;
            std::int64_t run_column = column;
            auto end_column = column + static_cast<std::int64_t>(run_end - at);
            for (;;) {
                std::int64_t stop = rule.next_after(run_column);
                // Blanks that end the text exactly on a stop stay blanks. With text after them
                // they are replaced: for `ab`, six blanks and `c` with stops every 8, run_column
                // is 3 and both stop and end_column are 9, so one tab stands for all six.
                if (stop == 0 || stop > end_column || (stop == end_column && run_end == text.size())) break;
                result += '\t';
                changed = true;
                run_column = stop;
            }
            result.append(static_cast<size_t>(end_column - run_column), ' ');
            column = end_column;
            at = run_end;
            continue;
        }
        result += text[at++];
        ++column;
    }
    return result;
}

MacroFile find_macro_file(std::string_view name, std::span<const std::string> directories, std::string_view extension) {
    std::string cleaned = normalise_separators(std::string(name));
    // A directory of the macro's name is found, and then cannot be read as a macro.
    auto exists = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    };
    auto readable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
    };
    if (cleaned.find('/') == std::string::npos) {
        bool has_extension = cleaned.size() >= extension.size() &&
                             cleaned.compare(cleaned.size() - extension.size(), extension.size(), extension) == 0;
        std::string file = has_extension ? cleaned : cleaned + std::string(extension);
        for (const std::string& directory : directories) {
            if (directory.empty()) continue;
            std::string path = directory;
            if (path.back() != '/') path += '/';
            path += file;
            if (!exists(path)) continue;
            // The first directory that holds the name settles the search, so an unreadable entry
            // there hides a readable one further along.
            if (!readable(path)) return {rc::cannot_edit, Message::invalid_or_protected_file, path};
            return {rc::ok, Message::text_only, path};
        }
        return {rc::not_found, Message::macro_not_found_in_path, file};
    }
    auto resolved = resolve_file_spec(cleaned);
    // A name with a slash is taken without adding the extension, and its directory must end in a
    // slash because the two parts are simply joined.
    if (!resolved || resolved->name.empty() || !exists(resolved->directory + resolved->name))
        return {rc::not_found, Message::file_not_found, resolved ? resolved->directory + resolved->name : cleaned};
    std::string path = resolved->directory + resolved->name;
    if (!readable(path)) return {rc::cannot_edit, Message::invalid_or_protected_file, path};
    return {rc::ok, Message::text_only, path};
}

std::string expand_typed_name(const Editor& editor, std::string_view spec) {
    const ViewDetails* view = editor.ring.current();
    std::string current = view && view->file ? view->file->full_name() : std::string();
    return expand_equivchar(spec, editor.settings.equivchar, current);
}

bool is_file_in_ring(Editor& editor, const std::string& path, const std::string& name) {
    return editor.ring.find(path, name) != editor.ring.views().end();
}

int compute_screen_row(RowPosition position, int rows) {
    int row = 0;
    switch (position.anchor) {
    case RowAnchor::top: row = position.offset; break;
    case RowAnchor::middle:
        // With 20 rows, offset 0 gives 10 and so screen row 9; an offset that reaches above the
        // area falls back to that same middle row. For the other anchors, top with offset 1 is row
        // 0 and bottom with offset -1 is row 19.
        row = rows / 2 + position.offset;
        if (row < 0) return rows / 2 - 1;
        return row - 1;
    case RowAnchor::bottom: row = rows + position.offset + 1; break;
    }
    return row - 1;
}

}  // namespace pux
