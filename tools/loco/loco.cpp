#include "tools/loco/loco.h"

#include <csignal>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include <curses.h>

#include "platform/terminal.h"
#include "tools/loco/animation.h"

namespace loco {

namespace {

using namespace std::chrono_literals;

// Twenty-five frames a second.
constexpr auto frame_time = 40ms;

class ScreenCanvas : public Canvas {
public:
    int rows() const override { return LINES; }
    int columns() const override { return COLS; }
    bool put(int row, int column, char c) override {
        // The bottom-right cell takes its character but reports an error, having nowhere to move the
        // cursor; nothing lies right of it anyway.
        return mvaddch(row, column, static_cast<unsigned char>(c)) != ERR;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options = read_options(std::vector<std::string_view>(argv + 1, argv + argc));
    auto terminal = platform::Terminal::start({
        .cursor_visible = false,
        .wait_for_keys = false,
        .track_cursor = false,
    });
    if (!terminal) {
        (void)std::fprintf(stderr, "loco: %s\n", terminal.error().c_str());
        return 1;
    }
    (void)std::signal(SIGINT, SIG_IGN);

    ScreenCanvas canvas;
    Animation animation(options);
    for (int x = canvas.columns() - 1; animation.draw(canvas, x); --x) {
        // Keys typed meanwhile are thrown away.
        terminal->read_key();
        refresh();
        std::this_thread::sleep_for(frame_time);
    }
    mvcur(0, COLS - 1, LINES - 1, 0);
    if (!terminal->finish()) {
        (void)std::fprintf(stderr, "loco: cannot restore the terminal\n");
        return 1;
    }
    return 0;
}

}  // namespace loco
