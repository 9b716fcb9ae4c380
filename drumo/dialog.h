// How the file operations ask the user and report what went wrong, without knowing the screen.
#pragma once

#include <string>
#include <string_view>

namespace drumo {

// Answers of a one-key question: an upper-case letter of the allowed keys, 13, 27, or -1 when the
// terminal changed size.
inline constexpr int key_escape = 27;

// A name or other outside text inside a message, whose '*' must not break the message's lines.
inline std::string field(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '*') c = '\x1f';
    return out;
}

class Dialog {
public:
    virtual ~Dialog() = default;
    virtual int ask(std::string_view question, std::string_view keys) = 0;
    virtual void error(const std::string& message) = 0;
    virtual void warning(const std::string& message) = 0;
    virtual void internal_error(const std::string& message) = 0;
};

}  // namespace drumo
