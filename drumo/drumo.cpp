// Start-up of the file manager: options, the terminal, the account tables, the profile and the
// history, the log-in to the start directory, then the directory window until the user quits.
#include "drumo/drumo.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <fmt/format.h>

#include "drumo/paths.h"
#include "drumo/windows.h"
#include "platform/files.h"

namespace drumo {

namespace {

struct Options {
    std::optional<std::string> profile, history;
    bool profile_option = false;  // -p was given, even without a name
    std::string start = ".";
};

// -p and -h take their value from the same argument or from the next one.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.starts_with('-')) break;
        char letter = arg.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
        if (letter != 'p' && letter != 'h') return std::nullopt;
        std::optional<std::string> value;
        if (arg.size() > 2 && static_cast<signed char>(arg[2]) > 32)
            value = std::string(arg.substr(2));
        else if (i + 1 < argc)
            value = argv[++i];
        (letter == 'p' ? options.profile : options.history) = value;
        if (letter == 'p') options.profile_option = true;
    }
    if (i < argc) options.start = argv[i];
    return options;
}

void init(App& app, const Options& options) {
    app.uid = getuid();
    app.gid = getgid();
    if (!app.screen.start()) throw ExitRequest{1};
    app.groups = load_groups();
    app.users = load_users();
    const char* home = std::getenv("HOME");
    if (options.profile)
        app.profile.read(*options.profile, COLS);
    else if (home)
        app.profile.read(fmt::format("{}/_drumo", home), COLS);
    if (options.history)
        app.history_file = *options.history;
    else if (!options.profile_option && home)
        app.history_file = fmt::format("{}/_dru-hst", home);
    if (app.history_file) app.history.load(*app.history_file);
    long format = app.profile.number("FILEMODE");
    app.file_format = format >= 0 && format <= 4 ? static_cast<int>(format) : 2;
    std::string separator = app.profile.value("NUMBERSEP");
    app.separator = separator.empty() ? '\0' : separator[0];
    app.no_small_window = app.profile.number("NOSMALLWINDOW") != 0;
    app.initial_dir = app.profile.setting("INITIALDIR");
}

}  // namespace

int run(int argc, char** argv) {
    (void)std::setlocale(LC_ALL, "");
    platform::fail_writes_past_size_limit();
    auto options = parse_options(argc, argv);
    if (!options) {
        fmt::print("Usage: {} [-p profile_file] [-h hist_file] [initial_dir]\n", argc > 0 ? argv[0] : "drumo");
        return 1;
    }
    // Before curses starts, so that it keeps to these handlers and sets up none of its own.
    catch_ending_signals();
    App app;
    try {
        init(app, *options);
        std::string start = options->start;
        if (!start.starts_with('/')) {
            std::error_code error;
            start = join_path(std::filesystem::current_path(error).string(), start);
        }
        if (enter_login(app, normalize_path(start)) < 0) {
            app.screen.stop();
            return 1;
        }
        for (;;) {
            int key = dir_window(app);
            if (key == 'q' || key == 'Q') quit(app);
        }
    } catch (const ExitRequest& request) {
        app.screen.stop();
        return request.status;
    } catch (const std::bad_alloc&) {
        try {
            show_internal_error(app, "Malloc failed*ABORT");
        } catch (...) {
        }
        app.screen.stop();
        return 1;
    }
}

}  // namespace drumo
