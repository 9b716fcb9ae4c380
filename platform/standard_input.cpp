#include "platform/standard_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/child_terminal.h"

namespace platform {

namespace {
constexpr std::size_t chunk = std::size_t{64} * 1024;
}  // namespace

std::string_view StandardInput::available() {
    if (used_ < bytes_.size()) return buffered();
    bytes_.resize(chunk);
    used_ = 0;
    ssize_t got;
    {
        // A line typed at the terminal is typed in its normal mode, even while a screen owns it.
        std::optional<ChildTerminal> typed;
        if (::isatty(STDIN_FILENO)) typed.emplace(ChildTerminal::Use::input);
        do {
            got = ::read(STDIN_FILENO, bytes_.data(), chunk);
        } while (got < 0 && errno == EINTR);
    }
    bytes_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    // A terminal's end of input is one empty read: the next read may bring more.
    ended_ = got <= 0;
    return bytes_;
}

std::optional<std::string> StandardInput::read_line() {
    std::string line;
    bool any = false;
    for (std::string_view rest = available(); !rest.empty(); rest = available()) {
        any = true;
        const void* lf = std::memchr(rest.data(), '\n', rest.size());
        if (!lf) {
            line.append(rest);
            take(rest.size());
            continue;
        }
        auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data());
        line.append(rest.substr(0, end));
        take(end + 1);
        return line;
    }
    if (!any) return std::nullopt;
    return line;
}

StandardInput& standard_input() {
    static StandardInput input;
    return input;
}

}  // namespace platform
