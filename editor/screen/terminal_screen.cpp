/*
 * Translates terminal keys into the editor's key codes and paints cell grids through curses.
 * Painting compares the new grid with a copy of the last one shown and writes only the cells that
 * differ, then keeps the new grid for the next comparison. Curses attributes are worked out once
 * per style and cached. Reads are given a time limit, which has to be set again after each read
 * that does not wait.
 */
#include "editor/screen/terminal_screen.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <curses.h>

#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "platform/terminal_glyphs.h"

namespace pux {

namespace {

// Packs a style into one number for the attribute cache: foreground in the low byte, background in
// the next, attributes from bit 16 up. Foreground 7, background 1 and attributes 2 give 7 + 256 +
// 131072 = 131335.
std::uint32_t style_key(const Style& style) {
    return static_cast<std::uint32_t>(style.foreground) | static_cast<std::uint32_t>(style.background) << 8 |
           static_cast<std::uint32_t>(style.attributes) << 16;
}

// The modified cursor and page keys of an xterm arrive as codes that curses names at run time
// ("kLFT5" is Control-Left, "kUP3" Alt-Up): the name tells which key it is and its modifier.
std::optional<int> from_extended_name(int code) {
    const char* name = ::keyname(code);
    if (!name) return std::nullopt;
    std::string_view text(name);
    // Three characters are the least that leaves a key name between the leading k and the modifier
    // digit.
    if (text.size() < 3 || text.front() != 'k') return std::nullopt;
    int modifier = text.back() - '0';
    // Also turns away names that do not end in a digit: for "kUP" the last letter gives 32.
    if (modifier < 2 || modifier > 8) return std::nullopt;
    // Drops the first and last characters, so "kLFT5" becomes "LFT" with modifier 5.
    text = text.substr(1, text.size() - 2);
    struct Named {
        std::string_view curses, editor;
    };
    static constexpr Named named[] = {
        {"UP", "CURU"}, {"DN", "CURD"}, {"LFT", "CURL"}, {"RIT", "CURR"}, {"HOM", "HOME"},
        {"END", "END"}, {"IC", "INS"},  {"DC", "DEL"},   {"PRV", "PGUP"}, {"NXT", "PGDN"},
    };
    for (const Named& entry : named)
        if (entry.curses == text) return modified_key(entry.editor, modifier);
    return std::nullopt;
}

// Function keys come in blocks of twelve, one block for each modifier: F15 is Shift-F3, F27
// Control-F3 and F51 Alt-F3. Codes that neither the blocks nor the switch knows, F37 to F48 among
// them, go on to the lookup by name.
std::optional<int> function_key_code(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(12)) return key::function(code - KEY_F0);
    if (code >= KEY_F(13) && code <= KEY_F(24)) return key::shift_function(code - KEY_F(12));
    if (code >= KEY_F(25) && code <= KEY_F(36)) return key::control_function(code - KEY_F(24));
    if (code >= KEY_F(49) && code <= KEY_F(60)) return key::alt_f0 + code - KEY_F(48);
    // The same number that ends the extended names for Shift, so both routes give one code for a
    // key.
    constexpr int shift = 2;
    switch (code) {
    case KEY_DOWN: return key::cursor_down;
    case KEY_UP: return key::cursor_up;
    case KEY_LEFT: return key::cursor_left;
    case KEY_RIGHT: return key::cursor_right;
    case KEY_HOME: return key::home;
    case KEY_BACKSPACE: return key::backspace;
    case KEY_DC: return key::del;
    case KEY_IC: return key::ins;
    case KEY_NPAGE: return key::page_down;
    case KEY_PPAGE: return key::page_up;
    case KEY_ENTER: return key::enter;
    case KEY_BTAB: return key::shift_tab;
    case KEY_END: return key::end;
    case KEY_EXIT: return key::exit;
    // Curses has no names of its own for shifted up and down; terminals report them as its scroll
    // keys.
    case KEY_SR: return modified_key("CURU", shift);
    case KEY_SF: return modified_key("CURD", shift);
    case KEY_SLEFT: return modified_key("CURL", shift);
    case KEY_SRIGHT: return modified_key("CURR", shift);
    case KEY_SHOME: return modified_key("HOME", shift);
    case KEY_SEND: return modified_key("END", shift);
    case KEY_SIC: return modified_key("INS", shift);
    case KEY_SDC: return modified_key("DEL", shift);
    case KEY_SPREVIOUS: return modified_key("PGUP", shift);
    case KEY_SNEXT: return modified_key("PGDN", shift);
    default: return from_extended_name(code);
    }
}

}  // namespace

// Gives no code for a key the editor does not know, such as a character above 255 or an event that
// is neither a character nor a function key; a preceding Escape does not change that.
std::optional<int> editor_key_code(const platform::Key& key, bool after_escape) {
    using Kind = platform::Key::Kind;
    std::optional<int> code;
    if (key.kind == Kind::character) {
        // Terminals differ in which of the two codes their backspace key sends, so Control-H
        // cannot be told from it.
        if (key.code == 127 || key.code == 8) {
            code = key::backspace;
        } else if (key.code == '\n' || key.code == '\r') {
            code = key::enter;
        } else if (key.code <= 255) {  // one byte is one character in the editor
            code = key.code;
        }
    } else if (key.kind == Kind::function) {
        code = function_key_code(key.code);
    }
    if (!code || !after_escape) return code;
    // A key after Escape stands for the same key with Alt.
    return alt_form(*code);
}

platform::Expected<TerminalScreen, std::string> TerminalScreen::start() {
    auto terminal = platform::Terminal::start({.raw = true, .keys_as_bytes = true, .escape_delay_ms = 50});
    if (!terminal) return platform::unexpected(terminal.error());
    // The character set of the locale decides whether high bytes are painted as glyphs or as dots.
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return TerminalScreen(std::move(*terminal), utf8);
}

TerminalScreen::TerminalScreen(platform::Terminal terminal, bool utf8) : terminal_(std::move(terminal)), utf8_(utf8) {
    // Sets the time limit before the first key is read.
    wait_for_keys();
}

bool TerminalScreen::has_colours() const {
    return ::has_colors();
}

platform::Key TerminalScreen::read_waiting_key() {
    ::nodelay(stdscr, true);
    platform::Key key = terminal_.read_key();
    // Both calls set the same delay of the curses window, so without this later reads would still
    // return at once instead of waiting.
    wait_for_keys();
    return key;
}

void TerminalScreen::wait_for_keys() {
    // A resize that comes just before a read begins is only told on the read after it, so reads
    // end now and then: the clock moves on, and no resize waits for the next key.
    ::timeout(idle_interval_ms);
}

// Looks the style up first and asks the terminal for a colour pair only on a miss. The key holds
// the colour numbers before they are cut to four bits.
unsigned int TerminalScreen::attributes_of(const Style& style) {
    auto found = attributes_.find(style_key(style));
    if (found != attributes_.end()) return found->second;
    unsigned int attributes = terminal_.colours(static_cast<platform::PcColour>(style.foreground & 15),
                                                static_cast<platform::PcColour>(style.background & 15));
    // Without colours a bright background would not show, so bold marks it instead.
    if (!has_colours() && style.background >= 8) attributes |= A_BOLD;
    if (style.attributes & colour_bold) attributes |= A_BOLD;
    if (style.attributes & colour_reverse) attributes |= A_REVERSE;
    if (style.attributes & colour_underline) attributes |= A_UNDERLINE;
    if (style.attributes & colour_italic) attributes |= A_ITALIC;
    attributes_.emplace(style_key(style), attributes);
    return attributes;
}

bool TerminalScreen::redefine_colour(int colour, int red, int green, int blue) {
    if (!::has_colors() || !::can_change_color()) return false;
    // Only the low three bits choose the colour, so 9 redefines the same one as 1. Curses expects
    // each component in the range 0 to 1000.
    platform::CursesColour target = platform::curses_colour(static_cast<platform::PcColour>(colour & 7));
    if (::init_color(target.colour, static_cast<short>(red), static_cast<short>(green), static_cast<short>(blue)) ==
        ERR)
        return false;
    invalidate();
    return true;
}

void TerminalScreen::set_title(const std::string& title) {
    if (title == title_) return;
    // Remembered even when the terminal turns out to have no title, so that the same text is not
    // tried again.
    title_ = title;
    char* to_status = ::tigetstr(const_cast<char*>("tsl"));
    char* from_status = ::tigetstr(const_cast<char*>("fsl"));
    auto usable = [](char* capability) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): curses marks a string capability that is not one so
        return capability && capability != reinterpret_cast<char*>(-1);
    };
    // Both sequences are needed: once opened without a way to close it, the title would swallow
    // the output that follows.
    if (!usable(to_status) || !usable(from_status)) return;
    (void)::putp(::tparm(to_status, 0));
    (void)std::fputs(title.c_str(), stdout);
    ::putp(from_status);
    (void)std::fflush(stdout);
}

void TerminalScreen::set_typeahead(bool on) {
    if (typeahead_ == on) return;
    // With -1 curses no longer looks for waiting input during a refresh; with the input descriptor
    // it may break off a repaint when a key is waiting.
    typeahead_ = on;
    ::typeahead(on ? STDIN_FILENO : -1);
}

void TerminalScreen::show_end_notice(int status_row) {
    if (status_row < 0 || status_row >= shown_.rows()) return;
    // The notice goes into a copy, because painting compares with the grid last shown: written
    // into that one directly, it would not differ and would not be painted.
    CellGrid grid = shown_;
    Style normal;
    // The notice takes the place of the version, up to where the status line's values begin.
    RowWriter(grid, status_row, 0, std::min(grid.columns(), 10), normal).text("PUX - END ", normal);
    show(grid, {status_row, 0});
}

void TerminalScreen::bell() {
    beep();
}

// Writes the changed cells, records the grid, and only then places the cursor and refreshes, so
// that one call brings the terminal fully up to date.
void TerminalScreen::show(const CellGrid& grid, CursorPlace cursor) {
    bool same_size = shown_.rows() == grid.rows() && shown_.columns() == grid.columns();
    // After a change of size the old cells cannot be compared, so the next refresh repaints the
    // terminal in full and the loop writes each cell.
    if (!same_size) ::clearok(stdscr, true);
    // The grid may be larger than the terminal for a moment after a resize, so both sizes bound
    // the loops.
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
    // Stored after the loop, which still needs the previous grid to compare with.
    shown_ = grid;
    using Shape = platform::Terminal::CursorShape;
    // Some terminals cannot hide the cursor; then it stays where it is put.
    terminal_.set_cursor_shape(!cursor.visible ? Shape::hidden : insert_cursor_ ? Shape::block : Shape::underline);
    // Comes after the cells, since writing text moves the curses cursor along.
    move(cursor.row, cursor.column);
    shown_cursor_ = cursor;
    refresh();
}

}  // namespace pux
