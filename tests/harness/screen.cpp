/*
 * Puts a program behind a pseudo-terminal and lets libvterm play the terminal, so that a test can
 * look at the resulting cells. Keys go from send to the master side, and the emulator's own
 * answers to the program take the same way. Output comes back only when pump reads it and feeds
 * the emulator, so rows, cursor and bell count stand still until a waiting method pumps. status_
 * being set means the child has been reaped, and closed_ that no more output will be read.
 */
#include "tests/harness/screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/process.h"
#include "tests/harness/run.h"

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

// Serves both send and libvterm's output callback, hence the untyped user pointer. It reads the
// descriptor through that pointer at each call, so after hang_up it sees -1, the write fails and
// the bytes go nowhere.
void forward_to_program(const char* bytes, size_t length, void* user) {
    int master = *static_cast<int*>(user);
    while (length > 0) {
        ssize_t n = ::write(master, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

// The lead byte tells the length and each further byte carries six bits. U+20AC takes the third
// branch: 0xe0 | 2, 0x80 | 0x02 and 0x80 | 0x2c give e2 82 ac.
void append_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

int palette_index(const VTermColor& colour, bool foreground) {
    // The default test comes first, because libvterm marks a default colour with a flag beside its
    // kind, so such a colour can also count as indexed.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;  // a direct RGB colour, which the suite's programs never set
}

}  // namespace

Screen::Screen(std::string_view program, const ScreenOptions& options) : rows_(options.rows), cols_(options.cols) {
    std::string path = program_path(program);
    winsize size{static_cast<unsigned short>(rows_), static_cast<unsigned short>(cols_), 0, 0};
    ::signal(SIGPIPE, SIG_IGN);
    // The child gets the other side as its controlling terminal and standard streams. The size is
    // set before the program starts, so its first query already finds it.
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("cannot start a pseudo-terminal");
    if (pid_ == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::setenv("TERM", options.term.c_str(), 1);
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        // Applied after the settings above, so a test can replace TERM or bring LINES and COLUMNS
        // back. With those two unset, a program has to ask the terminal for its size.
        for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
        for (const auto& name : options.unset) ::unsetenv(name.c_str());
        // The program is opened while the test's own rights hold, so that the user it then runs as
        // needs no way through the folders of the build to it; the terminal is open already.
        int program = -1;
        if (options.unprivileged) {
            program = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (program < 0 || !become_unprivileged()) ::_exit(126);
        }
        // Entered as the user the program will run as, so an unprivileged run needs a directory
        // that user may enter; otherwise the child exits with 126.
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
        if (options.file_size_limit >= 0) {
            // The signal keeps its usual effect: a program that writes files must ready itself for it.
            ::signal(SIGXFSZ, SIG_DFL);
            // The limit holds for regular files only, so what the program draws on the terminal
            // does not count against it.
            rlimit limit{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.address_space_limit >= 0) {
            rlimit limit{static_cast<rlim_t>(options.address_space_limit),
                         static_cast<rlim_t>(options.address_space_limit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> argv{path.data()};
        for (const auto& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (program >= 0)
            ::fexecve(program, argv.data(), environ);
        else
            ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    vterm_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vterm_, 1);
    // libvterm keeps this address, and below the address of the Screen itself, for as long as it
    // lives. Both stay valid because a Screen can be neither copied nor moved.
    vterm_output_set_callback(vterm_, forward_to_program, &master_);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    // Static because libvterm stores the pointer to this table and does not copy it.
    static const VTermScreenCallbacks callbacks = {
        .settermprop =
            [](VTermProp property, VTermValue* value, void* user) {
                if (property != VTERM_PROP_CURSORSHAPE) return 1;
                auto* screen = static_cast<Screen*>(user);
                switch (value->number) {
                case VTERM_PROP_CURSORSHAPE_BLOCK: screen->cursor_shape_ = CursorShape::block; break;
                case VTERM_PROP_CURSORSHAPE_UNDERLINE: screen->cursor_shape_ = CursorShape::underline; break;
                case VTERM_PROP_CURSORSHAPE_BAR_LEFT: screen->cursor_shape_ = CursorShape::bar; break;
                default: break;
                }
                return 1;
            },
        .bell =
            [](void* user) {
                ++static_cast<Screen*>(user)->bells_;
                return 1;
            },
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
}

Screen::~Screen() {
    // Once status_ is set the child has been reaped and its number may belong to another process,
    // so it must not be signalled. Otherwise SIGKILL, which cannot be caught, makes sure that the
    // wait ends.
    if (!status_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (master_ >= 0) ::close(master_);
    if (vterm_) vterm_free(vterm_);
}

void Screen::send(std::string_view keys) {
    forward_to_program(keys.data(), keys.size(), &master_);
}

// Waits for the first output only, then takes all that is there without waiting again. This relies
// on the master being non-blocking: otherwise the last read would hang until the program wrote
// more.
bool Screen::pump(std::chrono::milliseconds limit) {
    if (closed_) {
        ::poll(nullptr, 0, static_cast<int>(limit.count()));  // nothing more will come; just let time pass
        return false;
    }
    pollfd p{master_, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(limit.count()));
    // A timeout and an interrupted poll look the same to the caller, which checks its own
    // deadline.
    if (ready <= 0) return false;
    bool any = false;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            vterm_input_write(vterm_, buffer, static_cast<size_t>(n));
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: all read for now. EIO or end of file: the program has closed the terminal.
        if (n == 0 || errno == EIO) closed_ = true;
        return any;
    }
}

bool Screen::wait_until(const std::function<bool(const Screen&)>& condition, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    for (;;) {
        // Tested before the deadline, so even a limit of zero gets one look at the screen, and
        // output that came in the last slice still counts.
        if (condition(*this)) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // pump returns early when output arrives, so the condition is tested again soon after each
        // change; 50 ms is the longest pause between two tests, and the time left shortens the
        // last one.
        pump(std::min(left, std::chrono::milliseconds(50)));
    }
}

bool Screen::wait_for(std::string_view text, std::chrono::milliseconds limit) {
    return wait_until([text](const Screen& screen) { return screen.contains(text); }, limit);
}

bool Screen::waits_for_key() const {
    if (status_ || master_ < 0) return false;
    // The master reports the terminal modes the program set on its side.
    termios modes{};
    // With ICANON set the terminal holds keys back until a line is complete, so a read there is
    // not a wait for a single key.
    if (::tcgetattr(master_, &modes) != 0 || (modes.c_lflag & ICANON)) return false;
    // The system call the program sleeps in, by number, or "running" when it sleeps in none.
    std::ifstream state("/proc/" + std::to_string(pid_) + "/syscall");
    long call = -1;
    // For "running" no number can be read, so the stream fails and the answer is false.
    return static_cast<bool>(state >> call) && call == SYS_read;
}

std::optional<int> Screen::wait_exit(std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (!status_) {
        // Pumping goes on while waiting, since a program blocked on a full terminal could not
        // exit. It also paces the loop, even after the terminal has closed.
        pump(std::chrono::milliseconds(20));
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = platform::decode_wait_status(status);
            // Takes in what the program wrote between the last pump and its end, so a test can
            // still check its final screen.
            pump(std::chrono::milliseconds(0));
        } else if (Clock::now() >= deadline) {
            return std::nullopt;
        }
    }
    return status_;
}

// The child is not reaped here: wait_exit still collects its status, and the destructor still
// kills it if nobody did.
void Screen::hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    closed_ = true;
}

void Screen::signal(int number) {
    if (!status_) ::kill(pid_, number);
}

// The ioctl is what makes the kernel send SIGWINCH; on Linux, setting the size the terminal
// already has sends none. The emulator has the new size before pump can feed it the program's
// redraw.
void Screen::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vterm_, rows, cols);
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
}

Cell Screen::cell(int r, int c) const {
    VTermScreenCell raw{};
    Cell cell;
    // A position outside the screen gives a Cell with an empty glyph, while a blank cell inside
    // gives a space.
    if (!vterm_screen_get_cell(screen_, VTermPos{r, c}, &raw)) return cell;
    // A cell holds a base character and any combining ones after it, ended by a zero unless the
    // array is full.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i]; ++i) append_utf8(cell.glyph, raw.chars[i]);
    if (cell.glyph.empty()) cell.glyph.push_back(' ');
    cell.bold = raw.attrs.bold;
    cell.reverse = raw.attrs.reverse;
    cell.underline = raw.attrs.underline != 0;
    cell.foreground = palette_index(raw.fg, true);
    cell.background = palette_index(raw.bg, false);
    return cell;
}

std::string Screen::row(int r) const {
    std::string line;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell raw{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &raw);
        if (raw.width == 0 && c > 0) continue;  // the right half of a wide character
        // A cell without a character counts as a space, so text that starts at column 4 of an
        // empty row comes out after four spaces.
        if (!raw.chars[0]) {
            line += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i]; ++i) append_utf8(line, raw.chars[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Because of the line ends, contains finds a text only within one row: words that wrap onto the
// next row do not match.
std::string Screen::text() const {
    std::string all;
    for (int r = 0; r < rows_; ++r) {
        all += row(r);
        all += '\n';
    }
    return all;
}

CursorPosition Screen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return {position.row, position.col};
}

}  // namespace harness
