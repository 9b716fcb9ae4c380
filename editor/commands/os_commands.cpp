// OS, DOS, !, OSQUIET, DOSQUIET, OSNOWAIT, DOSNOWAIT, SUSPEND and OSREDIR.
#include "editor/commands/os_commands.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/screen/terminal_screen.h"
#include "platform/files.h"
#include "platform/process.h"

namespace pux {

namespace {

// The interactive shell: COMSPEC when set, else SHELL, else /bin/sh, started directly.
std::string interactive_shell() {
    for (const char* name : {"COMSPEC", "SHELL"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "/bin/sh";
}

int exit_code(const platform::Result<int>& result) {
    return result ? *result : -1;
}

// The shell runs the command given as its argument, so no quoting is needed.
platform::Result<int> run_with_output(std::string_view command, std::string_view redirection) {
    std::string script = std::string(redirection) + " eval \"$1\"";
    return platform::run_program({"/bin/sh", "-c", script, "sh", std::string(command)});
}

int require_operand(Editor& editor, std::string_view operands) {
    if (operands.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    return rc::ok;
}

}  // namespace

void wait_for_one_key() {
    termios saved{};
    bool is_terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (is_terminal) {
        termios raw = saved;
        // Any key means any key: Ctrl-C, Ctrl-\ and Ctrl-S too, which would otherwise act on the editor.
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        raw.c_iflag &= static_cast<tcflag_t>(~IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    auto read_byte = [](char& byte) {
        ssize_t got;
        while ((got = ::read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
        }
        return got == 1;
    };
    char key = 0;
    bool got = read_byte(key);
    // A key that sends an escape sequence (a cursor or function key) is one key: the rest of its
    // bytes are taken with it, not left to be typed on the command line. Its bytes come together,
    // so a short wait tells it from Escape pressed alone.
    if (got && key == '\x1b' && is_terminal) {
        termios briefly = saved;
        briefly.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        briefly.c_iflag &= static_cast<tcflag_t>(~IXON);
        briefly.c_cc[VMIN] = 0;
        briefly.c_cc[VTIME] = 1;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &briefly);
        char next = 0;
        if (read_byte(next) && (next == '[' || next == 'O')) {
            // CSI: parameters and intermediates up to a final byte; SS3: one byte.
            if (next == 'O') {
                (void)read_byte(next);
            } else {
                while (read_byte(next) && !(next >= 0x40 && next <= 0x7e)) {
                }
            }
        }
    }
    if (is_terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

int run_os_command(Editor& editor, std::string_view command, const OsCommandOptions& options) {
    platform::InterruptShield shield;
    if (options.quiet) return exit_code(run_with_output(command, "exec >/dev/null;"));
    bool wait = options.wait && !command.empty();
    auto run = [&] {
        (void)std::fflush(stdout);
        int code = command.empty() ? exit_code(platform::run_program({interactive_shell()}))
                                   : exit_code(platform::run_shell(command));
        if (wait) {
            (void)std::fputs("\n\nHit any key to continue...", stdout);
            (void)std::fflush(stdout);
            if (editor.curses_running) {
                wait_for_one_key();
                // What a macro still writes while the terminal stays handed back starts a line of its own.
                (void)std::fputc('\n', stdout);
                (void)std::fflush(stdout);
            }
        }
        return code;
    };
    if (!editor.curses_running || !editor.terminal) return run();
    int code = 0;
    {
        // The command starts on a cleared screen, on its second row.
        auto handed = editor.terminal->hand_back(platform::Terminal::Leave::cleared);
        (void)std::fputc('\n', stdout);
        code = run();
    }
    editor.terminal->invalidate();
    return code;
}

int command_os(Editor& editor, std::string_view operands) {
    return run_os_command(editor, operands, {});
}

int command_osquiet(Editor& editor, std::string_view operands) {
    if (int result = require_operand(editor, operands); result != rc::ok) return result;
    return run_os_command(editor, operands, {.quiet = true, .wait = false});
}

int command_osnowait(Editor& editor, std::string_view operands) {
    if (int result = require_operand(editor, operands); result != rc::ok) return result;
    return run_os_command(editor, operands, {.wait = false});
}

int command_suspend(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::too_many_operands, operands);
        return rc::invalid_operand;
    }
    return run_os_command(editor, "", {.wait = false});
}

int command_osredir(Editor& editor, std::string_view operands) {
    using namespace std::literals;
    std::vector<std::string> words = split_operands_quoted(operands, 2, " \t", {Strip::both, Strip::both}, "\"\0"sv);
    if (words.empty() || words[0].empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    // The file is emptied in place, never removed, so that a link or a device stays what it is.
    {
        int fd = ::open(words[0].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            editor.display_error(Message::invalid_or_protected_file, words[0]);
            return rc::invalid_operand;
        }
        ::close(fd);
    }
    platform::InterruptShield shield;
    std::string command = words.size() > 1 ? words[1] : std::string();
    auto result = platform::run_program({"/bin/sh", "-c", "exec >>\"$1\" 2>&1; eval \"$2\"", "sh", words[0], command});
    return exit_code(result);
}

}  // namespace pux
