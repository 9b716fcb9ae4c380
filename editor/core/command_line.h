// Running command text: a command line is cut at LINEND into commands, each found in the command
// table and run. This is the one path by which typed commands, key bindings, macros and the
// profile reach the handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/editor.h"

namespace pux {

struct CommandDefinition;

struct CommandWord {
    std::string word;
    std::string operands;
};

// The command word and its operands: "?" and "=" are words by themselves, text that starts with no
// letter is a word whole (/abc/, :5, !dir), otherwise the word is the leading letters.
CommandWord split_command_word(std::string_view text);

// Cuts text at every delimiter into at most `most` pieces; runs of delimiters make no empty
// pieces, and the last piece keeps the rest of the text, delimiters included.
std::vector<std::string> split_at_delimiter(std::string_view text, char delimiter, size_t most);

// Command lines and keys run inside commands (macros, keys through HIT, synonyms, "="), so a
// definition that runs itself must end before the stack does.
inline constexpr int max_nesting = 100;

// Counts one level of nesting while a command line or a pressed key runs.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool too_deep() const { return depth_ > max_nesting; }

private:
    int& depth_;
};

// Runs every command of the line and returns the code of the last one run. With as_command (the
// COMMAND command) implied macros are not tried.
int execute_command_line(Editor& editor, std::string_view line, bool as_command = false);

// Finds a target from the current line and moves there, the body of LOCATE, SEARCH and a target
// typed as a command. With WRAP ON a search that reaches the end of the file starts again from the
// other end. `found` tells a target that was found from one that was not (or did not parse).
int locate_target(Editor& editor, std::string_view text, bool report_invalid, bool is_search, bool* found = nullptr);

// Under the CUA interface a CUA block marked in the current view does not outlive the next
// command: a row that keeps it leaves it, one that deletes it (the typing commands) removes its
// text and puts the cursor at its start, and any other unmarks it.
void apply_cua_block_action(Editor& editor, const CommandDefinition& row);
// Deletes the current view's CUA block and puts the cursor where the block began.
int delete_cua_block(Editor& editor);
// With THIGHLIGHT on, a command that changes the text ends the highlight of the target found last:
// some always, some only when they act on the highlighted line.
void apply_highlight_rule(Editor& editor, const CommandDefinition& row);

// Runs a SET item or SOS subcommand: the first word of text names the row.
int execute_set_or_sos_command(Editor& editor, std::string_view text, bool is_set);

}  // namespace pux
