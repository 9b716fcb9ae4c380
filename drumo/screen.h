// The frame of the file manager on the terminal: colour pairs, the seven windows and their
// geometry, the writers that turn frame characters into line drawing, the menus of every log-in
// mode, and the switch between the small and the big file window. Only this file and the key
// reader talk to curses directly.
#pragma once

#include <curses.h>

#include <optional>
#include <string>
#include <string_view>

#include "drumo/archive_method.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace drumo {

class Profile;

enum class Pair {
    directory = 1,
    file = 2,
    editing = 3,
    frame = 5,
    background = 6,
    file_background = 7,
    error = 9,
    highlight_dir = 10,
    highlight_file = 11,
    hot_key = 13,
    list_background = 14,
    list_line = 15,
    list_highlight = 16,
};

enum class WindowId { directory, small_file, big_file, list, selection };

// The columns that the statistics panel and the frame take from the width of the screen; the
// windows of the tree and the files have the rest.
inline constexpr int panel_columns = 26;

// While it lives a child program has the terminal, and Ctrl-C or Ctrl-\ ends the child, not drumo.
class ChildOnTerminal {
public:
    explicit ChildOnTerminal(platform::Terminal& terminal) : handed_back_(terminal.hand_back()) {}

private:
    platform::InterruptShield shield_;
    platform::Terminal::HandedBack handed_back_;
};

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen();

    // Takes the terminal; false (with the reason on standard error) when it cannot.
    bool start();
    void stop();
    // While the result lives, a child program has the terminal.
    [[nodiscard]] ChildOnTerminal hand_back() { return ChildOnTerminal(*terminal_); }
    bool active() const { return terminal_.has_value(); }
    platform::Terminal& terminal() { return *terminal_; }

    void create_windows();
    void draw_frame(LoginMode mode);
    void show_menu(bool file_menu, LoginMode mode, const Profile& profile);
    void clear_help_lines();
    void switch_to_big();
    void switch_to_small();
    bool big_current() const { return file_window == big_file; }

    // Rows a window offers, as the layout computes them.
    static int rows_of(WindowId id);

    // The colour (pair, optionally bold) of a window; reverse video stands in without colours.
    void set_colour(WINDOW* win, Pair pair, bool bold = false) const;
    attr_t attribute(Pair pair, bool bold = false) const;

    // Writes text from (row, col); characters that cannot be shown become '#'.
    void print_at(WINDOW* win, int row, int col, std::string_view text) const;
    // The menu writer: '(' and '[' switch to the hot-key colour, ')' and ']' back; digits, '-' and
    // '|' are line-drawing characters.
    void print_menu_line(WINDOW* win, int row, int col, std::string_view text) const;
    // Line-drawing translation in one colour, without the bracket handling.
    void print_frame_at(WINDOW* win, int row, int col, std::string_view text, Pair pair) const;
    // A label in the frame colour followed by a value that is never read as markup, clipped to width.
    void print_field(WINDOW* win, int row, int col, std::string_view value, int width, Pair pair = Pair::frame) const;

    WINDOW* dir_window = nullptr;
    WINDOW* small_file = nullptr;
    WINDOW* big_file = nullptr;
    WINDOW* error_window = nullptr;
    WINDOW* clock_window = nullptr;
    WINDOW* list_window = nullptr;
    WINDOW* selection_window = nullptr;
    WINDOW* file_window = nullptr;  // the small or the big one

private:
    void destroy_windows();
    std::optional<platform::Terminal> terminal_;
    bool colours_ = false;
    attr_t pair_attributes_[19] = {};
};

// The text with every byte that the terminal cannot show as a character replaced by '#'.
std::string printable(std::string_view text);
chtype line_char(char c);

}  // namespace drumo
