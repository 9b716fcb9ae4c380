// Logging in: a disk directory is scanned into a new tree, an archive is read through its lister.
// The new log-in is built aside and takes over only when it succeeded.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "drumo/archive_login.h"
#include "drumo/fileops.h"
#include "drumo/filespec.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/windows.h"

namespace drumo {

namespace {

// Shows the counts now and then while a large tree is read, and lets ESC offer to quit; looking at
// the keyboard and the screen for every entry would cost more than reading it.
class Throttle {
public:
    // Says yes at most once in 50 milliseconds. The steady clock is used because it does not jump
    // when the system time is set.
    bool due() {
        auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(50)) return false;
        last_ = now;
        return true;
    }

private:
    std::chrono::steady_clock::time_point last_{};
};

// A timeout of 0 makes the call return at once, so a scan never waits here. An error gives -1 and
// counts as no key.
bool key_waiting() {
    pollfd fd{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    return ::poll(&fd, 1, 0) > 0;
}

// Reports on the tree it was given, which during a log-in is the new one and not yet the app's
// current tree. It holds references, so the tree must outlive its use.
class ScanProgress : public ScanObserver {
public:
    ScanProgress(App& app, Tree& tree) : app_(app), tree_(tree) {}
    void poll() override {
        // The order of the tests keeps the cost down: the counter comes first, so the system is
        // asked about the keyboard only at entries 64, 128 and so on.
        if (++entries_ % 64 == 0 && key_waiting() && poll_escape(app_)) quit(app_);
    }
    void progress() override {
        if (!throttle_.due()) return;
        show_counts(app_, tree_.totals());
        update_screen(app_);
    }
    void stat_failed(const std::string& path, int) override {
        show_internal_error(app_, "Stat failed on*" + field(path) + "*IGNORED");
    }

private:
    App& app_;
    Tree& tree_;
    long entries_ = 0;
    Throttle throttle_;
};

class ListingProgress : public ListingObserver {
public:
    ListingProgress(App& app, Tree& tree) : app_(app), tree_(tree) {}
    void poll() override {
        if (poll_key(app_)) quit(app_);
    }
    void progress() override {
        if (!throttle_.due()) return;
        show_counts(app_, tree_.totals());
        update_screen(app_);
    }
    void rejected(const std::string& message) override { show_error(app_, message); }
    void internal_error(const std::string& message) override { show_internal_error(app_, message); }

private:
    App& app_;
    Tree& tree_;
    Throttle throttle_;
};

// Asks the profile afresh, which is why enter_login also calls it for a disk log-in it brings
// back.
LoginMode disk_mode(const App& app) {
    return app.profile.has_user_commands() ? LoginMode::user_disk : LoginMode::disk;
}

std::optional<std::string> ask_tape_device(App& app, const std::string& start) {
    InputResult input = ask_line(app, "Tape-Device:", start, 14, COLS - 15);
    if (!input.accepted()) return std::nullopt;
    return input.text;
}

}  // namespace

// Reads into the current tree. The tree's file spec is applied again afterwards, whatever the
// result, so that newly read entries are covered by it too.
bool read_with_progress(App& app, DirNode& dir, int depth) {
    ScanProgress progress(app, app.tree());
    bool read = read_tree(app.tree(), dir, app.tree().dir_path(dir), depth, progress);
    apply_file_spec(app.tree(), dir, app.tree().file_spec);
    return read;
}

// Directories already scanned are walked just to find unscanned ones further down. At an unscanned
// one the subdirectories are read to depth 999 and the flag is cleared, so a second call does not
// read them again.
void read_whole_subtree(App& app, DirNode& dir) {
    if (dir.not_scanned) {
        for (auto& sub : dir.subdirs) read_with_progress(app, *sub, 999);
        dir.not_scanned = false;
        return;
    }
    for (auto& sub : dir.subdirs) read_whole_subtree(app, *sub);
}

// Returns 1 when a tree already in memory is shown again, 0 for a new log-in, and -1 on failure or
// when the user cancels. On -1 app.current has not been replaced. Paths are compared as text, so
// they should come in normalized, as ask_login_path delivers them.
int enter_login(App& app, const std::string& path) {
    if (app.disk() && !app.current.path.empty() && app.current.path == path) {
        change_file_spec(app, app.tree().file_spec);
        return 1;
    }
    if (app.saved_disk && app.saved_disk->path == path) {
        app.current = std::move(*app.saved_disk);
        // Moving out of an optional does not empty it; without the reset a hollow log-in would
        // remain and match later tests.
        app.saved_disk.reset();
        app.current.mode = disk_mode(app);
        change_file_spec(app, app.tree().file_spec);
        return 1;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        show_error(app, "Can't access*\"" + field(path) + "\"*" + std::strerror(errno));
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (auto reason = not_regular_file(st.st_mode)) {
            show_error(app, "Can't access*\"" + field(path) + "\"*" + *reason);
            return -1;
        }
    }
    Login login;
    login.path = path;
    login.tree->root().name = path;
    login.tree->root().status = status_from_stat(st);
    ArchiveMethod method = ArchiveMethod::tar;
    if (S_ISDIR(st.st_mode)) {
        login.mode = disk_mode(app);
    } else {
        method = method_from_name(path);
        login.mode = mode_of(method);
    }
    query_disk_info(login, true);
    // Makes curses repaint the whole screen at the next refresh instead of only the changes.
    clearok(stdscr, TRUE);
    app.screen.draw_frame(login.mode);
    update_screen(app);
    if (login.mode == LoginMode::tape) {
        auto device = ask_tape_device(app, login.tape_device);
        if (!device) return -1;
        login.tape_device = *device;
    }
    if (is_disk(login.mode)) {
        // A negative depth in the profile counts as 0.
        int depth = std::max<long>(app.profile.number("TREEDEPTH"), 0);
        ScanProgress progress(app, *login.tree);
        if (!read_tree(*login.tree, login.tree->root(), path, depth, progress)) {
            show_internal_error(app, "ReadTree Failed");
            return -1;
        }
        // The disk log-in kept for a return from an archive is dropped only now, once the new tree
        // has been read.
        app.saved_disk.reset();
        app.current = std::move(login);
        change_file_spec(app, "*");
        return 0;
    }
    std::string command = listing_command(app.profile, method, path);
    // The context lives for the whole listing, because its calendar carries over from line to
    // line. The user's ids serve formats that name no owner.
    ListingContext context{app.users, app.groups, app.uid, app.gid};
    ListingProgress progress(app, *login.tree);
    int status = read_archive(*login.tree, command, listing_format(login.mode), context, progress);
    if (status < 0) {
        show_internal_error(app, "can't fork()");
        return -1;
    }
    // Unlike a negative status, this one does not end the log-in: after the message the tree takes
    // over as far as it was read.
    if (status != 0) show_error(app, "ReadTarFile failed*can't execute*" + field(command));
    // Started on an archive, there is no disk tree yet to come back to or to copy into.
    if (app.disk() && !app.current.path.empty()) app.saved_disk = std::move(app.current);
    // Must follow the move above, or the old disk tree would be lost. Going from one archive to
    // another leaves an earlier saved disk in place.
    app.current = std::move(login);
    change_file_spec(app, "*");
    return 0;
}

std::optional<std::string> ask_login_path(App& app, const std::string& start) {
    app.screen.clear_help_lines();
    app.screen.print_at(stdscr, LINES - 2, 1, "NEW LOGIN-PATH:");
    // The label fills columns 1 to 15, so the input starts at 17 after a blank.
    InputResult input = read_input_line(app, start, LINES - 2, 17, COLS - 24);
    if (!input.accepted()) return std::nullopt;
    std::string path = input.text;
    if (!path.starts_with('/')) {
        std::error_code error;
        // The overload with an error code does not throw when the current directory cannot be
        // found, but gives an empty path.
        path = join_path(std::filesystem::current_path(error).string(), path);
    }
    return normalize_path(path);
}

}  // namespace drumo
