// The terminal for full-screen programs: one owner that starts curses and ends it, a scope that hands
// the terminal back to a child program, keys with resize and end of input told apart, the PC colour
// numbers in curses terms. Programs draw with curses itself; this layer owns only what every one of
// them would otherwise repeat.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/expected.h"

namespace platform {

// The screen library's name and version, and its patch number, as a program reports them.
std::string terminal_library_version();
int terminal_library_patch();

// The 16 PC colours, in the order of their numbers.
enum class PcColour {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    light_grey,
    dark_grey,
    light_blue,
    light_green,
    light_cyan,
    light_red,
    light_magenta,
    yellow,
    white,
};

// A PC colour as a curses colour number (0 to 7, curses' own order) and its bright half.
struct CursesColour {
    short colour = 0;
    bool bright = false;
    friend bool operator==(const CursesColour&, const CursesColour&) = default;
};
CursesColour curses_colour(PcColour colour);

// A foreground and background pair as the terminal can show it: with 16 colours or more the bright
// colours are colours of their own (8 to 15); with fewer, a bright foreground is the dark colour in
// bold and a bright background is the dark one.
struct ColourChoice {
    short foreground = 0;
    short background = 0;
    bool bold = false;
    friend bool operator==(const ColourChoice&, const ColourChoice&) = default;
};
ColourChoice choose_colours(PcColour foreground, PcColour background, int colours_available);

struct TerminalOptions {
    bool echo = false;
    bool cbreak = true;  // keys arrive one by one; when false, a line at a time
    // The interrupt, quit, suspend and flow-control characters (Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-S,
    // Ctrl-Q) arrive as keys instead of acting on the program, and Enter is not turned into a newline.
    bool raw = false;
    // Characters arrive as the bytes the terminal sent, one key each, instead of decoded characters.
    bool keys_as_bytes = false;
    bool keypad = true;  // function and cursor keys arrive as one code each
    bool cursor_visible = true;
    bool wait_for_keys = true;  // when false, read_key() returns Key::none at once if no key is waiting
    bool track_cursor = true;   // when false, curses may leave the cursor wherever drawing ends
    int escape_delay_ms = 25;   // how long a lone ESC waits for the rest of a key sequence
};

struct TerminalSize {
    int rows = 0;
    int columns = 0;
};

struct Key {
    enum class Kind {
        character,     // code is a Unicode character (or a control code), or a byte with keys_as_bytes
        function,      // code is a curses KEY_ code
        resize,        // the terminal changed its size; size() tells the new one
        none,          // no key was waiting, or a signal cut the wait short
        end_of_input,  // the input has ended: nothing more will come
    };
    Kind kind = Kind::none;
    int code = 0;
};

// Owns curses mode: started by start(), ended when the owner goes. Only one can exist at a time.
// A program that ends through a fatal signal (an abort, a crash) or through SIGTERM or SIGHUP left
// at its default action still gives the terminal back with the modes it had before curses started.
class Terminal {
public:
    // Starts curses on standard input and output, which must be a terminal.
    static Expected<Terminal, std::string> start(const TerminalOptions& options = {});
    Terminal(Terminal&& other) noexcept
        : active_(std::exchange(other.active_, false)), pairs_(std::move(other.pairs_)) {}
    Terminal& operator=(Terminal&&) = delete;
    Terminal(const Terminal&) = delete;
    ~Terminal();

    TerminalSize size() const;
    Key read_key();

    // The curses attributes that show foreground on background (a colour pair, made on first use,
    // and bold where the terminal needs it). Without colours: bold for a bright foreground and
    // reverse video for any background but black.
    unsigned int colours(PcColour foreground, PcColour background);

    // The text cursor: hidden, the usual underline, or a full block (as in insert mode). Where the
    // terminal cannot change its cursor's shape, the block is its most visible cursor.
    enum class CursorShape { hidden, underline, block };
    void set_cursor_shape(CursorShape shape);

    // How the screen is left when curses mode ends: as the program last drew it (as far as the
    // terminal keeps it), or cleared with the cursor in its top left corner.
    enum class Leave { as_drawn, cleared };
    // Whether the terminal gives full-screen programs a screen of their own and shows the one from
    // before when they end, so that nothing a program drew stays after it.
    bool has_own_screen() const;
    // Ends curses mode now; false when the terminal could not be restored.
    bool finish(Leave leave = Leave::as_drawn);

    // While this lives the terminal is the child's, as it was before curses started; when it goes
    // curses mode comes back and the screen is painted again as it was.
    class HandedBack {
    public:
        HandedBack(const HandedBack&) = delete;
        HandedBack& operator=(const HandedBack&) = delete;
        ~HandedBack();

        // What the object does when it is made and when it goes.
        static void release();
        static void reclaim();

    private:
        friend class Terminal;
        explicit HandedBack(Leave leave);
    };
    // Cleared, the child starts on an empty terminal with the cursor in its top left corner, even
    // where the terminal is already handed back.
    [[nodiscard]] HandedBack hand_back(Leave leave = Leave::as_drawn) { return HandedBack(leave); }

private:
    Terminal() : active_(true) {}
    bool active_;
    std::map<std::pair<short, short>, short> pairs_;
};

}  // namespace platform
