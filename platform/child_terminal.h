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

// Told before a program started with the terminal as its output gets it, so that the one who
// runs the screen can keep what the program writes in sight; null for nobody.
void set_program_watcher(void (*before_program)());

// While this lives the terminal is the child's; without an owner it does nothing.
class ChildTerminal {
public:
    // What the child does with the terminal: only reads from it, or writes on it (the watcher
    // hears of those).
    enum class Use { input, output };
    explicit ChildTerminal(Use use);
    ~ChildTerminal();
    ChildTerminal(const ChildTerminal&) = delete;
    ChildTerminal& operator=(const ChildTerminal&) = delete;

private:
    const TerminalOwner* owner_;
};

}  // namespace platform
