// Handing the terminal to a program started while the screen is in curses mode: the owner of the
// terminal says how to give it up and take it back; whoever starts a program only asks, so code
// without curses (the REXX interpreter) needs no screen of its own.
#pragma once

namespace platform {

struct TerminalOwner {
    void (*release)();  // the terminal in its normal mode, as before curses started
    void (*reclaim)();  // curses mode again, the screen painted as it was
};

// Made by the terminal's owner when curses starts; null when it ends.
void set_terminal_owner(const TerminalOwner* owner);

// While this lives the terminal is the child's; without an owner it does nothing.
class ChildTerminal {
public:
    ChildTerminal();
    ~ChildTerminal();
    ChildTerminal(const ChildTerminal&) = delete;
    ChildTerminal& operator=(const ChildTerminal&) = delete;

private:
    const TerminalOwner* owner_;
};

}  // namespace platform
