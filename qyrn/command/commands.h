// The internal commands: the table the command tree is built from, and every handler. A handler
// takes the command text from its command word on and returns the new ERRORLEVEL.
#pragma once

#include <string>
#include <vector>

#include "qyrn/core/interpreter.h"

namespace qyrn {

std::vector<CommandRow<Handler>> command_table();

int command_echo(Interpreter&, std::string& line);
int command_rem(Interpreter&, std::string& line);
int command_pause(Interpreter&, std::string& line);
int command_cls(Interpreter&, std::string& line);
int command_color(Interpreter&, std::string& line);
int command_title(Interpreter&, std::string& line);
int command_break(Interpreter&, std::string& line);
int command_chcp(Interpreter&, std::string& line);
int command_exit(Interpreter&, std::string& line);
int command_set(Interpreter&, std::string& line);
int command_setlocal(Interpreter&, std::string& line);
int command_type(Interpreter&, std::string& line);
int command_more(Interpreter&, std::string& line);
int command_find(Interpreter&, std::string& line);
int command_goto(Interpreter&, std::string& line);
int command_call(Interpreter&, std::string& line);
int command_shift(Interpreter&, std::string& line);
int command_alias(Interpreter&, std::string& line);
int command_block(Interpreter&, std::string& line);
int command_start(Interpreter&, std::string& line);
int command_cd(Interpreter&, std::string& line);
int command_md(Interpreter&, std::string& line);
int command_rd(Interpreter&, std::string& line);
int command_ren(Interpreter&, std::string& line);
int command_del(Interpreter&, std::string& line);
int command_copy(Interpreter&, std::string& line);
int command_dir(Interpreter&, std::string& line);
int command_for(Interpreter&, std::string& line);
int command_if(Interpreter&, std::string& line);

}  // namespace qyrn
