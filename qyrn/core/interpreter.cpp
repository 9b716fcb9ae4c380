#include "qyrn/core/interpreter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "qyrn/core/messages.h"

namespace qyrn {

volatile std::sig_atomic_t interrupt_requested = 0;

Interpreter::Interpreter() {
    refresh_cwd();
    output.follow_descriptor();
}

bool Interpreter::deliver_output() {
    auto failure = output.take_failure();
    if (!failure) return true;
    errno = failure->value();
    report(*this, Error::stream_module, streams.output_name(), with_reason);
    return false;
}

void Interpreter::print_colour(ColourWord c) {
    if (::isatty(1)) print(colour_sequence(c));
}

int Interpreter::ending_status(int asked) {
    deliver_output();
    bool lost = in_child ? output.lost_here() : output.lost_anywhere();
    return asked == 0 && lost ? 1 : asked;
}

void Interpreter::refresh_cwd() {
    std::string buffer(4096, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return;
        buffer.resize(buffer.size() * 2);
    }
    cwd_ = buffer.c_str();
}

bool Interpreter::change_directory(const std::string& path) {
    bool changed = ::chdir(path.c_str()) == 0;
    int saved = errno;
    refresh_cwd();
    errno = saved;
    return changed;
}

void Interpreter::check_interrupt() {
    if (!interrupt_requested) return;
    interrupt_requested = 0;
    throw Interrupted{};
}

void Interpreter::set_result(int result) {
    last_result = result;
    if (result != last_errorlevel) {
        variables.set("ERRORLEVEL", std::to_string(result));
        last_errorlevel = result;
    }
}

void Interpreter::reap_children() {
    std::erase_if(unwaited, [](pid_t pid) {
        int status;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

std::optional<std::string> read_input_line(Interpreter& interpreter) {
    interpreter.flush();
    std::string line;
    while (true) {
        char c;
        ssize_t n = ::read(0, &c, 1);
        if (n < 0 && errno == EINTR) {
            interpreter.check_interrupt();
            continue;
        }
        if (n <= 0) break;
        // A CR ends the line at once (nothing can be peeked at on a pipe); the LF of a CR LF pair is
        // then dropped when it comes.
        bool pair_end = interpreter.input_after_cr && c == '\n';
        interpreter.input_after_cr = c == '\r';
        if (pair_end) continue;
        if (c == '\r') {
            line += '\n';
            return line;
        }
        line += c;
        if (c == '\n') return line;
    }
    if (line.empty()) return std::nullopt;
    return line;
}

}  // namespace qyrn
