// The handlers of the editor's commands, one family to a file; the command table names them.
#pragma once

#include <string_view>

namespace pux {

class Editor;
struct FullScreenText;

// Moving the current line: line_pointer.cpp
int command_top(Editor& editor, std::string_view operands);
int command_bottom(Editor& editor, std::string_view operands);
int command_up(Editor& editor, std::string_view operands);
int command_down(Editor& editor, std::string_view operands);
int command_next(Editor& editor, std::string_view operands);

// Editing files, writing them and leaving them: file_commands.cpp
int command_edit(Editor& editor, std::string_view operands);
int command_file(Editor& editor, std::string_view operands);
int command_ffile(Editor& editor, std::string_view operands);
int command_save(Editor& editor, std::string_view operands);
int command_ssave(Editor& editor, std::string_view operands);
int command_quit(Editor& editor, std::string_view operands);
int command_qquit(Editor& editor, std::string_view operands);
int command_redit(Editor& editor, std::string_view operands);
int command_cancel(Editor& editor, std::string_view operands);
int command_ccancel(Editor& editor, std::string_view operands);
int command_directory(Editor& editor, std::string_view operands);
int command_get(Editor& editor, std::string_view operands);

// Saving and restoring a view's settings: preserve.cpp
int command_preserve(Editor& editor, std::string_view operands);
int command_restore(Editor& editor, std::string_view operands);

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
int command_recover(Editor& editor, std::string_view operands);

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

// Moving the cursor and the view: cursor_commands.cpp
int command_cursor(Editor& editor, std::string_view operands);
int command_forward(Editor& editor, std::string_view operands);
int command_backward(Editor& editor, std::string_view operands);
int command_left(Editor& editor, std::string_view operands);
int command_right(Editor& editor, std::string_view operands);
int command_enter(Editor& editor, std::string_view operands);
int command_retrieve(Editor& editor, std::string_view operands);
int command_tabpre(Editor& editor, std::string_view operands);
int command_nextwindow(Editor& editor, std::string_view operands);
int command_rgtleft(Editor& editor, std::string_view operands);
int command_redraw(Editor& editor, std::string_view operands);
int command_refresh(Editor& editor, std::string_view operands);
int command_prevwindow(Editor& editor, std::string_view operands);

// Binding keys: define.cpp
int command_define(Editor& editor, std::string_view operands);
int command_showkey(Editor& editor, std::string_view operands);

// Typing: typing.cpp
int command_text(Editor& editor, std::string_view operands);

// The settings and the editor's state read through the item table: query_commands.cpp
int command_query(Editor& editor, std::string_view operands);
int command_extract(Editor& editor, std::string_view operands);
int command_modify(Editor& editor, std::string_view operands);
int command_status(Editor& editor, std::string_view operands);
int command_readv(Editor& editor, std::string_view operands);
int command_nop(Editor& editor, std::string_view operands);
// The STATUS screen laid out for a terminal of this width.
FullScreenText status_screen_text(Editor& editor, int columns);

// SOS itself and the subcommands of the command line and of listings: sos.cpp
int command_sos(Editor& editor, std::string_view operands);
int sos_execute(Editor& editor, std::string_view operands);
int sos_edit(Editor& editor, std::string_view operands);

// SOS subcommands that edit: sos_screen.cpp
int sos_delchar(Editor& editor, std::string_view operands);
int sos_cuadelchar(Editor& editor, std::string_view operands);
int sos_delback(Editor& editor, std::string_view operands);
int sos_cuadelback(Editor& editor, std::string_view operands);
int sos_delend(Editor& editor, std::string_view operands);
int sos_delword(Editor& editor, std::string_view operands);
int sos_delline(Editor& editor, std::string_view operands);
int sos_addline(Editor& editor, std::string_view operands);
int sos_undo(Editor& editor, std::string_view operands);
int sos_pastecmdline(Editor& editor, std::string_view operands);
int sos_cursorshift(Editor& editor, std::string_view operands);
int sos_cursoradj(Editor& editor, std::string_view operands);
int sos_doprefix(Editor& editor, std::string_view operands);

// SOS subcommands of tab stops and words: sos_tabs.cpp
int sos_tabf(Editor& editor, std::string_view operands);
int sos_tabb(Editor& editor, std::string_view operands);
int sos_settab(Editor& editor, std::string_view operands);
int sos_instab(Editor& editor, std::string_view operands);
int sos_tabwordf(Editor& editor, std::string_view operands);
int sos_tabwordb(Editor& editor, std::string_view operands);

// SOS subcommands that move the cursor: sos_cursor.cpp
int sos_current(Editor& editor, std::string_view operands);
int sos_topedge(Editor& editor, std::string_view operands);
int sos_bottomedge(Editor& editor, std::string_view operands);
int sos_leftedge(Editor& editor, std::string_view operands);
int sos_rightedge(Editor& editor, std::string_view operands);
int sos_firstcol(Editor& editor, std::string_view operands);
int sos_lastcol(Editor& editor, std::string_view operands);
int sos_firstchar(Editor& editor, std::string_view operands);
int sos_endchar(Editor& editor, std::string_view operands);
int sos_startendchar(Editor& editor, std::string_view operands);
int sos_prefix(Editor& editor, std::string_view operands);
int sos_qcmnd(Editor& editor, std::string_view operands);
int sos_tabfieldf(Editor& editor, std::string_view operands);
int sos_tabfieldb(Editor& editor, std::string_view operands);
int sos_marginl(Editor& editor, std::string_view operands);
int sos_marginr(Editor& editor, std::string_view operands);
int sos_parindent(Editor& editor, std::string_view operands);
int sos_makecurr(Editor& editor, std::string_view operands);
int sos_blockstart(Editor& editor, std::string_view operands);
int sos_blockend(Editor& editor, std::string_view operands);

// Marking blocks, copying and moving lines and blocks: block_commands.cpp
int command_mark(Editor& editor, std::string_view operands);
int command_reset(Editor& editor, std::string_view operands);
int command_copy(Editor& editor, std::string_view operands);
int command_move(Editor& editor, std::string_view operands);

// Blocks at the cursor: box_commands.cpp
int command_fillbox(Editor& editor, std::string_view operands);
int command_overlaybox(Editor& editor, std::string_view operands);
int command_clipboard(Editor& editor, std::string_view operands);

// Messages: message_commands.cpp
int command_msg(Editor& editor, std::string_view operands);
int command_emsg(Editor& editor, std::string_view operands);
int command_cmsg(Editor& editor, std::string_view operands);
int command_nomsg(Editor& editor, std::string_view operands);

// Operating-system commands: os_commands.cpp
int command_os(Editor& editor, std::string_view operands);
int command_osquiet(Editor& editor, std::string_view operands);
int command_osnowait(Editor& editor, std::string_view operands);
int command_suspend(Editor& editor, std::string_view operands);
int command_osredir(Editor& editor, std::string_view operands);

// Cutting and joining lines: split_join.cpp
int command_split(Editor& editor, std::string_view operands);
int command_join(Editor& editor, std::string_view operands);
int command_spltjoin(Editor& editor, std::string_view operands);
int command_replace(Editor& editor, std::string_view operands);
int command_controlchar(Editor& editor, std::string_view operands);

// Macros, REXX text and command lines: macro_commands.cpp
int command_macro(Editor& editor, std::string_view operands);
int command_rexx(Editor& editor, std::string_view operands);
int command_command(Editor& editor, std::string_view operands);

// Writing lines out: put_commands.cpp
int command_put(Editor& editor, std::string_view operands);
int command_putd(Editor& editor, std::string_view operands);

// Recording keys, pressing keys and help: key_commands.cpp
int command_record(Editor& editor, std::string_view operands);
int command_hit(Editor& editor, std::string_view operands);
int command_help(Editor& editor, std::string_view operands);

// Talking to a macro's user: popup.cpp, dialog.cpp; named values kept for macros: editv.cpp
int command_popup(Editor& editor, std::string_view operands);
int command_dialog(Editor& editor, std::string_view operands);
int command_alert(Editor& editor, std::string_view operands);
int command_editv(Editor& editor, std::string_view operands);

// Earlier commands and the file tabs: recall_commands.cpp
int command_reexecute(Editor& editor, std::string_view operands);
int command_repeat(Editor& editor, std::string_view operands);
int command_tabfile(Editor& editor, std::string_view operands);

// Printing: print.cpp
int command_print(Editor& editor, std::string_view operands);

// Reordering lines: sort.cpp
int command_sort(Editor& editor, std::string_view operands);

}  // namespace pux
