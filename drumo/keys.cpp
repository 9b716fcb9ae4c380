// Reading keys and the one-key prompts. The key read waits at most a second at a time, so that the
// clock goes on while the program waits, and a terminal that went away ends the program.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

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
    doupdate();
}

void repaint_later(App&) { clearok(curscr, TRUE); }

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

[[noreturn]] void terminal_gone(App& app) {
    app.screen.stop();
    throw ExitRequest{1};
}

// Waits up to a second for input on the terminal; false on a time-out.
bool input_within_a_second(App& app) {
    pollfd fd{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    int ready = poll(&fd, 1, 1000);
    if (ready == 0) return false;
    if (ready < 0) return false;  // a signal (a resize): look again
    if (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) terminal_gone(app);
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) terminal_gone(app);
    return true;
}

int take_key(App& app, int key) {
    if (key == KEY_RESIZE) {
        app.resized = true;
        return -1;
    }
    return key;
}

}  // namespace

int read_key(App& app, WINDOW*) {
    for (;;) {
        wtimeout(stdscr, 0);
        int key = wgetch(stdscr);
        if (key != ERR) return take_key(app, key);
        if (!input_within_a_second(app)) {
            draw_clock(app);
            continue;
        }
        // Input is there: a key, or the start of a key's sequence that wgetch completes.
        wtimeout(stdscr, 100);
        key = wgetch(stdscr);
        if (key != ERR) return take_key(app, key);
    }
}

bool poll_key(App& app) {
    wtimeout(stdscr, 0);
    int key = wgetch(stdscr);
    if (key == KEY_RESIZE) app.resized = true;
    return key != ERR;
}

bool poll_escape(App& app) {
    wtimeout(stdscr, 0);
    int key = wgetch(stdscr);
    if (key == KEY_RESIZE) app.resized = true;
    return key == 27;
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

void wait_for_return(App&) {
    std::fputs("[Hit return to continue]\n", stdout);
    std::fflush(stdout);
    int c;
    do {
        c = std::getchar();
    } while (c != '\n' && c != '\r' && c != EOF);
}

}  // namespace drumo
