// The directory window: the tree of the log-in as an indented list with line graphics, where the
// program waits for keys between commands, and the second tree window that picks a directory for
// an input line.
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "drumo/fileops.h"
#include "drumo/filespec.h"
#include "drumo/modes.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/windows.h"

namespace drumo {

namespace {

struct LineColours {
    Pair info;
    Pair name;
    Pair highlight;
};

constexpr LineColours dir_colours{Pair::directory, Pair::directory, Pair::highlight_dir};
constexpr LineColours selection_colours{Pair::list_line, Pair::list_line, Pair::list_highlight};

std::string info_text(App& app, const DirNode& dir, int mode) {
    const FileStatus& s = dir.status;
    int64_t now = std::time(nullptr);
    switch (mode) {
    case 0:
        return fmt::format("{:>10} {:>3} {:>8} {:<12}", mode_to_string(s.mode), s.nlink, s.size,
                           format_file_time(s.mtime, now));
    case 1:
        return fmt::format("{:>12}  {:<12} {:<12}", s.ino, app.users.short_label(s.uid), app.groups.short_label(s.gid));
    case 3:
        return fmt::format("Chg.: {:>12}  Acc.: {:>12}", format_file_time(s.ctime, now), format_file_time(s.atime, now));
    default: return {};
    }
}

void draw_tree_line(App& app, WINDOW* win, const TreeLine& line, int row, bool highlight, const LineColours& colours,
                    int mode) {
    Screen& s = app.screen;
    int width = getmaxx(win);
    if (width <= 1) return;
    std::string info = info_text(app, *line.dir, mode);
    wattrset(win, s.attribute(colours.info, true));
    if (static_cast<int>(display_width(info)) >= width) {
        s.print_at(win, row, 0, clip(info, width - 1));
        return;
    }
    s.print_at(win, row, 0, info);
    int x = static_cast<int>(display_width(info));
    std::string graphics;
    for (int level = 0; level < line.level; ++level) graphics += (line.mask >> (level % 64)) & 1 ? "| " : "  ";
    graphics += (line.mask >> (line.level % 64)) & 1 ? "6-" : "3-";
    int remaining = width - x;
    if (static_cast<int>(graphics.size()) >= remaining) {
        s.print_frame_at(win, row, x, graphics.substr(0, std::max(remaining - 1, 0)), colours.info);
        return;
    }
    s.print_frame_at(win, row, x, graphics, colours.info);
    x += static_cast<int>(graphics.size());
    std::string name = line.dir->name;
    if (line.dir->not_scanned) name += '/';
    wattrset(win, highlight ? s.attribute(colours.highlight, true) : s.attribute(colours.name));
    s.print_at(win, row, x, clip(printable(name), std::max(width - x - 1, 0)));
    wattrset(win, s.attribute(colours.name));
}

void draw_tree(App& app, WINDOW* win, const std::vector<TreeLine>& lines, const ListCursor& cursor,
               const LineColours& colours, int mode) {
    werase(win);
    int rows = getmaxy(win);
    for (int row = 0; row < rows && cursor.first + row < static_cast<int>(lines.size()); ++row)
        draw_tree_line(app, win, lines[cursor.first + row], row, row == cursor.row, colours, mode);
}

ListCursor& tree_cursor(App& app, const std::vector<TreeLine>& lines) {
    ListCursor& cursor = app.current.dir_cursor;
    cursor.count = static_cast<int>(lines.size());
    cursor.rows = std::max(Screen::rows_of(WindowId::directory), 1);
    cursor.fit();
    return cursor;
}

DirNode& current_dir(App& app, const std::vector<TreeLine>& lines) {
    return *lines[std::min(app.current.dir_cursor.current(), static_cast<int>(lines.size()) - 1)].dir;
}

// Tags or untags the matching files of a directory, keeping every count.
void tag_directory(App& app, DirNode& dir, bool tagged) {
    for (auto& file : dir.files)
        if (file->matches) app.tree().set_tagged(*file, tagged);
}

void reset_file_position(DirNode& dir) {
    dir.file_cursor = -1;
    dir.file_first = 0;
}

std::string expanded_initial(App& app, const std::string& value) {
    const std::string& root = app.tree().root().name;
    if (value == ".") return root;
    if (value.starts_with('.')) return root + value.substr(1);
    if (value.starts_with('~')) {
        const char* home = std::getenv("HOME");
        return home ? home + value.substr(1) : value;
    }
    return value;
}

void apply_initial_dir(App& app, const std::vector<TreeLine>& lines, int& pending) {
    if (!app.initial_dir) return;
    std::string wanted = expanded_initial(app, *app.initial_dir);
    app.initial_dir.reset();
    bool by_path = wanted.starts_with('/');
    for (size_t i = 0; i < lines.size(); ++i) {
        const DirNode& dir = *lines[i].dir;
        bool equal = by_path ? normalize_path(app.tree().dir_path(dir)) == normalize_path(wanted) : dir.name == wanted;
        if (!equal) continue;
        app.current.dir_cursor.first = static_cast<int>(i);
        app.current.dir_cursor.row = 0;
        pending = 13;
        return;
    }
}

void redraw_panels(App& app, DirNode& dir) {
    show_disk_panel(app);
    show_dir_info(app, dir);
}

// Opens the file window for a view of the directory; '.' when the file window logged in.
int enter_file_window(App& app, DirNode& dir, bool show_all, bool tagged_only, bool resuming) {
    const Counts& totals = app.tree().totals();
    bool empty = tagged_only ? totals.tagged.files == 0
                 : show_all  ? totals.matching.files == 0
                             : dir.counts.matching.files == 0;
    if (empty) {
        dir.resume = false;
        beep();
        return 0;
    }
    if (!resuming) {
        dir.show_all = show_all;
        dir.tagged_only = tagged_only;
        dir.big_window = show_all || app.no_small_window;
        dir.file_first = 0;
        dir.file_cursor = 0;
    }
    dir.resume = false;
    return run_file_window(app, dir);
}

}  // namespace

void draw_dir_tree(App& app) {
    auto lines = tree_lines(app.tree());
    ListCursor& cursor = tree_cursor(app, lines);
    draw_tree(app, app.screen.dir_window, lines, cursor, dir_colours, app.dir_display_mode);
}

int dir_window(App& app) {
    Screen& s = app.screen;
    app.dir_display_mode = 2;
    bool redraw_menu = true;
    int pending = 0;
    auto lines = tree_lines(app.tree());
    apply_initial_dir(app, lines, pending);
    {
        ListCursor& cursor = tree_cursor(app, lines);
        (void)cursor;
        DirNode& dir = current_dir(app, lines);
        show_disk_panel(app);
        if (!dir.resume) reset_file_position(dir);
        redraw_file_window(app, dir);
        if (dir.resume) pending = dir.show_all || dir.tagged_only ? 'S' : 13;
    }
    for (;;) {
        lines = tree_lines(app.tree());
        ListCursor& cursor = tree_cursor(app, lines);
        DirNode& dir = current_dir(app, lines);
        if (redraw_menu) {
            redraw_menu = false;
            s.show_menu(false, app.current.mode, app.profile);
        }
        draw_tree(app, s.dir_window, lines, cursor, dir_colours, app.dir_display_mode);
        show_dir_info(app, dir);
        show_disk_panel(app);
        int key = pending;
        pending = 0;
        if (!key) {
            update_screen(app);
            key = read_key(app);
        }
        if (key == 10) key = 13;
        if (app.resized || key == -1) {
            app.resized = false;
            s.create_windows();
            s.draw_frame(app.current.mode);
            redraw_menu = true;
            redraw_file_window(app, dir);
            continue;
        }
        if (app.current.mode == LoginMode::user_disk) key = dir_user_commands(app, dir, key);
        if (key == -1) continue;
        bool resuming = dir.resume;
        int opened = -1;
        switch (key) {
        case 13: opened = enter_file_window(app, dir, false, false, resuming); break;
        case 's':
        case 'S': opened = enter_file_window(app, dir, true, false, resuming); break;
        case 19: opened = enter_file_window(app, dir, true, true, resuming); break;
        case '\t':
        case '*': read_whole_subtree(app, dir); break;
        case '+':
        case KEY_RIGHT:
            if (!dir.not_scanned) {
                beep();
                break;
            }
            for (auto& sub : dir.subdirs) read_with_progress(app, *sub, 0);
            dir.not_scanned = false;
            query_free_space(app);
            break;
        case '-':
        case KEY_LEFT:
        case KEY_BTAB:
            if (dir.not_scanned || dir.subdirs.empty()) {
                beep();
                break;
            }
            for (auto& sub : dir.subdirs) {
                app.tree().clear_files(*sub);
                app.tree().clear_subdirs(*sub);
            }
            dir.not_scanned = true;
            query_free_space(app);
            break;
        case 't':
        case 'T':
        case 'u':
        case 'U':
            tag_directory(app, dir, key == 't' || key == 'T');
            reset_file_position(dir);
            redraw_file_window(app, dir);
            break;
        case 20:
        case 21:
            for (auto& line : lines) tag_directory(app, *line.dir, key == 20);
            reset_file_position(dir);
            redraw_file_window(app, dir);
            break;
        case 'a':
        case 'A':
            change_dir_mode_command(app, dir);
            break;
        case 'o':
        case 'O':
        case 'g':
        case 'G':
            if (!app.disk()) {
                beep();
                break;
            }
            change_owner_command(app, app.tree().dir_path(dir), dir.status, key == 'g' || key == 'G');
            break;
        case 'd':
        case 'D': {
            if (!app.disk()) {
                beep();
                break;
            }
            s.clear_help_lines();
            AppDialog dialog(app);
            if (delete_directory(app.tree(), dir, dialog, [&](DirNode& d) { read_whole_subtree(app, d); })) {
                cursor.up();
                auto now = tree_lines(app.tree());
                redraw_file_window(app, current_dir(app, now));
            }
            query_free_space(app);
            redraw_menu = true;
            break;
        }
        case 'm':
        case 'M': {
            if (!app.disk()) {
                beep();
                break;
            }
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, "Make Subdirectory: ");
            InputResult input = read_input_line(app, "", LINES - 2, 20, COLS - 21);
            wmove(stdscr, LINES - 2, 1);
            wclrtoeol(stdscr);
            if (input.accepted() && !input.text.empty()) {
                AppDialog dialog(app);
                make_directory(app.tree(), dir, input.text, dialog);
                query_free_space(app);
            }
            redraw_menu = true;
            break;
        }
        case 'r':
        case 'R': {
            if (!app.disk()) {
                beep();
                break;
            }
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, "RENAME TO:");
            InputResult input = read_input_line(app, dir.name, LINES - 2, 13, COLS - 14);
            wmove(stdscr, LINES - 2, 1);
            wclrtoeol(stdscr);
            redraw_menu = true;
            if (!input.accepted() || input.text.empty()) break;
            AppDialog dialog(app);
            if (input.text == dir.name) {
                dialog.error("Can't rename: New name same as old name.");
            } else if (input.text.find('/') != std::string::npos) {
                dialog.error("Invalid new name:*No slashes when renaming!");
            } else if (rename_directory(app.tree(), dir, input.text, dialog)) {
                auto now = tree_lines(app.tree());
                for (size_t i = 0; i < now.size(); ++i)
                    if (now[i].dir == &dir) cursor.show(static_cast<int>(i));
                query_free_space(app);
            }
            break;
        }
        case 'f':
        case 'F':
            if (file_spec_prompt(app)) {
                reset_file_position(dir);
                redraw_file_window(app, dir);
            }
            redraw_menu = true;
            break;
        case 'x':
        case 'X':
            execute_command(app, dir, nullptr);
            redraw_menu = true;
            break;
        case 'l':
        case 'L': {
            std::string start = app.disk() ? app.tree().dir_path(dir) : app.saved_disk ? app.saved_disk->path : "";
            auto path = ask_login_path(app, start);
            if (path) {
                app.screen.draw_frame(app.current.mode);
                enter_login(app, *path);
            }
            return 'L';
        }
        case 'p':
        case 'P': {
            if (cursor.current() == 0) beep();
            cursor.home();
            const std::string& path = app.current.path;
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) break;
            std::string parent = slash == 0 ? "/" : path.substr(0, slash);
            app.saved_disk.reset();
            enter_login(app, parent);
            return 'P';
        }
        case 'q':
        case 'Q': return key;
        case 17: quit_with_chdir(app, app.tree().dir_path(dir)); break;
        case 6:
            if (app.disk())
                app.dir_display_mode = app.dir_display_mode == 2 ? 0 : app.dir_display_mode == 0 ? 1
                                                                   : app.dir_display_mode == 1 ? 3
                                                                                               : 2;
            else
                app.dir_display_mode = app.dir_display_mode == 2 ? 0 : app.dir_display_mode == 0 ? 1 : 2;
            break;
        case 12: repaint_later(app); break;
        case KEY_DOWN:
        case ' ':
        case KEY_UP:
        case KEY_NPAGE:
        case KEY_PPAGE:
        case KEY_HOME:
        case KEY_END: {
            bool moved = true;
            switch (key) {
            case KEY_UP: moved = cursor.up(); break;
            case KEY_NPAGE: moved = cursor.page_down(); break;
            case KEY_PPAGE: moved = cursor.page_up(); break;
            case KEY_HOME: moved = cursor.home(); break;
            case KEY_END: cursor.end(); break;
            default: moved = cursor.down();
            }
            if (!moved) {
                beep();
                break;
            }
            DirNode& now = *lines[cursor.current()].dir;
            reset_file_position(now);
            redraw_file_window(app, now);
            break;
        }
        default: beep();
        }
        if (opened == '.') {
            return 'L';
        }
        if (opened >= 0) {
            auto now = tree_lines(app.tree());
            DirNode& here = current_dir(app, now);
            reset_file_position(here);
            s.draw_frame(app.current.mode);
            redraw_file_window(app, here);
            redraw_menu = true;
        }
        (void)redraw_panels;
    }
}

std::optional<std::string> select_directory(App& app) {
    Screen& s = app.screen;
    WINDOW* win = s.selection_window;
    auto lines = tree_lines(app.tree());
    ListCursor cursor = app.current.dir_cursor;
    cursor.count = static_cast<int>(lines.size());
    cursor.rows = std::max(getmaxy(win) - 1, 1);
    cursor.fit();
    std::optional<std::string> chosen;
    for (;;) {
        werase(win);
        WINDOW* tree_area = derwin(win, cursor.rows, getmaxx(win), 0, 0);
        draw_tree(app, tree_area ? tree_area : win, lines, cursor, selection_colours, app.dir_display_mode);
        if (tree_area) delwin(tree_area);
        wattrset(win, s.attribute(Pair::list_line, true));
        s.print_at(win, getmaxy(win) - 1, 0, std::string(std::max(COLS - 26, 0), '='));
        update_screen(app);
        touchwin(win);
        wnoutrefresh(win);
        doupdate();
        int key = read_key(app);
        bool moved = true;
        switch (key) {
        case 13:
        case 10: chosen = app.tree().dir_path(*lines[cursor.current()].dir); break;
        case KEY_DOWN: moved = cursor.down(); break;
        case KEY_UP: moved = cursor.up(); break;
        case KEY_HOME: moved = cursor.home(); break;
        case KEY_NPAGE: moved = cursor.page_down(); break;
        case KEY_PPAGE: moved = cursor.page_up(); break;
        case KEY_END: cursor.end(); break;
        case ' ': break;
        case 'q':
        case 'Q':
        case 27:
        case -1: key = 27; break;
        default: moved = false;
        }
        if (!moved) beep();
        if (chosen || key == 27) break;
    }
    werase(win);
    wnoutrefresh(win);
    clearok(curscr, TRUE);
    if (s.big_current()) s.switch_to_big();
    return chosen;
}

}  // namespace drumo
