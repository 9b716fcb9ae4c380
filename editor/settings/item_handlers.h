// The value handlers of the query items, by the family of settings they report; the item table in
// query_items.cpp names them. Each sits beside the SET handlers of its family.
#pragma once

#include "editor/settings/query_items.h"

namespace pux {

// Searching and the commands over targets: search_items.cpp
int item_zone(Editor& editor, const ItemRequest& request, ItemValues& values);
// The handlers of the key and look items keep one contract. One that answers fills `values` in
// order and returns 0. It returns item_failed when it can give no answer, for instance after a
// refused operand. It returns item_done when it has delivered the output itself, as Rexx variables
// or as messages, so the caller has nothing left to hand over. The shared signature lets one table
// name handlers of every family.
int item_case(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_arbchar(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_scope(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_display(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_nbscope(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_select(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_lineflag(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_point(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tabs(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_regexp(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_word(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_linend(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_targetsave(Editor& editor, const ItemRequest& request, ItemValues& values);

// Columns, tabs and width: column_items.cpp
int item_column(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_verify(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_vershift(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_margins(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tabsin(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tabsout(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tabkey(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_width(Editor& editor, const ItemRequest& request, ItemValues& values);

// The file's names and how it is written, and the editor's paths: file_items.cpp
int item_fname(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_fext(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_fpath(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_fmode(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_filename(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_efileid(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_filestatus(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_dirfileid(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_size(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_backup(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_autosave(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_alt(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_eolout(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_trailing(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_macroext(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_dirinclude(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_defsort(Editor& editor, const ItemRequest& request, ItemValues& values);

// Keyword and value items: general_items.cpp
int item_inputmode(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_interface(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_cmdarrows(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_newlines(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_msgmode(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_autoscroll(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_equivchar(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_lastop(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_pscreen(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_readonly(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_rexxhalt(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_rexxoutput(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_compat(Editor& editor, const ItemRequest& request, ItemValues& values);

// The screen: screen_items.cpp
int item_colour(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_reserved(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_screen(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_lscreen(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_cmdline(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_prefix(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_idline(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_scale(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tabline(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_curline(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_hexshow(Editor& editor, const ItemRequest& request, ItemValues& values);

// The screen's looks: look_items.cpp
int item_statopt(Editor& editor, const ItemRequest& request, ItemValues& values);
// Gives OFF alone while control characters are off, whatever the operand. Otherwise an empty
// operand or "*" gives three values: ON, the escape character (empty text if none is set) and the
// characters in use, parted by blanks. A single character gives PROTECT or NOPROTECT and then its
// colour. A longer operand, or a character that holds no slot, shows a message and fails.
int item_ctlchar(Editor& editor, const ItemRequest& request, ItemValues& values);
// Without an operand the first value is the state; the label format follows it except for
// item_show and item_modify. A number gives the text of that label, counted from 1, and "*" gives
// one value per label, though QUERY refuses "*". Any operand fails with a message unless soft
// labels were enabled at startup.
int item_slk(Editor& editor, const ItemRequest& request, ItemValues& values);
// Gives two values, ON or OFF and a list of code ranges. The list is empty both when no code shows
// as itself (OFF) and when each of the 256 does (ON). The operand is ignored.
int item_etmode(Editor& editor, const ItemRequest& request, ItemValues& values);
// Gives one word, spelled in full, that SET STATUSLINE takes back unchanged.
int item_statusline(Editor& editor, const ItemRequest& request, ItemValues& values);
// Gives one word, or three values for a selection: SELECT, the low level and the high level. It
// reads the settings of the current view, so there must be one.
int item_highlight(Editor& editor, const ItemRequest& request, ItemValues& values);
// Gives the character set last, as a text of length one. After SET NONDISP this can differ from
// what the screen shows, since the display table keeps the old character until SET ETMODE runs
// again.
int item_nondisp(Editor& editor, const ItemRequest& request, ItemValues& values);

// Syntax colouring: syntax_items.cpp
int item_ecolour(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_colouring(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_autocolour(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_parser(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_header(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_synelem(Editor& editor, const ItemRequest& request, ItemValues& values);

// The message rows: row_items.cpp
int item_msgline(Editor& editor, const ItemRequest& request, ItemValues& values);

// Synonyms: synonym_items.cpp
int item_synonym(Editor& editor, const ItemRequest& request, ItemValues& values);

// Pending prefix commands: pending_items.cpp
int item_pending(Editor& editor, const ItemRequest& request, ItemValues& values);

// The state of the editor that no SET changes: state_items.cpp
int item_line(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_length(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_eof(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_tof(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_position(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_cursor(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_field(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_fieldword(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_block(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_ring(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_nbfile(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_lastmsg(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_lastrc(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_getenv(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_profile(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_monitor(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_terminal(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_rexx(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_ui(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_utf8(Editor& editor, const ItemRequest& request, ItemValues& values);
int item_version(Editor& editor, const ItemRequest& request, ItemValues& values);

// Keys and their bindings: key_items.cpp
int item_lastkey(Editor& editor, const ItemRequest& request, ItemValues& values);
// Waits for a key press, and so changes the editor where its neighbours here only read it: the
// screen is repainted first and the key goes into the ring, so a LASTKEY that follows reports it.
// With no terminal to read from it returns at once with the single value "0".
int readv_key(Editor& editor, const ItemRequest& request, ItemValues& values);
// Hands the bindings of one key to Rexx under "showkey", the texts from index 1 and their count at
// index 0, and returns item_done. Only an unknown key name is answered through `values`, with
// INVALID KEY, and that counts as success.
int item_showkey(Editor& editor, const ItemRequest& request, ItemValues& values);
// One key name, or a mouse action written as "action in window", gives one value. An empty
// operand, "*", "key" or "mouse" asks for a list, which goes to Rexx under "define"; only EXTRACT
// may ask for it, and other calls fail.
int item_define(Editor& editor, const ItemRequest& request, ItemValues& values);

}  // namespace pux
