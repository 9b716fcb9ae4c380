// Runs a full-screen program of this build on a pseudo-terminal, keeps what it shows in a terminal
// emulator, and lets a test type keys and wait for what the screen should show. Tests never sleep
// for a fixed time: they wait for a text or a condition, with a time limit only for failure.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace harness {

using namespace std::chrono_literals;

struct ScreenOptions {
    int rows = 24;
    int cols = 80;
    std::vector<std::string> args{};
    std::vector<std::pair<std::string, std::string>> env{};  // set over the test's environment
    std::vector<std::string> unset{};
    std::string directory{};  // working directory; empty: the test's
    std::string term = "xterm-256color";
    long file_size_limit = -1;      // when set, writes past this many bytes fail as on a full disk
    long address_space_limit = -1;  // when set, the program's memory ends at this many bytes
    bool unprivileged = false;      // when the tests run as root, the program runs as unprivileged_id
};

// One cell of the emulated screen.
struct Cell {
    std::string glyph;  // UTF-8; " " for an empty cell
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    int foreground = -1;  // palette index, or -1 for the terminal's default
    int background = -1;
};

struct CursorPosition {
    int row = 0;
    int col = 0;
    bool operator==(const CursorPosition&) const = default;
};

class Screen {
public:
    Screen(std::string_view program, const ScreenOptions& options = {});
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void send(std::string_view keys);
    // Takes in what the program writes until text is on the screen; false when time runs out. The
    // limit is generous: a test waits only as long as the program needs, and a loaded machine or a
    // sanitizer build may need much longer than a quiet one.
    bool wait_for(std::string_view text, std::chrono::milliseconds limit = 30s);
    bool wait_until(const std::function<bool(const Screen&)>& condition, std::chrono::milliseconds limit = 30s);
    // Whether the program sleeps in a read while the terminal hands it keys one at a time, as it
    // does while it waits for a key: a key sent now is not thrown away with the settings of a
    // terminal still being set up, and a resize now is not missed by a program on its way to the
    // read. Wait for it with wait_until.
    bool waits_for_key() const;
    // Waits for the program to end and returns its exit status (128 + n after signal n).
    std::optional<int> wait_exit(std::chrono::milliseconds limit = 30s);

    // Closes the terminal as a lost connection does: the program gets SIGHUP and its reads fail.
    void hang_up();
    // Sends the program a signal, as another process of the user would.
    void signal(int number);

    // Changes the terminal size; the program gets SIGWINCH as from a real terminal.
    void resize(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    std::string row(int r) const;  // trailing blanks removed
    std::string text() const;      // every row, each ending in '\n'
    Cell cell(int r, int c) const;
    CursorPosition cursor() const;
    // The cursor's shape as the program last set it.
    enum class CursorShape { terminal_default, block, underline, bar };
    CursorShape cursor_shape() const { return cursor_shape_; }
    bool contains(std::string_view text) const { return this->text().find(text) != std::string::npos; }
    int bells() const { return bells_; }  // how often the program rang the terminal's bell

private:
    // Reads output for at most limit (or until the program closes the terminal); true if any came.
    bool pump(std::chrono::milliseconds limit);

    int rows_;
    int cols_;
    int master_ = -1;
    int pid_ = -1;
    std::optional<int> status_;
    bool closed_ = false;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    CursorShape cursor_shape_ = CursorShape::terminal_default;
    int bells_ = 0;
};

// The byte sequences an xterm sends for keys.
namespace keys {
inline constexpr std::string_view up = "\x1b[A", down = "\x1b[B", right = "\x1b[C", left = "\x1b[D";
inline constexpr std::string_view home = "\x1b[H", end = "\x1b[F";
inline constexpr std::string_view page_up = "\x1b[5~", page_down = "\x1b[6~";
inline constexpr std::string_view insert = "\x1b[2~", del = "\x1b[3~";
inline constexpr std::string_view enter = "\r", tab = "\t", escape = "\x1b", backspace = "\x7f";
inline constexpr std::string_view f1 = "\x1bOP", f2 = "\x1bOQ", f3 = "\x1bOR", f4 = "\x1bOS";
inline constexpr std::string_view f5 = "\x1b[15~", f6 = "\x1b[17~", f7 = "\x1b[18~", f8 = "\x1b[19~";
inline constexpr std::string_view f9 = "\x1b[20~", f10 = "\x1b[21~", f11 = "\x1b[23~", f12 = "\x1b[24~";
inline std::string ctrl(char letter) {
    return std::string(1, static_cast<char>(letter & 0x1f));
}
}  // namespace keys

}  // namespace harness
