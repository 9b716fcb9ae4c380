// A small full-screen program for the terminal tests: it shows what each key read was, hands the
// terminal back on 'h', paints in colour on 'c' and quits on 'q'. Started with "closed" it reads
// from an input that has ended; with "raw" it reads raw bytes, aborts on 'a', and on 'w' leaves the
// screen while a hang-up handler of its own stands over the terminal's, puts the terminal's back
// and hangs itself up, as a program that watches for hang-ups may; with "watch" it runs itself raw
// and tells whether the terminal's modes are as they were once that one has ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <curses.h>

#include "platform/terminal.h"

namespace {

void show_size(const platform::Terminal& terminal) {
    auto size = terminal.size();
    mvprintw(1, 0, "size %dx%d   ", size.rows, size.columns);
}

}  // namespace

// The modes that matter to a shell; the rest (speeds, padding) are the same on any pseudo-terminal.
bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

int watch(char* self) {
    termios before{};
    if (::tcgetattr(0, &before) != 0) return 2;
    pid_t child = ::fork();
    if (child == 0) {
        char raw[] = "raw";
        char* argv[] = {self, raw, nullptr};
        ::execv(self, argv);
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return 2;
    termios after{};
    bool same = ::tcgetattr(0, &after) == 0 && same_modes(before, after);
    std::printf("\nended by signal %d, modes %s\n", WIFSIGNALED(status) ? WTERMSIG(status) : 0,
                same ? "restored" : "changed");
    (void)std::fflush(stdout);
    char key = 0;
    (void)!::read(0, &key, 1);
    return 0;
}

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "closed") ::dup2(::open("/dev/null", O_RDONLY), 0);
    if (mode == "watch") return watch(argv[0]);
    bool raw = mode == "raw";
    auto terminal = platform::Terminal::start({.raw = raw, .keys_as_bytes = raw});
    if (!terminal) {
        std::fprintf(stderr, "probe: %s\n", terminal.error().c_str());
        return 2;
    }
    mvaddstr(0, 0, "ready");
    show_size(*terminal);
    refresh();
    for (;;) {
        platform::Key key = terminal->read_key();
        switch (key.kind) {
        case platform::Key::Kind::end_of_input: return 3;
        case platform::Key::Kind::resize: show_size(*terminal); break;
        case platform::Key::Kind::function: mvprintw(2, 0, "function %d   ", key.code); break;
        case platform::Key::Kind::none: break;
        case platform::Key::Kind::character:
            if (key.code == 'q') return terminal->finish() ? 0 : 1;
            if (raw && key.code == 'a') std::abort();
            if (raw && key.code == 'w') {
                struct sigaction own {};
                struct sigaction saved {};
                own.sa_handler = [](int) {};
                sigemptyset(&own.sa_mask);
                ::sigaction(SIGHUP, &own, &saved);
                bool finished = terminal->finish();
                ::sigaction(SIGHUP, &saved, nullptr);
                (void)::raise(SIGHUP);
                return finished ? 4 : 1;
            }
            if (key.code == 'c') {
                attrset(terminal->colours(platform::PcColour::light_red, platform::PcColour::blue));
                mvaddstr(3, 0, "colour");
                attrset(A_NORMAL);
            } else if (key.code == 'h') {
                auto handed_back = terminal->hand_back();
                std::string_view text = "\nthe child writes here\n";
                (void)!::write(1, text.data(), text.size());
                char line[16];
                (void)!::read(0, line, sizeof line);
            } else {
                mvprintw(2, 0, "character %d   ", key.code);
            }
            break;
        }
        refresh();
    }
}
