// The handlers of the SET items; the command table names them.
#pragma once

#include <string_view>

namespace pux {

class Editor;

// The SET command itself, which finds the item named by its first word: set_dispatch.cpp
int command_set(Editor& editor, std::string_view operands);

// How a file is written: file_items.cpp
int set_eolout(Editor& editor, std::string_view operands);
int set_trailing(Editor& editor, std::string_view operands);

// Searching and the commands over targets: search_items.cpp (the ON/OFF items are rows made in
// switch_items.h)
int set_zone(Editor& editor, std::string_view operands);
int set_case(Editor& editor, std::string_view operands);
int set_arbchar(Editor& editor, std::string_view operands);
int set_scope(Editor& editor, std::string_view operands);
int set_display(Editor& editor, std::string_view operands);
int set_select(Editor& editor, std::string_view operands);
int set_lineflag(Editor& editor, std::string_view operands);
int set_tabs(Editor& editor, std::string_view operands);
int set_regexp(Editor& editor, std::string_view operands);
int set_word(Editor& editor, std::string_view operands);
int set_linend(Editor& editor, std::string_view operands);
int set_targetsave(Editor& editor, std::string_view operands);
int set_point(Editor& editor, std::string_view operands);

// The screen: screen_items.cpp
int set_insertmode(Editor& editor, std::string_view operands);
int set_colour(Editor& editor, std::string_view operands);
int set_reserved(Editor& editor, std::string_view operands);
int set_screen(Editor& editor, std::string_view operands);
int set_cmdline(Editor& editor, std::string_view operands);
int set_prefix(Editor& editor, std::string_view operands);
int set_scale(Editor& editor, std::string_view operands);
int set_tabline(Editor& editor, std::string_view operands);
int set_curline(Editor& editor, std::string_view operands);
int set_hexshow(Editor& editor, std::string_view operands);

}  // namespace pux
