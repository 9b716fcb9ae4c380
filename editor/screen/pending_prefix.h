// A prefix command typed beside a line and not yet carried out. The file keeps these in line order;
// the line points back at its entry, and an entry whose line is deleted loses its line. A prefix
// synonym is another name for a prefix command, kept editor-wide.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/core/line_list.h"

namespace pux {

struct PendingPrefix {
    std::uint64_t id = 0;      // tells entries apart after a macro may have freed some
    LineNode* line = nullptr;  // null once the line is gone
    std::string text;          // as typed, without blanks at either end; '?' in front when invalid
    std::string command;
    std::array<std::string, 3> operands;
    LineNumber count = 0;
    int index = -1;  // the table row; -1 none or cleared, -2 found invalid
    bool block = false;
    bool shadow = false;  // the line was hidden when the text was typed
    bool set_by_command = false;
    bool done = false;
    bool running = false;  // being tried as a prefix macro, which may start a pass of its own
};

struct PrefixSynonym {
    std::string synonym;
    std::string command;
};

}  // namespace pux
