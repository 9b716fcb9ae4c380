/*
 * Brings the interpreter up and turns every way of ending handled here into an exit status.
 * run_qyrn notes the stack base, builds the Interpreter and calls run, which loads the variables,
 * reads the options, applies them and then feeds input from the start-up script, a command, a
 * script or the console. ExitProgram and FatalExit unwind out of run to run_qyrn, which takes
 * their status. The two stack variables are set once by measure_stack and read by
 * stack_nearly_full, which answers false until then.
 */
#include "qyrn/core/startup.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/files.h"
#include "qyrn/command/commands.h"
#include "qyrn/core/external.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/reader.h"
#include "qyrn/core/runner.h"
#include "qyrn/libQyrn/console.h"

extern char** environ;

#ifndef QYRN_TARGET
#define QYRN_TARGET "unknown-unknown-linux"
#endif

namespace qyrn {
namespace {

const char* base_of_stack = nullptr;
// How much of the main thread's stack nesting may use; 0 when there is no limit to heed.
size_t usable_stack = 0;

void measure_stack(const char* base) {
    // Set even when the limit cannot be read or is infinite; usable_stack then stays 0, which
    // turns the nesting check off.
    base_of_stack = base;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    // Room is kept for the deepest command and the error report: a quarter of a small stack.
    constexpr size_t margin = size_t{1024} * 1024;
    size_t size = limit.rlim_cur;
    // A limit of 8 MiB gives 7 MiB, as the margin of 1 MiB is less than a quarter; a limit of 2
    // MiB gives 1.5 MiB.
    usable_stack = size - std::min(margin, size / 4);
}

struct CommandLine {
    std::string attributes;
    std::optional<int> input_fd, output_fd;
    std::optional<std::string> command;
    bool keep = false;                // /K
    std::vector<std::string> script;  // the script name, then its arguments
};

// Options end at the first argument that is not one, or after "//". From there on everything
// belongs to the script, so a script's own arguments may start with '/'.
CommandLine read_command_line(Interpreter& interpreter, int argc, char** argv) {
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A second '/' makes a path of it: /opt/x.bat names a script, not option /O.
        bool option =
            options && arg.size() >= 2 && arg[0] == '/' && (arg == "//" || arg.find('/', 1) == std::string::npos);
        if (!option) {
            line.script.assign(argv + i, argv + argc);
            break;
        }
        if (arg == "//") {
            options = false;
            continue;
        }
        // Clearing bit 0x20 makes a lower-case letter upper-case: 'k' is 0x6B and becomes 0x4B,
        // 'K'. It would also turn '?' into 0x1F, so that one is tested on the argument itself.
        char letter = static_cast<char>(arg[1] & ~0x20);
        if (arg[1] == '?') {
            interpreter.print(std::string("Qyrn [") + text::version + "]\n");
            interpreter.print(std::string(text::usage) + "\n");
            interpreter.print("Qyrn is free software; report problems to its maintainers.\n");
            throw ExitProgram{0};
        }
        // Takes the following argument and moves i past it, so that the loop does not read it
        // again as an option or a script name.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) report(interpreter, Error::expected_more, "Qyrn", false, -1);
            return argv[++i];
        };
        switch (letter) {
        // "/A:EQ" and "/AEQ" both add "EQ", and a repeated /A adds to the letters already
        // gathered.
        case 'A': line.attributes += arg.substr(arg.size() > 2 && arg[2] == ':' ? 3 : 2); break;
        case 'I': line.input_fd = std::atoi(value().c_str()); break;
        case 'O': line.output_fd = std::atoi(value().c_str()); break;
        // The whole command must be one argument, and one /C or /K is accepted per run. Reading
        // goes on after it, so a script name may still follow.
        case 'C':
        case 'K':
            if (line.command || i + 1 >= argc) report(interpreter, Error::invalid_command_line, "Qyrn", false, -1);
            line.keep = letter == 'K';
            line.command = argv[++i];
            break;
        default: report(interpreter, Error::invalid_command_line, "Qyrn", false, -1);
        }
    }
    return line;
}

void set_initial_variables(Interpreter& interpreter) {
    const std::pair<const char*, std::string> table[] = {
        {"QYRN_VERSION", text::version},
        {"QYRN_OS", QYRN_TARGET},
        {"QYRN_PATH", program_directory()},
        {"QYRN_OS_TYPE", "*NIX"},
        {"NUL", "/dev/null"},
        {"CON", "/dev/tty"},
        {"COM", "/dev/ttyS"},
        {"PRN", "/dev/lpt0"},
        {"LPT", "/dev/lpt"},
    };
    // Set after the environment is loaded, so these values replace inherited ones. An empty value
    // removes the variable, which happens to QYRN_PATH when the program's directory cannot be
    // found.
    for (const auto& [name, value] : table) interpreter.variables.set(name, value);
    interpreter.variables.set("ERRORLEVEL", "0");
}

// Letters count in either case and in any order; unknown ones are passed over. quiet goes back to
// the caller because it matters to the start-up output alone.
void apply_attributes(Interpreter& interpreter, const std::string& letters, bool& quiet) {
    for (char c : letters) {
        switch (c & ~0x20) {
        case 'C': interpreter.options.compatible = true; break;
        case 'E': interpreter.options.echo = false; break;
        case 'F': interpreter.options.floats = true; break;
        case 'Q': quiet = true; break;
        case 'V': interpreter.options.delayed_expansion = true; break;
        }
    }
}

void use_descriptor(Interpreter& interpreter, int fd, int stream) {
    // The copy is numbered 3 or higher because the stream level will own and later close it. If fd
    // itself were 0, 1 or 2, that would close a standard stream.
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) report(interpreter, Error::duplicate_descriptor, std::to_string(stream), with_reason, 1);
    ::close(fd);
    interpreter.streams.set_descriptor(platform::UniqueFd(copy), stream);
}

int run(Interpreter& interpreter, int argc, char** argv) {
    if (auto bad = interpreter.variables.load(environ)) report(interpreter, Error::set_environment, *bad, false, -1);
    if (argc < 1) report(interpreter, Error::invalid_command_line, "Qyrn", false, -1);
    set_initial_variables(interpreter);
    interpreter.commands = Commands(command_table());
    // Gives %0 to %9 a value even when no script is named.
    for (char c = '0'; c <= '9'; ++c) interpreter.parameters.set(c, "");
    CommandLine line = read_command_line(interpreter, argc, argv);
    bool quiet = false;
    apply_attributes(interpreter, line.attributes, quiet);
    // Done before anything is printed below, so that the banner already goes to the descriptor
    // given with /O.
    if (line.input_fd) use_descriptor(interpreter, *line.input_fd, 0);
    if (line.output_fd) use_descriptor(interpreter, *line.output_fd, 1);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    interpreter.colour = default_colours;
    bool script = !line.script.empty();
    std::string title = std::string("Qyrn [") + text::version + "] - ";
    if (script) {
        title += line.script[0];
        interpreter.parameters.set('0', line.script[0]);
        // With "a.bat x y", %1 is x, %2 is y and %3 to %9 are empty. A tenth argument can be
        // reached through %* alone.
        for (size_t i = 1; i <= 9; ++i)
            interpreter.parameters.set(static_cast<char>('0' + i), i < line.script.size() ? line.script[i] : "");
        interpreter.parameters.set('*', arguments_parameter(line.script));
    } else {
        if (!quiet) {
            interpreter.print_colour(banner_colours);
            interpreter.print(text::banner);
            interpreter.print_colour(default_colours);
            interpreter.print("\n");
        }
        title += "Command prompt";
    }
    interpreter.script_mode = script;
    interpreter.variables.set("QYRN_IS_SCRIPT", script ? "true" : "false");
    // Descriptor 1 is tested after /O has taken effect, so the colour and title sequences stay out
    // of a file or pipe.
    if (!quiet && ::isatty(1)) {
        interpreter.print(colour_sequence(default_colours));
        interpreter.print(title_sequence(title));
    }
    install_interrupt_handler();

    // The start-up script is optional; one that exists is held by its absolute path.
    std::string automatic = interpreter.cwd() + "/Qyrn_Auto.bat";
    // Looked for in the current directory, and run ahead of a /C or /K command and of a script as
    // well.
    if (::access(automatic.c_str(), F_OK) == 0) {
        interpreter.input = InputContext{automatic, 0, false};
        run_input(interpreter);
    }
    if (line.command) {
        // Clears any jump the start-up script left set, so that the command starts without one.
        interpreter.jump = 0;
        interpreter.input = InputContext{};
        // An interrupt ends the command but not the program: /K still goes on to the script or
        // console, and /C returns 0.
        try {
            exec_line(interpreter, *line.command);
        } catch (const Interrupted&) {
        }
        if (!line.keep) return 0;
    }
    if (script) {
        // Searched for here and not earlier, so the lookup sees the interpreter as the start-up
        // script and the /K command left it.
        auto path = search_path(interpreter, line.script[0], true);
        if (!path) report(interpreter, Error::access_file, line.script[0], false, -1);
        interpreter.input = InputContext{*path, 0, false};
    } else {
        interpreter.input = InputContext{};
    }
    run_input(interpreter);
    return 0;
}

}  // namespace

bool stack_nearly_full() {
    if (!base_of_stack || usable_stack == 0) return false;
    // The frame, not a local: the address sanitizer may keep locals in frames of its own.
    const auto* here = static_cast<const char*>(__builtin_frame_address(0));
    // The absolute distance works whichever way the stack grows. It means something on the thread
    // that called run_qyrn, since the base lies in that thread's stack.
    return static_cast<size_t>(std::abs(base_of_stack - here)) > usable_stack;
}

std::string program_directory() {
    std::string buffer(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from its result.
    buffer.resize(static_cast<size_t>(n));
    size_t slash = buffer.rfind('/');
    // "/usr/bin/qyrn" gives "/usr/bin"; for "/qyrn" the slash itself is kept, since an empty
    // string means failure.
    return slash == std::string::npos ? std::string() : buffer.substr(0, slash == 0 ? 1 : slash);
}

// The arguments x and a b become x "a b" with a space after each, the last included; say"hi
// becomes say^"hi and gets no outer quotes.
std::string arguments_parameter(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& argument : arguments) {
        std::string word;
        for (char c : argument) {
            if (c == '"') word += '^';
            word += c;
        }
        if (argument.find_first_of(" ,;=\t&|") != std::string::npos) word.insert(0, 1, '"').push_back('"');
        out += word + " ";
    }
    return out;
}

int run_qyrn(int argc, char** argv) {
    // Must come first: nesting depth is measured from this frame.
    measure_stack(static_cast<const char*>(__builtin_frame_address(0)));
    platform::fail_writes_past_size_limit();
    // Declared outside the try block, because the handlers and the final status still use it.
    Interpreter interpreter;
    int status = 0;
    try {
        status = run(interpreter, argc, argv);
    } catch (const ExitProgram& exit) {
        status = exit.status;
    } catch (const FatalExit& fatal) {
        interpreter.print(text::closing);
        interpreter.print("\n");
        // Without this flush the closing text could still sit in the buffer while the read below
        // waits for a key.
        interpreter.flush();
        if (!interpreter.in_child && ::isatty(0)) {
            char c;
            if (::read(0, &c, 1) < 0) {
            }
        }
        status = fatal.status;
    } catch (const std::bad_alloc&) {
        report(interpreter, Error::memory, "qyrn", with_reason);
        status = 255;
    }
    // An exit status has eight bits: -1 becomes 255 and 256 becomes 0.
    return interpreter.ending_status(status) & 0xFF;
}

}  // namespace qyrn
