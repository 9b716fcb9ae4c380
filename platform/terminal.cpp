#include "platform/terminal.h"

#include "platform/child_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include <curses.h>

namespace platform {

static_assert(std::is_same_v<attr_t, unsigned int>, "Terminal::colours() returns curses attributes");

namespace {

// The one screen curses draws on; a second owner would fight the first for the terminal.
SCREEN* screen = nullptr;

// The cursor's shape as last set, so that a child gets the terminal's own cursor and the screen's
// comes back after it.
Terminal::CursorShape cursor_shape = Terminal::CursorShape::underline;
bool shape_known = false;    // the cursor has been given a shape since curses started
bool shape_changed = false;  // the terminal's own shape was replaced

bool usable(const char* capability) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): curses marks a string capability that is not one so
    return capability && capability != reinterpret_cast<const char*>(-1);
}

// Keys as the bytes the terminal sent, rather than as the characters they decode to.
bool keys_as_bytes = false;

// What a program that dies in curses mode still owes the terminal: the modes from before curses
// started and the sequences that leave its screen, kept ready for a signal handler, which may do no
// more than write them.
struct TerminalRescue {
    termios shell_modes{};
    bool modes_known = false;
    std::string leave;  // the normal cursor, the keypad's normal mode, the shell's screen
    static constexpr std::array signals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGHUP};
    std::array<struct sigaction, signals.size()> previous{};
    std::array<bool, signals.size()> installed{};
};
TerminalRescue rescue;

void give_terminal_back_and_die(int number) {
    bool owed = false;
    for (size_t i = 0; i < rescue.signals.size(); ++i)
        owed = owed || (rescue.signals[i] == number && rescue.installed[i]);
    if (owed && rescue.modes_known) (void)::tcsetattr(STDIN_FILENO, TCSANOW, &rescue.shell_modes);
    if (owed && !rescue.leave.empty()) (void)!::write(STDOUT_FILENO, rescue.leave.data(), rescue.leave.size());
    // The signal goes on to what would have had it without curses: the default action, or a
    // handler that was there before (a sanitizer's report, say). It is blocked until this returns.
    // A handler that came back after the terminal was given back (put back by someone who had
    // saved it) owes nothing, and must not have the signal again, which would never end.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    const struct sigaction* next = &fallback;
    for (size_t i = 0; i < rescue.signals.size(); ++i)
        if (rescue.signals[i] == number && rescue.installed[i]) next = &rescue.previous[i];
    if (!(next->sa_flags & SA_SIGINFO) && next->sa_handler == give_terminal_back_and_die) next = &fallback;
    (void)::sigaction(number, next, nullptr);
    (void)::raise(number);
}

void install_rescue() {
    rescue.leave.clear();
    for (const char* name : {"cnorm", "rmkx", "rmcup"})
        if (char* text = ::tigetstr(const_cast<char*>(name)); usable(text)) rescue.leave += text;
    struct sigaction action {};
    action.sa_handler = give_terminal_back_and_die;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < rescue.signals.size(); ++i) {
        int number = rescue.signals[i];
        rescue.installed[i] = false;
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) != 0) continue;
        // Still there from an earlier screen: it serves this one, and hands the signal on to what
        // it did then.
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == give_terminal_back_and_die) {
            rescue.installed[i] = true;
            continue;
        }
        rescue.previous[i] = current;
        // A signal the program ignores, or one that ends it politely through its own handler,
        // ends nothing here.
        bool ends_program = number != SIGTERM && number != SIGHUP;
        bool is_default = !(rescue.previous[i].sa_flags & SA_SIGINFO) && rescue.previous[i].sa_handler == SIG_DFL;
        bool ignored = !(rescue.previous[i].sa_flags & SA_SIGINFO) && rescue.previous[i].sa_handler == SIG_IGN;
        if (ignored || (!ends_program && !is_default)) continue;
        rescue.installed[i] = ::sigaction(number, &action, nullptr) == 0;
    }
}

void remove_rescue() {
    for (size_t i = 0; i < rescue.signals.size(); ++i) {
        if (!rescue.installed[i]) continue;
        // A handler that someone put in its place since stays.
        struct sigaction current {};
        if (::sigaction(rescue.signals[i], nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
            current.sa_handler == give_terminal_back_and_die)
            (void)::sigaction(rescue.signals[i], &rescue.previous[i], nullptr);
        rescue.installed[i] = false;
    }
}

// Where the terminal describes how ("Ss", "Se"), the cursor's shape: 1 a blinking block, 3 a
// blinking underline, as a PC shows them; the terminal's own shape again when leaving.
void show_cursor_shape(Terminal::CursorShape shape) {
    ::curs_set(shape == Terminal::CursorShape::hidden ? 0 : 1);
    if (shape == Terminal::CursorShape::hidden) return;
    char* set_shape = ::tigetstr(const_cast<char*>("Ss"));
    if (!usable(set_shape)) {
        if (shape == Terminal::CursorShape::block) ::curs_set(2);
        return;
    }
    (void)::putp(::tparm(set_shape, shape == Terminal::CursorShape::block ? 1 : 3));
    (void)std::fflush(stdout);  // putp writes through the C library, which curses' own output passes by
    shape_changed = true;
}

void restore_cursor_shape() {
    if (!shape_changed) return;
    shape_changed = false;
    if (char* reset = ::tigetstr(const_cast<char*>("Se")); usable(reset)) {
        ::putp(reset);
    } else if (char* set_shape = ::tigetstr(const_cast<char*>("Ss")); usable(set_shape)) {
        ::putp(::tparm(set_shape, 0));
    }
    (void)std::fflush(stdout);
}

// True when standard input has ended (or hung up), as opposed to merely having nothing to read.
bool input_has_ended() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    if (::poll(&input, 1, 0) <= 0) return false;
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    // Readable with nothing to read is the end; a key typed just after curses looked is not.
    int waiting = 0;
    return (input.revents & POLLIN) && (::ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0);
}

// A terminal that ignores the request for application cursor keys still sends the normal forms;
// they mean the same keys.
void accept_normal_cursor_keys() {
    static constexpr std::pair<const char*, int> keys[] = {
        {"\x1b[A", KEY_UP},   {"\x1b[B", KEY_DOWN}, {"\x1b[C", KEY_RIGHT},
        {"\x1b[D", KEY_LEFT}, {"\x1b[H", KEY_HOME}, {"\x1b[F", KEY_END},
    };
    for (auto [sequence, code] : keys) {
        if (::key_defined(sequence) == 0) ::define_key(sequence, code);
    }
}

}  // namespace

CursesColour curses_colour(PcColour colour) {
    // The PC numbers blue as 1 and red as 4; curses the other way round.
    static constexpr short base[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    int number = static_cast<int>(colour);
    return {.colour = base[number % 8], .bright = number >= 8};
}

ColourChoice choose_colours(PcColour foreground, PcColour background, int colours_available) {
    CursesColour fg = curses_colour(foreground);
    CursesColour bg = curses_colour(background);
    if (colours_available >= 16) {
        return {.foreground = static_cast<short>(fg.colour + (fg.bright ? 8 : 0)),
                .background = static_cast<short>(bg.colour + (bg.bright ? 8 : 0))};
    }
    return {.foreground = fg.colour, .background = bg.colour, .bold = fg.bright};
}

Expected<Terminal, std::string> Terminal::start(const TerminalOptions& options) {
    if (screen) return unexpected(std::string("the terminal is already in use"));
    if (!::isatty(STDOUT_FILENO)) return unexpected(std::string("standard output is not a terminal"));
    // Wide glyphs show only when curses knows the user's character set.
    (void)std::setlocale(LC_CTYPE, "");
    rescue.modes_known = ::tcgetattr(STDIN_FILENO, &rescue.shell_modes) == 0;
    screen = ::newterm(nullptr, stdout, stdin);
    if (!screen) {
        const char* type = std::getenv("TERM");
        return unexpected("cannot start the terminal of type '" + std::string(type ? type : "") + "'");
    }
    ::set_escdelay(options.escape_delay_ms);
    options.echo ? ::echo() : ::noecho();
    options.cbreak ? ::cbreak() : ::nocbreak();
    if (options.raw) {
        ::raw();
        ::nonl();
        ::meta(stdscr, true);
    }
    keys_as_bytes = options.keys_as_bytes;
    ::keypad(stdscr, options.keypad);
    if (options.keypad) accept_normal_cursor_keys();
    ::nodelay(stdscr, !options.wait_for_keys);
    ::leaveok(stdscr, !options.track_cursor);
    ::scrollok(stdscr, false);
    ::curs_set(options.cursor_visible ? 1 : 0);
    cursor_shape = options.cursor_visible ? CursorShape::underline : CursorShape::hidden;
    shape_known = !options.cursor_visible;
    shape_changed = false;
    if (::has_colors()) {
        ::start_color();
        ::use_default_colors();
    }
    // Programs that others start while the screen is up get the terminal as a shell would give it.
    static constexpr TerminalOwner owner{
        .release = [] { HandedBack::release(); },
        .reclaim = [] { HandedBack::reclaim(); },
    };
    set_terminal_owner(&owner);
    install_rescue();
    return Terminal();
}

Terminal::~Terminal() {
    finish();
}

bool Terminal::finish(Leave leave) {
    if (!active_) return true;
    active_ = false;
    set_terminal_owner(nullptr);
    if (leave == Leave::cleared) {
        ::attrset(A_NORMAL);
        ::clear();
        ::move(0, 0);
        ::refresh();
    }
    bool own_screen = has_own_screen();
    restore_cursor_shape();
    bool restored = ::endwin() == OK;
    remove_rescue();
    // A terminal with a screen of its own for full-screen programs shows the one from before on
    // leaving it, which is to be cleared too.
    if (leave == Leave::cleared && own_screen) {
        if (char* clear = ::tigetstr(const_cast<char*>("clear")); usable(clear)) {
            (void)::putp(clear);
            (void)std::fflush(stdout);
        }
    }
    ::delscreen(screen);
    screen = nullptr;
    return restored;
}

TerminalSize Terminal::size() const {
    return {.rows = LINES, .columns = COLS};
}

Key Terminal::read_key() {
    if (keys_as_bytes) {
        int code = ::getch();
        if (code == ERR) return {.kind = input_has_ended() ? Key::Kind::end_of_input : Key::Kind::none};
        if (code == KEY_RESIZE) return {.kind = Key::Kind::resize, .code = code};
        return {.kind = code >= KEY_MIN ? Key::Kind::function : Key::Kind::character, .code = code};
    }
    wint_t code = 0;
    switch (::get_wch(&code)) {
    case OK: return {.kind = Key::Kind::character, .code = static_cast<int>(code)};
    case KEY_CODE_YES:
        if (code == KEY_RESIZE) return {.kind = Key::Kind::resize, .code = static_cast<int>(code)};
        return {.kind = Key::Kind::function, .code = static_cast<int>(code)};
    default: return {.kind = input_has_ended() ? Key::Kind::end_of_input : Key::Kind::none};
    }
}

unsigned int Terminal::colours(PcColour foreground, PcColour background) {
    if (!::has_colors()) {
        unsigned int attributes = curses_colour(foreground).bright ? A_BOLD : A_NORMAL;
        return background == PcColour::black ? attributes : attributes | A_REVERSE;
    }
    ColourChoice choice = choose_colours(foreground, background, COLORS);
    unsigned int bold = choice.bold ? A_BOLD : A_NORMAL;
    auto key = std::pair(choice.foreground, choice.background);
    auto found = pairs_.find(key);
    if (found == pairs_.end()) {
        // Pairs are made as they are asked for; when the terminal has no more, the default pair serves.
        auto number = static_cast<short>(pairs_.size() + 1);
        if (number >= COLOR_PAIRS || ::init_pair(number, choice.foreground, choice.background) != OK) return bold;
        found = pairs_.emplace(key, number).first;
    }
    return static_cast<unsigned int>(COLOR_PAIR(found->second)) | bold;
}

bool Terminal::has_own_screen() const {
    return usable(::tigetstr(const_cast<char*>("smcup"))) && usable(::tigetstr(const_cast<char*>("rmcup")));
}

void Terminal::set_cursor_shape(CursorShape shape) {
    if (shape_known && shape == cursor_shape) return;
    shape_known = true;
    cursor_shape = shape;
    show_cursor_shape(shape);
}

namespace {
// Hand-backs nest: a line read while a macro's output already has the terminal leaves it with the
// output, and only the outermost gives it up and takes it back.
int handed_back_depth = 0;
}  // namespace

void Terminal::HandedBack::release() {
    if (handed_back_depth++ > 0) return;
    ::def_prog_mode();
    restore_cursor_shape();
    ::endwin();
}

void Terminal::HandedBack::reclaim() {
    if (--handed_back_depth > 0) return;
    ::reset_prog_mode();
    show_cursor_shape(cursor_shape);
    // The child may have written anywhere: repaint the whole screen from what curses last showed.
    ::clearok(curscr, true);
    ::doupdate();
}

Terminal::HandedBack::HandedBack(Leave leave) {
    release();
    if (leave == Leave::cleared) {
        if (char* clear = ::tigetstr(const_cast<char*>("clear")); usable(clear)) {
            (void)::putp(clear);
            (void)std::fflush(stdout);
        }
    }
}

Terminal::HandedBack::~HandedBack() {
    reclaim();
}

std::string terminal_library_version() {
    return curses_version();
}

int terminal_library_patch() {
    return NCURSES_VERSION_PATCH;
}

}  // namespace platform
