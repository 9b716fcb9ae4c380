// The handlers of the SET items; the command table names them.
#pragma once

#include <cstdint>
#include <string>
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

// Keyword and value items: general_items.cpp (the ON/OFF items are rows made in switch_items.h)
int set_inputmode(Editor& editor, std::string_view operands);
int set_interface(Editor& editor, std::string_view operands);
int set_cmdarrows(Editor& editor, std::string_view operands);
int set_newlines(Editor& editor, std::string_view operands);
int set_msgmode(Editor& editor, std::string_view operands);
int set_boundmark(Editor& editor, std::string_view operands);
int set_autoscroll(Editor& editor, std::string_view operands);
int set_equivchar(Editor& editor, std::string_view operands);
int set_clearerrorkey(Editor& editor, std::string_view operands);
int set_lastop(Editor& editor, std::string_view operands);
int set_pscreen(Editor& editor, std::string_view operands);
int set_readonly(Editor& editor, std::string_view operands);
int set_rexxhalt(Editor& editor, std::string_view operands);
int set_rexxoutput(Editor& editor, std::string_view operands);
int set_typeahead(Editor& editor, std::string_view operands);
int set_not_implemented(Editor& editor, std::string_view operands);
int set_compat(Editor& editor, std::string_view operands);
std::string_view compat_name(std::uint8_t mode);

// Columns, tabs and width: column_items.cpp
int set_verify(Editor& editor, std::string_view operands);
int set_margins(Editor& editor, std::string_view operands);
int set_tabsin(Editor& editor, std::string_view operands);
int set_tabsout(Editor& editor, std::string_view operands);
int set_tabkey(Editor& editor, std::string_view operands);
int set_width(Editor& editor, std::string_view operands);

// The file's names and the editor's paths: file_items.cpp
int set_fname(Editor& editor, std::string_view operands);
int set_ftype(Editor& editor, std::string_view operands);
int set_fpath(Editor& editor, std::string_view operands);
int set_fmode(Editor& editor, std::string_view operands);
int set_filename(Editor& editor, std::string_view operands);
int set_backup(Editor& editor, std::string_view operands);
int set_autosave(Editor& editor, std::string_view operands);
int set_alt(Editor& editor, std::string_view operands);
int set_macropath(Editor& editor, std::string_view operands);
int set_macroext(Editor& editor, std::string_view operands);
int set_dirinclude(Editor& editor, std::string_view operands);
int set_defsort(Editor& editor, std::string_view operands);
int set_printer(Editor& editor, std::string_view operands);
int set_xterminal(Editor& editor, std::string_view operands);

// Syntax colouring: syntax_items.cpp
int set_ecolour(Editor& editor, std::string_view operands);
int set_colouring(Editor& editor, std::string_view operands);
int set_autocolour(Editor& editor, std::string_view operands);
int set_parser(Editor& editor, std::string_view operands);
int set_header(Editor& editor, std::string_view operands);

// The message rows: row_items.cpp
int set_msgline(Editor& editor, std::string_view operands);

// The names the queries give these settings.
std::string_view regexp_syntax_name(std::uint32_t bits);
std::string targetsave_text(std::uint32_t kinds);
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
// pending_items.cpp and synonym_items.cpp
int set_pending(Editor& editor, std::string_view operands);
int set_synonym(Editor& editor, std::string_view operands);

// The status-line values and the control characters of reserved lines: look_items.cpp
int set_statopt(Editor& editor, std::string_view operands);
int set_ctlchar(Editor& editor, std::string_view operands);
int set_slk(Editor& editor, std::string_view operands);
int set_etmode(Editor& editor, std::string_view operands);
int set_statusline(Editor& editor, std::string_view operands);
int set_highlight(Editor& editor, std::string_view operands);
int set_nondisp(Editor& editor, std::string_view operands);
// The status line's values that every start begins with: the count of files and the WIDTH.
void add_builtin_status_items(Editor& editor);
// The STATOPT values as the status line shows them from its 11th column, for `columns` columns.
std::string build_statopt_text(Editor& editor, int columns);

}  // namespace pux
