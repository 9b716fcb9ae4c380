/*
 * Turns away programs that mention HALT, hands the others to RexxStart from memory, then clears
 * what the run left in the interpreter's shared library state. During the run, one registered
 * handler answers the input, output, command and environment exits while a HaltTimer keeps asking
 * for a halt. The clearing can also be called alone, between inputs.
 */
#include "fuzz/rexx_runs.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "fuzz/halt_timer.h"
#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"

namespace fuzz {

namespace {

constexpr const char* exit_name = "FUZZ";

void empty_line(RXSTRING& line) {
    line.strlength = 0;
    if (line.strptr) line.strptr[0] = '\0';
}

// Returning 0 tells the interpreter the request is dealt with, so it skips its own action; 1
// leaves that action to it, as when a variable is read.
std::int32_t handle_exit(std::int32_t code, std::int32_t subfunction, void* block) {
    switch (code) {
    case RXSIO:
        if (subfunction == RXSIOTRD) empty_line(static_cast<RXSIOTRD_PARM*>(block)->line);
        if (subfunction == RXSIODTR) empty_line(static_cast<RXSIODTR_PARM*>(block)->line);
        return 0;
    case RXCMD: {
        auto* command = static_cast<RXCMDHST_PARM*>(block);
        command->flags = 0;
        empty_line(command->return_code);
        return 0;
    }
    case RXENV: return subfunction == RXENVSET || subfunction == RXCWDSET ? 0 : 1;
    default: return 1;
    }
}

void register_exit_once() {
    static const bool registered = RexxRegisterExitExe(exit_name, handle_exit, nullptr) == RX_OK;
    (void)registered;
}

// A program that traps HALT can outlast the halt timer; such inputs are not run.
bool traps_halt(std::string_view program) {
    std::string upper(program);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper.find("HALT") != std::string::npos;
}

}  // namespace

void run_rexx(std::string_view program, ProgramForm form) {
    if (traps_halt(program)) return;
    register_exit_once();
    std::string copy(program);
    RXSTRING instore[2] = {};
    RXSTRING& given = form == ProgramForm::text ? instore[0] : instore[1];
    given = {static_cast<std::uint32_t>(copy.size()), copy.data()};
    if (form == ProgramForm::image && copy.empty()) return;
    RXSYSEXIT exits[] = {{exit_name, RXSIO}, {exit_name, RXCMD}, {exit_name, RXENV}, {nullptr, RXENDLST}};
    std::int16_t rc = 0;
    RXSTRING result{};
    {
        HaltTimer halt;
        RexxStart(0, nullptr, "fuzz", instore, "SYSTEM", RXCOMMAND | RXRESTRICTED, exits, &rc, &result);
    }
    forget_earlier_rexx_runs();
    if (result.strptr) RexxFreeMemory(result.strptr);
    // For text, RexxStart hands back the tokenised program in the second slot and the caller frees
    // it; for an image that slot was pointed at copy, whose memory the string frees itself.
    if (form == ProgramForm::text && instore[1].strptr) RexxFreeMemory(instore[1].strptr);
}

void forget_earlier_rexx_runs() {
    orvane::builtins::LibraryState& library = orvane::api::instance().library;
    // The queues are built anew in the same storage, so the library state stays where it is.
    std::destroy_at(&library.queues);
    std::construct_at(&library.queues);
    library.memory_blocks.clear();
    library.extension_files.clear();
}

}  // namespace fuzz
