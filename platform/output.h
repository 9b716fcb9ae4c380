// Standard output for programs that print much: buffered, written whole, and a failed write is
// noticed at once, so that a full disk or a closed pipe ends the program with a message instead of
// output silently lost.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace platform {

class StandardOutput {
public:
    explicit StandardOutput(std::string_view program, int fd = 1) : program_(program), fd_(fd) {}
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void write(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= flush_size) flush();
    }
    void put(char c) {
        buffer_ += c;
        if (buffer_.size() >= flush_size) flush();
    }
    template <typename... Args>
    void print(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(buffer_), format, std::forward<Args>(args)...);
        if (buffer_.size() >= flush_size) flush();
    }

    void flush();
    // True once a write has failed; what follows is dropped.
    bool failed() const { return failed_; }
    // Flushes and returns the exit status: 0, or 1 after "PROGRAM: write error: REASON" on stderr.
    int finish();

private:
    static constexpr size_t flush_size = size_t{64} * 1024;
    std::string program_;
    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace platform
