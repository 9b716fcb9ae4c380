// The command table: every editor command, SET item and SOS subcommand is one row, found by its
// minimum abbreviation. The first row that matches wins, so the order of the rows is part of the
// language: "back" is SET BACKUP, not BACKWARD.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pux {

class Editor;

using CommandHandler = int (*)(Editor& editor, std::string_view operands);

enum class RowKind : std::uint8_t { command, set, sos };

// What is special about a row; a row with none of these runs in batch mode and on a read-only file,
// needs a file in the ring, has its operands stripped of blanks, resets a CUA block and leaves the
// target highlight alone.
enum RowFlag : std::uint16_t {
    not_in_batch = 1 << 0,
    changes_file = 1 << 1,        // refused on a read-only file
    empty_ring_ok = 1 << 2,       // runs with no file in the ring
    keep_blanks = 1 << 3,         // the operands reach the handler unstripped
    input_mode_ok = 1 << 4,       // allowed while a line is read on the command line
    first_profile_only = 1 << 5,  // skipped when the profile runs for the second and later files
    cua_keep = 1 << 6,            // a marked CUA block stays
    cua_delete = 1 << 7,          // a marked CUA block's text is deleted first
    clears_highlight = 1 << 8,
    clears_highlight_on_focus = 1 << 9,  // only when the focus line is the highlighted one
};

struct CommandDefinition {
    std::string_view name;
    int min_abbrev = 1;  // 0: reached only through its default key
    RowKind kind = RowKind::command;
    std::uint16_t flags = 0;
    CommandHandler handler = nullptr;
    int default_key = -1;
    std::string_view default_operands;

    bool has(RowFlag flag) const { return (flags & flag) != 0; }
};

std::span<const CommandDefinition> command_table();

// Which rows a word is looked up among: a command line sees commands and SET items.
enum class Lookup : std::uint8_t { command_line, set, sos };

// The first row of the lookup whose name the word abbreviates (case-blind, at least min_abbrev
// letters); rows reached only by key never match. Null when none.
const CommandDefinition* find_command(std::string_view word, Lookup lookup);

// Whether word is a case-blind abbreviation of name of at least min_abbrev letters.
bool match_abbreviation(std::string_view name, std::string_view word, int min_abbrev);

}  // namespace pux
