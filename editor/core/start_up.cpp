/*
 * Turns the environment and the command line into one filled Editor, then hands it to the batch or
 * the interactive run and returns the exit status. run_editor fixes the order: the environment's
 * width comes before the options so that -w overrides it, and the macro path is set before the
 * profile search, which goes along it. parse_options splits the arguments and passes letters with
 * their values to apply_option, which stores them in the editor. A bad option or profile comes
 * back as a status, and the start then ends before REXX is registered or a file is loaded.
 */
#include "editor/core/start_up.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <charconv>
#include <csignal>
#include <cstdlib>

#include "editor/core/file_loading.h"
#include "editor/core/macro_files.h"
#include "editor/core/macro_runner.h"
#include "editor/core/main_loop.h"
#include "editor/core/memory_pool.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/settings/item_values.h"
#include "editor/settings/set_handlers.h"
#include "platform/data_dir.h"
#include "platform/files.h"

namespace pux {

namespace {

// One colon after a letter marks a required value, two an optional one. A new option needs its
// letter here, a case in apply_option and its lines in usage_text; a letter without a case is
// accepted and does nothing.
constexpr std::string_view option_letters = "GCqk::sSbmnrl:c:p:w:a:u:h?";
// Asking for the usage text counts as success, so -h and -? exit with 0.
constexpr int status_usage = 0;
constexpr int status_bad_option = 4;
// Also the status when the display length exceeds the width, or when a profile from standard input
// can't be read or kept.
constexpr int status_bad_profile = 8;
constexpr int status_batch_load_failed = 21;

// An argument may be attached or be the next word (-l5 or -l 5); an optional one must be attached,
// so in "-k 3" the 3 is a file name.
enum class Takes { nothing, argument, optional_attached };

// Works out from option_letters what follows a letter. The colon itself is in that string as a
// marker, so it is ruled out as a letter.
Takes option_takes(char letter) {
    size_t at = option_letters.find(letter);
    if (at == std::string_view::npos || letter == ':') return Takes::nothing;
    // Tested before the single colon, since "k::" would pass that test too and -k would then
    // demand a value. For the last letter, substr starts at the string's end and gives an empty
    // view, which is allowed.
    if (option_letters.substr(at + 1, 2) == "::") return Takes::optional_attached;
    if (at + 1 < option_letters.size() && option_letters[at + 1] == ':') return Takes::argument;
    return Takes::nothing;
}

// Shows the message and builds the failure in one step, so that a case in apply_option can refuse
// its value with a single return.
platform::Unexpected<OptionFailure> option_error(Editor& editor, Message message, std::string_view text) {
    editor.display_error(message, text);
    return platform::unexpected(OptionFailure{status_bad_option});
}

// Stores one option at once, so options read before a bad one have already taken effect, and a
// repeated option keeps its last value. The value is empty for letters that take none and for a
// bare -k.
platform::Expected<void, OptionFailure> apply_option(Editor& editor, char letter, const std::string& value,
                                                     std::string_view program) {
    StartupOptions& options = editor.options;
    switch (letter) {
    case 'h':
    case '?':
        (void)std::fputs(usage_text(program).c_str(), stdout);
        (void)std::fflush(stdout);
        return platform::unexpected(OptionFailure{status_usage});
    case 'n': options.profile_enabled = false; break;
    case 'm': options.colour_enabled = false; break;
    case 'r': options.readonly_option = true; break;
    case 'b': options.batch_mode = true; break;
    case 'q': options.quiet_mode = true; break;
    case 's':
    case 'S':
    case 'G':
    case 'C': break;
    case 'k': {
        int chosen = 4;
        if (!value.empty()) {
            // A minus sign followed by digits alone, such as -k-3, gets the message with the
            // permitted range instead of the one for an invalid number.
            bool negative = value.size() > 1 && value.front() == '-' &&
                            value.find_first_not_of("0123456789", 1) == std::string::npos;
            if (negative) return option_error(editor, Message::number_too_large, "SLK format must be >= 1 and <= 5");
            auto format = whole_number(value);
            if (!format || *format == 0) return option_error(editor, Message::invalid_number, value);
            if (*format > 5) return option_error(editor, Message::number_too_large, "SLK format must be >= 1 and <= 5");
            chosen = static_cast<int>(*format);
        }
        options.slk_enabled = true;
        options.slk_format = chosen;
        // Formats 1 and 2 have 8 labels, 3 and 4 have 12, and 5 has 10; a bare -k means format 4
        // and so 12 labels.
        options.slk_label_count = chosen <= 2 ? 8 : chosen == 5 ? 10 : 12;
        break;
    }
    case 'l':
    case 'c': {
        auto number = whole_number(value);
        if (!number || *number == 0)
            return option_error(editor, Message::number_too_small,
                                letter == 'l' ? "startup line MUST be > 0" : "startup column MUST be > 0");
        (letter == 'l' ? options.startup_line : options.startup_column) = *number;
        break;
    }
    case 'p':
        options.profile_option = value;
        // Kept apart from the value, so that an empty name given with -p still counts as given and
        // doesn't fall back to the default profile.
        options.profile_option_given = true;
        break;
    case 'a': options.profile_argument = value; break;
    case 'w': {
        // Digits alone pass, which keeps signs and blanks from reaching the range checks below.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return option_error(editor, Message::invalid_number, value);
        // More than ten digits are refused as too large without being converted, leading zeros
        // included.
        auto width = value.size() > 10 ? std::nullopt : whole_number(value);
        if (!width || *width > max_number)
            return option_error(editor, Message::number_too_large, fmt::format("- width MUST be <= {}", max_number));
        if (*width < 10) return option_error(editor, Message::number_too_small, "- width MUST be >= 10");
        editor.settings.width = *width;
        break;
    }
    case 'u': {
        auto length = whole_number(value);
        if (!length || *length == 0)
            return option_error(editor, Message::number_too_small, "- display length MUST be > 0");
        options.display_length = *length;
        break;
    }
    default: break;
    }
    return {};
}

// Looks for the profile in the -p name, then PUX_PROFILE_FILE, then PROFILE.PUX in the home
// directory; the first of these that is given decides, with no fall back to the next. Nothing
// returned with status unchanged means there is no profile and the start goes on; an error shows
// its message and sets status.
std::optional<std::string> find_profile(Editor& editor, int& status) {
    StartupOptions& options = editor.options;
    std::string path;
    if (options.profile_option_given) {
        // A bare name is a macro like any other, found along MACROPATH with its extension; a file
        // of exactly the name given, where no such macro is, is taken as it stands.
        MacroLookup found = find_macro_file(editor, options.profile_option, editor.settings.macroext);
        if (found.result == rc::ok) return found.path;
        if (found.result == rc::not_found) {
            // The lookup with "./" and no extension tries the name in the current directory. Its
            // result replaces the first one even when it is an error, so that a file found but not
            // usable is reported as such and not as missing.
            MacroLookup as_given = find_macro_file(editor, "./" + options.profile_option, "");
            if (options.profile_option.find('/') == std::string::npos && as_given.result != rc::not_found)
                found = as_given;
            if (found.result == rc::ok) return found.path;
        }
        editor.display_error(found.result == rc::not_found ? Message::file_not_found : found.error,
                             found.result == rc::not_found ? options.profile_option : found.path);
        status = status_bad_profile;
        return std::nullopt;
    }
    if (const char* variable = std::getenv("PUX_PROFILE_FILE")) {
        path = variable;
    } else {
        path = normalise_separators(home_directory() + "PROFILE.PUX");
        // A default profile that is absent or unreadable is no error, unlike one the user named.
        return ::access(path.c_str(), R_OK) == 0 ? std::optional(path) : std::nullopt;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        editor.display_error(Message::file_not_found, path);
        status = status_bad_profile;
        return std::nullopt;
    }
    // A directory can pass the read check, so it is ruled out separately.
    if (::access(path.c_str(), R_OK) != 0 || S_ISDIR(info.st_mode)) {
        editor.display_error(Message::invalid_or_protected_file, path);
        status = status_bad_profile;
        return std::nullopt;
    }
    return path;
}

// Loads the files one at a time and runs the profile after each load, so the profile does the
// editing. A load that fails ends the batch with status 21: later files are not tried, while the
// work on earlier ones stands.
int run_batch(Editor& editor) {
    const std::optional<std::string>& profile = editor.profile_path;
    for (const std::string& name : editor.options.files) {
        int code = load_file(editor, name);
        if (code != rc::ok) {
            if (code == rc::write_error) editor.display_error(Message::disk_full_error, "...probably");
            return status_batch_load_failed;
        }
        if (editor.options.profile_enabled && profile) run_profile(editor, *profile);
        editor.messages.shown = false;
    }
    // Files that the profile left in the ring are reported by number, but the status is still 0.
    if (!editor.ring.empty())
        editor.display_error(Message::files_still_open_in_batch, std::to_string(editor.ring.file_count()));
    return 0;
}

}  // namespace

std::string usage_text(std::string_view program) {
    std::string text = fmt::format("\npux {} {} - a command-driven text editor\n", editor_version, editor_release_date);
    text +=
        "This program is free software; you may redistribute it and modify it\n"
        "under the terms of its licence. It comes with no warranty.\n";
    text += fmt::format(
        "\nUsage:\n\n{} [-h?nmrsbq] [-p profile] [-a profile_arg] [-l line_num] [-c col_num] [-w width] "
        "[-u display_length] [-k[fmt]] [[dir] [file [...]]]\n",
        program);
    text +=
        "\nwhere:\n\n"
        "-h,-?                  show this message\n"
        "-n                     do not execute a profile file\n"
        "-m                     force display into mono\n"
        "-r                     run PUX in read-only mode\n"
        "-s                     turn off signal trapping (Unix only)\n"
        "-b                     run in batch mode\n"
        "-q                     run quietly in batch\n"
        "-k[fmt]                allow Soft Label Key display and set format\n"
        "-l line_num            specify line number to make current\n"
        "-c column_num          specify column number to make current\n"
        "-p profile             filename of profile file\n"
        "-a profile_arg         argument(s) to profile file (only with Rexx)\n"
        "-w width               maximum width of line (default 1000)\n"
        "-u display_length      display length in non-line mode\n"
        "[dir [file [...]]]     file(s) and/or directory to be edited\n\n";
    return text;
}

// Backslashes are turned first, so that mixed runs collapse too: "\\host\/a//b" becomes
// "//host/a/b".
std::string normalise_separators(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    std::string out;
    // For a text of slashes alone the search finds nothing, and the minimum turns that into the
    // whole length, so the text is kept as it is.
    size_t leading = std::min(text.find_first_not_of('/'), text.size());
    out.append(text, 0, leading);
    for (size_t i = leading; i < text.size(); ++i)
        if (!(text[i] == '/' && !out.empty() && out.back() == '/')) out += text[i];
    return out;
}

// The result ends in '/' unless it is empty, so callers append a file name directly. PUX_HOME_DIR
// set to an empty string counts as set and gives an empty result, which makes those names relative
// to the current directory.
std::string home_directory() {
    std::string home;
    if (const char* variable = std::getenv("PUX_HOME_DIR")) {
        home = normalise_separators(variable);
    } else {
        home = platform::executable_directory();
    }
    if (!home.empty() && home.back() != '/') home += '/';
    return home;
}

// Options end at "--", which is dropped, or at the first argument that is not an option; what
// follows is taken as file names, even if it begins with '-'. Letters may be joined: "-bl5" is -b
// and then -l with the value 5.
platform::Expected<void, OptionFailure> parse_options(Editor& editor, const std::vector<std::string>& args,
                                                      std::string_view program) {
    size_t index = 0;
    for (; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (arg == "--") {
            ++index;
            break;
        }
        // A lone "-" is too short to be an option and so becomes a file name.
        if (arg.size() < 2 || arg.front() != '-') break;
        for (size_t at = 1; at < arg.size(); ++at) {
            char letter = arg[at];
            if (option_letters.find(letter) == std::string_view::npos || letter == ':') {
                (void)std::fprintf(stderr, "%.*s: invalid option -- '%c'\n", static_cast<int>(program.size()),
                                   program.data(), letter);
                (void)std::fputs(usage_text(program).c_str(), stdout);
                return platform::unexpected(OptionFailure{status_bad_option});
            }
            std::string value;
            Takes takes = option_takes(letter);
            if (takes != Takes::nothing) {
                if (at + 1 < arg.size()) {
                    value = arg.substr(at + 1);
                } else if (takes == Takes::argument) {
                    if (index + 1 >= args.size()) {
                        (void)std::fprintf(stderr, "%.*s: option requires an argument -- '%c'\n",
                                           static_cast<int>(program.size()), program.data(), letter);
                        (void)std::fputs(usage_text(program).c_str(), stdout);
                        return platform::unexpected(OptionFailure{status_bad_option});
                    }
                    // The next word is taken whatever it looks like, which is how "-p -" can name
                    // standard input.
                    value = args[++index];
                }
                // The value used up the rest of the argument, so this ends the loop over its
                // letters.
                at = arg.size();
            }
            if (auto applied = apply_option(editor, letter, value, program); !applied) return applied;
        }
    }
    // These are typed names: the loader takes backslashes for slashes unless the name exists as it stands.
    for (; index < args.size(); ++index) editor.options.files.push_back(args[index]);
    // With no names the current directory is opened, in batch mode too.
    if (editor.options.files.empty()) editor.options.files.emplace_back(".");
    return {};
}

int run_editor(int argc, char** argv) {
    choose_allocation_hooks(std::getenv("NO_FLISTS") != nullptr);
    // Past a file size limit a write fails like a full disk, so the save reports it and the file
    // on the disk stays as it was; the signal would end the editor halfway through.
    (void)::signal(SIGXFSZ, SIG_IGN);
    // A standard stream that was closed gets the null device, so that no file the editor opens
    // takes its number and receives messages meant for the terminal.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
    Editor editor;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        // Arguments from the environment stand in when the command line has none, and are parsed
        // like typed ones. Unset variables are skipped: a count of 3 without PUX_ARGV_2 gives two
        // arguments.
        if (const char* count_text = std::getenv("PUX_ARGC")) {
            auto count = whole_number(count_text).value_or(0);
            for (std::int64_t n = 1; n <= count; ++n)
                if (const char* value = std::getenv(fmt::format("PUX_ARGV_{}", n).c_str())) args.emplace_back(value);
        }
    }
    if (const char* width_text = std::getenv("PUX_WIDTH")) {
        auto width = whole_number(width_text);
        // A width out of range is ignored here without a message, whereas -w reports it.
        if (width && *width >= 10 && *width <= max_number) editor.settings.width = *width;
    }
    if (auto parsed = parse_options(editor, args, argv[0]); !parsed) return parsed.error().status;
    const char* macro_path = std::getenv("PUX_MACRO_PATH");
    set_macropath(editor, macro_path && *macro_path ? std::string(macro_path) : home_directory() + ";.");
    // Checked once all options are read, since -u and -w may come in either order: "-u 200 -w 300"
    // passes, "-u 200 -w 100" does not.
    if (editor.options.display_length > editor.settings.width) {
        editor.display_error(Message::number_too_large, "- width MUST be >= display length");
        return status_bad_profile;
    }
    // The first views' zone and verified columns reach to the width the start gave.
    for (ColumnRange* range : {&editor.view_defaults.zone, &editor.view_defaults.verify})
        if (range->end_is_width) range->end = editor.settings.width;
    // Records are written back to back, as they were read.
    if (editor.options.display_length > 0) editor.settings.eolout_default = EolOut::none;

    // A reference into the editor, so that run_batch finds the path set below.
    std::optional<std::string>& profile = editor.profile_path;
    // Declared at function level so that the temporary file object outlives the runs of the
    // profile.
    std::optional<platform::TemporaryFile> stdin_profile;
    int status = 0;
    if (editor.options.batch_mode && editor.options.profile_option.starts_with("-")) {
        // The profile comes on standard input; it is kept in a private file for each file's run.
        auto temporary = platform::TemporaryFile::create({}, "pux-profile.");
        if (!temporary) return status_bad_profile;
        auto text = platform::read_all(0);
        if (!text || !platform::write_all(temporary->fd(), *text)) return status_bad_profile;
        editor.options.profile_option = temporary->path();
        stdin_profile.emplace(std::move(*temporary));
        profile = find_profile(editor, status);
    } else if (editor.options.profile_enabled) {
        profile = find_profile(editor, status);
    }
    if (status != 0) return status;

    editor.rexx_support = register_rexx_interface(editor);
    // Its destructor runs on both returns below, after the run has ended and before the editor,
    // declared earlier, is destroyed.
    struct Deregister {
        ~Deregister() { deregister_rexx_interface(); }
    } deregister;
    // A parser that fails to load is reported, but the editor still starts.
    if (std::string failure = load_default_parsers(editor.syntax); !failure.empty())
        editor.display_error(Message::pld_error, failure);
    load_default_autocolours(editor.syntax);
    // Without a terminal the display counts as a colour one, unless -m says otherwise.
    editor.screen.colour_terminal = editor.options.colour_enabled;
    if (editor.options.batch_mode) {
        // The status line's two built-in values, as a screen of 25 by 80 would show them.
        add_builtin_status_items(editor);
        return run_batch(editor);
    }
    return run_interactive(editor);
}

}  // namespace pux
