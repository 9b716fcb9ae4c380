// The printer that PRINT writes to: the PRINTER name opened for appending on first use and kept
// open between commands, so that several PRINT commands make one job; closed at exit.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace pux {

class Printer {
public:
    bool is_open() const { return static_cast<bool>(fd_); }
    // Opens the name for appending unless open already; the failure says why.
    platform::Status open(const std::string& name);
    platform::Status write(std::string_view text);
    // Closes the printer; a delayed write error shows here.
    platform::Status close();

private:
    std::string name_;
    platform::UniqueFd fd_;
};

}  // namespace pux
