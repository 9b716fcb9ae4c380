// The process's standard input, read through one buffer by every reader in the process, so that
// none of them reads ahead of another: a line taken by one is the next line for the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class StandardInput {
public:
    // The bytes read but not yet taken; when there are none, waits for more (handing the terminal
    // back in its normal mode while it waits). Empty only at the end of the input.
    std::string_view available();
    // What is buffered now, without waiting.
    std::string_view buffered() const { return std::string_view(bytes_).substr(used_); }
    void take(std::size_t count) { used_ += count; }
    // The end has been met by a read; until then more may come.
    bool ended() const { return ended_ && used_ == bytes_.size(); }

    // The next line without its LF (a CR before it stays); none at the end of the input.
    std::optional<std::string> read_line();

private:
    std::string bytes_;
    std::size_t used_ = 0;
    bool ended_ = false;
};

StandardInput& standard_input();

}  // namespace platform
