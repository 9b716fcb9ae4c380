#include "editor/screen/painters.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/visibility.h"
#include "editor/screen/highlighting/screen_highlight.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"

namespace pux {

namespace {

constexpr std::string_view version = "1.0.00";
constexpr std::string_view startup_notice = "   Welcome: F3 files the file, S-F3 quits it, F1 is help";

// Colours of one file, as styles on this terminal.
class Palette {
public:
    Palette(const Editor& editor, const FileDescriptor* file)
        : scheme_(file ? file->colours : default_colour_scheme()),
          colour_(editor.screen.colour_terminal),
          substituted_(editor.settings.etmode_substituted),
          nondisp_char_(static_cast<unsigned char>(editor.settings.nondisp_char)) {}
    Style operator[](ColourArea area) const { return style_of(scheme_[static_cast<size_t>(area)], colour_); }
    const ColourAttribute& colour(ColourArea area) const { return scheme_[static_cast<size_t>(area)]; }
    Style style(const ColourAttribute& colour) const { return style_of(colour, colour_); }
    bool same(ColourArea a, ColourArea b) const {
        return scheme_[static_cast<size_t>(a)] == scheme_[static_cast<size_t>(b)];
    }

    void substitute_in(RowWriter& out) const { out.substitute(&substituted_, nondisp_char_); }

private:
    const ColourScheme& scheme_;
    bool colour_;
    const std::array<bool, 256>& substituted_;
    unsigned char nondisp_char_;
};

RowWriter writer(CellGrid& grid, const Rect& rect, int row, const Palette& palette) {
    RowWriter out(grid, rect.row + row, rect.column, rect.columns, palette[ColourArea::nondisp]);
    palette.substitute_in(out);
    return out;
}

// The prefix area's text for a file line: the pending prefix, the line number or '=' signs.
std::string prefix_text(const ViewSettings& settings, LineNumber number) {
    int width = std::max(0, settings.prefix_width - settings.prefix_gap);
    if (!settings.number) return settings.prefix_nulls ? std::string() : std::string(static_cast<size_t>(width), '=');
    if (settings.prefix_nulls) return fmt::format("{:>{}}", number, width);
    return fmt::format("{:0>{}}", number, width);
}

struct RowColours {
    Style text;
    Style prefix;
    Style gap;
    ColourArea syntax_base = ColourArea::filearea;  // what syntax colours are laid over
};

RowColours row_colours(const ViewDetails& view, const ScreenRow& row, const Palette& palette) {
    bool current = row.line_number == view.current_line && row.shows_line();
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
    case ScreenRowKind::line:
        if (row.highlighted)
            colours.text = palette[current ? ColourArea::chighlight : ColourArea::highlight];
        else if (cursor_line)
            colours.text = palette[ColourArea::cursorline];
        else if (current)
            colours.text = palette[ColourArea::curline];
        colours.syntax_base = cursor_line ? ColourArea::cursorline
                              : current   ? ColourArea::curline
                                          : ColourArea::filearea;
        break;
    case ScreenRowKind::shadow:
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
    const Rect& prefix = layout.window(Window::prefix);
    if (!prefix.exists()) return;
    RowWriter out = writer(grid, prefix, r, palette);
    bool numbered = row.kind == ScreenRowKind::line || row.kind == ScreenRowKind::top_of_file ||
                    row.kind == ScreenRowKind::bottom_of_file || row.kind == ScreenRowKind::shadow;
    // A shadow row stands for the first line of its run, which a prefix command may be typed on.
    const LineNode* line = row.node;
    if (row.kind == ScreenRowKind::shadow && line && line->next &&
        (view.file->lines.is_sentinel(line) || is_displayed(view, *line)))
        line = line->next;
    bool focus = row.line_number == view.focus_line;
    if (focus && &view == editor.view() && editor.buffer.prefix_typed) {
        out.text(editor.buffer.prefix, palette[ColourArea::pending]);
    } else if (numbered && line && line->pending) {
        out.text(line->pending->text, palette[ColourArea::pending]);
        out.finish(palette[ColourArea::pending]);
    } else if (numbered) {
        out.text(prefix_text(view.settings, row.line_number), colours.prefix);
    }
    out.finish(colours.prefix);
    const Rect& gap = layout.window(Window::gap);
    if (gap.exists()) writer(grid, gap, r, palette).finish(colours.gap);
}

// A line's characters in their syntax colours, each laid over the row's own colour; a character
// no element claimed keeps the row's colour.
void paint_highlighted_text(RowWriter& out, std::string_view visible, size_t first, const LineHighlight& highlight,
                            const FileDescriptor& file, const RowColours& colours, const Palette& palette) {
    const ColourAttribute& base = palette.colour(colours.syntax_base);
    bool plain = colours.syntax_base == ColourArea::filearea;
    for (size_t i = 0; i < visible.size(); ++i) {
        std::uint8_t index = highlight.colours[first + i];
        Style style = colours.text;
        if (index != own_colour) {
            const ColourAttribute& element = file.ecolours[index];
            style = palette.style(plain ? element : merge_colours(base, element));
        }
        out.text(visible.substr(i, 1), style);
    }
}

void paint_file_row(CellGrid& grid, const Rect& area, const ViewDetails& view, int r, const ScreenRow& row,
                    const RowColours& colours, const Palette& palette, const LineHighlight* highlight) {
    RowWriter out = writer(grid, area, r, palette);
    const ViewSettings& settings = view.settings;
    int columns = area.columns;
    std::int64_t verify_width = settings.verify.end - settings.verify.start + 1;
    int shown = static_cast<int>(std::clamp<std::int64_t>(verify_width, 0, columns));
    std::int64_t left = view.verify_offset;
    switch (row.kind) {
    case ScreenRowKind::shadow: out.text(shadow_text(row.hidden_count, columns), colours.text); break;
    case ScreenRowKind::tabline:
    case ScreenRowKind::scale:
    case ScreenRowKind::scale_and_tabline:
        out.text(scale_text(view, left, shown, row.kind != ScreenRowKind::tabline, row.kind != ScreenRowKind::scale),
                 colours.text);
        break;
    case ScreenRowKind::hexshow: {
        // Beyond the text the digits are those of a blank.
        static constexpr std::string_view digits = "0123456789ABCDEF";
        std::string_view text = row.text;
        std::string_view visible =
            static_cast<std::int64_t>(text.size()) > left - 1 ? text.substr(static_cast<size_t>(left - 1)) : "";
        size_t count = std::min<size_t>(visible.size(), static_cast<size_t>(std::min(columns, shown)));
        std::string hex;
        for (size_t i = 0; i < count; ++i) {
            auto byte = static_cast<unsigned char>(visible[i]);
            hex += digits[row.hex_half == 0 ? byte >> 4 : byte & 15];
        }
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
        visible = visible.substr(0, static_cast<size_t>(shown));
        if (highlight)
            paint_highlighted_text(out, visible, static_cast<size_t>(left - 1), *highlight, *view.file, colours,
                                   palette);
        else
            out.text(visible, colours.text);
        out.fill(' ', shown - out.column() + area.column, colours.text);
        break;
    }
    default: break;
    }
    out.finish(colours.text);
}

// A reserved line spans the whole row, prefix area and gap included, unless it scrolls with the
// file area.
bool paint_reserved_row(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails& view,
                        int r, const ScreenRow& row, const Palette& palette) {
    if (row.kind != ScreenRowKind::reserved || !row.reserved) return false;
    const ReservedLine& line = *row.reserved;
    Style style = style_of(line.colour ? *line.colour : view.file->colours[static_cast<size_t>(ColourArea::reserved)],
                           editor.screen.colour_terminal);
    const Rect& area = layout.window(Window::file);
    if (!line.autoscroll) {
        RowWriter out(grid, area.row + r, layout.screen.column, layout.screen.columns, palette[ColourArea::nondisp]);
        out.text(line.text, style);
        out.finish(style);
        return true;
    }
    for (Window which : {Window::prefix, Window::gap}) {
        const Rect& part = layout.window(which);
        if (part.exists()) writer(grid, part, r, palette).finish(palette[ColourArea::prefix]);
    }
    RowWriter out = writer(grid, area, r, palette);
    auto skip = static_cast<size_t>(view.verify_offset - 1);
    out.text(skip < line.text.size() ? std::string_view(line.text).substr(skip) : "", style);
    out.finish(style);
    return true;
}

void paint_file_area(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails& view,
                     const RowMap& rows, const Palette& palette) {
    const Rect& area = layout.window(Window::file);
    ScreenHighlights highlights = highlight_screen(editor, view, rows);
    for (int r = 0; r < area.rows && r < static_cast<int>(rows.size()); ++r) {
        const ScreenRow& row = rows[static_cast<size_t>(r)];
        if (paint_reserved_row(grid, editor, layout, view, r, row, palette)) continue;
        RowColours colours = row_colours(view, row, palette);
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
        out.fill('=', arrow.columns - 2, palette[ColourArea::arrow]);
        out.text("> ", palette[ColourArea::arrow]);
    }
    const Rect& command = layout.window(Window::command);
    if (!command.exists()) return;
    static const CommandLineState empty;
    const CommandLineState& line = current ? editor.screen.command_line : empty;
    RowWriter out = writer(grid, command, 0, palette);
    std::string_view text = line.text;
    auto skip = static_cast<size_t>(std::max<std::int64_t>(0, line.offset - 1));
    out.text(skip < text.size() ? text.substr(skip) : "", palette[ColourArea::cmdline]);
    out.finish(palette[ColourArea::cmdline]);
}

void paint_messages(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const Palette& palette) {
    const auto& messages = editor.screen.messages;
    if (messages.empty()) return;
    const ViewDetails* view = editor.view();
    RowPosition position = view ? view->settings.msgline : RowPosition{RowAnchor::top, 2};
    int most = std::max(view ? view->settings.msgline_rows : 5, editor.screen.answer_rows);
    const Rect& screen = layout.screen;
    int first = std::max(0, compute_screen_row(position, screen.rows, true));
    // An answer too long for the rows below the message line starts higher up.
    if (editor.screen.answer_rows > 0) first = std::clamp(screen.rows - 1 - most, 0, first);
    // The newest messages stay when more arrive than the area holds.
    int count =
        std::min<int>(static_cast<int>(messages.size()), std::min({most, screen.rows - first, screen.rows - 1}));
    size_t start = messages.size() - static_cast<size_t>(std::max(0, count));
    for (int i = 0; i < count; ++i) {
        RowWriter out(grid, screen.row + first + i, screen.column, screen.columns, palette[ColourArea::nondisp]);
        out.text(messages[start + static_cast<size_t>(i)], palette[ColourArea::msgline]);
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
        if (scale && c + 1 == view->current_column) {
            out = '|';
        } else if (tabs && is_tab(c + 1)) {
            out = '|';
        } else if (scale) {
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

std::string terminal_title(const Editor& editor) {
    const ViewDetails* view = editor.view();
    std::string title = fmt::format("PUX {} - {}", version, view ? file_name_part(*view->file) : std::string());
    std::erase_if(title, [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 32 || (byte >= 127 && byte < 160);
    });
    return title;
}

std::string idline_text(const Editor& editor, int columns) {
    return idline_text_of(editor, editor.view(), columns);
}

std::string idline_text_of(const Editor& editor, const ViewDetails* view, int columns) {
    if (!view || columns <= 0) return std::string(static_cast<size_t>(std::max(0, columns)), ' ');
    const FileDescriptor& file = *view->file;
    std::string name = file_name_part(file);
    std::string position;
    if (view->settings.position) {
        LineNumber line = view->current_area == Area::command ? view->current_line : view->focus_line;
        std::int64_t column = 0;
        switch (view->current_area) {
        case Area::prefix: column = view->prefix_cursor_column + 1; break;
        case Area::file: column = view->cursor_column + view->verify_offset; break;
        case Area::command: column = editor.screen.command_line.cursor + editor.screen.command_line.offset; break;
        }
        if (editor.settings.screen_count == 2 && editor.settings.screen_vertical)
            position = fmt::format("L={} C={} S={} A={},{}", line, column, file.lines.count(), file.alt_autosave,
                                   file.alt_save);
        else
            position = fmt::format("Line={:<6} Col={:<4} Size={:<5} Alt={},{}", line, column, file.lines.count(),
                                   file.alt_autosave, file.alt_save);
    } else {
        position = fmt::format("Size={:<5} Alt={},{}", file.lines.count(), file.alt_autosave, file.alt_save);
    }
    int start = editor.settings.screen_count == 2 && editor.settings.screen_vertical
                    ? columns - static_cast<int>(position.size()) - 1
                    : columns - (view->settings.position ? 47 : 26);
    start = std::max(0, start);
    if (static_cast<int>(name.size()) > start) {
        // A name too long for its room loses its middle.
        int excess = static_cast<int>(name.size()) - start + 2;
        int head = std::max(0, static_cast<int>(name.size()) / 2 - excess / 2);
        size_t tail = std::min(name.size(), static_cast<size_t>(head + excess));
        std::string cut = name.substr(0, static_cast<size_t>(head)) + "<>" + name.substr(tail);
        name = cut.substr(0, static_cast<size_t>(start));
    }
    name.resize(static_cast<size_t>(start), ' ');
    int room = std::max(0, columns - 1 - start);
    std::string tail = " " + position;
    tail.resize(static_cast<size_t>(room) + 1, ' ');
    std::string text = name + tail;
    text.resize(static_cast<size_t>(columns), ' ');
    return text;
}

std::string status_line_text(const Editor& editor, int columns, std::time_t now) {
    if (columns <= 0) return {};
    std::string text = fmt::format("PUX {:<9}", version.substr(0, 6));
    text.resize(static_cast<size_t>(columns), ' ');
    auto put = [&](int column, std::string_view piece) {
        for (size_t i = 0; i < piece.size(); ++i) {
            int at = column + static_cast<int>(i);
            if (at >= 0 && at < columns - 1) text[static_cast<size_t>(at)] = piece[i];
        }
    };
    std::string message;
    const FileDescriptor* file = editor.view() ? editor.view()->file : nullptr;
    if (editor.screen.startup_notice) {
        message = startup_notice;
    } else if (file && !file->pending.empty() && file->pending.front().index >= 0) {
        message = fmt::format("'{}' pending...", prefix_command(editor, file->pending.front().index).name);
    }
    put(10, std::string_view(message).substr(0, static_cast<size_t>(std::max(0, columns - 28 - 10 + 1))));
    put(columns - 27, std::string(8, ' '));
    if (editor.settings.clock) {
        std::tm local{};
        localtime_r(&now, &local);
        int hour = local.tm_hour > 12 ? local.tm_hour - 12 : local.tm_hour;
        put(columns - 27, fmt::format("{:2}:{:02}{} ", hour, local.tm_min, local.tm_hour < 12 ? "am" : "pm"));
    }
    put(columns - 19, std::string(12, ' '));
    if (editor.settings.hexdisplay) {
        unsigned char c = character_under_cursor(editor);
        put(columns - 19, fmt::format("'{}'={:02X}/{:03}  ", static_cast<char>(c == 0 ? ' ' : c), c, c));
    }
    put(columns - 7, editor.screen.colour_terminal ? "C" : "c");
    put(columns - 6, editor.rexx_support ? "R" : " ");
    put(columns - 5, editor.settings.insertmode ? " Ins" : "    ");
    return text;
}

namespace {

void paint_one_screen(CellGrid& grid, const Editor& editor, const ScreenLayout& layout, const ViewDetails* view,
                      const RowMap& rows, bool current) {
    Palette palette(editor, view ? view->file : nullptr);
    const Rect& idline = layout.window(Window::idline);
    if (idline.exists())
        writer(grid, idline, 0, palette)
            .text(idline_text_of(editor, view, idline.columns), palette[ColourArea::idline]);
    if (view) paint_file_area(grid, editor, layout, *view, rows, palette);
    paint_command_line(grid, editor, layout, palette, current);
}

// The names of the other files in the ring, from the one after the current view on; "<>" at the
// end says that not all of them fit.
void paint_filetabs(CellGrid& grid, const Editor& editor, const Rect& line, const Palette& palette) {
    RowWriter out = writer(grid, line, 0, palette);
    Style tabs = palette[ColourArea::filetabs];
    Style divider = palette[ColourArea::filetabsdiv];
    int room = line.columns - 2;
    bool overflow = false;
    const auto& views = editor.ring.views();
    const ViewDetails* current = editor.view();
    auto at = std::find_if(views.begin(), views.end(), [&](const ViewDetails& v) { return &v == current; });
    bool first = true;
    const FileDescriptor* previous_file = current ? current->file : nullptr;
    for (size_t step = 0; current && step < views.size() && !overflow; ++step) {
        if (++at == views.end()) at = views.begin();
        const ViewDetails& view = *at;
        bool repeated = view.file->views_showing > 1 && view.file == previous_file;
        previous_file = view.file;
        if (&view == current || repeated) continue;
        int length = static_cast<int>(view.file->name.size());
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
    out.fill(' ', out.remaining() - 2, tabs);
    out.text(overflow ? "<>" : "  ", tabs);
}

// The two columns between side-by-side screens.
void paint_divider(CellGrid& grid, const Rect& divider, const Palette& palette) {
    constexpr unsigned char vertical_line = 179;
    for (int r = 0; r < divider.rows; ++r) {
        RowWriter out = writer(grid, divider, r, palette);
        out.fill(vertical_line, divider.columns, palette[ColourArea::divider]);
    }
}

}  // namespace

CellGrid paint_screen(const Editor& editor, std::time_t now) {
    const ScreenState& state = editor.screen;
    CellGrid grid(state.terminal_rows, state.terminal_columns);
    const ViewDetails* view = editor.view();
    Palette palette(editor, view ? view->file : nullptr);
    int current = state.current_screen;
    const ScreenLayout& layout = state.layout.screens[static_cast<size_t>(current)];
    if (state.layout.screen_count == 2) {
        const ScreenLayout& other_layout = state.layout.screens[static_cast<size_t>(1 - current)];
        const ViewDetails* other = other_screen_view(editor);
        if (!other) other = view;
        int rows = other_layout.window(Window::file).rows;
        if (other) {
            RowMap other_rows = build_screen_row_map(*other, rows, current_line_row(*other, rows),
                                                     other->file->lines.find_line(other->focus_line)->text);
            paint_one_screen(grid, editor, other_layout, other, other_rows, false);
        }
        if (state.layout.divider.exists()) paint_divider(grid, state.layout.divider, palette);
    }
    paint_one_screen(grid, editor, layout, view, state.rows, true);
    if (state.layout.filetabs.exists()) paint_filetabs(grid, editor, state.layout.filetabs, palette);
    if (state.layout.status_line.exists())
        writer(grid, state.layout.status_line, 0, palette)
            .text(status_line_text(editor, state.layout.status_line.columns, now), palette[ColourArea::statarea]);
    paint_messages(grid, editor, layout, palette);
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

CursorPlace cursor_place(const Editor& editor) {
    const ViewDetails* view = editor.view();
    const ScreenLayout& layout = editor.screen.layout.screens[static_cast<size_t>(editor.screen.current_screen)];
    if (!view) return {};
    auto inside = [](const Rect& rect, int row, int column) {
        return CursorPlace{rect.row + std::clamp(row, 0, std::max(0, rect.rows - 1)),
                           rect.column + std::clamp(column, 0, std::max(0, rect.columns - 1))};
    };
    switch (view->current_area) {
    case Area::command: {
        const CommandLineState& line = editor.screen.command_line;
        return inside(layout.window(Window::command), 0, static_cast<int>(line.cursor - (line.offset - 1)));
    }
    case Area::prefix: return inside(layout.window(Window::prefix), view->cursor_row, view->prefix_cursor_column);
    case Area::file: break;
    }
    return inside(layout.window(Window::file), view->cursor_row, view->cursor_column);
}

}  // namespace pux
