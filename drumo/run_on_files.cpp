// Commands that hand files to the shell: the editor, a typed command, a pipe into a command and the
// user commands the profile binds to keys; and the file specification that decides which files
// are shown and counted.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "drumo/filespec.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/shell.h"
#include "drumo/windows.h"

namespace drumo {

namespace {

// The directory a command on a file runs in: the file's own directory in a plain disk log-in, the
// working directory otherwise.
std::string command_directory(App& app, const DirNode& dir) {
    return app.current.mode == LoginMode::disk ? app.tree().dir_path(dir) : std::string();
}

std::string archive_of(App& app) {
    return app.current.mode == LoginMode::tape ? app.current.tape_device : app.current.path;
}

}  // namespace

int edit_file(App& app, FileNode& file) {
    if (!app.disk()) {
        beep();
        return -1;
    }
    std::string path = app.tree().file_path(file);
    if (access(path.c_str(), R_OK) != 0) {
        show_error(app, "Edit not possible!*\"" + field(path) + "\"*" + std::strerror(errno));
        return -1;
    }
    std::string command = program_with_path(app.profile.value("EDITOR"), path);
    return run_command_no_wait(app, command, command_directory(app, *file.directory));
}

int execute_command(App& app, DirNode& dir, FileNode* file) {
    if (file && (file->status.mode & 0111) && S_ISREG(file->status.mode))
        app.command_text = "./" + shell_escape(file->name);
    InputResult input = ask_line(app, "Command: ", app.command_text, 10, COLS - 11);
    if (!input.accepted()) return -1;
    app.command_text = input.text;
    std::string directory = app.disk() ? app.tree().dir_path(dir) : std::string();
    return run_command_shown(app, input.text, directory);
}

int pipe_file(App& app, FileNode& file) {
    InputResult input = ask_line(app, "Pipe-Command: ", app.pipe_text, 15, COLS - 16);
    if (!input.accepted()) return -1;
    app.pipe_text = input.text;
    std::string path = app.tree().file_path(file);
    std::string command;
    if (app.disk()) {
        command = program_with_path(app.profile.value("CAT"), path) + " | " + input.text;
    } else {
        auto built = expand_command(app.profile, archive_of(app), path, "| " + input.text);
        if (!built) {
            show_error(app, built.error());
            return -1;
        }
        command = *built;
    }
    update_screen(app);
    return run_command_shown(app, command);
}

namespace {

// Runs the commands bound to a key and to the keys it leads to; a key that comes up again ends
// the chain.
template <typename Lookup>
int user_commands(App& app, const std::string& path, int key, Lookup lookup) {
    std::set<int> seen;
    for (;;) {
        KeyLookup found = lookup(key);
        if (!found.command) return found.follow_up;
        if (!seen.insert(key).second) return -1;
        std::string command = user_command(*found.command, path);
        int status = run_command_no_wait(app, command);
        if (status != 0) show_error(app, "can't execute*" + field(command));
        if (found.follow_up == key) return key;
        key = found.follow_up;
        if (key <= 0) return -1;
    }
}

}  // namespace

int file_user_commands(App& app, FileNode& file, int key) {
    return user_commands(app, app.tree().file_path(file), key, [&](int k) { return app.profile.file_command(k); });
}

int dir_user_commands(App& app, DirNode& dir, int key) {
    return user_commands(app, app.tree().dir_path(dir), key, [&](int k) { return app.profile.dir_command(k); });
}

void change_file_spec(App& app, const std::string& spec) {
    app.tree().file_spec = spec;
    apply_file_spec(app.tree(), spec);
}

bool file_spec_prompt(App& app) {
    InputResult input = ask_line(app, "New filespec:", "*", 15, static_cast<int>(file_spec_limit));
    if (!input.accepted()) return false;
    if (display_width(input.text) > file_spec_limit) {
        show_error(app, "Invalid Filespec");
        return false;
    }
    change_file_spec(app, input.text);
    show_disk_panel(app);
    return true;
}

}  // namespace drumo
