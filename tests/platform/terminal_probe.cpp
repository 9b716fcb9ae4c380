// A small full-screen program for the terminal tests: it shows what each key read was, hands the
// terminal back on 'h', paints in colour on 'c' and quits on 'q'. Started with "closed" it reads
// from an input that has ended.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include <curses.h>

#include "platform/terminal.h"

namespace {

void show_size(const platform::Terminal& terminal) {
    auto size = terminal.size();
    mvprintw(1, 0, "size %dx%d   ", size.rows, size.columns);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "closed") ::dup2(::open("/dev/null", O_RDONLY), 0);
    auto terminal = platform::Terminal::start();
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
