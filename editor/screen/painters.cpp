/*
 * Turns the editor's state into a grid of styled cells, and also gives the id line, status line,
 * scale and title as plain text. paint_screen is the main path: it takes the rectangles from the
 * layout already stored in the screen state, gets a row map for each screen, and hands each row to
 * the painters for prefix, text or reserved line. A Palette resolves colour areas to terminal
 * styles for one file, and RowWriter objects put text into the grid. Painting order matters,
 * because what is painted later covers what was there, as messages do. cursor_place uses the same
 * stored layout, so cursor and picture agree.
 */
#include "editor/screen/painters.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/visibility.h"
#include "editor/screen/highlighting/screen_highlight.h"
#include "editor/screen/message_area.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/item_values.h"

namespace pux {

namespace {

constexpr std::uint8_t host_look = 2, panel_look = 16;
constexpr std::string_view startup_notice = "   Welcome: F3 files the file, S-F3 quits it, F1 is help";

// The colours of what no file is shown in: those of the current look, or the editor's own.
const ColourScheme& look_scheme(const Editor& editor) {
    // A look without a scheme of its own yields null here and falls back to the default scheme.
    const ColourScheme* scheme = look_colour_scheme(editor.settings.compat_look);
    return scheme ? *scheme : default_colour_scheme();
}

// Colours of one file, as styles on this terminal.
class Palette {
public:
    // The scheme and the display table are held by reference, so a palette is meant for one
    // painting pass and must not outlive the file or the editor it was made from. With no file,
    // the colours come from the current look.
    Palette(const Editor& editor, const FileDescriptor* file)
        : scheme_(file ? file->colours : look_scheme(editor)),
          colour_(editor.screen.colour_terminal),
          table_(editor.settings.display) {}
    // Gives the style ready for this terminal. Merging needs the raw attribute instead, which
    // colour() returns, and the merged result then goes through style().
    Style operator[](ColourArea area) const { return style_of(scheme_[static_cast<size_t>(area)], colour_); }
    const ColourAttribute& colour(ColourArea area) const { return scheme_[static_cast<size_t>(area)]; }
    Style style(const ColourAttribute& colour) const { return style_of(colour, colour_); }
    bool same(ColourArea a, ColourArea b) const {
        return scheme_[static_cast<size_t>(a)] == scheme_[static_cast<size_t>(b)];
    }
    const DisplayTable* table() const { return &table_; }

private:
    const ColourScheme& scheme_;
    bool colour_;
    const DisplayTable& table_;
};

// Every text on the screen, the file's and the editor's own, shows as the ETMODE table says.
RowWriter writer(CellGrid& grid, const Rect& rect, int row, const Palette& palette) {
    // The row counts from the top of the rectangle. File, prefix and gap windows of a screen start
    // on the same row, so one row number serves all three.
    return RowWriter(grid, rect.row + row, rect.column, rect.columns, palette[ColourArea::nondisp], palette.table());
}

// Bytes shown as they are, a control byte as its letter: the PC's box glyphs, which are no text,
// and the command line, which stays readable so that a setting that hides letters can be undone.
RowWriter plain_writer(CellGrid& grid, const Rect& rect, int row, const Palette& palette) {
    return RowWriter(grid, rect.row + row, rect.column, rect.columns, palette[ColourArea::nondisp]);
}

// The prefix area's text for a file line: the pending prefix, the line number or '=' signs.
std::string prefix_text(const ViewSettings& settings, LineNumber number) {
    int width = std::max(0, settings.prefix_width - settings.prefix_gap);
    if (!settings.number) return settings.prefix_nulls ? std::string() : std::string(static_cast<size_t>(width), '=');
    if (settings.prefix_nulls) return fmt::format("{:>{}}", number, width);
    return fmt::format("{:0>{}}", number, width);
}

// The styles chosen for one row. row_colours fills it in, paint_prefix uses the prefix and gap
// styles, and paint_file_row uses the rest.
struct RowColours {
    Style text;
    Style prefix;
    Style gap;
    // The part of the row inside the marked block, as 0-based file columns, and its colour.
    Style block;
    // Both ends are inclusive. They stay at -1 when no part of the row needs separate block
    // painting, which includes a row that is wholly marked, since its text style is then already
    // the block's.
    std::int64_t block_first = -1;
    std::int64_t block_last = -1;
    ColourArea syntax_base = ColourArea::filearea;  // what syntax colours are laid over
    bool syntax = true;                             // the row's characters may take their syntax colours
};

// An end column far to the right, for stream block lines that are marked up to their end. The
// painting loop stops at the last column shown, so the size of the number costs nothing.
constexpr std::int64_t to_line_end = 32766;

// Where the marked block crosses a row: none, the whole row (a line block, or a line inside a
// stream), or a range of columns.
struct BlockPart {
    // first and last are 0-based and inclusive, and count only when whole is false.
    bool in_block = false;
    bool whole = false;
    std::int64_t first = -1;
    std::int64_t last = -1;
};

BlockPart block_part(const Editor& editor, const ViewDetails& view, LineNumber line) {
    const ViewDetails* marked = marked_block_view(editor);
    // The comparison is by identity of the view, not of the file, so a second view of the same
    // file does not show the block.
    if (marked != &view) return {};
    LineNumber first_line = view.block_start_line;
    LineNumber last_line = view.block_end_line;
    std::int64_t first_column = view.block_start_col;
    std::int64_t last_column = view.block_end_col;
    if (view.block_type == BlockType::cua) {
        // Its corners are where marking began and ended, in either order.
        auto key = [&](LineNumber l, std::int64_t c) { return l * editor.settings.width + c; };
        if (key(first_line, first_column) > key(last_line, last_column)) {
            std::swap(first_line, last_line);
            std::swap(first_column, last_column);
        }
    }
    if (line < first_line || line > last_line) return {};
    switch (view.block_type) {
    case BlockType::line: return {.in_block = true, .whole = true};
    case BlockType::box:
    case BlockType::column:
    // These blocks cover the same columns on each of their lines. The view counts columns from 1
    // and the row painter from 0, hence the subtraction.
    case BlockType::word: return {.in_block = true, .first = first_column - 1, .last = last_column - 1};
    case BlockType::stream:
    case BlockType::cua: {
        BlockPart part{.in_block = true, .first = 0, .last = to_line_end};
        if (line == first_line) part.first = first_column - 1;
        if (line == last_line) part.last = last_column - 1;
        part.whole = line != first_line && line != last_line;
        return part;
    }
    default: return {};
    }
}

RowColours row_colours(const Editor& editor, const ViewDetails& view, const ScreenRow& row, const Palette& palette) {
    bool current = row.line_number == view.current_line && row.shows_line();
    // The cursor line counts as special only if its colour differs from the file area's. Otherwise
    // a line that is both current and under the cursor would lose its current-line colour to a
    // cursor-line colour that looks like ordinary text.
    bool cursor_line =
        row.line_number == view.focus_line && !palette.same(ColourArea::cursorline, ColourArea::filearea);
    RowColours colours{.text = palette[ColourArea::filearea],
                       .prefix = palette[current ? ColourArea::cprefix : ColourArea::prefix],
                       .gap = palette[current ? ColourArea::cgap : ColourArea::gap]};
    switch (row.kind) {
    case ScreenRowKind::top_of_file:
    case ScreenRowKind::bottom_of_file:
        colours.text =
            palette[cursor_line ? ColourArea::cursorline : (current ? ColourArea::ctofeof : ColourArea::tofeof)];
        break;
    case ScreenRowKind::line: {
        // The order decides which colour wins: highlighting, then the cursor line, then the
        // current line. A block that covers the whole line replaces whichever was chosen.
        if (row.highlighted)
            colours.text = palette[current ? ColourArea::chighlight : ColourArea::highlight];
        else if (cursor_line)
            colours.text = palette[ColourArea::cursorline];
        else if (current)
            colours.text = palette[ColourArea::curline];
        // Highlighting plays no part in this choice, so syntax colours are laid over the cursor
        // line, current line or file area colour even on a highlighted line.
        colours.syntax_base = cursor_line ? ColourArea::cursorline
                              : current   ? ColourArea::curline
                                          : ColourArea::filearea;
        colours.block = colours.text;
        BlockPart part = block_part(editor, view, row.line_number);
        if (!part.in_block) break;
        colours.block = palette[current ? ColourArea::cblock : ColourArea::block];
        if (part.whole) {
            // A wholly marked line is painted evenly in the block colour, so its syntax colours
            // are switched off. A partly marked line keeps them outside the marked columns.
            colours.text = colours.block;
            colours.syntax = false;
        } else {
            colours.block_first = part.first;
            colours.block_last = part.last;
        }
        break;
    }
    case ScreenRowKind::shadow:
        // The prefix and gap styles are set again so that a shadow row has the ordinary ones
        // whatever was chosen for it above.
        colours.text = palette[ColourArea::shadow];
        colours.prefix = palette[ColourArea::prefix];
        colours.gap = palette[ColourArea::gap];
        break;
    case ScreenRowKind::tabline: colours.text = palette[ColourArea::tabline]; break;
    case ScreenRowKind::scale:
    case ScreenRowKind::scale_and_tabline: colours.text = palette[ColourArea::scale]; break;
    case ScreenRowKind::hexshow: colours.text = palette[ColourArea::shadow]; break;
    default: break;
    }
    return colours;
}

void paint_prefix(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails& view, int r,
                  const ScreenRow& row, const RowColours& colours, const Palette& palette) {
    // What the prefix shows is decided in this order: the prefix being typed, a pending prefix
    // command, the line number or its substitute, and the panel look's label for the tab or scale
    // row. A row that matches none of these gets a blank prefix.
    const Rect& prefix = layout.window(Window::prefix);
    if (!prefix.exists()) return;
    RowWriter out = writer(grid, prefix, r, palette);
    bool numbered = row.kind == ScreenRowKind::line || row.kind == ScreenRowKind::top_of_file ||
                    row.kind == ScreenRowKind::bottom_of_file || row.kind == ScreenRowKind::shadow;
    // A shadow row stands for the first line of its run, which a prefix command may be typed on.
    const LineNode* line = row.node;
    // The row's node may be the line just before the hidden run, either the sentinel or a
    // displayed line. In that case the run begins at the next node, and that is where a pending
    // command has to be looked for.
    if (row.kind == ScreenRowKind::shadow && line && line->next &&
        (view.file->lines.is_sentinel(line) || is_displayed(view, *line)))
        line = line->next;
    bool focus = row.line_number == view.focus_line;
    // The edit buffer belongs to the current view, so the other screen must not show what is typed
    // there, even when its focus line has the same number.
    if (focus && &view == editor.view() && editor.buffer.prefix_typed) {
        out.text(editor.buffer.prefix, palette[ColourArea::pending]);
    } else if (numbered && line && line->pending) {
        // A pending command is filled out to the full width in its own colour, while a prefix
        // still being typed has the rest of its field filled in the ordinary prefix colour further
        // down.
        out.text(line->pending->text, palette[ColourArea::pending]);
        out.finish(palette[ColourArea::pending]);
    } else if (numbered) {
        out.text(prefix_text(view.settings, row.line_number), colours.prefix);
    } else if (editor.settings.compat_look == panel_look && row.kind == ScreenRowKind::tabline) {
        out.text("=TABS>", colours.prefix);
    } else if (editor.settings.compat_look == panel_look &&
               (row.kind == ScreenRowKind::scale || row.kind == ScreenRowKind::scale_and_tabline)) {
        out.text("=COLS>", colours.prefix);
    }
    out.finish(colours.prefix);
    const Rect& gap = layout.window(Window::gap);
    if (gap.exists()) writer(grid, gap, r, palette).finish(colours.gap);
}

// The colour of a line's character at a file column: its syntax colour laid over the row's own
// colour, or the row's colour when no element claimed it.
Style syntax_style(size_t column, const LineHighlight& highlight, const FileDescriptor& file, const RowColours& colours,
                   const Palette& palette) {
    // The highlight holds one colour index per file column. own_colour marks characters no element
    // claimed; other values index the file's own colour table, so colours changed for the file
    // take effect here.
    std::uint8_t index = highlight.colours[column];
    if (index == own_colour) return colours.text;
    const ColourAttribute& element = file.ecolours[index];
    // On an ordinary row the element's colour is used complete, with its own background. On the
    // current or cursor line only its foreground and attributes are laid on, so the row's
    // background runs through unbroken: a red on blue element on a grey row shows as red on grey.
    return palette.style(colours.syntax_base == ColourArea::filearea
                             ? element
                             : merge_colours(palette.colour(colours.syntax_base), element));
}

void paint_file_row(CellGrid& grid, const Rect& area, const ViewDetails& view, int r, const ScreenRow& row,
                    const RowColours& colours, const Palette& palette, const LineHighlight* highlight) {
    RowWriter out = writer(grid, area, r, palette);
    const ViewSettings& settings = view.settings;
    int columns = area.columns;
    // The number of columns VERIFY lets through, then limited to the window: a range of 1 to 72
    // shows 72 columns in an 80-column window and 40 in a 40-column one. An end before the start
    // gives 0.
    std::int64_t verify_width = settings.verify.end - settings.verify.start + 1;
    int shown = static_cast<int>(std::clamp<std::int64_t>(verify_width, 0, columns));
    // The file column, counted from 1, that stands at the window's left edge; index left - 1 is
    // therefore the first character shown.
    std::int64_t left = view.verify_offset;
    switch (row.kind) {
    case ScreenRowKind::shadow: out.text(shadow_text(row.hidden_count, columns), colours.text); break;
    case ScreenRowKind::tabline:
    case ScreenRowKind::scale:
    case ScreenRowKind::scale_and_tabline:
        // The two flags ask for the scale and for the tab stops: a tab line passes false and true,
        // a scale true and false, and the combined row true for both.
        out.text(scale_text(view, left, shown, row.kind != ScreenRowKind::tabline, row.kind != ScreenRowKind::scale),
                 colours.text);
        break;
    case ScreenRowKind::hexshow: {
        // Beyond the text the digits are those of a blank.
        static constexpr std::string_view digits = "0123456789ABCDEF";
        std::string_view text = row.text;
        // substr throws when its start lies beyond the end of the text, so a line that ends left
        // of the window is replaced by an empty view first.
        std::string_view visible =
            static_cast<std::int64_t>(text.size()) > left - 1 ? text.substr(static_cast<size_t>(left - 1)) : "";
        size_t count = std::min<size_t>(visible.size(), static_cast<size_t>(std::min(columns, shown)));
        std::string hex;
        for (size_t i = 0; i < count; ++i) {
            auto byte = static_cast<unsigned char>(visible[i]);
            // Each of the two hex rows shows one half of the byte: 'A' is 41 in hex, so the first
            // row has 4 and the second has 1.
            hex += digits[row.hex_half == 0 ? byte >> 4 : byte & 15];
        }
        // A blank is 20 in hex, so the first row is padded with 2 and the second with 0.
        hex.resize(static_cast<size_t>(columns), row.hex_half == 0 ? '2' : '0');
        out.text(hex, colours.text);
        break;
    }
    case ScreenRowKind::top_of_file:
        if (settings.tofeof) out.text(top_of_file_text, colours.text);
        break;
    case ScreenRowKind::bottom_of_file:
        if (settings.tofeof) out.text(bottom_of_file_text, colours.text);
        break;
    case ScreenRowKind::line: {
        std::string_view text = row.text;
        std::string_view visible =
            static_cast<std::int64_t>(text.size()) > left - 1 ? text.substr(static_cast<size_t>(left - 1)) : "";
        visible = visible.substr(0, std::min(visible.size(), static_cast<size_t>(std::max(shown, 0))));
        // There is a style for each column shown, not just for each character, so a block or
        // target reaching past the end of the text can colour the blanks there.
        std::vector<Style> styles(static_cast<size_t>(std::max(shown, 0)), colours.text);
        // True when the marked part overlaps the columns on show. A block scrolled out of the
        // window sideways does not count.
        bool ranged =
            colours.block_first >= 0 && colours.block_last >= left - 1 && colours.block_first < left - 1 + shown;
        // A highlighted line shows its syntax colours only outside a block part.
        if (highlight && colours.syntax && (ranged || !row.highlighted))
            for (size_t i = 0; i < visible.size(); ++i)
                styles[i] = syntax_style(static_cast<size_t>(left - 1) + i, *highlight, *view.file, colours, palette);
        // Columns of the file, 0-based, painted over in one style.
        auto paint = [&](std::int64_t first, std::int64_t last, Style style) {
            // Clipping to the window on both sides lets callers pass any file columns, including
            // the far end column of a stream block, without writing outside the styles.
            for (std::int64_t c = std::max(first, left - 1); c <= last && c - (left - 1) < shown; ++c)
                styles[static_cast<size_t>(c - (left - 1))] = style;
        };
        // Painted after the syntax colours so that the block covers them. The search target
        // follows and covers the block in turn.
        if (ranged) paint(colours.block_first, colours.block_last, colours.block);
        if (settings.thighlight && view.target_highlighted && view.highlight_target.line == row.line_number)
            for (const auto& span : view.highlight_target.spans)
                if (span.length > 0) paint(span.column, span.column + span.length - 1, palette[ColourArea::thighlight]);
        // Neighbouring characters can differ in style, so the text is written one character at a
        // time, with blanks past its end.
        for (size_t i = 0; i < styles.size(); ++i)
            out.text(std::string_view(i < visible.size() ? &visible[i] : " ", 1), styles[i]);
        break;
    }
    default: break;
    }
    out.finish(colours.text);
}

// A reserved line spans the whole row, prefix area and gap included, unless it scrolls with the
// file area; CTLCHAR escapes in its text change the colour of what follows them.
bool paint_reserved_row(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails& view,
                        int r, const ScreenRow& row, const Palette& palette) {
    // Returning false tells the caller that this is an ordinary row still to be painted; true
    // means the row is finished.
    if (row.kind != ScreenRowKind::reserved || !row.reserved) return false;
    const ReservedLine& line = *row.reserved;
    bool colour_terminal = editor.screen.colour_terminal;
    Style own = style_of(line.colour ? *line.colour : view.file->colours[static_cast<size_t>(ColourArea::reserved)],
                         colour_terminal);
    // Text and colours run in parallel, one colour pointer per character shown. That is why
    // write() takes a starting index instead of a shortened text, which would shift the characters
    // against their colours. A null pointer means the line's own colour.
    ReservedDisplay shown = reserved_line_display(line, editor.settings.ctlchar);
    auto write = [&](RowWriter& out, size_t from) {
        for (size_t i = from; i < shown.text.size() && out.remaining() > 0; ++i) {
            const ColourAttribute* colour = shown.colours[i];
            out.text(std::string_view(&shown.text[i], 1), colour ? style_of(*colour, colour_terminal) : own);
        }
        out.finish(own);
    };
    const Rect& area = layout.window(Window::file);
    // Without autoscroll the row takes its column and width from the screen, so it covers the
    // prefix area on either side and ignores sideways scrolling.
    if (!line.autoscroll) {
        RowWriter out(grid, area.row + r, layout.screen.column, layout.screen.columns, palette[ColourArea::nondisp],
                      palette.table());
        write(out, 0);
        return true;
    }
    const Rect& prefix = layout.window(Window::prefix);
    if (prefix.exists()) writer(grid, prefix, r, palette).finish(palette[ColourArea::prefix]);
    const Rect& gap = layout.window(Window::gap);
    if (gap.exists()) writer(grid, gap, r, palette).finish(palette[ColourArea::gap]);
    RowWriter out = writer(grid, area, r, palette);
    // The offset counts from 1. If it lies beyond the text, the loop writes nothing and the row is
    // just filled in the line's colour.
    write(out, static_cast<size_t>(view.verify_offset - 1));
    return true;
}

void paint_file_area(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails& view,
                     const RowMap& rows, const Palette& palette) {
    const Rect& area = layout.window(Window::file);
    // The highlights are found for the whole screen in one go and come back by row, so they share
    // the index of the row map.
    ScreenHighlights highlights = highlight_screen(editor, view, rows);
    for (int r = 0; r < area.rows && r < static_cast<int>(rows.size()); ++r) {
        const ScreenRow& row = rows[static_cast<size_t>(r)];
        // Tried before the prefix is painted, because a reserved line may run across the prefix
        // area.
        if (paint_reserved_row(grid, editor, layout, view, r, row, palette)) continue;
        RowColours colours = row_colours(editor, view, row, palette);
        if (view.settings.prefix_on) paint_prefix(grid, editor, layout, view, r, row, colours, palette);
        const auto& highlight = highlights[static_cast<size_t>(r)];
        paint_file_row(grid, area, view, r, row, colours, palette, highlight ? &*highlight : nullptr);
    }
}

void paint_command_line(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const Palette& palette,
                        bool current) {
    const Rect& arrow = layout.window(Window::arrow);
    if (arrow.exists()) {
        RowWriter out = writer(grid, arrow, 0, palette);
        // With an arrow window of 6 columns this gives "====> ".
        out.fill('=', arrow.columns - 2, palette[ColourArea::arrow]);
        out.text("> ", palette[ColourArea::arrow]);
    }
    const Rect& command = layout.window(Window::command);
    if (!command.exists()) return;
    static const CommandLineState empty;
    // The one command line state belongs to the current screen; the other screen gets an empty
    // line in the same colour.
    const CommandLineState& line = current ? editor.screen.command_line : empty;
    RowWriter out = plain_writer(grid, command, 0, palette);
    std::string_view text = line.text;
    // The offset is the text column, counted from 1, shown at the left edge: offset 5 skips four
    // characters.
    auto skip = static_cast<size_t>(std::max<std::int64_t>(0, line.offset - 1));
    out.text(skip < text.size() ? text.substr(skip) : "", palette[ColourArea::cmdline]);
    out.finish(palette[ColourArea::cmdline]);
}

void paint_messages(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const Palette& palette) {
    const auto& messages = editor.screen.messages;
    if (messages.empty()) return;
    const ViewDetails* view = editor.view();
    RowPosition position = view ? view->settings.msgline : RowPosition{RowAnchor::top, 2};
    const Rect& screen = layout.screen;
    auto count = static_cast<int>(messages.size());
    MessageArea area =
        message_area(position, view ? view->settings.msgline_rows : 5, editor.screen.answer_rows, screen.rows, count);
    // The newest messages are shown: with 12 messages and 5 rows it starts at index 7. The area
    // has at most one row per message, so the index stays within the list.
    size_t start = messages.size() - static_cast<size_t>(std::max(0, area.rows));
    const std::string& prompt = editor.screen.message_prompt;
    for (int i = 0; i < area.rows; ++i) {
        RowWriter out(grid, screen.row + area.first_row + i, screen.column, screen.columns,
                      palette[ColourArea::nondisp], palette.table());
        // The prompt takes the place of the newest message on the last row, without using a row
        // more.
        bool prompt_row = i == area.rows - 1 && !prompt.empty();
        out.text(prompt_row ? prompt : messages[start + static_cast<size_t>(i)], palette[ColourArea::msgline]);
        out.finish(palette[ColourArea::msgline]);
    }
}

std::string file_name_part(const FileDescriptor& file) {
    return file.settings.fullfname ? file.full_name() : file.name;
}

// The character under the cursor for HEXDISPLAY: a blank beyond the text.
unsigned char character_under_cursor(const Editor& editor) {
    const ViewDetails* view = editor.view();
    std::string_view text;
    std::int64_t column = 0;
    if (!view) return ' ';
    switch (view->current_area) {
    // Cursor positions count from 0 and verify_offset from 1, so cursor 0 at offset 1 reads the
    // first character. File and prefix text come from the edit buffer, so what has just been typed
    // is seen before it is stored.
    case Area::file:
        text = editor.buffer.text;
        column = view->cursor_column + view->verify_offset - 1;
        break;
    case Area::prefix:
        text = editor.buffer.prefix;
        column = view->prefix_cursor_column;
        break;
    case Area::command:
        text = editor.screen.command_line.text;
        column = editor.screen.command_line.cursor;
        break;
    }
    if (column < 0 || column >= static_cast<std::int64_t>(text.size())) return ' ';
    return static_cast<unsigned char>(text[static_cast<size_t>(column)]);
}

}  // namespace

std::string shadow_text(long long hidden, int columns) {
    // With 12 hidden lines and 40 columns the message is 26 characters long, with 7 dashes on
    // either side. When the dashes do not divide evenly, the extra one goes to the right.
    std::string middle = fmt::format(" {} line(s) not displayed ", hidden);
    if (static_cast<int>(middle.size()) > columns) middle.resize(static_cast<size_t>(std::max(0, columns)));
    int before = (columns - static_cast<int>(middle.size())) / 2;
    std::string text(static_cast<size_t>(before), '-');
    text += middle;
    text.resize(static_cast<size_t>(std::max(0, columns)), '-');
    return text;
}

std::string scale_text(const ViewDetails& shown, std::int64_t left, int columns, bool scale, bool tabs) {
    const ViewDetails* view = &shown;
    std::string text(static_cast<size_t>(std::max(0, columns)), ' ');
    const ViewSettings& settings = view->settings;
    auto is_tab = [&](std::int64_t column) {
        for (int i = 0; i < settings.tabs.count; ++i)
            if (settings.tabs.stops[static_cast<size_t>(i)] == column) return true;
        return false;
    };
    for (int i = 0; i < columns; ++i) {
        std::int64_t c = left - 1 + i;  // 0-based file column
        char& out = text[static_cast<size_t>(i)];
        // The tests run from strongest to weakest: the current column and tab stops hide margins,
        // margins hide the indent mark, that hides the zone, and the scale's numbers and dots fill
        // what is left.
        if ((scale && c + 1 == view->current_column) || (tabs && is_tab(c + 1))) {
            out = '|';
        } else if (scale) {
            // A relative indent counts from the left margin: margin 5 and indent 3 put the mark at
            // column 8. Otherwise it counts from column 1, giving column 4.
            std::int64_t indent = settings.margin_indent + (settings.margin_indent_relative ? settings.margin_left : 1);
            if (c + 1 == settings.margin_left)
                out = '[';
            else if (c + 1 == settings.margin_right)
                out = ']';
            else if (c + 1 == indent)
                out = 'p';
            else if (c + 1 == settings.zone.start)
                out = '<';
            else if (c + 1 == settings.zone.end)
                out = '>';
            else if (c % 10 == 9) {
                // The number of tens ends at its own column: at column 120 the text is "12", with
                // 2 at column 120 and 1 at 119. The leading digits go back over dots and blanks
                // only, and stop at a margin, zone or tab mark. They also stop at the left edge.
                std::string number = std::to_string(c / 10 + 1);
                out = number.back();
                for (int k = 1; k < static_cast<int>(number.size()) && i - k >= 0; ++k) {
                    char& earlier = text[static_cast<size_t>(i - k)];
                    if (earlier != ' ' && earlier != '.') break;
                    earlier = number[number.size() - 1 - static_cast<size_t>(k)];
                }
            } else {
                out = c % 5 == 4 ? '+' : '.';
            }
        }
    }
    return text;
}

std::string idline_text(const Editor& editor, int columns) {
    return idline_text_of(editor, editor.view(), columns);
}

namespace {

// What the id line names: the file, or what a pseudo file holds.
std::string idline_name(const Editor& editor, const FileDescriptor& file) {
    switch (file.pseudo_kind) {
    case PseudoKind::directory: return "DIR: " + editor.directory_listing.directory + editor.directory_listing.mask;
    case PseudoKind::key_list: return "Key definitions:";
    case PseudoKind::rexx_output: return "Output from: " + editor.rexx_output_macro;
    default: return file_name_part(file);
    }
}

// In the panel look a cursor on the tab or scale row reads as that row's label, not a line number.
std::optional<std::string_view> cursor_row_label(const Editor& editor, const ViewDetails& view) {
    // screen_rows describes the current screen, so a view on the other screen cannot be looked up
    // in it. On the command line the cursor is on no file row at all.
    if (editor.settings.compat_look != panel_look || view.current_area == Area::command || &view != editor.view())
        return std::nullopt;
    const RowMap& rows = screen_rows(editor);
    if (view.cursor_row < 0 || view.cursor_row >= static_cast<int>(rows.size())) return std::nullopt;
    switch (rows[static_cast<size_t>(view.cursor_row)].kind) {
    case ScreenRowKind::tabline:
    case ScreenRowKind::scale_and_tabline: return "TABS";
    case ScreenRowKind::scale: return "COLS";
    default: return std::nullopt;
    }
}

}  // namespace

std::string terminal_title(const Editor& editor) {
    const ViewDetails* view = editor.view();
    std::string title =
        fmt::format("PUX {} - {}", editor_version, view ? idline_name(editor, *view->file) : std::string());
    // File names and directories may contain control bytes, which a terminal would act on instead
    // of showing. The ranges dropped are 0 to 31 and 127 to 159.
    std::erase_if(title, [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || (byte >= 127 && byte < 160);
    });
    return title;
}

// Where the idline's position part starts, counted from the right edge: the long forms, and the
// short one of the looks that show only the size.
constexpr int idline_wide_position_room = 47;
// On 80 columns the long forms start at column 33 and the short one at 54.
constexpr int idline_narrow_position_room = 26;

// The status line: the message from this column, and the clock, the character under the cursor
// and the terminal, REXX and insert flags at these distances from the right edge.
constexpr int status_message_column = 10;
// On 80 columns the clock covers columns 53 to 60, the character 61 to 72 and the flags 73 to 78.
// The fields adjoin, so a change to one width or distance has to be matched by its neighbour.
constexpr int status_clock_room = 27;
constexpr int status_character_room = 19;
constexpr int status_flags_room = 7;

std::string idline_text_of(const Editor& editor, const ViewDetails* view, int columns) {
    // The result has exactly the requested number of columns in each case, also without a view, so
    // that writing it covers the whole row.
    if (!view || columns <= 0) return std::string(static_cast<size_t>(std::max(0, columns)), ' ');
    const FileDescriptor& file = *view->file;
    std::string name = idline_name(editor, file);
    LineNumber size = file.lines.count();
    std::int64_t alt1 = file.alt_autosave, alt2 = file.alt_save;
    std::uint8_t look = editor.settings.compat_look;
    bool host = look == host_look;
    bool side_by_side = editor.settings.screen_count == 2 && editor.settings.screen_vertical;
    std::string position;
    int start = 0;
    if (view->settings.position) {
        // While the cursor is on the command line, the line reported is the current line; in the
        // file or prefix area it is the line the cursor is on.
        LineNumber line = view->current_area == Area::command ? view->current_line : view->focus_line;
        std::int64_t column = 0;
        switch (view->current_area) {
        case Area::prefix: column = view->prefix_cursor_column + 1; break;
        case Area::file: column = view->cursor_column + view->verify_offset; break;
        // The command line's cursor counts text columns already, wherever its window begins.
        case Area::command: column = editor.screen.command_line.cursor + 1; break;
        }
        std::optional<std::string_view> label = cursor_row_label(editor, *view);
        bool size_first = host || look == panel_look;
        // Half a terminal has no room for padded fields, so side-by-side screens use the short
        // form, whose start is worked out from its length further down.
        if (side_by_side) {
            if (label)
                position = fmt::format("S={} L={} C={} A={},{}", size, *label, column, alt1, alt2);
            else if (size_first)
                position = fmt::format("S={} L={} C={} A={},{}", size, line, column, alt1, alt2);
            else
                position = fmt::format("L={} C={} S={} A={},{}", line, column, size, alt1, alt2);
        } else {
            if (label)
                position = fmt::format("Size={:<6} Line={} Col={:<3} Alt={},{}", size, *label, column, alt1, alt2);
            else if (size_first)
                position = fmt::format("Size={:<6} Line={:<6} Col={:<3} Alt={},{}", size, line, column, alt1, alt2);
            else
                position = fmt::format("Line={:<6} Col={:<4} Size={:<5} Alt={},{}", line, column, size, alt1, alt2);
            start = columns - idline_wide_position_room;
        }
    } else if (side_by_side) {
        position = fmt::format("S={} A={},{}", size, alt1, alt2);
    } else if (host) {
        // The 18 blanks stand where line and column would be, so Alt begins 32 characters into the
        // text, just as in the host form that shows the position.
        position = fmt::format("Size={:<9}{}Alt={},{}", size, std::string(18, ' '), alt1, alt2);
        start = columns - idline_wide_position_room;
    } else {
        position = fmt::format("Size={:<5} Alt={},{}", size, alt1, alt2);
        start = columns - idline_narrow_position_room;
    }
    // One column more than the text is set aside for the blank in front of it: a 20-character
    // position on 38 columns starts at 17 and ends at the last column.
    if (side_by_side) start = columns - static_cast<int>(position.size()) - 1;
    start = std::max(0, start);
    if (static_cast<int>(name.size()) > start) {
        // A name too long for its room loses its middle.
        int excess = static_cast<int>(name.size()) - start + 2;
        // The cut removes the excess plus two columns for the "<>" that marks it. A name of 30
        // characters with room for 20 has an excess of 12, keeps 9 characters at each end, and
        // comes to exactly 20.
        int head = std::max(0, static_cast<int>(name.size()) / 2 - excess / 2);
        size_t tail = std::min(name.size(), static_cast<size_t>(head + excess));
        std::string cut = name.substr(0, static_cast<size_t>(head)) + "<>" + name.substr(tail);
        // With very little room even the mark is too long, so the result is cut again: a room of 1
        // leaves just "<".
        name = cut.substr(0, static_cast<size_t>(start));
    }
    name.resize(static_cast<size_t>(start), ' ');
    int room = std::max(0, columns - 1 - start);
    std::string tail = " " + position;
    // Pads a short position to the right edge and cuts a long one there.
    tail.resize(static_cast<size_t>(room) + 1, ' ');
    std::string text = name + tail;
    text.resize(static_cast<size_t>(columns), ' ');
    return text;
}

std::string status_line_text(const Editor& editor, int columns, std::time_t now) {
    if (columns <= 0) return {};
    // Up to six characters of the version fill columns 4 to 9, ending right before the message
    // column.
    std::string text = fmt::format("PUX {:<9}", editor_version.substr(0, 6));
    text.resize(static_cast<size_t>(columns), ' ');
    // On a narrow line the fields start at column 0 rather than off its left edge.
    auto put = [&](int column, std::string_view piece) {
        for (size_t i = 0; i < piece.size(); ++i) {
            // Characters beyond the right edge are dropped, and the last column is left blank. The
            // start is clamped, not each character, so a field pushed off the left edge keeps its
            // beginning.
            int at = std::max(0, column) + static_cast<int>(i);
            if (at >= 0 && at < columns - 1) text[static_cast<size_t>(at)] = piece[i];
        }
    };
    std::string message;
    const FileDescriptor* file = editor.view() ? editor.view()->file : nullptr;
    // One message is shown, by precedence: the startup notice, the first pending prefix command,
    // the recording status, then the ordinary status items. A pending entry with a negative index
    // names no command and is passed over.
    if (editor.screen.startup_notice) {
        message = startup_notice;
    } else if (file && !file->pending.empty() && file->pending.front().index >= 0) {
        message = fmt::format("'{}' pending...", prefix_command(editor, file->pending.front().index).name);
    } else if (editor.recording) {
        message = editor.recording->status;
    } else {
        message = editor.screen.status_items;
    }
    // The fields on the right are written over whatever of the message reaches them.
    int clock_column = columns - status_clock_room;
    put(status_message_column,
        std::string_view(message).substr(0, static_cast<size_t>(std::max(0, clock_column - status_message_column))));
    // The field is cleared even with the clock off, because the message may still have left text
    // in it on a narrow line.
    put(clock_column, std::string(8, ' '));
    if (editor.settings.clock) {
        std::tm local{};
        localtime_r(&now, &local);
        // Hours 13 to 23 become 1 to 11, and 12 stays as it is for noon. Hour, minutes, am or pm
        // and the closing blank fill the 8 columns cleared above.
        int hour = local.tm_hour > 12 ? local.tm_hour - 12 : local.tm_hour;
        put(clock_column, fmt::format("{:2}:{:02}{} ", hour, local.tm_min, local.tm_hour < 12 ? "am" : "pm"));
    }
    put(columns - status_character_room, std::string(12, ' '));
    if (editor.settings.hexdisplay) {
        unsigned char c = character_under_cursor(editor);
        // For 'A' this reads 'A'=41/065, which with its two closing blanks fills the 12 columns
        // cleared above. A zero byte is shown as a blank between the quotes, though its numbers
        // still read 00/000.
        put(columns - status_character_room,
            fmt::format("'{}'={:02X}/{:03}  ", static_cast<char>(c == 0 ? ' ' : c), c, c));
    }
    put(columns - status_flags_room, editor.screen.colour_terminal ? "C" : "c");
    put(columns - status_flags_room + 1, editor.rexx_support ? "R" : " ");
    put(columns - status_flags_room + 2, editor.settings.insertmode ? " Ins" : "    ");
    return text;
}

namespace {

void paint_one_screen(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails* view,
                      const RowMap& rows, bool current) {
    // Each screen has its own palette, since the two may show files with different colours.
    Palette palette(editor, view ? view->file : nullptr);
    const Rect& idline = layout.window(Window::idline);
    if (idline.exists())
        writer(grid, idline, 0, palette)
            .text(idline_text_of(editor, view, idline.columns), palette[ColourArea::idline]);
    // Without a view the file area stays as the grid was made, but the id line and command line
    // are still painted.
    if (view) paint_file_area(grid, editor, layout, *view, rows, palette);
    paint_command_line(grid, editor, layout, palette, current);
}

// The names of the other files in the ring, from the one after the current view on; "<>" at the
// end says that not all of them fit.
void paint_filetabs(CellGrid& grid, const Editor& editor, const Rect& line, const Palette& palette) {
    RowWriter out = writer(grid, line, 0, palette);
    Style tabs = palette[ColourArea::filetabs];
    Style divider = palette[ColourArea::filetabsdiv];
    // Two columns are held back for the overflow mark.
    int room = line.columns - 2;
    bool overflow = false;
    const auto& views = editor.ring.views();
    const ViewDetails* current = editor.view();
    auto at = std::find_if(views.begin(), views.end(), [&](const ViewDetails& v) { return &v == current; });
    if (const ViewDetails* first_shown = editor.screen.filetabs_first) {
        auto found = std::find_if(views.begin(), views.end(), [&](const ViewDetails& v) { return &v == first_shown; });
        // The loop below steps forward before it reads, so the position must be one before the
        // first tab wanted. For the first view in the ring that is the last one.
        if (found != views.end()) at = std::prev(found == views.begin() ? views.end() : found);
    }
    bool first = true;
    const FileDescriptor* previous_file = current ? current->file : nullptr;
    for (size_t step = 0; current && step < views.size() && !overflow; ++step) {
        if (++at == views.end()) at = views.begin();
        const ViewDetails& view = *at;
        // Views of one file that follow each other in the ring get a single tab. Starting from the
        // current view's file also drops further views of that file right after it.
        bool repeated = view.file->views_showing > 1 && view.file == previous_file;
        previous_file = view.file;
        if (&view == current || repeated) continue;
        int length = static_cast<int>(view.file->name.size());
        // The 4 covers a separator of three columns and one column to spare, for the first name as
        // well: with a room of 78, a name of 73 characters fits and one of 74 does not.
        if (length + 4 >= room) {
            overflow = true;
            break;
        }
        if (!first) {
            out.text(" | ", divider);
            room -= 3;
        }
        out.text(view.file->name, tabs);
        room -= length;
        first = false;
    }
    // Filling up to two columns from the end puts the mark at the right edge however many names
    // were shown.
    out.fill(' ', out.remaining() - 2, tabs);
    out.text(overflow ? "<>" : "  ", tabs);
}

// The soft labels in groups spread over the row, each label centred in its own field; the format
// with key numbers shows them on a row above.
void paint_soft_labels(CellGrid& grid, const Editor& editor, const Palette& palette) {
    const SoftLabels& soft = editor.screen.soft_labels;
    const Rect& area = soft.area;
    Style style = palette[ColourArea::slk];
    // The whole area is filled first, so blanks around the labels need no further writing, and
    // labels that are switched off leave an empty bar.
    for (int r = 0; r < area.rows; ++r) writer(grid, area, r, palette).finish(style);
    if (!soft.on) return;
    int format = editor.options.slk_format;
    std::vector<int> groups = format == 1   ? std::vector<int>{3, 2, 3}
                              : format == 2 ? std::vector<int>{4, 4}
                                            : std::vector<int>{4, 4, 4};
    int count = 0;
    for (int group : groups) count += group;
    int columns = area.columns;
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): every layout above has labels
    int width = std::max(0, std::min(count == 8 ? 8 : 5, (columns - (count - 1)) / count));
    // The columns left once labels and the single blanks inside groups are counted. For 80 columns
    // in groups of 3, 2 and 3, labels are 8 wide and 80 - 64 - 5 leaves 11, so each of the two
    // gaps gets 5 and one column remains at the right.
    int spare = columns - count * width - (count - static_cast<int>(groups.size()));
    int gaps = static_cast<int>(groups.size()) - 1;
    int between = gaps > 0 ? std::max(1, spare / gaps) : 0;
    int column = 0, label = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g]; ++i, ++label) {
            std::string text = static_cast<size_t>(label) < soft.labels.size() ? soft.labels[static_cast<size_t>(label)]
                                                                               : std::string();
            if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
            int before = (width - static_cast<int>(text.size())) / 2;
            int last = area.rows - 1;
            // The label goes on the area's last row, starting at its centred position and limited
            // to the rest of its field so it cannot run into the next one.
            RowWriter out(grid, area.row + last, area.column + column + before, width - before,
                          palette[ColourArea::nondisp], palette.table());
            out.text(text, style);
            if (area.rows > 1) {
                std::string number = "F" + std::to_string(label + 1);
                int at = std::max(0, (width - static_cast<int>(number.size())) / 2);
                RowWriter(grid, area.row, area.column + column + at, width - at, palette[ColourArea::nondisp],
                          palette.table())
                    .text(number, style);
            }
            column += width + 1;
        }
        // The last label of a group has already added one blank, which counts towards the gap. In
        // the 3, 2, 3 case the second group starts at 27 + 4 = 31.
        column += between - 1;
    }
}

// The two columns between side-by-side screens.
void paint_divider(CellGrid& grid, const Rect& divider, const Palette& palette) {
    constexpr unsigned char vertical_line = 179;
    for (int r = 0; r < divider.rows; ++r) {
        // The plain writer has no display table, so the table cannot turn the line glyph into
        // something else.
        RowWriter out = plain_writer(grid, divider, r, palette);
        out.fill(vertical_line, divider.columns, palette[ColourArea::divider]);
    }
}

}  // namespace

CellGrid paint_screen(const Editor& editor, std::time_t now) {
    const ScreenState& state = editor.screen;
    CellGrid grid(state.terminal_rows, state.terminal_columns);
    const ViewDetails* view = editor.view();
    // The shared parts, such as divider, tabs, status line and messages, take the colours of the
    // current file.
    Palette palette(editor, view ? view->file : nullptr);
    int current = state.current_screen;
    const ScreenLayout& layout = state.layout.screens[static_cast<size_t>(current)];
    if (state.layout.screen_count == 2) {
        const ScreenLayout& other_layout = state.layout.screens[static_cast<size_t>(1 - current)];
        const ViewDetails* other = other_screen_view(editor);
        // If there is no other view, the second screen shows the current one. With no view at all
        // it is left unpainted.
        if (!other) other = view;
        int rows = other_layout.window(Window::file).rows;
        if (other) {
            // On the same file the line being typed on shows what is typed, on both screens.
            const FileDescriptor& other_file = *other->file;
            bool same_file = view && view != other && view->file == &other_file;
            EditedLine edited =
                same_file ? EditedLine{view->focus_line, editor.buffer.text}
                          : EditedLine{other->focus_line, other_file.lines.find_line(other->focus_line)->text};
            RowMap other_rows = build_screen_row_map(*other, rows, current_line_row(*other, rows), edited);
            paint_one_screen(grid, editor, other_layout, other, other_rows, false);
        }
        if (state.layout.divider.exists()) paint_divider(grid, state.layout.divider, palette);
    }
    paint_one_screen(grid, editor, layout, view, screen_rows(editor), true);
    if (state.layout.filetabs.exists()) paint_filetabs(grid, editor, state.layout.filetabs, palette);
    if (state.layout.status_line.exists())
        writer(grid, state.layout.status_line, 0, palette)
            .text(status_line_text(editor, state.layout.status_line.columns, now), palette[ColourArea::statarea]);
    if (state.soft_labels.area.exists()) paint_soft_labels(grid, editor, palette);
    // Messages lie over the file area and possibly other windows, so they have to come after
    // everything that could cover them.
    paint_messages(grid, editor, layout, palette);
    // This works on finished cells, so it also reaches the divider and the messages. Earlier it
    // would miss whatever was painted afterwards.
    if (!state.high_bytes_shown) {
        // A terminal that cannot show the PC's pictures gets the nondisplay character instead.
        Style nondisp = palette[ColourArea::nondisp];
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.columns(); ++c)
                if (grid.at(r, c).byte >= 128)
                    grid.at(r, c) = {static_cast<unsigned char>(editor.settings.nondisp_char), nondisp};
    }
    return grid;
}

void paint_message_area(CellGrid& grid, const Editor& editor) {
    const ScreenState& state = editor.screen;
    // Paints over a grid made before, without redrawing what lies beneath. If the terminal has
    // changed size since, the stored layout no longer fits that grid, and it is left alone.
    if (grid.rows() != state.terminal_rows || grid.columns() != state.terminal_columns) return;
    const ViewDetails* view = editor.view();
    Palette palette(editor, view ? view->file : nullptr);
    paint_messages(grid, editor, state.layout.screens[static_cast<size_t>(state.current_screen)], palette);
}

CursorPlace cursor_place(const Editor& editor) {
    const ViewDetails* view = editor.view();
    const ScreenLayout& layout = editor.screen.layout.screens[static_cast<size_t>(editor.screen.current_screen)];
    if (!view) return {};
    // Positions are relative to the window and are held inside it, so a cursor beyond the edge
    // stands on the nearest cell. A window of size zero gives its own corner.
    auto inside = [](const Rect& rect, int row, int column) {
        return CursorPlace{rect.row + std::clamp(row, 0, std::max(0, rect.rows - 1)),
                           rect.column + std::clamp(column, 0, std::max(0, rect.columns - 1))};
    };
    switch (view->current_area) {
    case Area::command: {
        const CommandLineState& line = editor.screen.command_line;
        // With the cursor at index 12 and the text shown from column 11, the cursor stands at
        // column 2 of the window.
        return inside(layout.window(Window::command), 0, static_cast<int>(line.cursor - (line.offset - 1)));
    }
    case Area::prefix: return inside(layout.window(Window::prefix), view->cursor_row, view->prefix_cursor_column);
    case Area::file: break;
    }
    return inside(layout.window(Window::file), view->cursor_row, view->cursor_column);
}

}  // namespace pux
