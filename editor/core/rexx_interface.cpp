#include "editor/core/rexx_interface.h"

#include <unistd.h>

#include <fmt/format.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "rexx/api/rexxsaa.h"

namespace pux {

namespace {

constexpr const char* environment_name = "PUX";
constexpr const char* saytrace_exit_name = "PUX_SAYTRACE_EXIT";

// The interpreter's exit handlers receive no context of their own, so the one editor that
// registered them is kept here while it is registered.
Editor* registered_editor = nullptr;

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void set_return_string(RXSTRING* target, std::string_view text) {
    if (target->strptr && target->strlength >= text.size() + 1) {
        std::memcpy(target->strptr, text.data(), text.size());
    } else {
        target->strptr = static_cast<char*>(RexxAllocateMemory(static_cast<std::uint32_t>(text.size() + 1)));
        if (!target->strptr) {
            target->strlength = 0;
            return;
        }
    }
    target->strptr[text.size()] = '\0';
    target->strlength = static_cast<std::uint32_t>(text.size());
}

std::uint32_t rexx_command_handler(RXSTRING* command, std::uint16_t* flags, RXSTRING* return_string,
                                   const unsigned char* registration) {
    Editor* editor = nullptr;
    std::memcpy(&editor, registration, sizeof editor);
    std::string_view text(command->strptr ? command->strptr : "", command->strlength);
    int rc = execute_command_line(*editor, text);
    RexxRun& run = editor->rexx_run;
    if (rc == rc::stop_macro_from_command) {
        *flags = 0;
        RexxSetHalt(::getpid(), 0);
        run.halt_requested = true;
    } else {
        *flags = rc < 0 ? 1 : 0;
    }
    ++run.commands_issued;
    set_return_string(return_string, std::to_string(rc));
    return 0;
}

// SAY goes to standard output, trace and error lines to standard error; the first line of a run
// starts on a fresh line. Past the output limit the macro is stopped.
int show_output(Editor& editor, std::string_view line, std::FILE* stream) {
    RexxRun& run = editor.rexx_run;
    if (!run.output_started) {
        run.output_started = true;
        std::fputc('\n', stream);
    }
    if (run.output_halted) return 0;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    if (++run.output_lines <= editor.settings.rexxoutput_limit) return 0;
    std::fprintf(stream, "PUX: REXX macro halted - line limit (%lld) exceeded\n",
                 static_cast<long long>(editor.settings.rexxoutput_limit));
    run.output_halted = true;
    return -1;
}

std::int32_t rexx_saytrace_exit(std::int32_t exit_code, std::int32_t subfunction, void* block) {
    if (exit_code != RXSIO || !registered_editor) return 1;
    Editor& editor = *registered_editor;
    switch (subfunction) {
    case RXSIOSAY:
    case RXSIOTRC: {
        auto* parameters = static_cast<RXSIOSAY_PARM*>(block);
        std::string_view line(parameters->line.strptr ? parameters->line.strptr : "", parameters->line.strlength);
        return show_output(editor, line, subfunction == RXSIOSAY ? stdout : stderr);
    }
    case RXSIOTRD:
    case RXSIODTR: {
        // A terminal read: one line of standard input; bytes beyond the offered buffer are dropped.
        auto* parameters = static_cast<RXSIOTRD_PARM*>(block);
        std::string line;
        for (int c; (c = std::getchar()) != EOF && c != '\n';) line += static_cast<char>(c);
        set_return_string(&parameters->line, line);
        return 0;
    }
    default: return 1;
    }
}

}  // namespace

bool register_rexx_interface(Editor& editor) {
    unsigned char user_area[8] = {};
    Editor* pointer = &editor;
    std::memcpy(user_area, &pointer, sizeof pointer);
    if (RexxRegisterSubcomExe(environment_name, rexx_command_handler, user_area) != RX_OK) return false;
    if (RexxRegisterExitExe(saytrace_exit_name, rexx_saytrace_exit, nullptr) != RX_OK) {
        RexxDeregisterSubcom(environment_name, nullptr);
        return false;
    }
    registered_editor = &editor;
    return true;
}

void deregister_rexx_interface() {
    if (!registered_editor) return;
    RexxDeregisterSubcom(environment_name, nullptr);
    RexxDeregisterExit(saytrace_exit_name, nullptr);
    registered_editor = nullptr;
}

MacroRun run_macro_file(Editor& editor, const std::string& path, std::string_view argument) {
    std::string argument_copy(argument);
    RXSTRING argument_string{static_cast<std::uint32_t>(argument_copy.size()), argument_copy.data()};
    RXSYSEXIT exits[] = {{saytrace_exit_name, RXSIO}, {nullptr, RXENDLST}};
    editor.rexx_run = {};
    ScopedFlag in_macro(editor.in_macro);
    MacroRun run;
    RXSTRING result{};
    run.status = RexxStart(argument.empty() ? 0 : 1, argument.empty() ? nullptr : &argument_string, path.c_str(),
                           nullptr, environment_name, RXCOMMAND, exits, &run.rc, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (editor.rexx_run.output_started && editor.options.batch_mode) editor.messages.shown = true;
    return run;
}

MacroRun run_instore_macro(Editor& editor, std::string_view program) {
    std::string source(program);
    RXSTRING instore[2] = {{static_cast<std::uint32_t>(source.size()), source.data()}, {0, nullptr}};
    RXSYSEXIT exits[] = {{saytrace_exit_name, RXSIO}, {nullptr, RXENDLST}};
    editor.rexx_run = {};
    ScopedFlag in_macro(editor.in_macro);
    MacroRun run;
    RXSTRING result{};
    run.status = RexxStart(0, nullptr, "REXX", instore, environment_name, RXCOMMAND, exits, &run.rc, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    if (editor.rexx_run.output_started && editor.options.batch_mode) editor.messages.shown = true;
    return run;
}

int set_rexx_variable(Editor& editor, std::string_view name, std::string_view value, int index) {
    std::string full = upper(index < 0 ? std::string(name) : fmt::format("{}.{}", name, index));
    std::string value_copy(value);
    SHVBLOCK block;
    block.shvcode = RXSHV_SET;
    block.shvname = {static_cast<std::uint32_t>(full.size()), full.data()};
    block.shvvalue = {static_cast<std::uint32_t>(value_copy.size()), value_copy.data()};
    block.shvvaluelen = block.shvvalue.strlength;
    std::uint32_t answer = RexxVariablePool(&block);
    if (answer == RXSHV_OK || answer == RXSHV_NEWV) return rc::ok;
    editor.display_error(Message::rexx_variable_error);
    return rc::stop_macro;
}

std::optional<std::string> get_rexx_variable(std::string_view name, int index) {
    std::string full = index < 0 ? std::string(name) : fmt::format("{}.{}", name, index);
    SHVBLOCK block;
    block.shvcode = RXSHV_FETCH;
    block.shvname = {static_cast<std::uint32_t>(full.size()), full.data()};
    std::uint32_t answer = RexxVariablePool(&block);
    if (answer == RXSHV_NEWV) return full;
    if (answer != RXSHV_OK || !block.shvvalue.strptr) return std::nullopt;
    std::string value(block.shvvalue.strptr, block.shvvalue.strlength);
    RexxFreeMemory(block.shvvalue.strptr);
    return value;
}

}  // namespace pux
