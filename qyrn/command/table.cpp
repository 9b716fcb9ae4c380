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
    // Commands that change no file themselves; what they run in turn is counted on its own.
    auto pure = [&](const char* name, Handler handler, int separator_after) {
        CommandRow<Handler> row = command(name, handler, separator_after);
        row.writes_no_files = true;
        return row;
    };
    return {
        pure("ECHO", command_echo, 0),
        command("EXIT", command_exit, 4),
        command("PAUSE", command_pause, 5),
        pure("SET", command_set, 3),
        pure("SETLOCAL", command_setlocal, 8),
        {.name = "HELP", .handler = nullptr, .alias = "hlp.bat", .separator_after = 4, .is_alias = true},
        pure("REM", command_rem, 3),
        command("CLS", command_cls, 3),
        command("COLOR", command_color, 5),
        command("TITLE", command_title, 5),
        pure("TYPE", command_type, 4),
        command("MORE", command_more, 4),
        pure("GOTO", command_goto, 4),
        pure("GOTO:", command_goto, 0),
        command("START", command_start, 5),
        pure("CD", command_cd, 2),
        pure("CHDIR", command_cd, 5),
        pure("DIR", command_dir, 3),
        pure("IF", command_if, 2),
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
        pure("FOR", command_for, 3),
        pure("(", command_block, 0),
        pure("CALL", command_call, 4),
        pure("CALL:", command_call, 0),
        command("ALIAS", command_alias, 5),
        pure("SHIFT", command_shift, 5),
        pure("FIND", command_find, 4),
        command("BREAK", command_break, 5),
        command("CHCP", command_chcp, 4),
    };
}

}  // namespace qyrn
