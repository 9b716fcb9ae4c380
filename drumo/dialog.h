// How the file operations ask the user and report what went wrong, without knowing the screen.
#pragma once

#include <string>
#include <string_view>

#include "drumo/key_codes.h"

namespace drumo {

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
    // The answer: an upper-case letter of the allowed keys, key_enter, key_escape, or -1 when the
    // terminal changed size.
    virtual int ask(std::string_view question, std::string_view keys) = 0;
    virtual void error(const std::string& message) = 0;
    virtual void warning(const std::string& message) = 0;
    virtual void internal_error(const std::string& message) = 0;
};

}  // namespace drumo
