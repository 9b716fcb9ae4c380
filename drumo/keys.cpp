// Reading keys and the one-key prompts. The key read waits at most a second at a time, so that the
// clock goes on while the program waits, and a terminal that went away ends the program.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include <optional>

#include "drumo/app.h"

namespace drumo {

void update_screen(App& app) {
    Screen& s = app.screen;
    if (!s.active()) return;
    // Everything is copied afresh, so that a window that was over the others leaves no trace;
    // curses sends only what changed.
    touchwin(stdscr);
    wnoutrefresh(stdscr);
    if (!s.big_current()) {
        touchwin(s.dir_window);
        wnoutrefresh(s.dir_window);
    }
    touchwin(s.file_window);
    wnoutrefresh(s.file_window);
    if (app.clock_on && COLS > 15) {
        touchwin(s.clock_window);
        wnoutrefresh(s.clock_window);
    }
    doupdate();
}

void repaint_later(App&) {
    clearok(curscr, TRUE);
}

void draw_clock(App& app) {
    if (!app.clock_on || COLS <= 15 || !app.screen.active()) return;
    WINDOW* w = app.screen.clock_window;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    app.screen.print_frame_at(w, 0, 0, "7", Pair::frame);
    app.screen.print_frame_at(w, 0, 14, "6", Pair::frame);
    app.screen.print_field(w, 0, 1, fmt::format("time {:02}:{:02}:{:02}", tm.tm_hour, tm.tm_min, tm.tm_sec), 13);
    wnoutrefresh(w);
    doupdate();
}

namespace {

volatile std::sig_atomic_t ending_signal = 0;

void note_ending_signal(int signal) {
    ending_signal = signal;
}

[[noreturn]] void terminal_gone(App& app) {
    app.screen.stop();
    throw ExitRequest{1};
}

// One key if one is waiting: a character (wide ones flagged), a curses key code, -1 after a
// resize, or none.
std::optional<int> take_key(App& app) {
    if (ending_signal) terminal_gone(app);
    platform::Key key = app.screen.terminal().read_key();
    switch (key.kind) {
    case platform::Key::Kind::character: return key.code >= 256 ? key.code | wide_key : key.code;
    case platform::Key::Kind::function: return key.code;
    case platform::Key::Kind::resize: app.resized = true; return -1;
    case platform::Key::Kind::end_of_input: terminal_gone(app);
    case platform::Key::Kind::none: break;
    }
    return std::nullopt;
}

}  // namespace

void catch_ending_signals() {
    struct sigaction action {};
    action.sa_handler = note_ending_signal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, so that a wait for a key ends as soon as the signal arrives.
    action.sa_flags = 0;
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int read_key(App& app) {
    for (;;) {
        if (auto key = take_key(app)) return *key;
        pollfd fd{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        if (poll(&fd, 1, 1000) == 0) draw_clock(app);
        // After input, or a signal (a resize), the next pass reads the key; a key sequence that
        // has only begun is given its delay to complete.
        if (fd.revents) {
            wtimeout(stdscr, 60);
            auto key = take_key(app);
            wtimeout(stdscr, 0);
            if (key) return *key;
        }
    }
}

bool poll_key(App& app) {
    auto key = take_key(app);
    return key && *key != -1;
}

bool poll_escape(App& app) {
    auto key = take_key(app);
    return key && *key == key_escape;
}

int read_choice_key(App& app, std::string_view prompt, std::string_view keys) {
    Screen& s = app.screen;
    s.clear_help_lines();
    curs_set(1);
    leaveok(stdscr, FALSE);
    s.print_at(stdscr, LINES - 2, 1, prompt);
    int x = getcurx(stdscr), y = getcury(stdscr);
    update_screen(app);
    int answer = -1;
    for (;;) {
        wmove(stdscr, y, x);
        wrefresh(stdscr);
        int key = read_key(app);
        if (key < 0) break;
        if (key >= 0 && key <= 255 && std::islower(key)) key = std::toupper(key);
        if (key >= 0 && key <= 255 && keys.find(static_cast<char>(key)) != std::string_view::npos) {
            if (key >= 32 && key < 127) mvwaddch(stdscr, y, x, key);
            update_screen(app);
            answer = key;
            break;
        }
    }
    wmove(stdscr, LINES - 2, 1);
    wclrtoeol(stdscr);
    leaveok(stdscr, TRUE);
    curs_set(0);
    update_screen(app);
    return answer;
}

namespace {

// The terminal in raw mode for as long as this lives, so that Ctrl-C and the like are keys.
class RawInput {
public:
    RawInput() : raw_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!raw_) return;
        termios modes = saved_;
        modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0;
    }
    ~RawInput() {
        if (raw_) (void)tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    RawInput(const RawInput&) = delete;
    RawInput& operator=(const RawInput&) = delete;

private:
    termios saved_{};
    bool raw_;
};

// One byte, or nothing when the input ended, failed or a signal asks the program to end.
std::optional<unsigned char> read_byte() {
    unsigned char c = 0;
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n == 0 || errno != EINTR || ending_signal) return std::nullopt;
    }
}

// Whether another byte arrives within the time a terminal takes to send the rest of one key.
bool more_of_key_waiting() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    return ::poll(&input, 1, 50) == 1 && (input.revents & POLLIN);
}

}  // namespace

void wait_for_return(App&) {
    (void)std::fputs("[Hit return to continue]\n", stdout);
    (void)std::fflush(stdout);
    RawInput raw;
    // Any one key continues. The rest of a key that comes as several bytes (an escape sequence, a
    // character in UTF-8) is taken with it, so that none of it reaches the screen's key reader.
    std::optional<unsigned char> first = read_byte();
    if (!first) return;
    if (*first == 0x1b) {
        while (more_of_key_waiting() && read_byte()) {
        }
    } else if (*first >= 0xc0) {
        int following = *first >= 0xf0 ? 3 : *first >= 0xe0 ? 2 : 1;
        while (following-- > 0 && more_of_key_waiting() && read_byte()) {
        }
    }
}

}  // namespace drumo
