// Quitting, with or without leaving a change-directory line for the shell, and the runners through
// which every external command starts.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "drumo/app.h"
#include "drumo/panel.h"
#include "drumo/shell.h"
#include "platform/files.h"
#include "platform/process.h"

namespace drumo {

namespace {

std::string home_directory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (passwd* entry = getpwuid(getuid())) return entry->pw_dir;
    return {};
}

// Writes "cd DIR" into the shell wrapper's file, but only into a non-empty regular file of this
// user that the wrapper made: the program never creates it.
void write_chdir_file(const std::string& dir) {
    std::string name = home_directory() + "/.drumo-" + std::to_string(getppid()) + ".chdir";
    platform::UniqueFd fd(open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) return;
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 || st.st_uid != getuid()) return;
    if (ftruncate(fd.get(), 0) != 0) return;
    // A failed write leaves the wrapper's shell where it was, which is all that can be done.
    [[maybe_unused]] auto written = platform::write_all(fd.get(), "cd " + shell_escape(dir) + "\n", name);
}

int finish(const std::string& command, const std::string& directory) {
    platform::InterruptShield shield;
    auto status = platform::run_shell(command, {.directory = directory});
    return status ? *status : 127;
}

// Runs a command that has the terminal to itself, optionally pausing for Enter before the screen
// comes back; the screen is repainted afterwards.
int run_on_terminal(App& app, const std::string& command, const std::string& directory, bool pause) {
    int status;
    {
        auto child = app.screen.hand_back();
        status = finish(command, directory);
        if (pause) {
            query_free_space(app);
            wait_for_return(app);
        }
    }
    curs_set(0);
    query_free_space(app);
    repaint_later(app);
    return status;
}

}  // namespace

void quit(App& app) {
    int answer = read_choice_key(app, "quit drumo (Y/N) ?", "YNQq\r\x1b");
    if (answer != 'Y' && answer != 'Q') return;
    if (app.history_file) app.history.save(*app.history_file);
    app.screen.stop();
    throw ExitRequest{0};
}

void quit_with_chdir(App& app, const std::string& dir_path) {
    write_chdir_file(dir_path);
    quit(app);
    std::error_code error;
    write_chdir_file(std::filesystem::current_path(error).string());
}

int run_command_silent(App& app, const std::string& command, const std::string& directory) {
    int status = finish(command, directory);
    query_free_space(app);
    return status;
}

int run_command_shown(App& app, const std::string& command, const std::string& directory) {
    return run_on_terminal(app, command, directory, true);
}

int run_command_no_wait(App& app, const std::string& command, const std::string& directory) {
    return run_on_terminal(app, command, directory, false);
}

}  // namespace drumo
