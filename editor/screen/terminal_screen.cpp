#include "editor/screen/terminal_screen.h"

#include <langinfo.h>

#include <cstdio>
#include <cstring>

#include <curses.h>

#include "platform/terminal_glyphs.h"

namespace pux {

namespace {

std::uint32_t style_key(const Style& style) {
    return static_cast<std::uint32_t>(style.foreground) | static_cast<std::uint32_t>(style.background) << 8 |
           static_cast<std::uint32_t>(style.attributes) << 16;
}

}  // namespace

platform::Expected<TerminalScreen, std::string> TerminalScreen::start() {
    auto terminal = platform::Terminal::start({.escape_delay_ms = 50});
    if (!terminal) return platform::unexpected(terminal.error());
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return TerminalScreen(std::move(*terminal), utf8);
}

TerminalScreen::TerminalScreen(platform::Terminal terminal, bool utf8) : terminal_(std::move(terminal)), utf8_(utf8) {
    wait_for_keys();
}

bool TerminalScreen::has_colours() const {
    return ::has_colors();
}

platform::Key TerminalScreen::read_waiting_key() {
    ::nodelay(stdscr, true);
    platform::Key key = terminal_.read_key();
    wait_for_keys();
    return key;
}

void TerminalScreen::wait_for_keys() {
    // A resize that comes just before a read begins is only told on the read after it, so reads
    // end now and then: the clock moves on, and no resize waits for the next key.
    ::timeout(idle_interval_ms);
}

unsigned int TerminalScreen::attributes_of(const Style& style) {
    auto found = attributes_.find(style_key(style));
    if (found != attributes_.end()) return found->second;
    unsigned int attributes = terminal_.colours(static_cast<platform::PcColour>(style.foreground & 15),
                                                static_cast<platform::PcColour>(style.background & 15));
    if (!has_colours() && style.background >= 8) attributes |= A_BOLD;
    if (style.attributes & colour_bold) attributes |= A_BOLD;
    if (style.attributes & colour_reverse) attributes |= A_REVERSE;
    if (style.attributes & colour_underline) attributes |= A_UNDERLINE;
    if (style.attributes & colour_italic) attributes |= A_ITALIC;
    attributes_.emplace(style_key(style), attributes);
    return attributes;
}

void TerminalScreen::set_title(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    char* to_status = ::tigetstr(const_cast<char*>("tsl"));
    char* from_status = ::tigetstr(const_cast<char*>("fsl"));
    auto usable = [](char* capability) { return capability && capability != reinterpret_cast<char*>(-1); };
    if (!usable(to_status) || !usable(from_status)) return;
    ::putp(::tparm(to_status, 0));
    std::fputs(title.c_str(), stdout);
    ::putp(from_status);
    std::fflush(stdout);
}

void TerminalScreen::show(const CellGrid& grid, CursorPlace cursor) {
    bool same_size = shown_.rows() == grid.rows() && shown_.columns() == grid.columns();
    if (!same_size) ::clearok(stdscr, true);
    for (int row = 0; row < grid.rows() && row < LINES; ++row) {
        for (int column = 0; column < grid.columns() && column < COLS; ++column) {
            const Cell& cell = grid.at(row, column);
            if (same_size && shown_.at(row, column) == cell) continue;
            attrset(attributes_of(cell.style));
            // A byte above 127 shows as the PC's glyph where the terminal can show it, else as '.'.
            if (cell.byte < 128) {
                char text[2] = {static_cast<char>(cell.byte), 0};
                mvaddstr(row, column, text);
            } else if (utf8_) {
                std::string glyph(platform::cp437_glyph(cell.byte));
                mvaddstr(row, column, glyph.c_str());
            } else {
                mvaddstr(row, column, ".");
            }
        }
    }
    shown_ = grid;
    move(cursor.row, cursor.column);
    refresh();
}

}  // namespace pux
