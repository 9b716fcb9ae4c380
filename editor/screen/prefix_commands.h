// Prefix commands: text typed beside a line becomes a pending entry of its file when the line is
// stored, and one pass later carries out every pending entry, pairing the halves of block commands
// and finding the destination of copies and moves. A macro file named like the command runs in its
// place.
#pragma once

#include <array>
#include <span>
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
    bool name_operand = false;  // the operand names a line
    // The target counts hidden lines too, and one that begins with '-' counts up from the end of
    // the hidden run the line belongs to.
    bool hidden_run_target = false;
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

// The table that the COMPAT feel chooses: the panel feel has a table of its own.
std::span<const PrefixCommandDef> prefix_table(const Editor& editor);
// The row a typed command names: through a prefix synonym (exactly), else by name without regard
// to case; -1 when none.
int find_prefix_command(const Editor& editor, std::string_view command);
const PrefixCommandDef& prefix_command(const Editor& editor, int index);

// Prefix synonyms. Defining a synonym as its own command deletes it. Lookups are exact.
void set_prefix_synonym(Editor& editor, std::string_view synonym, std::string_view command);
// The synonym of a command, or the command itself.
std::string_view find_prefix_synonym(const Editor& editor, std::string_view command);
// The command a synonym stands for, or the text itself.
std::string_view resolve_prefix_synonym(const Editor& editor, std::string_view text);

// Turns the typed prefix text of a line into its pending entry; blank text removes the entry.
void set_pending_prefix_command(Editor& editor, FileDescriptor& file, LineNode& line, std::string_view typed,
                                bool block = false, bool set_by_command = false);
// Marks the entry of a line cleared; the next pass removes it.
void clear_pending_prefix_entry(PendingPrefix& entry);
// Removes every pending entry of the file.
void delete_pending_prefix_entries(FileDescriptor& file);

// Carries out the pending prefix commands of the current file: 0, or 6 when a prefix macro left the
// ring empty.
int execute_prefix_commands(Editor& editor);

}  // namespace pux
