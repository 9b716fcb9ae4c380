/*
 * Draws the file manager's frame with curses and owns the windows laid over it. start takes the
 * terminal, fills in the colour attributes and builds the windows; stop undoes this, and drawing
 * belongs between the two. stdscr holds the borders, the statistics panel and the menu lines, so
 * the windows and the frame are placed from the same split row and must change together.
 * file_window points at the small or the big file window, and the switch methods move it and mend
 * the border.
 */
#include "drumo/screen.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>

#include "drumo/paths.h"
#include "drumo/profile.h"

namespace drumo {

namespace {

using platform::PcColour;

// The colours of each pair, named as curses names them: its white is the PC's light grey and its
// yellow the PC's brown.
struct PairColours {
    int pair;
    PcColour foreground, background;
};

constexpr PcColour white = PcColour::light_grey, yellow = PcColour::brown, blue = PcColour::blue, cyan = PcColour::cyan,
                   black = PcColour::black;

// The numbers are the values of Pair and also index pair_attributes_, whose 19 elements allow 18
// as the highest. A Pair without a row here would keep the attribute 0 when colours are on.
constexpr PairColours pair_table[] = {
    {1, white, blue},   {2, white, blue},  {3, blue, cyan},    {4, blue, cyan},    {5, cyan, blue},
    {6, cyan, blue},    {7, cyan, blue},   {8, blue, cyan},    {9, blue, white},   {10, black, white},
    {11, black, white}, {13, white, blue}, {14, yellow, cyan}, {15, yellow, cyan}, {16, black, white},
    {17, yellow, cyan}, {18, blue, white},
};

// A window's place, kept on the screen: sizes of 0 or less become 1, origins move up or left until
// the window fits.
WINDOW* make_window(int rows, int cols, int top, int left) {
    // newwin takes a size of 0 as "up to the edge of the screen", hence the minimum of 1. Sizes
    // are cut before the origin moves: on 24 lines, 10 rows at top 20 move up to top 14.
    rows = std::min(std::max(rows, 1), std::max(LINES, 1));
    cols = std::min(std::max(cols, 1), std::max(COLS, 1));
    top = std::max(top, 0);
    left = std::max(left, 0);
    if (top + rows > LINES) top = std::max(LINES - rows, 0);
    if (left + cols > COLS) left = std::max(COLS - cols, 0);
    WINDOW* win = newwin(rows, cols, top, left);
    if (win) {
        clearok(win, TRUE);
        leaveok(win, TRUE);
    }
    return win;
}

// The row count from which the upper and lower parts are laid out: 24 lines give 192 / 14 = 13,
// which puts the separator on row 14.
int split_row() {
    return LINES * 8 / 14;
}

struct MenuLines {
    const char* first;
    const char* second;
};

std::string archive_menu(std::string_view label, bool file_menu) {
    std::string line(label);
    if (file_menu)
        return line + "(C)opy (F)ilespec (H)ex (P)ipe (S)ort (T)ag (U)ntag (V)iew pathcop(Y) (Q)uit         ";
    return line + "(F)ilespec (L)og (S)howall (T)ag (U)ntag e(X)ecute   (^F) dirmode  (Q)uit         ";
}

}  // namespace

// The ACS_ characters are filled in when curses starts, so this needs a running screen. Digits 1
// to 9 cannot come out as themselves; text that contains them has to go through print_at. The cast
// at the end keeps bytes above 127 from spreading into the attribute bits.
chtype line_char(char c) {
    switch (c) {
    case '-': return ACS_HLINE;
    case '|': return ACS_VLINE;
    case '1': return ACS_ULCORNER;
    case '2': return ACS_URCORNER;
    case '3': return ACS_LLCORNER;
    case '4': return ACS_LRCORNER;
    case '5': return ACS_TTEE;
    case '6': return ACS_LTEE;
    case '7': return ACS_RTEE;
    case '8': return ACS_BTEE;
    case '9': return '<';
    default: return static_cast<unsigned char>(c);
    }
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::mbstate_t state{};
    for (size_t pos = 0; pos < text.size();) {
        unsigned char c = text[pos];
        if (c < 0x80) {
            out += c < 32 || c == 127 ? '#' : static_cast<char>(c);
            ++pos;
            continue;
        }
        wchar_t wc;
        size_t n = std::mbrtowc(&wc, text.data() + pos, text.size() - pos, &state);
        // The error results of mbrtowc, -1 and -2, are huge as size_t, so the comparison with the
        // remaining length catches both. The state is then reset and only one byte is skipped, so
        // in UTF-8 an unprintable two-byte character becomes "##".
        if (n == 0 || n > text.size() - pos || !std::iswprint(wc)) {
            state = {};
            out += '#';
            ++pos;
            continue;
        }
        out.append(text.substr(pos, n));
        pos += n;
    }
    return out;
}

Screen::~Screen() {
    stop();
}

bool Screen::start() {
    if (active()) return true;
    auto terminal = platform::Terminal::start({.echo = false,
                                               .cbreak = true,
                                               .keypad = true,
                                               .cursor_visible = false,
                                               .wait_for_keys = false,
                                               .track_cursor = false,
                                               .escape_delay_ms = 50});
    if (!terminal) {
        std::fprintf(stderr, "drumo: %s\n", terminal.error().c_str());
        return false;
    }
    terminal_.emplace(std::move(*terminal));
    // If this test fails, colours_ stays false and attribute falls back to reverse video.
    if (has_colors() && COLORS >= 8 && COLOR_PAIRS > 16) {
        colours_ = true;
        for (auto& p : pair_table) pair_attributes_[p.pair] = terminal_->colours(p.foreground, p.background);
    }
    // Ctrl-C arrives as a key, and Enter as carriage return.
    raw();
    nonl();
    // Terminals send the cursor keys in either of their two modes; both are understood.
    static constexpr std::pair<const char*, int> cursor_keys[] = {
        {"\x1b[A", KEY_UP},    {"\x1b[B", KEY_DOWN}, {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
        {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},  {"\x1bOA", KEY_UP},    {"\x1bOB", KEY_DOWN},
        {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT}, {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
        {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END}, {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
    };
    for (auto [sequence, key] : cursor_keys) define_key(sequence, key);
    clearok(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    curs_set(0);
    set_colour(stdscr, Pair::background, true);
    // Comes after the colour setup, because each window takes its background from the attributes
    // stored above.
    create_windows();
    return true;
}

void Screen::stop() {
    // Makes a second call harmless: quit stops the screen itself, and the destructor calls this
    // again. The windows go first, while curses is still running.
    if (!active()) return;
    destroy_windows();
    terminal_.reset();
}

void Screen::destroy_windows() {
    for (WINDOW** w :
         {&dir_window, &small_file, &big_file, &error_window, &clock_window, &list_window, &selection_window}) {
        if (*w) delwin(*w);
        *w = nullptr;
    }
    // Only an alias of small_file or big_file, so it is cleared and not deleted a second time.
    file_window = nullptr;
}

void Screen::create_windows() {
    // Has to be read before the windows are destroyed, which clears both pointers. The null test
    // matters on the first call, when two null pointers would compare equal and select the big
    // window.
    bool was_big = file_window && file_window == big_file;
    destroy_windows();
    int h = split_row();
    // On 24 by 80 the split is 13: the tree has rows 2 to 13, the separator row 14, the small file
    // window rows 15 to 19 and the bottom border row 20, which leaves 21 to 23 for help. The big
    // window spans rows 2 to 19. All three cover columns 1 to 54, beside the panel's border in
    // column 55.
    dir_window = make_window(h - 1, COLS - panel_columns, 2, 1);
    small_file = make_window(LINES - h - 6, COLS - panel_columns, h + 2, 1);
    big_file = make_window(LINES - 6, COLS - panel_columns, 2, 1);
    error_window = make_window(10, 40, (LINES - 10) / 2, (COLS - 40) / 2);
    clock_window = make_window(1, 15, 1, COLS > 20 ? COLS - 20 : 1);
    list_window = make_window(LINES - 6, COLS - panel_columns, 2, 1);
    selection_window = make_window(h, COLS - panel_columns, 2, 1);
    for (WINDOW* w : {dir_window, small_file, big_file, selection_window}) keypad(w, TRUE);
    scrollok(dir_window, TRUE);
    scrollok(list_window, TRUE);
    set_colour(dir_window, Pair::background);
    set_colour(small_file, Pair::file_background);
    set_colour(big_file, Pair::file_background);
    set_colour(error_window, Pair::error);
    set_colour(clock_window, Pair::background);
    set_colour(list_window, Pair::list_background);
    set_colour(selection_window, Pair::list_background);
    file_window = was_big ? big_file : small_file;
    // The screen is left blank here, so the frame has to be drawn again afterwards.
    clearok(stdscr, TRUE);
    werase(stdscr);
}

// Repeats the arithmetic of create_windows without needing a window: 24 lines give 12 rows for the
// directory, 5 for the small file window and 18 for the big one. The thresholds return 1 where the
// subtraction would give 1 or less.
int Screen::rows_of(WindowId id) {
    int h = split_row();
    switch (id) {
    case WindowId::directory:
    case WindowId::selection: return LINES * 8 <= 41 ? 1 : h - 1;
    case WindowId::small_file: return LINES - h + 1 <= 8 ? 1 : LINES - h - 6;
    case WindowId::big_file:
    case WindowId::list: return LINES <= 7 ? 1 : LINES - 6;
    }
    return 1;
}

attr_t Screen::attribute(Pair pair, bool bold) const {
    if (colours_) return pair_attributes_[static_cast<int>(pair)] | (bold ? A_BOLD : 0);
    switch (pair) {
    case Pair::highlight_dir:
    case Pair::highlight_file:
    case Pair::hot_key:
    case Pair::list_highlight: return A_REVERSE;
    default: return A_NORMAL;
    }
}

void Screen::set_colour(WINDOW* win, Pair pair, bool bold) const {
    if (!win) return;
    attr_t attr = attribute(pair, bold);
    wattrset(win, attr);
    // The background makes cells erased later take the colour too; wbkgdset leaves cells already
    // written as they are.
    wbkgdset(win, ' ' | attr);
}

void Screen::print_at(WINDOW* win, int row, int col, std::string_view text) const {
    if (!win || row < 0 || col < 0) return;
    int max_col = getmaxx(win);
    if (col >= max_col) return;
    // Unprintable bytes are replaced before clipping, so the cut is made on the text that will be
    // shown. It appears in the window's current attributes, which the caller sets beforehand.
    std::string shown = clip(printable(text), max_col - col);
    mvwaddstr(win, row, col, shown.c_str());
}

void Screen::print_menu_line(WINDOW* win, int row, int col, std::string_view text) const {
    if (!win || row < 0 || col < 0) return;
    int width = getmaxx(win);
    attr_t normal = attribute(Pair::frame, true), hot = attribute(Pair::hot_key, true);
    attr_t current = normal;
    wmove(win, row, col);
    int x = col;
    for (char c : text) {
        // Brackets take no cell, so x advances only for characters written: "(C)opy" fills four
        // columns.
        if (c == '(' || c == '[') {
            current = hot;
            continue;
        }
        if (c == ')' || c == ']') {
            current = normal;
            continue;
        }
        if (x >= width) break;
        // The last cell of a window cannot be written without scrolling it.
        if (row == getmaxy(win) - 1 && x == width - 1) {
            mvwaddch(win, row, x, line_char(c) | current);
            break;
        }
        mvwaddch(win, row, x++, line_char(c) | current);
    }
}

void Screen::print_frame_at(WINDOW* win, int row, int col, std::string_view text, Pair pair) const {
    if (!win || row < 0 || col < 0) return;
    attr_t attr = attribute(pair, true);
    int x = col, width = getmaxx(win);
    for (char c : text) {
        if (x >= width) break;
        mvwaddch(win, row, x++, line_char(c) | attr);
    }
}

void Screen::print_field(WINDOW* win, int row, int col, std::string_view value, int width, Pair pair) const {
    if (!win || row < 0 || col < 0 || width <= 0) return;
    attr_t old_attr;
    short old_pair;
    // print_at writes in the window's current attributes, so they are exchanged for the call and
    // put back for whatever is written next.
    wattr_get(win, &old_attr, &old_pair, nullptr);
    wattrset(win, attribute(pair, true));
    print_at(win, row, col, pad_to(printable(value), width));
    wattr_set(win, old_attr, old_pair, nullptr);
}

void Screen::draw_frame(LoginMode) {
    int c = COLS, l = LINES, h = split_row();
    attr_t frame = attribute(Pair::frame, true);
    wattrset(stdscr, frame);
    wmove(stdscr, 0, 0);
    wclrtoeol(stdscr);
    print_menu_line(stdscr, 0, 0, "Path: ");
    werase(dir_window);
    werase(small_file);
    werase(big_file);
    static constexpr const char* panel[] = {
        "5-----------------------2", "|FILE:                  |",   "6-----------------------7",
        "|DISK:                  |", "| Avail                 |",   "6-----------------------7",
        "|DISK Statistics        |", "|[Total]                  |", "| Files:                |",
        "| Bytes:                |", "|[Matching]               |", "| Files:                |",
        "| Bytes:                |", "|[Tagged]                 |", "| Files:                |",
        "| Bytes:                |", "|[Current Directory]      |", "|                       |",
        "| Bytes:                |",
    };
    // Panel lines with a bracketed heading are two characters longer in the source, because the
    // brackets vanish and 25 cells remain.
    for (int row = 1; row <= 19; ++row) {
        mvwaddch(stdscr, row, 0, ACS_VLINE | frame);
        print_menu_line(stdscr, row, c - 25, panel[row - 1]);
    }
    auto widened = [](std::string_view text, int width) {
        std::string out(text.substr(0, 1));
        // Repeats the middle character until the text has the given width: for "6-7" and 56
        // columns that is 56 - 3 + 1 = 54 dashes, so the closing tee lands in column 55, on the
        // panel's border.
        int middle = std::max(width - static_cast<int>(text.size()) + 1, 0);
        out.append(middle, text[1]);
        out.append(text.substr(2));
        return out;
    };
    if (l > 24) {
        std::string blank = "| |                       |";
        std::string row_text = "|" + std::string(std::max(c - panel_columns, 0), ' ') + blank.substr(2);
        for (int row = 20; row <= l - 5; ++row) print_menu_line(stdscr, row, 0, row_text);
    }
    // Drawn after the side borders, so that the tees replace the plain bars at both ends.
    print_menu_line(stdscr, h + 1, 0, widened("6-7", c - 24));
    print_menu_line(stdscr, 1, 0, widened("1-5", c - 24));
    std::string bottom = "3" + std::string(std::max(c - panel_columns, 0), '-') + "8-----------------------4";
    print_menu_line(stdscr, std::max(20, l - 4), 0, bottom);
    static constexpr std::string_view logo[] = {
        "######   ######   #    #  #     #   ####  ", "#     #  #     #  #    #  ##   ##  #    # ",
        "#     #  #     #  #    #  # # # #  #    # ", "#     #  ######   #    #  #  #  #  #    # ",
        "#     #  #   #    #    #  #     #  #    # ", "#     #  #    #   #    #  #     #  #    # ",
        "######   #     #   ####   #     #   ####  ", "                                          ",
    };
    set_colour(dir_window, Pair::background, true);
    int logo_rows = static_cast<int>(std::size(logo)), logo_columns = static_cast<int>(logo[0].size());
    // With a split of 13 and 80 columns the logo starts at row 2, column 6. On 60 columns the
    // start would be -4, and print_at then writes nothing.
    for (int i = 0; i < logo_rows; ++i)
        print_at(dir_window, (h - logo_rows - 1) / 2 + i, (c - panel_columns - logo_columns) / 2, logo[i]);
    set_colour(dir_window, Pair::background);
    for (int row = l - 3; row < l; ++row) {
        wmove(stdscr, row, 0);
        wclrtoeol(stdscr);
    }
    std::string banner = "drumo 1.0  -  the tree file manager";
    // Goes through print_at because the menu writer would turn the 1 of the version into a corner.
    print_at(stdscr, l - 2, std::max((c - static_cast<int>(banner.size())) / 2, 0), banner);
    wattrset(stdscr, attribute(Pair::background, true));
    // The frame was written to stdscr beneath this window, so the whole window is marked for its
    // next refresh.
    touchwin(dir_window);
}

void Screen::show_menu(bool file_menu, LoginMode mode, const Profile& profile) {
    std::string first, second;
    switch (mode) {
    case LoginMode::disk:
    case LoginMode::user_disk:
        if (file_menu) {
            first = "FILE      (A)ttribute (C)opy (D)elete (E)dit (F)ilespec (G)roup (H)ex (L)ogin (M)ove    (Q)uit ";
            second = "COMMANDS  (O)wner (P)ipe (R)ename (S)ort (T)ag (U)ntag (V)iew e(X)ecute pathcop(Y) (^F)ilemode ";
        } else {
            first = "DIR       (A)ttribute (D)elete  (F)ilespec  (G)roup (L)og (M)akedir                 (Q)uit";
            second = "COMMANDS  (O)wner (R)ename (S)howall (^S)how-tagged (T)ag (U)ntag e(X)ecute   (^F) dirmode";
        }
        if (mode == LoginMode::user_disk) {
            // Each line is replaced on its own; where the profile yields none, the built-in line
            // stays.
            if (auto one = profile.setting(file_menu ? "FILE1" : "DIR1")) first = *one;
            if (auto two = profile.setting(file_menu ? "FILE2" : "DIR2")) second = *two;
        }
        break;
    default: {
        static constexpr std::string_view labels[] = {"TAR", "ZOO", "ZIP", "LHA", "ARC", "RPM", "RAR", "TAPE"};
        // Works only while the archive modes start at value 2 and follow in the order of the
        // labels, so a new mode needs its label at the matching place.
        std::string_view label = labels[static_cast<int>(mode) - 2];
        std::string padded(label);
        padded += file_menu ? "-FILE" : "-DIR";
        // Ten columns line the commands up with those after "COMMANDS  " below: "TAR-DIR" gets
        // three blanks, "TAPE-FILE" one.
        padded.resize(10, ' ');
        first = archive_menu(padded, file_menu);
        second = file_menu ? "COMMANDS  (^F)ilemode" + std::string(56, ' ') : "COMMANDS" + std::string(68, ' ');
    }
    }
    for (int i = 0; i < 2; ++i) {
        int row = LINES - 2 + i;
        wmove(stdscr, row, 0);
        wclrtoeol(stdscr);
        print_menu_line(stdscr, row, 0, i == 0 ? first : second);
    }
}

void Screen::clear_help_lines() {
    for (int row = LINES - 3; row < LINES; ++row) {
        wmove(stdscr, row, 0);
        wclrtoeol(stdscr);
    }
}

void Screen::switch_to_big() {
    werase(file_window);
    wnoutrefresh(file_window);
    int h = split_row();
    attr_t frame = attribute(Pair::frame, true);
    // The big window covers the separator between columns 0 and COLS - 25; only the tees at its
    // ends stay visible and become plain bars.
    mvwaddch(stdscr, h + 1, 0, ACS_VLINE | frame);
    mvwaddch(stdscr, h + 1, COLS - 25, ACS_VLINE | frame);
    file_window = big_file;
    wnoutrefresh(stdscr);
}

void Screen::switch_to_small() {
    werase(file_window);
    wnoutrefresh(file_window);
    int h = split_row();
    std::string separator = "6" + std::string(std::max(COLS - panel_columns, 0), '-') + "7";
    print_menu_line(stdscr, h + 1, 0, separator);
    file_window = small_file;
    // The big window lay over the tree, so the tree is marked as changed and its next refresh
    // writes all of it again. wnoutrefresh only queues output; a later doupdate shows it.
    touchwin(dir_window);
    wnoutrefresh(stdscr);
}

}  // namespace drumo
