#include "editor/core/rexx_interface.h"

#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

#include "editor/commands/os_commands.h"
#include "editor/core/command_line.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/name_matching.h"
#include "editor/core/pseudo_files.h"
#include "editor/core/targets.h"
#include "editor/screen/terminal_screen.h"
#include "editor/settings/query_items.h"
#include "platform/child_terminal.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/standard_input.h"
#include "rexx/api/rexxsaa.h"

namespace pux {

namespace {

constexpr const char* environment_name = "PUX";
constexpr const char* saytrace_exit_name = "PUX_SAYTRACE_EXIT";
constexpr size_t max_function_name = 256;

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
    if (!target->strptr || target->strlength < text.size() + 1) {
        target->strptr = static_cast<char*>(RexxAllocateMemory(static_cast<std::uint32_t>(text.size() + 1)));
        if (!target->strptr) {
            target->strlength = 0;
            return;
        }
    }
    std::memcpy(target->strptr, text.data(), text.size());
    target->strptr[text.size()] = '\0';
    target->strlength = static_cast<std::uint32_t>(text.size());
}

void register_ring_functions(const Editor& editor);

std::uint32_t rexx_command_handler(RXSTRING* command, std::uint16_t* flags, RXSTRING* return_string,
                                   const unsigned char* registration) {
    Editor* editor = nullptr;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the registration area holds the editor's address
    std::memcpy(&editor, registration, sizeof editor);
    std::string_view text(command->strptr ? command->strptr : "", command->strlength);
    int rc = execute_command_line(*editor, text);
    register_ring_functions(*editor);
    RexxRun& run = editor->rexx_run;
    if (rc == rc::stop_macro_from_command) {
        *flags = 0;
        request_macro_halt(*editor);
    } else {
        *flags = rc < 0 ? 1 : 0;
    }
    ++run.commands_issued;
    // SET REXXHALT COMMAND n: the macro is stopped once it has sent that many commands.
    std::int64_t limit = editor->settings.rexxhalt_commands;
    if (limit > 0 && run.commands_issued >= limit) {
        *flags = 0;
        rc = 0;
        if (!run.halt_requested) request_macro_halt(*editor);
    }
    set_return_string(return_string, std::to_string(rc));
    return 0;
}

// On the screen a macro's output and its terminal reads go to the terminal as plain lines, from
// the first of them until the run ends, on a cleared screen: nothing of an earlier run or command
// is left among them.
void hand_terminal_back(Editor& editor) {
    RexxRun& run = editor.rexx_run;
    if (editor.curses_running && editor.terminal && !run.screen_handed_back)
        run.screen_handed_back = std::shared_ptr<void>(
            new platform::Terminal::HandedBack(editor.terminal->hand_back(platform::Terminal::Leave::cleared)));
}

// The first output of a run under REXXOUTPUT FILE: each run's output replaces the last one's.
void start_file_output(Editor& editor) {
    RexxRun& run = editor.rexx_run;
    run.output_started = true;
    editor.rexx_output.emplace();
    editor.rexx_output_macro = run.macro;
}

// Under REXXOUTPUT FILE a macro's output lines go to the REXX output list, which the REXX output
// file shows after the run; otherwise SAY goes to standard output and trace and error lines to
// standard error, the first line of a run on a fresh line. Past the output limit the macro is
// stopped.
int show_output(Editor& editor, std::string_view line, std::FILE* stream) {
    RexxRun& run = editor.rexx_run;
    bool to_file = editor.settings.rexxoutput_file;
    if (!run.output_started) {
        if (to_file) {
            start_file_output(editor);
        } else {
            run.output_started = true;
            hand_terminal_back(editor);
            (void)std::fputc('\n', stream);
        }
    }
    if (run.output_halted) return 0;
    auto emit = [&](std::string_view text) {
        if (to_file) {
            if (!editor.rexx_output) editor.rexx_output.emplace();
            editor.rexx_output->append(std::string(text));
            return;
        }
        (void)std::fwrite(text.data(), 1, text.size(), stream);
        (void)std::fputc('\n', stream);
        (void)std::fflush(stream);
    };
    if (++run.output_lines <= editor.settings.rexxoutput_limit) {
        emit(line);
        return 0;
    }
    // The line past the limit is not shown: the halt text takes its place.
    emit(fmt::format("PUX: REXX macro halted - line limit ({}) exceeded", editor.settings.rexxoutput_limit));
    run.output_halted = true;
    return -1;
}

// After a run whose output went to the REXX output list, the REXX output file shows it.
void finish_output(Editor& editor) {
    RexxRun& run = editor.rexx_run;
    if (run.output_started && editor.settings.rexxoutput_file) {
        if (editor.rexx_output) {
            LineList lines = std::move(*editor.rexx_output);
            editor.rexx_output.reset();
            show_pseudo_file(editor, PseudoKind::rexx_output, rexx_output_name, std::move(lines));
        }
    } else if (run.output_started && editor.options.batch_mode) {
        editor.messages.shown = true;
    }
    bool shown_on_terminal = run.program_shown || (run.output_started && !editor.settings.rexxoutput_file);
    if (shown_on_terminal && run.screen_handed_back) {
        (void)std::fputs("\nHit any key to continue...", stdout);
        (void)std::fflush(stdout);
        wait_for_one_key();
    }
    // A terminal read alone leaves nothing to wait over: the screen simply comes back.
    if (run.screen_handed_back) {
        run.screen_handed_back.reset();
        if (editor.terminal) editor.terminal->invalidate();
    }
}

// A program that a macro starts writes on the terminal itself: the screen stays handed back from
// then until the run ends, as for the macro's own output, so that what it wrote can be read.
void before_macro_program() {
    if (!registered_editor || !registered_editor->in_macro) return;
    hand_terminal_back(*registered_editor);
    registered_editor->rexx_run.program_shown = true;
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
        // A terminal read: one line of standard input, through the buffer that LINEIN reads too.
        auto* parameters = static_cast<RXSIOTRD_PARM*>(block);
        hand_terminal_back(editor);
        (void)std::fflush(stdout);
        set_return_string(&parameters->line, platform::standard_input().read_line().value_or(std::string()));
        return 0;
    }
    default: return 1;
    }
}

std::string_view argument_text(const RXSTRING& argument) {
    return {argument.strptr ? argument.strptr : "", argument.strlength};
}

// valid_target(target [, anything]): where the target lies, from the line commands act on, as
// "start count" (with the rest of the command after it when a second argument allows one),
// "NOTFOUND" or "ERROR".
std::string valid_target_value(Editor& editor, std::uint32_t argc, RXSTRING argv[]) {
    if (argc < 1 || argc > 2) return "ERROR";
    Target target;
    std::uint32_t mask = argc == 1 ? target_mask::range : target_mask::range_rest;
    // A prefix macro's targets count from the line its command was typed on.
    LineNumber from = editor.prefix_macro_line.value_or(effective_current_line(editor));
    int result =
        validate_target(editor, argument_text(argv[0]), target, mask, from, {.invalid = false, .not_found = false});
    if (result == rc::target_not_found) return "NOTFOUND";
    if (result != rc::ok) return "ERROR";
    if (argc == 2 && target.rest_index >= 0)
        return fmt::format("{} {} {}", target.start_line, target.num_lines, target.rest());
    return fmt::format("{} {}", target.start_line, target.num_lines);
}

// A variable of the running macro, telling one that has a value from one that has none.
enum class VariableState : std::uint8_t { set, unset, unreadable };
struct FetchedVariable {
    VariableState state = VariableState::unreadable;
    std::string value;  // the value, or for an unset variable its name
};

FetchedVariable fetch_rexx_variable(std::string_view name, int index = -1) {
    std::string full = index < 0 ? std::string(name) : fmt::format("{}.{}", name, index);
    SHVBLOCK block;
    block.shvcode = RXSHV_FETCH;
    block.shvname = {static_cast<std::uint32_t>(full.size()), full.data()};
    std::uint32_t answer = RexxVariablePool(&block);
    // The pool hands over what it delivers, also the name it gives for a variable with no value.
    std::string value;
    if (block.shvvalue.strptr) {
        value.assign(block.shvvalue.strptr, block.shvvalue.strlength);
        RexxFreeMemory(block.shvvalue.strptr);
    }
    if (answer == RXSHV_NEWV) return {VariableState::unset, std::move(full)};
    if (answer != RXSHV_OK || !block.shvvalue.strptr) return {VariableState::unreadable, {}};
    return {VariableState::set, std::move(value)};
}

// A stem's name as given ("out."), without its dot; empty when it does not end in one.
std::string stem_name(const RXSTRING& argument) {
    std::string_view name = argument_text(argument);
    if (name.size() < 2 || name.back() != '.') return {};
    return std::string(name.substr(0, name.size() - 1));
}

// Reads a file into stem.1 to stem.n and sets stem.0 to n; a last line without a line end counts
// when it is not empty.
int file_into_stem(Editor& editor, const std::string& path, std::string_view stem) {
    auto text = platform::read_file(path);
    if (!text) return rc::cannot_edit;
    std::string_view rest = *text;
    int count = 0;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        if (int code = set_rexx_variable(editor, stem, rest.substr(0, end), ++count); code != rc::ok) return code;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return set_rexx_variable(editor, stem, std::to_string(count), 0);
}

// run_os(command [, input stem [, output stem [, error stem]]]): runs the command through the shell
// with the input stem's lines on its standard input and its output and errors into the stems. The
// value is the command's exit code, or 1000 and more when the stems could not be handled.
std::string run_os_value(Editor& editor, std::uint32_t argc, RXSTRING argv[]) {
    if (argc < 1 || argc > 4) return "1005";
    std::string stems[3];
    for (std::uint32_t i = 1; i < argc; ++i) {
        if (!argv[i].strptr) continue;  // an argument left out names no stem
        stems[i - 1] = stem_name(argv[i]);
        if (stems[i - 1].empty()) return "1005";
    }
    if (!stems[0].empty() && (stems[0] == stems[1] || stems[0] == stems[2])) return "1005";
    auto input = platform::TemporaryFile::create({}, "pux-in");
    auto output = platform::TemporaryFile::create({}, "pux-out");
    auto errors = platform::TemporaryFile::create({}, "pux-err");
    if (!input || !output || !errors) return "1012";
    if (!stems[0].empty()) {
        // The lines come from stem.1 to stem.n: an element that is not set is a fault of the
        // caller's, not a line whose text is the element's name.
        FetchedVariable count_text = fetch_rexx_variable(stems[0], 0);
        if (count_text.state != VariableState::set || count_text.value.empty() ||
            count_text.value.find_first_not_of("0123456789") != std::string::npos)
            return "1099";
        long count = std::strtol(count_text.value.c_str(), nullptr, 10);
        std::string lines;
        for (long i = 1; i <= count; ++i) {
            FetchedVariable line = fetch_rexx_variable(stems[0], static_cast<int>(i));
            if (line.state != VariableState::set) return "1099";
            lines += line.value;
            lines += '\n';
        }
        if (!platform::write_all(input->fd(), lines, input->path())) return "1012";
    }
    bool shared = !stems[1].empty() && stems[1] == stems[2];
    std::string command =
        fmt::format("{{ {}\n}} <{} >{} 2>{}", argument_text(argv[0]), platform::shell_quote(input->path()),
                    platform::shell_quote(output->path()), shared ? "&1" : platform::shell_quote(errors->path()));
    (void)std::fflush(stdout);
    auto status = platform::run_shell(command);
    int value = status ? *status : 127;
    for (int i = 1; i <= 2; ++i) {
        if (stems[i].empty() || (i == 2 && shared)) continue;
        const std::string& path = i == 1 ? output->path() : errors->path();
        if (int code = file_into_stem(editor, path, stems[i]); code != rc::ok) return std::to_string(1000 + code);
    }
    return std::to_string(value);
}

std::uint32_t rexx_function_handler(const char* name, std::uint32_t argc, RXSTRING argv[], const char*,
                                    RXSTRING* result) {
    if (!registered_editor) return 1;
    Editor& editor = *registered_editor;
    std::string_view full(name);
    // Only the names registered for an item's values (name.0 to name.n) arrive with a number.
    NameIndex split = split_name_index(full);
    std::string_view base = full.substr(0, split.position);
    int index = static_cast<int>(std::min<std::int64_t>(split.index, std::numeric_limits<int>::max()));
    std::span<const QueryItem> table = index < 0 ? boolean_items() : query_items();
    int item = find_item_by_name(table, base);
    if (item < 0) return 1;
    const QueryItem& row = table[static_cast<size_t>(item)];
    if (row.level != ItemLevel::editor && editor.ring.empty()) {
        editor.display_error(Message::empty_ring);
        return 1;
    }
    std::string value;
    if (row.name == "run_os" && index < 0) {
        value = run_os_value(editor, argc, argv);
    } else if (row.name == "valid_target" && index < 0) {
        value = valid_target_value(editor, argc, argv);
    } else {
        ItemRequest request{.call = item_function,
                            .operand = argc > 0 ? argument_text(argv[0]) : std::string_view(),
                            .argument_count = static_cast<int>(argc),
                            .argument = argc > 0 ? argument_text(argv[0]) : std::string_view()};
        ItemAnswer answer = get_item_values(editor, table, item, request);
        value = std::string(answer.value(index < 0 ? 1 : index));
    }
    RexxRun& run = editor.rexx_run;
    ++run.functions_called;
    if (editor.settings.rexxhalt_functions > 0 && run.functions_called >= editor.settings.rexxhalt_functions &&
        !run.halt_requested)
        request_macro_halt(editor);
    set_return_string(result, value);
    return 0;
}

}  // namespace

void request_macro_halt(Editor& editor) {
    if (editor.rexx_support) RexxSetHalt(::getpid(), 0);
    editor.rexx_run.halt_requested = true;
}

void add_message_to_rexx_output(Editor& editor, std::string_view message) {
    if (!editor.rexx_run.output_started) start_file_output(editor);
    if (!editor.rexx_output) editor.rexx_output.emplace();
    editor.rexx_output->append(std::string(message));
}

int register_rexx_function(const std::string& name) {
    if (name.size() >= max_function_name) return rexx_name_too_long;
    auto taken = [](std::int32_t code) {
        return code == RX_OK || code == RX_FUNCTION_REGISTERED || code == RX_NAME_REGISTERED;
    };
    if (taken(RexxRegisterFunctionExe(name.c_str(), rexx_function_handler))) return 0;
    // The interpreter may refuse a name that is not in upper case; the upper-cased one serves as well.
    std::int32_t code = RexxRegisterFunctionExe(upper(name).c_str(), rexx_function_handler);
    return taken(code) ? 0 : code;
}

namespace {

bool register_function(const std::string& name) {
    return register_rexx_function(name) == 0;
}

// The ring item has one function per file, ring.1 to ring.n; the names follow the ring as it grows.
std::size_t ring_functions_registered = 0;

// The functions of the parser and AUTOCOLOUR lists, parser.1 to parser.n and so on, follow their
// lists both ways: a name whose entry has gone is withdrawn.
struct ListFunctions {
    std::vector<std::string_view> stems;
    std::size_t registered = 0;
    void follow(std::size_t count) {
        for (; registered < count; ++registered)
            for (std::string_view stem : stems)
                if (!register_function(fmt::format("{}.{}", stem, registered + 1))) return;
        for (; registered > count; --registered) {
            for (std::string_view stem : stems) {
                std::string name = fmt::format("{}.{}", stem, registered);
                if (RexxDeregisterFunction(name.c_str()) != RX_OK) RexxDeregisterFunction(upper(name).c_str());
            }
        }
    }
};
ListFunctions parser_functions{{"parser"}};
ListFunctions autocolour_functions{{"autocolour", "autocolor"}};

void register_ring_functions(const Editor& editor) {
    while (ring_functions_registered < editor.ring.file_count()) {
        if (!register_function(fmt::format("ring.{}", ring_functions_registered + 1))) return;
        ++ring_functions_registered;
    }
    parser_functions.follow(editor.syntax.parsers.size());
    autocolour_functions.follow(editor.syntax.autocolours.size());
}

bool register_item_functions() {
    for (const QueryItem& row : boolean_items())
        if (!register_function(std::string(row.name))) return false;
    for (const QueryItem& row : query_items())
        for (int i = 0; i <= row.function_count; ++i)
            if (!register_function(fmt::format("{}.{}", row.name, i))) return false;
    return true;
}

}  // namespace

bool register_rexx_interface(Editor& editor) {
    unsigned char user_area[8] = {};
    Editor* pointer = &editor;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the registration area holds the editor's address
    std::memcpy(user_area, &pointer, sizeof pointer);
    if (RexxRegisterSubcomExe(environment_name, rexx_command_handler, user_area) != RX_OK) return false;
    if (RexxRegisterExitExe(saytrace_exit_name, rexx_saytrace_exit, nullptr) != RX_OK) {
        RexxDeregisterSubcom(environment_name, nullptr);
        return false;
    }
    if (!register_item_functions()) {
        RexxDeregisterSubcom(environment_name, nullptr);
        RexxDeregisterExit(saytrace_exit_name, nullptr);
        return false;
    }
    registered_editor = &editor;
    platform::set_program_watcher(before_macro_program);
    return true;
}

void deregister_rexx_interface() {
    if (!registered_editor) return;
    RexxDeregisterSubcom(environment_name, nullptr);
    RexxDeregisterExit(saytrace_exit_name, nullptr);
    platform::set_program_watcher(nullptr);
    registered_editor = nullptr;
}

namespace {

// The version text of the interpreter, fetched by the termination exit of a run of an empty
// program; set only while that run lasts.
std::string* version_wanted = nullptr;

std::int32_t rexx_version_exit(std::int32_t, std::int32_t, void*) {
    if (!version_wanted) return 1;
    char name[] = "VERSION";
    SHVBLOCK block;
    block.shvcode = RXSHV_PRIV;
    block.shvname = {static_cast<std::uint32_t>(sizeof name - 1), name};
    std::uint32_t answer = RexxVariablePool(&block);
    if (answer == RXSHV_OK && block.shvvalue.strptr) {
        version_wanted->assign(block.shvvalue.strptr, std::min<std::uint32_t>(block.shvvalue.strlength, 1000));
        RexxFreeMemory(block.shvvalue.strptr);
    }
    return 0;
}

}  // namespace

std::string get_rexx_version(const Editor& editor) {
    if (!editor.rexx_support) return "NONE";
    std::string version = "Unable to obtain Rexx version from interpreter";
    // A second query finds the exit registered by the first: that is no failure.
    std::int32_t code = RexxRegisterExitExe("ver_exit", rexx_version_exit, nullptr);
    if (code != RX_OK && code != RX_NAME_REGISTERED) return version;
    std::string fetched;
    version_wanted = &fetched;
    char source[] = "/**/;nop;";
    RXSTRING instore[2] = {{static_cast<std::uint32_t>(sizeof source - 1), source}, {0, nullptr}};
    RXSYSEXIT exits[] = {{"ver_exit", RXTER}, {nullptr, RXENDLST}};
    std::int16_t rc = 0;
    RXSTRING result{};
    std::int32_t status = RexxStart(0, nullptr, "instore", instore, "ver", RXCOMMAND, exits, &rc, &result);
    version_wanted = nullptr;
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    if (status == 0 && !fetched.empty()) version = fetched;
    return version;
}

MacroRun run_macro_file(Editor& editor, const std::string& path, std::string_view argument) {
    std::string argument_copy(argument);
    RXSTRING argument_string{static_cast<std::uint32_t>(argument_copy.size()), argument_copy.data()};
    RXSYSEXIT exits[] = {{saytrace_exit_name, RXSIO}, {nullptr, RXENDLST}};
    editor.rexx_run = {.macro = std::filesystem::path(path).filename().string()};
    register_ring_functions(editor);
    ScopedFlag in_macro(editor.in_macro);
    MacroRun run;
    RXSTRING result{};
    run.status = RexxStart(argument.empty() ? 0 : 1, argument.empty() ? nullptr : &argument_string, path.c_str(),
                           nullptr, environment_name, RXCOMMAND, exits, &run.rc, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    finish_output(editor);
    return run;
}

MacroRun run_instore_macro(Editor& editor, std::string_view program, std::string* cached_image, int number) {
    std::string source(program);
    RXSTRING instore[2] = {{static_cast<std::uint32_t>(source.size()), source.data()}, {0, nullptr}};
    if (cached_image && !cached_image->empty())
        instore[1] = {static_cast<std::uint32_t>(cached_image->size()), cached_image->data()};
    std::string name = cached_image ? fmt::format("INSTORE{}", number) : std::string("REXX");
    RXSYSEXIT exits[] = {{saytrace_exit_name, RXSIO}, {nullptr, RXENDLST}};
    editor.rexx_run = {.macro = "REXX"};
    ScopedFlag in_macro(editor.in_macro);
    MacroRun run;
    RXSTRING result{};
    run.status = RexxStart(0, nullptr, name.c_str(), instore, environment_name, RXCOMMAND, exits, &run.rc, &result);
    if (result.strptr) RexxFreeMemory(result.strptr);
    // An image the interpreter made is the caller's to keep, or to give back; the cached one it was
    // handed stays the cache's.
    bool made = instore[1].strptr && !(cached_image && instore[1].strptr == cached_image->data());
    if (made) {
        if (cached_image && cached_image->empty()) cached_image->assign(instore[1].strptr, instore[1].strlength);
        RexxFreeMemory(instore[1].strptr);
    }
    finish_output(editor);
    return run;
}

namespace {

// Appends a variable's name as the interpreter is asked for it: the upper-cased name, with
// ".index" when the index is not negative.
void append_pool_name(std::string& out, std::string_view upper_name, int index) {
    out += upper_name;
    if (index >= 0) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        out += '.';
        out.append(digits, end);
    }
}

// A set request; the value is lent, not copied (a set request only reads it).
SHVBLOCK set_request(std::string_view name, std::string_view value) {
    SHVBLOCK block;
    block.shvcode = RXSHV_SET;
    block.shvname = {static_cast<std::uint32_t>(name.size()), const_cast<char*>(name.data())};
    block.shvvalue = {static_cast<std::uint32_t>(value.size()), const_cast<char*>(value.empty() ? "" : value.data())};
    block.shvvaluelen = block.shvvalue.strlength;
    return block;
}

int refused_set(Editor& editor) {
    editor.display_error(Message::rexx_variable_error);
    return rc::stop_macro;
}

bool set_refused(std::uint32_t answer) {
    return answer != RXSHV_OK && answer != RXSHV_NEWV;
}

}  // namespace

int set_rexx_variable(Editor& editor, std::string_view name, std::string_view value, int index) {
    std::string full;
    append_pool_name(full, upper(name), index);
    SHVBLOCK block = set_request(full, value);
    return set_refused(RexxVariablePool(&block)) ? refused_set(editor) : rc::ok;
}

int set_rexx_stem(Editor& editor, std::string_view name, std::span<const std::string_view> values) {
    // EXTRACT sets several variables for every call, and macros call it for every line they step
    // through: one chain of requests, in which the interpreter finds the stem once. The names share
    // one buffer, made large enough for all of them first, so that none moves once pointed at.
    if (values.empty()) return rc::ok;
    std::string upper_name = upper(name);
    size_t total = 0;
    for (size_t i = 0, digits = 1, next_power = 10; i < values.size(); ++i) {
        if (i == next_power) ++digits, next_power *= 10;
        total += upper_name.size() + 1 + digits;
    }
    std::string names;
    names.reserve(total);
    std::vector<SHVBLOCK> blocks(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        size_t start = names.size();
        append_pool_name(names, upper_name, static_cast<int>(i));
        blocks[i] = set_request(std::string_view(names).substr(start), values[i]);
        if (i > 0) blocks[i - 1].shvnext = &blocks[i];
    }
    RexxVariablePool(blocks.data());
    for (const SHVBLOCK& block : blocks)
        if (set_refused(block.shvret & 0x7f)) return refused_set(editor);
    return rc::ok;
}

std::optional<std::string> get_rexx_variable(std::string_view name, int index) {
    FetchedVariable fetched = fetch_rexx_variable(name, index);
    if (fetched.state == VariableState::unreadable) return std::nullopt;
    return std::move(fetched.value);
}

}  // namespace pux
