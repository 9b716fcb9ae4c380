#include "editor/commands/box_blocks.h"

#include <algorithm>
#include <optional>

#include "editor/commands/marked_block.h"
#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/file_saving.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

bool stream_like(BlockType type) {
    return type == BlockType::stream || type == BlockType::cua;
}

// Where copies go: the cursor's line and 0-based file column, or column 0 from the command line.
struct Place {
    LineNumber line = 1;
    std::int64_t column = 0;
};

Place cursor_place(const Editor& editor) {
    const ViewDetails& view = *editor.view();
    bool command_line = view.current_area == Area::command || editor.options.batch_mode;
    Place place;
    place.line = std::max<LineNumber>(command_line ? view.current_line : view.focus_line, 1);
    place.column = command_line ? 0 : view.cursor_column + view.verify_offset - 1;
    return place;
}

std::string cut_to_width(std::string text, std::int64_t width) {
    if (static_cast<std::int64_t>(text.size()) > width) text.resize(static_cast<size_t>(width));
    return text;
}

// The text with `piece` put in at column (0-based), pushing the rest right or written over it;
// the caller cuts it at WIDTH.
std::string put_piece(std::string_view text, std::int64_t column, std::string_view piece, bool overlay) {
    std::string result(text);
    auto at = static_cast<size_t>(column);
    if (result.size() < at) result.resize(at, ' ');
    if (overlay) {
        if (result.size() < at + piece.size()) result.resize(at + piece.size(), ' ');
        result.replace(at, piece.size(), piece);
    } else {
        result.insert(at, piece);
    }
    return result;
}

// The block's lines that take part: its lines by their place, those hidden by SCOPE DISPLAY
// passed over (a COLUMN block's run to the last line of the file).
std::vector<LineRef> block_lines(const ViewDetails& view, const BlockExtent& extent) {
    if (view.file->lines.count() == 0) return {};
    return range_lines(view, extent.first_line, extent.last_line - extent.first_line + 1, RangeWalk::block);
}

// One piece for each line that takes part: a box's columns blank-filled; a stream from its start
// column on its first line to its end column on its last, the lines between whole.
std::vector<std::string> extract_pieces(const ViewDetails& view, const BlockExtent& extent) {
    std::vector<std::string> pieces;
    auto first = static_cast<size_t>(extent.first_col - 1);
    for (const LineRef& line : block_lines(view, extent)) {
        const std::string& text = line.node->text;
        if (!stream_like(extent.type)) {
            auto box_width = static_cast<size_t>(extent.last_col - extent.first_col + 1);
            std::string piece = first < text.size() ? text.substr(first, box_width) : std::string();
            piece.resize(box_width, ' ');
            pieces.push_back(std::move(piece));
            continue;
        }
        size_t from = line.number == extent.first_line ? first : 0;
        size_t to = line.number == extent.last_line ? static_cast<size_t>(extent.last_col) : text.size();  // exclusive
        if (to < from) to = from;
        pieces.push_back(from < text.size() ? text.substr(from, std::min(to, text.size()) - from) : std::string());
    }
    return pieces;
}

// What removing a stream over several lines did to its last line, for a destination on it.
struct StreamErased {
    bool joined = false;    // the last line's rest now follows the first line's head
    bool tail_cut = false;  // the last line lost its text up to the end column
};

// The first line's head and the last line's rest as one line, as removing a stream over several
// lines leaves them. None when the stream passed over a hidden line, since joining would carry
// the hidden lines' neighbours past them, or when the join would push text that is not blank
// past WIDTH: the first and last lines then stay apart, so that nothing of either is lost.
std::optional<std::string> joined_ends(const Editor& editor, const std::vector<LineRef>& lines,
                                       const BlockExtent& extent) {
    if (static_cast<LineNumber>(lines.size()) < extent.last_line - extent.first_line + 1) return std::nullopt;
    const std::string& head = lines.front().node->text;
    const std::string& tail = lines.back().node->text;
    auto first = static_cast<size_t>(extent.first_col - 1);
    auto last = static_cast<size_t>(extent.last_col);
    std::string joined = head.substr(0, std::min(first, head.size()));
    if (tail.size() > last) {
        if (joined.size() < first) joined.resize(first, ' ');
        joined += tail.substr(last);
    }
    auto width = static_cast<size_t>(editor.settings.width);
    if (joined.size() > width && joined.find_first_not_of(' ', width) != std::string::npos) return std::nullopt;
    return cut_to_width(std::move(joined), editor.settings.width);
}

// What removing the block will do to a stream's last line, known before anything is removed.
StreamErased erase_effect(const Editor& editor, const ViewDetails& view, const BlockExtent& extent) {
    if (!stream_like(extent.type) || extent.first_line == extent.last_line) return {};
    std::vector<LineRef> lines = block_lines(view, extent);
    if (lines.empty()) return {};
    bool joined = joined_ends(editor, lines, extent).has_value();
    return {.joined = joined, .tail_cut = joined || lines.back().number == extent.last_line};
}

// Removes the block from its file, saving what it replaces for RECOVER. Hidden lines stay where
// they are.
StreamErased erase_block(Editor& editor, FileEdit& edit, ViewDetails& view, const BlockExtent& extent) {
    std::vector<LineRef> lines = block_lines(view, extent);
    auto first = static_cast<size_t>(extent.first_col - 1);
    StreamErased erased;
    if (!stream_like(extent.type) || extent.first_line == extent.last_line) {
        size_t count = static_cast<size_t>(extent.last_col - extent.first_col + 1);
        for (const LineRef& line : lines) {
            if (line.node->text.size() <= first) continue;
            std::string text = line.node->text;
            text.erase(first, count);
            edit.replace(*line.node, std::move(text));
        }
        return erased;
    }
    if (lines.empty()) return erased;
    LineNode* head = lines.front().number == extent.first_line ? lines.front().node : nullptr;
    LineNode* tail = lines.back().number == extent.last_line ? lines.back().node : nullptr;
    auto last = static_cast<size_t>(extent.last_col);
    if (std::optional<std::string> joined = joined_ends(editor, lines, extent)) {
        edit.replace(*head, std::move(*joined));
        erased.joined = erased.tail_cut = true;
    } else {
        if (head && head->text.size() > first) edit.replace(*head, head->text.substr(0, first));
        if (tail) {
            edit.replace(*tail, tail->text.size() > last ? tail->text.substr(last) : std::string());
            erased.tail_cut = true;
        }
    }
    // The lines between go, and with the join the last line too; each run on its own, the last
    // run first, so that the numbers of the runs still to go stay right.
    std::vector<std::pair<LineNumber, LineNumber>> runs;
    for (const LineRef& line : lines) {
        if (line.node == head || (line.node == tail && !erased.joined)) continue;
        if (!runs.empty() && runs.back().second + 1 == line.number)
            runs.back().second = line.number;
        else
            runs.emplace_back(line.number, line.number);
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        edit.erase(run->first, run->second);
        LineNumber count = run->second - run->first + 1;
        for (ViewDetails& other : editor.ring.views()) {
            if (other.file != view.file) continue;
            for (LineNumber* pointer : {&other.current_line, &other.focus_line}) {
                if (*pointer > run->second)
                    *pointer -= count;
                else if (*pointer >= run->first)
                    *pointer = run->first - 1;
            }
        }
    }
    return erased;
}

// The next line in scope from n on, adding an empty line at the end of the file when there is none.
LineNode* destination_line(FileEdit& edit, const ViewDetails& view, LineNumber& n) {
    LineList& lines = edit.file().lines;
    n = std::max<LineNumber>(n, 1);
    while (n <= lines.count()) {
        LineNode* node = lines.find_line(n);
        if (view.settings.scope_all || is_displayed(view, *node)) return node;
        ++n;
    }
    n = lines.count() + 1;
    return edit.insert_after(lines.count(), std::string());
}

// Puts pieces at a place: box pieces on successive lines, stream pieces splitting the line, each
// line cut at WIDTH. Returns the place of the last piece's end (line, 0-based column after it);
// `lost` tells whether the cut dropped text that is not blank.
Place insert_pieces(Editor& editor, FileEdit& edit, const ViewDetails& view, Place place,
                    const std::vector<std::string>& pieces, bool stream, bool overlay, bool& lost,
                    const std::vector<std::int64_t>& columns = {}) {
    std::int64_t width = editor.settings.width;
    auto cut = [&](std::string text) {
        if (static_cast<std::int64_t>(text.size()) > width &&
            text.find_first_not_of(' ', static_cast<size_t>(width)) != std::string::npos)
            lost = true;
        return cut_to_width(std::move(text), width);
    };
    LineNumber n = place.line;
    if (!stream || pieces.size() == 1) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            LineNode* line = destination_line(edit, view, n);
            std::int64_t column = i < columns.size() ? columns[i] : place.column;
            edit.replace(*line, cut(put_piece(line->text, column, pieces[i], overlay)));
            ++n;
        }
        return {n - 1, place.column + static_cast<std::int64_t>(pieces.empty() ? 0 : pieces.back().size())};
    }
    if (overlay) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            LineNode* line = destination_line(edit, view, n);
            std::int64_t column = i == 0 ? place.column : 0;
            std::string text =
                i > 0 && i + 1 < pieces.size() ? pieces[i] : put_piece(line->text, column, pieces[i], true);
            edit.replace(*line, cut(std::move(text)));
            ++n;
        }
        return {n - 1, static_cast<std::int64_t>(pieces.back().size())};
    }
    LineNode* line = destination_line(edit, view, n);
    auto at = static_cast<size_t>(place.column);
    std::string head = line->text.substr(0, std::min(at, line->text.size()));
    std::string tail = at < line->text.size() ? line->text.substr(at) : std::string();
    if (head.size() < at) head.resize(at, ' ');
    edit.replace(*line, cut(head + pieces.front()));
    LineNode* after = line;
    LineNumber after_number = n;
    for (size_t i = 1; i < pieces.size(); ++i) {
        std::string text = i + 1 < pieces.size() ? pieces[i] : pieces[i] + tail;
        after = edit.insert_after(after, after_number, cut(std::move(text)));
        after->select = line->select;
        ++after_number;
    }
    for (ViewDetails& other : editor.ring.views()) {
        if (other.file != &edit.file()) continue;
        adjust_block_after_insert(other, n, after_number - n);
        for (LineNumber* pointer : {&other.current_line, &other.focus_line})
            if (*pointer > n) *pointer += after_number - n;
    }
    return {after_number, static_cast<std::int64_t>(pieces.back().size())};
}

// The text a line of the block's file holds once the block is taken out, as erase_block leaves
// it; a line between a stream's ends, which goes, holds none.
std::string text_after_erase(const Editor& editor, const std::vector<LineRef>& sources, const BlockExtent& extent,
                             const LineNode& node, LineNumber number) {
    auto source = std::ranges::lower_bound(sources, number, {}, &LineRef::number);
    if (source == sources.end() || source->node != &node) return node.text;
    const std::string& text = node.text;
    auto first = static_cast<size_t>(extent.first_col - 1);
    if (!stream_like(extent.type) || extent.first_line == extent.last_line) {
        std::string result = text;
        if (result.size() > first) result.erase(first, static_cast<size_t>(extent.last_col - extent.first_col + 1));
        return result;
    }
    if (source->number == extent.first_line) {
        if (std::optional<std::string> joined = joined_ends(editor, sources, extent)) return *joined;
        return text.substr(0, std::min(first, text.size()));
    }
    auto last = static_cast<size_t>(extent.last_col);
    if (source->number == extent.last_line) return text.size() > last ? text.substr(last) : std::string();
    return {};
}

// Where a move puts its pieces, worked out before anything changes.
struct MoveLanding {
    const LineNode* node;                      // the destination line; the bottom line for past the end
    LineNumber line;                           // its number
    std::int64_t column;                       // 0-based, for the first piece
    const std::vector<std::int64_t>& columns;  // box pieces' own columns, when they differ
    const std::vector<LineRef>* sources;       // the block's lines when it leaves the destination's file
};

// True when putting the pieces in pushes no text that is not blank past WIDTH: neither moved
// text nor what the destination lines hold, as insert_pieces would lay them out.
bool move_fits(const Editor& editor, const ViewDetails& here, const BlockExtent& extent,
               const std::vector<std::string>& pieces, bool stream, const MoveLanding& landing) {
    auto width = static_cast<size_t>(editor.settings.width);
    auto fits = [&](const std::string& text) {
        return text.size() <= width || text.find_first_not_of(' ', width) == std::string::npos;
    };
    auto past_end = [](const LineNode* node) { return node == nullptr || node->next == nullptr; };
    const LineNode* node = landing.node;
    LineNumber line = landing.line;
    auto text_of = [&] {
        if (past_end(node)) return std::string();
        return landing.sources ? text_after_erase(editor, *landing.sources, extent, *node, line) : node->text;
    };
    auto step = [&] {
        node = node->next;
        ++line;
    };
    if (!stream || pieces.size() == 1) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            while (!past_end(node) && !here.settings.scope_all && !is_displayed(here, *node)) step();
            std::int64_t column = i < landing.columns.size() ? landing.columns[i] : landing.column;
            if (!fits(put_piece(text_of(), column, pieces[i], false))) return false;
            if (!past_end(node)) step();
        }
        return true;
    }
    std::string text = text_of();
    auto at = static_cast<size_t>(landing.column);
    std::string head = text.substr(0, std::min(at, text.size()));
    head.resize(at, ' ');
    if (!fits(head + pieces.front())) return false;
    for (size_t i = 1; i + 1 < pieces.size(); ++i)
        if (!fits(pieces[i])) return false;
    return fits(pieces.back() + (at < text.size() ? text.substr(at) : std::string()));
}

void fill_block(Editor& editor, FileEdit& edit, ViewDetails& view, const BlockExtent& extent, char fill) {
    std::int64_t width = editor.settings.width;
    for (const LineRef& line : block_lines(view, extent)) {
        std::int64_t from = extent.first_col - 1;
        std::int64_t to = extent.last_col;  // exclusive
        if (stream_like(extent.type) && extent.first_line != extent.last_line) {
            if (line.number != extent.first_line) from = 0;
            if (line.number != extent.last_line) to = width;
        }
        to = std::min(to, width);
        if (to <= from) continue;
        edit.replace(*line.node, cut_to_width(put_piece(line.node->text, from,
                                                        std::string(static_cast<size_t>(to - from), fill), true),
                                              width));
    }
}

}  // namespace

std::vector<std::string> extract_block_text(Editor& editor) {
    ViewDetails* block = marked_block_view(editor);
    if (!block) return {};
    commit_line_buffer(editor);
    BlockExtent extent = block_extent(*block);
    if (extent.type == BlockType::line) {
        std::vector<std::string> lines;
        for (const LineRef& line : block_lines(*block, extent)) lines.push_back(line.node->text);
        return lines;
    }
    return extract_pieces(*block, extent);
}

int execute_box_operation(Editor& editor, const BoxOptions& options) {
    ViewDetails* holder = marked_block_view(editor);
    if (!holder) {
        editor.display_error(Message::no_marked_block);
        return rc::refused;
    }
    commit_line_buffer(editor);
    ViewDetails& here = *editor.view();
    BlockExtent extent = block_extent(*holder);
    bool stream = stream_like(extent.type);
    Place place = cursor_place(editor);
    std::int64_t box_width = extent.last_col - extent.first_col + 1;
    LineNumber line_count = extent.last_line - extent.first_line + 1;

    if (options.action == BoxAction::remove || options.action == BoxAction::fill) {
        {
            FileEdit edit(editor, *holder->file);
            if (options.action == BoxAction::remove)
                erase_block(editor, edit, *holder, extent);
            else
                fill_block(editor, edit, *holder, extent, options.fill);
        }
        if (options.action == BoxAction::remove) unmark_block(editor);
        load_line_buffer(editor);
        rebuild_rows(editor);
        return rc::ok;
    }

    std::vector<std::string> pieces = extract_pieces(*holder, extent);
    if (pieces.empty()) return rc::ok;
    bool same_file = holder->file == here.file;
    if (extent.type == BlockType::column) place.line = 1;
    Place start = place;
    Place end;
    bool lost = false;
    bool move_here = options.action == BoxAction::move && same_file;
    LineList& lines = here.file->lines;
    // The text lands before the character that was under the cursor, wherever the removal of the
    // source shifts it.
    LineNode* node = lines.find_line(place.line);
    LineNumber node_line = place.line;
    // A box moved right of itself: on each destination line that is also a source line, taking
    // the source out first shifts the text left by the box's width, so the piece goes in that
    // much further left; other destination lines keep the column.
    std::vector<std::int64_t> columns;
    std::int64_t cursor_shift = 0;
    if (move_here) {
        bool multi_line_stream = stream && extent.first_line != extent.last_line;
        if (!multi_line_stream && place.column >= extent.last_col) {
            std::vector<LineNumber> sources;
            for (const LineRef& line : block_lines(*holder, extent)) sources.push_back(line.number);
            LineNumber n = std::max<LineNumber>(place.line, 1);
            for (size_t i = 0; i < pieces.size(); ++i, ++n) {
                while (n <= lines.count() && !here.settings.scope_all && !is_displayed(here, *lines.find_line(n))) ++n;
                bool shifted = std::ranges::binary_search(sources, n);
                columns.push_back(shifted ? place.column - box_width : place.column);
            }
            start.column = columns.front();
            cursor_shift = place.column - start.column;
        }
        StreamErased erased = erase_effect(editor, *holder, extent);
        if (multi_line_stream && place.line == extent.last_line && place.column >= extent.last_col && erased.tail_cut) {
            start.column = place.column - extent.last_col;
            if (erased.joined) {
                node = lines.find_line(extent.first_line);
                node_line = extent.first_line;
                start.column += extent.first_col - 1;
            }
        }
    }
    // A move never loses text: one that would push text past WIDTH, its own or the destination's,
    // is refused whole, and the block and file stay.
    std::vector<LineRef> sources = move_here ? block_lines(*holder, extent) : std::vector<LineRef>();
    if (options.action == BoxAction::move && !move_fits(editor, here, extent, pieces, stream,
                                                        {.node = node,
                                                         .line = node_line,
                                                         .column = start.column,
                                                         .columns = columns,
                                                         .sources = move_here ? &sources : nullptr})) {
        editor.display_error(Message::block_boundary_excluded);
        return rc::refused;
    }
    {
        // One scope for each file changed, so that a move within a file counts one alteration.
        FileEdit edit(editor, *here.file);
        std::optional<FileEdit> other;
        if (options.action == BoxAction::move && !same_file) other.emplace(editor, *holder->file);
        FileEdit& source = other ? *other : edit;
        if (move_here) {
            erase_block(editor, source, *holder, extent);
            start.line = lines.is_sentinel(node) && node->next == nullptr ? lines.count() + 1 : lines.number_of(node);
        } else if (options.action == BoxAction::move) {
            erase_block(editor, source, *holder, extent);
            source.note_change();
        }
        end = insert_pieces(editor, edit, here, start, pieces, stream, options.overlay, lost, columns);
        edit.note_change();
    }
    unmark_block(editor);
    if (!options.reset) {
        here.block_type = extent.type;
        here.block_start_line = start.line;
        here.block_start_col = start.column + 1;
        here.block_end_line = stream ? end.line : start.line + std::max<LineNumber>(line_count, 1) - 1;
        if (extent.type == BlockType::column) here.block_end_line = 2147483001;
        here.block_end_col = stream && pieces.size() > 1 ? end.column : start.column + box_width;
        if (stream && pieces.size() == 1)
            here.block_end_col = start.column + static_cast<std::int64_t>(pieces[0].size());
        here.block_marking = here.block_anchor = true;
    }
    // Text that WIDTH leaves no room for is gone: the user is told, as when typing it.
    if (lost) editor.display_error(Message::text_only, "Truncated");
    load_line_buffer(editor);
    rebuild_rows(editor);
    // The cursor stays before the character it stood on, which the source's removal moved left.
    if (cursor_shift != 0 && here.current_area == Area::file) move_cursor_to_column(editor, start.column + 1);
    return rc::ok;
}

std::string clipboard_text(const std::vector<std::string>& lines, bool whole_lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (whole_lines || i + 1 < lines.size()) text += '\n';
    }
    return text;
}

int paste_lines_at_cursor(Editor& editor, const std::vector<std::string>& pieces) {
    if (pieces.empty()) return rc::ok;
    commit_line_buffer(editor);
    ViewDetails& here = *editor.view();
    bool lost = false;
    {
        FileEdit edit(editor, *here.file);
        insert_pieces(editor, edit, here, cursor_place(editor), pieces, true, false, lost);
        edit.note_change();
    }
    if (lost) editor.display_error(Message::text_only, "Truncated");
    load_line_buffer(editor);
    rebuild_rows(editor);
    return rc::ok;
}

}  // namespace pux
