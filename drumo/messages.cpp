// The error window: every failure is shown in one framed window in the middle of the screen, which
// waits for a key. A message carries its own line breaks as '*'.
#include <filesystem>

#include <fmt/format.h>

#include "drumo/app.h"
#include "drumo/paths.h"

namespace drumo {

namespace {

constexpr int window_width = 40;
constexpr int line_width = 38;

int show_window(App& app, std::string_view title, std::string_view message) {
    Screen& s = app.screen;
    if (!s.active()) {
        std::string text(message);
        for (char& c : text)
            if (c == '*' || c == '\x1f') c = c == '*' ? ' ' : '*';
        fmt::print(stderr, "drumo: {}\n", text);
        return key_enter;
    }
    WINDOW* w = s.error_window;
    werase(w);
    box(w, 0, 0);
    s.print_frame_at(w, 7, 0, "6" + std::string(38, '-') + "7", Pair::error);
    wattron(w, A_REVERSE | A_BLINK);
    s.print_at(w, 8, 1, "             PRESS ENTER              ");
    wattroff(w, A_REVERSE | A_BLINK);
    s.print_at(w, 1, (window_width - static_cast<int>(title.size())) / 2, title);
    std::vector<std::string> lines(1);
    for (char c : message) {
        if (c == '*') {
            lines.emplace_back();
            continue;
        }
        lines.back() += c == '\x1f' ? '*' : c;
    }
    size_t breaks = lines.size() - 1;
    int row = breaks > 3 ? 2 : breaks >= 2 ? 3 : 4;
    for (const std::string& line : lines) {
        std::string shown = clip(printable(line), line_width);
        s.print_at(w, row++, (window_width - static_cast<int>(display_width(shown))) / 2, shown);
    }
    beep();
    update_screen(app);
    wnoutrefresh(w);
    doupdate();
    int key = read_key(app);
    werase(w);
    wnoutrefresh(w);
    clearok(curscr, TRUE);
    update_screen(app);
    return key;
}

}  // namespace

int show_error(App& app, std::string_view message) {
    return show_window(app, "E R R O R", message);
}
int show_warning(App& app, std::string_view message) {
    return show_window(app, "W A R N I N G", message);
}

int show_internal_error(App& app, std::string_view message, std::source_location where) {
    std::string module = std::filesystem::path(where.file_name()).stem().string();
    return show_window(app, "INTERNAL ERROR",
                       fmt::format("{}*In Module \"{}\"*Line {}", message, module, where.line()));
}

void abort_with(App& app, std::string_view message, std::source_location where) {
    show_internal_error(app, message, where);
    app.screen.stop();
    throw ExitRequest{1};
}

}  // namespace drumo
