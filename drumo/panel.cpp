#include "drumo/panel.h"

#include <sys/statvfs.h>

#include "drumo/numbers.h"
#include "drumo/paths.h"

namespace drumo {

namespace {

void show_number(App& app, int row, int col, int64_t count) {
    app.screen.print_field(stdscr, row, col, format_count(count, app.separator), 15);
}

}  // namespace

void show_counts(App& app, const Counts& counts) {
    int c = COLS;
    show_number(app, 9, c - 17, counts.total.files);
    show_number(app, 10, c - 17, counts.total.bytes);
    show_number(app, 12, c - 17, counts.matching.files);
    show_number(app, 13, c - 17, counts.matching.bytes);
    show_number(app, 15, c - 17, counts.tagged.files);
    show_number(app, 16, c - 17, counts.tagged.bytes);
}

namespace {

void show_path_line(App& app, const std::string& path) {
    int width = std::max(COLS - 10, 0);
    wmove(stdscr, 0, 6);
    wclrtoeol(stdscr);
    app.screen.print_field(stdscr, 0, 6, shorten_path(path, width), width, Pair::hot_key);
}

}  // namespace

void query_disk_info(Login& login, bool with_name) {
    struct statvfs fs;
    if (statvfs(login.path.c_str(), &fs) == 0) login.free_bytes = static_cast<int64_t>(fs.f_bavail) * fs.f_frsize;
    if (!with_name) return;
    if (is_disk(login.mode))
        login.disk_name = "LINUX";
    else
        login.disk_name = std::string(last_component(login.path)).substr(0, 14);
}

void query_free_space(App& app) {
    query_disk_info(app.current, false);
}

void show_file_spec(App& app) {
    app.screen.print_field(stdscr, 2, COLS - 18, app.tree().file_spec, 17);
}
void show_disk_name(App& app) {
    app.screen.print_field(stdscr, 4, COLS - 18, app.current.disk_name, 17);
}
void show_free_space(App& app) {
    show_number(app, 5, COLS - 17, app.current.free_bytes / 1024);
}

void show_disk_panel(App& app) {
    show_file_spec(app);
    show_disk_name(app);
    show_free_space(app);
    app.screen.print_menu_line(stdscr, 7, COLS - 24, "[DISK Statistics   ]");
    show_counts(app, app.tree().totals());
    app.screen.print_menu_line(stdscr, 17, COLS - 24, "[Current Directory    ]");
}

void show_dir_panel(App& app, const DirNode& dir) {
    show_dir_info(app, dir);
    app.screen.print_menu_line(stdscr, 7, COLS - 24, "[DIR Statistics    ]");
    show_counts(app, dir.counts);
    app.screen.print_menu_line(stdscr, 17, COLS - 24, "[Current File        ]");
}

void show_dir_info(App& app, const DirNode& dir) {
    std::string path = app.tree().dir_path(dir);
    if (dir.not_scanned) path += '*';
    show_path_line(app, path);
    std::string name(dir.parent ? std::string_view(dir.name) : last_component(dir.name));
    if (name.empty()) name = dir.name;
    app.screen.print_field(stdscr, 18, COLS - 22, cut_right(name, 20), 20);
    show_number(app, 19, COLS - 17, dir.counts.total.bytes);
}

void show_file_name(App& app, const FileNode& file) {
    app.screen.print_field(stdscr, 18, COLS - 22, cut_right(file.name, 20), 20);
    show_number(app, 19, COLS - 17, file.status.size);
}

void show_file_info(App& app, const FileNode& file) {
    show_path_line(app, app.tree().dir_path(*file.directory));
    show_file_name(app, file);
}

void show_disk_tagged(App& app) {
    show_number(app, 15, COLS - 17, app.tree().totals().tagged.files);
    show_number(app, 16, COLS - 17, app.tree().totals().tagged.bytes);
}

void show_dir_tagged(App& app, const DirNode& dir) {
    show_number(app, 15, COLS - 17, dir.counts.tagged.files);
    show_number(app, 16, COLS - 17, dir.counts.tagged.bytes);
}

}  // namespace drumo
