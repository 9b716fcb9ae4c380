// RexxVariablePool: the application's requests on the variables and private values of the
// running program.
#include <cstdlib>
#include <cstring>

#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"

using namespace orvane;
using namespace orvane::api;

std::uint32_t RexxVariablePool(SHVBLOCK* chain) {
    if (!chain) return RX_INVALID_CALL;
    ProgramRun* run = instance().current_run();
    if (!run) return RX_NO_PROGRAM;
    std::uint32_t answer = 0;
    for (SHVBLOCK* block = chain; block; block = block->shvnext) {
        block->shvret = RXSHV_OK;
        if (block->shvcode > RXSHV_PRIV) {
            block->shvret = RXSHV_BADF;
            continue;
        }
        if (block->shvcode == RXSHV_PRIV) {
            std::string name =
                block->shvname.strptr ? std::string(block->shvname.strptr, block->shvname.strlength) : std::string();
            std::optional<std::string> value;
            if (name == "VERSION") {
                value = std::string(version_text);
            } else if (name == "PARM") {
                value = std::to_string(run->arguments.size());
            } else if (name.starts_with("PARM.")) {
                auto n = std::atoll(name.c_str() + 5);
                if (n >= 1 && static_cast<std::size_t>(n) <= run->arguments.size()) value = run->arguments[n - 1];
                if (!value) block->shvret |= RXSHV_NEWV;
            } else if (name == "SOURCE") {
                const char* kind = run->call_type == CallType::command      ? "COMMAND"
                                   : run->call_type == CallType::subroutine ? "SUBROUTINE"
                                                                            : "FUNCTION";
                value = std::string("DOS ") + kind + " " + run->name;
            } else if (name == "QUENAME") {
                value = "SESSION";
            } else {
                block->shvret |= RXSHV_BADN;
            }
            if (value) {
                RXSTRING& target = block->shvvalue;
                if (!target.strptr) {
                    target.strptr = allocated_copy(*value);
                    if (!target.strptr) {
                        block->shvret |= RXSHV_MEMFL;
                        target.strlength = block->shvvaluelen = 0;
                    } else {
                        target.strlength = block->shvvaluelen = static_cast<std::uint32_t>(value->size());
                    }
                } else if (value->size() < block->shvvaluelen) {
                    std::memcpy(target.strptr, value->data(), value->size());
                    target.strptr[value->size()] = '\0';
                    target.strlength = block->shvvaluelen = static_cast<std::uint32_t>(value->size());
                } else {
                    block->shvret |= RXSHV_TRUNC;
                    std::memcpy(target.strptr, value->data(), block->shvvaluelen);
                    target.strlength = block->shvvaluelen;
                }
            }
        } else {
            // The program's variables are reached through the interpreter's variable store.
            block->shvret |= RXSHV_BADN;
        }
        answer |= block->shvret & 0x7f;
    }
    return answer;
}
