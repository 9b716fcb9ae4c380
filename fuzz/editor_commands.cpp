// Editor command lines and keys on a small file. Each line of the input is one command line, run
// as if typed on the command line, except a line that begins with ESC: its words are keys pressed,
// each named as key definitions name them ("F2", "CURD", "C-A") or typed when it is one character.
// Macros are REXX programs, run for a while at most (see HaltTimer).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/line_buffer.h"
#include "editor/core/main_loop.h"
#include "editor/core/rexx_interface.h"
#include "fuzz/halt_timer.h"
#include "fuzz/rexx_runs.h"
#include "fuzz/sandbox.h"

namespace {

constexpr const char* small_file[] = {"first line", "  indented 42", "", "a\tb\tc", "/* comment */ x = 1", "last"};

// Counts of five digits and more only make a run slow (a million lines added, a target a
// million lines down), and a program that traps HALT can outlast the timer; neither is run.
bool worth_running(std::string_view input) {
    int digits = 0;
    for (char c : input) {
        digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
        if (digits >= 5) return false;
    }
    for (std::size_t i = 0; i + 4 <= input.size(); ++i)
        if ((input[i] | 0x20) == 'h' && (input[i + 1] | 0x20) == 'a' && (input[i + 2] | 0x20) == 'l' &&
            (input[i + 3] | 0x20) == 't')
            return false;
    return true;
}

// A few DUPLICATE and COPY lines can multiply the file to millions of lines, which only makes a
// run slow and large; an input stops once its file has grown past this.
constexpr pux::LineNumber max_lines = 50'000;

bool file_still_small(pux::Editor& editor) {
    const pux::FileDescriptor* file = editor.file();
    return file == nullptr || file->lines.count() <= max_lines;
}

// As in the main loop, keys are read only while a file is in the ring.
void press_keys(pux::Editor& editor, std::string_view words) {
    while (!words.empty() && !editor.ring.empty()) {
        std::size_t start = words.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        words.remove_prefix(start);
        std::string_view word = words.substr(0, words.find(' '));
        words.remove_prefix(word.size());
        int code = word.size() == 1 ? static_cast<unsigned char>(word[0]) : pux::find_key_code(word);
        if (code >= 0) pux::process_key(editor, code);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!worth_running(input)) return 0;
    // What one input writes (a file PUT grows, a folder made) is not there for the next, nor
    // what its macros left in the interpreter.
    fuzz::start_afresh();
    fuzz::forget_earlier_rexx_runs();
    // Each input has a new editor, always in the same place, so that the interpreter's
    // registration made for the first one serves them all.
    static std::optional<pux::Editor> place;
    static std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::fopen("/dev/null", "w"), std::fclose);
    pux::Editor& editor = place.emplace();
    static const bool rexx_support = pux::register_rexx_interface(editor);
    editor.rexx_support = rexx_support;
    editor.messages.error_stream = messages.get();
    auto file = std::make_unique<pux::FileDescriptor>();
    file->name = "small.txt";
    file->path = std::filesystem::current_path().string() + "/";
    for (const char* line : small_file) file->lines.append(line);
    editor.ring.add_file(std::move(file), editor.view_defaults);
    pux::load_line_buffer(editor);
    fuzz::HaltTimer halt;
    while (!input.empty() && !editor.ring.empty() && file_still_small(editor)) {
        std::string_view line = input.substr(0, input.find('\n'));
        input.remove_prefix(line.size() < input.size() ? line.size() + 1 : line.size());
        if (line.starts_with('\x1b'))
            press_keys(editor, line.substr(1));
        else
            pux::execute_command_line(editor, line);
    }
    return 0;
}
