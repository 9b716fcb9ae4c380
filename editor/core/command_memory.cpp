/*
 * Records commands in two separate ways. A ring of slots holds the history, with a retrieval
 * position that can move away from the newest entry. Single strings hold the last command, chosen
 * by whether a macro runs and the line was typed. One filter guards both.
 */
#include "editor/core/command_memory.h"

#include "editor/core/command_table.h"
#include "editor/core/editor.h"

namespace pux {

namespace {

// Neither `=` nor `?` is worth repeating: each is a way of repeating something else.
bool is_remembered(std::string_view command) {
    return !command.empty() && command != "=" && command.front() != '?';
}

}  // namespace

void CommandHistory::add(std::string_view command) {
    step_offset_ = 0;
    // Compares with the entry at the retrieval position, so running a recalled command again takes
    // no new slot.
    if (count_ > 0 && texts_[static_cast<size_t>(position_)] == command) return;
    newest_ = (newest_ + 1) % slots;
    position_ = newest_;
    texts_[static_cast<size_t>(newest_)] = command;
    if (count_ < slots) ++count_;
}

const std::string* CommandHistory::retrieve(int direction, int count) {
    if (count_ == 0) return nullptr;
    switch (direction) {
    case 0: break;
    case 1:
        // The first step back after an add stays on the newest entry: after A, B, C, single steps
        // give C, B, A, then C again.
        for (int i = 0; i < count; ++i) {
            if (i == 0) {
                position_ += step_offset_;
                if (position_ < 0) position_ = count_ - 1;
            } else {
                position_ = position_ == 0 ? count_ - 1 : position_ - 1;
            }
        }
        step_offset_ = -1;
        break;
    case -1:
        for (int i = 0; i < count; ++i) position_ = position_ >= count_ - 1 ? 0 : position_ + 1;
        break;
    default: return nullptr;
    }
    return &texts_[static_cast<size_t>(position_)];
}

void remember_last_command(Editor& editor, std::string_view command, std::string_view word) {
    // `=` with operands only fails; it must not take the place of the command that `=` repeats.
    if (!is_remembered(command) || word == "=") return;
    CommandMemory& memory = editor.command_memory;
    if (!editor.in_macro) memory.reexecute = command;
    // REPEAT must not replace the command it repeats, though outside macros `=` has already taken
    // it above.
    if (match_abbreviation("repeat", word, 4) || !editor.command_line_entry) return;
    (editor.in_macro ? memory.repeat_macro : memory.repeat) = command;
}

void add_to_command_history(Editor& editor, std::string_view command) {
    if (editor.in_macro || !is_remembered(command)) return;
    editor.command_memory.history.add(command);
}

}  // namespace pux
