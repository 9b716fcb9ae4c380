#include "qyrn/command/commands.h"

namespace qyrn {

std::vector<CommandRow<Handler>> command_table() {
    auto command = [](const char* name, Handler handler, int separator_after) {
        CommandRow<Handler> row;
        row.name = name;
        row.handler = handler;
        row.separator_after = separator_after;
        return row;
    };
    return {
        command("ECHO", command_echo, 0),
        command("EXIT", command_exit, 4),
        command("PAUSE", command_pause, 5),
        command("SET", command_set, 3),
        command("SETLOCAL", command_setlocal, 8),
        {.name = "HELP", .handler = nullptr, .alias = "hlp.bat", .separator_after = 4, .is_alias = true},
        command("REM", command_rem, 3),
        command("CLS", command_cls, 3),
        command("COLOR", command_color, 5),
        command("TITLE", command_title, 5),
        command("TYPE", command_type, 4),
        command("MORE", command_more, 4),
        command("GOTO", command_goto, 4),
        command("GOTO:", command_goto, 0),
        command("START", command_start, 5),
        command("CD", command_cd, 2),
        command("CHDIR", command_cd, 5),
        command("DIR", command_dir, 3),
        command("IF", command_if, 2),
        command("DEL", command_del, 3),
        command("ERASE", command_del, 5),
        command("REN", command_ren, 3),
        command("RENAME", command_ren, 6),
        command("MOVE", command_copy, 4),
        command("MD", command_md, 2),
        command("MKDIR", command_md, 5),
        command("RD", command_rd, 2),
        command("RMDIR", command_rd, 5),
        command("COPY", command_copy, 4),
        command("FOR", command_for, 3),
        command("(", command_block, 0),
        command("CALL", command_call, 4),
        command("CALL:", command_call, 0),
        command("ALIAS", command_alias, 5),
        command("SHIFT", command_shift, 5),
        command("FIND", command_find, 4),
        command("BREAK", command_break, 5),
        command("CHCP", command_chcp, 4),
    };
}

}  // namespace qyrn
