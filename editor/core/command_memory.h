// What the editor remembers of earlier commands: the last one for `=`, the last ones for REPEAT,
// and the twenty-line history that `?` and the command-line keys bring back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pux {

class CommandHistory {
public:
    static constexpr int slots = 20;

    // Adds a command typed at the command line, unless it repeats the one at the retrieval position.
    void add(std::string_view command);
    // Direction 0: the entry at the retrieval position; 1: `count` entries back; -1: `count` entries
    // forward. Null when the history is empty.
    const std::string* retrieve(int direction, int count);
    int count() const { return count_; }
    void clear() { *this = CommandHistory{}; }

private:
    std::array<std::string, slots> texts_;
    int count_ = 0;
    int newest_ = -1;
    int position_ = 0;
    int step_offset_ = 0;
};

struct CommandMemory {
    std::string reexecute;     // the last command run outside macros, for `=`
    std::string repeat;        // the last command typed, for REPEAT
    std::string repeat_macro;  // the same inside macros
    CommandHistory history;
    bool command_line_entry = false;  // the command line now running was typed, not bound to a key
};

class Editor;

// Called for every command of a line that ran or was skipped.
void remember_last_command(Editor& editor, std::string_view command, std::string_view word);
// SOS EXECUTE's entry into the history.
void add_to_command_history(Editor& editor, std::string_view command);

}  // namespace pux
