// Prefix commands: text typed beside a line becomes a pending entry of its file when the line is
// stored, and one pass later carries out every pending entry, pairing the halves of block commands
// and finding the destination of copies and moves.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/core/line_list.h"
#include "editor/screen/pending_prefix.h"

namespace pux {

class Editor;
struct FileDescriptor;

using PrefixOperation = int (*)(Editor& editor, PendingPrefix& entry, LineNumber count);

struct PrefixCommandDef {
    std::string_view name;
    bool number_allowed = true;
    bool target_operand = false;
    bool block = false;
    bool readonly_ok = false;
    bool shadow_ok = false;
    LineNumber default_count = 1;
    int priority = 30;
    PrefixOperation operation = nullptr;
    bool post_cursor = false;  // after the pass the cursor goes to the first added line
};

// The command, and up to three operands, of a prefix text: "c5" and "5c" are c with 5.
struct PrefixParts {
    std::string command;
    std::array<std::string, 3> operands;
};
PrefixParts split_prefix_text(std::string_view text);

// The table row whose name is the command (without regard to case), or -1.
int find_prefix_command(std::string_view command);
const PrefixCommandDef& prefix_command(int index);

// Turns the typed prefix text of a line into its pending entry; blank text removes the entry.
void set_pending_prefix_command(Editor& editor, FileDescriptor& file, LineNode& line, std::string_view typed);

// Carries out the pending prefix commands of the current file.
int execute_prefix_commands(Editor& editor);

}  // namespace pux
