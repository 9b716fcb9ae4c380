// The handlers of the editor's commands, one family to a file; the command table names them.
#pragma once

#include <string_view>

namespace pux {

class Editor;

// Moving the current line: line_pointer.cpp
int command_top(Editor& editor, std::string_view operands);
int command_bottom(Editor& editor, std::string_view operands);
int command_up(Editor& editor, std::string_view operands);
int command_down(Editor& editor, std::string_view operands);
int command_next(Editor& editor, std::string_view operands);

// Writing files and leaving them: file_commands.cpp
int command_file(Editor& editor, std::string_view operands);
int command_ffile(Editor& editor, std::string_view operands);
int command_save(Editor& editor, std::string_view operands);
int command_ssave(Editor& editor, std::string_view operands);
int command_quit(Editor& editor, std::string_view operands);
int command_qquit(Editor& editor, std::string_view operands);

// Finding lines: search_commands.cpp
int command_locate(Editor& editor, std::string_view operands);
int command_search(Editor& editor, std::string_view operands);
int command_find(Editor& editor, std::string_view operands);
int command_findup(Editor& editor, std::string_view operands);
int command_nfind(Editor& editor, std::string_view operands);
int command_nfindup(Editor& editor, std::string_view operands);
int command_all(Editor& editor, std::string_view operands);
int command_tag(Editor& editor, std::string_view operands);

// Replacing strings: change.cpp
int command_change(Editor& editor, std::string_view operands);

// Adding and removing lines: line_commands.cpp
int command_add(Editor& editor, std::string_view operands);
int command_input(Editor& editor, std::string_view operands);
int command_delete(Editor& editor, std::string_view operands);
int command_duplicate(Editor& editor, std::string_view operands);

// The columns of one line: column_commands.cpp
int command_clocate(Editor& editor, std::string_view operands);
int command_cdelete(Editor& editor, std::string_view operands);
int command_cfirst(Editor& editor, std::string_view operands);
int command_clast(Editor& editor, std::string_view operands);
int command_cappend(Editor& editor, std::string_view operands);
int command_cinsert(Editor& editor, std::string_view operands);
int command_creplace(Editor& editor, std::string_view operands);
int command_coverlay(Editor& editor, std::string_view operands);
int command_cmatch(Editor& editor, std::string_view operands);

// Rewriting characters in place: line_rewrites.cpp
int command_lowercase(Editor& editor, std::string_view operands);
int command_uppercase(Editor& editor, std::string_view operands);
int command_shift(Editor& editor, std::string_view operands);
int command_expand(Editor& editor, std::string_view operands);
int command_compress(Editor& editor, std::string_view operands);
int command_toascii(Editor& editor, std::string_view operands);

// SOS subcommands: sos.cpp
int command_sos(Editor& editor, std::string_view operands);

}  // namespace pux
