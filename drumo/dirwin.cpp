// The directory window: the tree of the log-in as an indented list with line graphics, where the
// program waits for keys between commands, and the second tree window that picks a directory for
// an input line.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "drumo/fileops.h"
#include "drumo/filespec.h"
#include "drumo/modes.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/windows.h"

namespace drumo {

namespace {

// Lets one set of drawing functions serve both the directory window and the list that picks a
// directory.
struct LineColours {
    Pair info;
    Pair name;
    Pair highlight;
};

constexpr LineColours dir_colours{Pair::directory, Pair::directory, Pair::highlight_dir};
constexpr LineColours selection_colours{Pair::list_line, Pair::list_line, Pair::list_highlight};

// Mode 2 gives an empty text, so the tree starts at the left edge and has the whole width.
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
        return fmt::format("Chg.: {:>12}  Acc.: {:>12}", format_file_time(s.ctime, now),
                           format_file_time(s.atime, now));
    default: return {};
    }
}

// Draws information, branch lines and name from left to right, and stops at the first part that
// uses up the width. The last column stays free.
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
    // A set bit in the mask draws a vertical bar through that level, and the line's own bit
    // chooses its branch piece. With level 2 and bits 0 and 2 set, the result is "|   6-", whose
    // digits print_frame_at receives as frame codes.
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
    // The added slash tells the user that there is more below that hasn't been read.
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

// The number of lines and the window height can change between calls, so both are set again before
// the position is fitted to them. At least one row is assumed, even in a tiny window.
ListCursor& tree_cursor(App& app, const std::vector<TreeLine>& lines) {
    ListCursor& cursor = app.current.dir_cursor;
    cursor.count = static_cast<int>(lines.size());
    cursor.rows = std::max(Screen::rows_of(WindowId::directory), 1);
    cursor.fit();
    return cursor;
}

// Needs a list that isn't empty. A position past the end, as after the tree has shrunk, gives the
// last line.
DirNode& current_dir(App& app, const std::vector<TreeLine>& lines) {
    return *lines[std::min(app.current.dir_cursor.current(), static_cast<int>(lines.size()) - 1)].dir;
}

// Tags or untags the matching files of a directory, keeping every count.
void tag_directory(App& app, DirNode& dir, bool tagged) {
    // Files outside the current file specification keep the tag state they had.
    for (auto& file : dir.files)
        if (file->matches) app.tree().set_tagged(*file, tagged);
}

// The -1 stands for no file under the cursor; opening the file window afresh sets 0 instead.
void reset_file_position(DirNode& dir) {
    dir.file_cursor = -1;
    dir.file_first = 0;
}

// With the root "/data", "." gives "/data" and "./src" gives "/data/src". A leading '~' becomes
// HOME, or stays as typed when HOME isn't set.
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
    // The request counts once: it is dropped before the search, so a later visit doesn't repeat it
    // even if nothing matched.
    app.initial_dir.reset();
    // An absolute path must match a directory's full path after both are normalised. Anything else
    // is compared with the bare names, and the first match in list order wins.
    bool by_path = wanted.starts_with('/');
    for (size_t i = 0; i < lines.size(); ++i) {
        const DirNode& dir = *lines[i].dir;
        bool equal = by_path ? normalize_path(app.tree().dir_path(dir)) == normalize_path(wanted) : dir.name == wanted;
        if (!equal) continue;
        app.current.dir_cursor.first = static_cast<int>(i);
        app.current.dir_cursor.row = 0;
        // Acts as if Enter had been pressed on the directory, so its file window opens at once.
        pending = key_enter;
        return;
    }
}

// Opens the file window for a view of the directory; '.' when the file window logged in.
int enter_file_window(App& app, DirNode& dir, bool show_all, bool tagged_only, bool resuming) {
    const Counts& totals = app.tree().totals();
    // The tagged view is tested first, because Ctrl-S asks for all directories and tagged files
    // together, and its count is the narrower one.
    bool empty = tagged_only ? totals.tagged.files == 0
                 : show_all  ? totals.matching.files == 0
                             : dir.counts.matching.files == 0;
    if (empty) {
        dir.resume = false;
        beep();
        return 0;
    }
    // When resuming, the view and position stored in the directory are kept, so the user returns
    // to the same place in the list.
    if (!resuming) {
        dir.show_all = show_all;
        dir.tagged_only = tagged_only;
        dir.big_window = show_all || app.no_small_window;
        dir.file_first = 0;
        dir.file_cursor = 0;
    }
    // Cleared before the window runs, so that a new request to resume can be set while it is open.
    dir.resume = false;
    return run_file_window(app, dir);
}

}  // namespace

// Builds its own list of lines from the tree, so it can be called without a running directory
// window.
void draw_dir_tree(App& app) {
    auto lines = tree_lines(app.tree());
    ListCursor& cursor = tree_cursor(app, lines);
    draw_tree(app, app.screen.dir_window, lines, cursor, dir_colours, app.dir_display_mode);
}

namespace {

// One visit of the directory window: what the loop does next.
struct DirWindow {
    App& app;
    // The lines point at directory nodes, so the list has to be rebuilt after the tree's structure
    // changes and before it is used again.
    std::vector<TreeLine> lines;
    bool redraw_menu = true;
    // A key to act on before the keyboard is read; 0 means none.
    int pending = 0;
    std::optional<int> leave;  // the key the window returns

    ListCursor& cursor() { return tree_cursor(app, lines); }
    DirNode& dir() { return current_dir(app, lines); }
    void refresh_lines() { lines = tree_lines(app.tree()); }
};

using DirCommand = void (*)(DirWindow& w, DirNode& dir, int key);

// A disk_only command is refused with a beep in an archive, so its function needn't check for that
// itself.
struct DirKey {
    int key;
    DirCommand command;
    bool disk_only = false;
};

// After the file window: a log-in there makes the window start afresh on the new tree.
void after_file_window(DirWindow& w, int opened) {
    if (opened == '.') {
        w.leave = 'L';
        return;
    }
    // A negative result skips the repaint here; the window's loop redraws the screen itself if a
    // resize is flagged.
    if (opened < 0) return;
    // The tree may have changed in the file window, so the current directory is looked up again
    // instead of reusing the one that was opened.
    w.refresh_lines();
    DirNode& here = w.dir();
    reset_file_position(here);
    w.app.screen.draw_frame(w.app.current.mode);
    redraw_file_window(w.app, here);
    w.redraw_menu = true;
}

void command_files(DirWindow& w, DirNode& dir, int key) {
    // Enter sets neither flag, 's' shows the files of all directories, and Ctrl-S narrows that
    // view to the tagged ones.
    bool show_all = key == 's' || key == ctrl('S'), tagged_only = key == ctrl('S');
    after_file_window(w, enter_file_window(w.app, dir, show_all, tagged_only, dir.resume));
}

void command_read_subtree(DirWindow& w, DirNode& dir, int) {
    read_whole_subtree(w.app, dir);
}

// Works only on a directory marked as not scanned. Its subdirectories already exist as nodes, and
// their contents are read now.
void command_expand(DirWindow& w, DirNode& dir, int) {
    if (!dir.not_scanned) {
        beep();
        return;
    }
    for (auto& sub : dir.subdirs) read_with_progress(w.app, *sub, 0);
    dir.not_scanned = false;
    query_free_space(w.app);
}

void command_collapse(DirWindow& w, DirNode& dir, int) {
    if (dir.not_scanned || dir.subdirs.empty()) {
        beep();
        return;
    }
    // The direct subdirectories stay as nodes and only what is below them is dropped, so expanding
    // has something to read again. With a/b/c in the tree, collapsing a removes c but keeps b.
    for (auto& sub : dir.subdirs) {
        w.app.tree().clear_files(*sub);
        w.app.tree().clear_subdirs(*sub);
    }
    dir.not_scanned = true;
    query_free_space(w.app);
}

void command_tag(DirWindow& w, DirNode& dir, int key) {
    tag_directory(w.app, dir, key == 't');
    reset_file_position(dir);
    redraw_file_window(w.app, dir);
}

// Goes through the listed lines, so directories that were collapsed away are not touched.
void command_tag_everywhere(DirWindow& w, DirNode& dir, int key) {
    for (auto& line : w.lines) tag_directory(w.app, *line.dir, key == ctrl('T'));
    reset_file_position(dir);
    redraw_file_window(w.app, dir);
}

void command_mode(DirWindow& w, DirNode& dir, int) {
    change_dir_mode_command(w.app, dir);
    // The prompt was written over the help lines, so the menu is drawn again whether or not the
    // mode changed.
    w.redraw_menu = true;
}

void command_owner(DirWindow& w, DirNode& dir, int key) {
    change_owner_command(w.app, w.app.tree().dir_path(dir), dir.status, key == 'g');
    w.redraw_menu = true;
}

void command_delete(DirWindow& w, DirNode& dir, int) {
    App& app = w.app;
    app.screen.clear_help_lines();
    AppDialog dialog(app);
    // The callback lets the deletion read the whole subtree when it needs to, without knowing
    // about the screen.
    if (delete_directory(app.tree(), dir, dialog, [&](DirNode& d) { read_whole_subtree(app, d); })) {
        // The cursor moves up while the old list still matches the screen, and then the list is
        // rebuilt. After a successful deletion dir may no longer exist, so the neighbour is
        // fetched through w.dir().
        w.cursor().up();
        w.refresh_lines();
        redraw_file_window(app, w.dir());
    }
    query_free_space(app);
    w.redraw_menu = true;
}

void command_make_directory(DirWindow& w, DirNode& dir, int) {
    App& app = w.app;
    InputResult input = ask_line(app, "Make Subdirectory: ", "", 20, COLS - 21);
    // Set before the early return, so that a cancelled prompt gives the menu back too.
    w.redraw_menu = true;
    if (!input.accepted() || input.text.empty()) return;
    AppDialog dialog(app);
    make_directory(app.tree(), dir, input.text, dialog);
    query_free_space(app);
}

void command_rename(DirWindow& w, DirNode& dir, int) {
    App& app = w.app;
    InputResult input = ask_line(app, "RENAME TO:", dir.name, 13, COLS - 14);
    w.redraw_menu = true;
    if (!input.accepted() || input.text.empty()) return;
    AppDialog dialog(app);
    // An unchanged name and one with a slash are refused before the disk is touched; a slash would
    // make the rename a move.
    if (input.text == dir.name) {
        dialog.error("Can't rename: New name same as old name.");
    } else if (input.text.find('/') != std::string::npos) {
        dialog.error("Invalid new name:*No slashes when renaming!");
    } else if (rename_directory(app.tree(), dir, input.text, dialog)) {
        // The directory keeps the cursor at its new place among its sorted siblings.
        w.refresh_lines();
        // The node is searched by address, because its name and its place in the list have both
        // changed.
        for (size_t i = 0; i < w.lines.size(); ++i)
            if (w.lines[i].dir == &dir) w.cursor().show(static_cast<int>(i));
        query_free_space(app);
    }
}

void command_file_spec(DirWindow& w, DirNode& dir, int) {
    // A new specification changes which files match, so the old file position no longer means
    // anything.
    if (file_spec_prompt(w.app)) {
        reset_file_position(dir);
        redraw_file_window(w.app, dir);
    }
    w.redraw_menu = true;
}

void command_execute(DirWindow& w, DirNode& dir, int) {
    execute_command(w.app, dir, nullptr);
    w.redraw_menu = true;
}

void command_login(DirWindow& w, DirNode& dir, int) {
    App& app = w.app;
    // From an archive, the prompt offers the path of the disk log-in kept behind it, or nothing
    // when there is none.
    std::string start = app.disk() ? app.tree().dir_path(dir) : app.saved_disk ? app.saved_disk->path : "";
    if (auto path = ask_login_path(app, start)) {
        app.screen.draw_frame(app.current.mode);
        enter_login(app, *path);
    }
    // The window ends even when the prompt was cancelled, so the caller starts it afresh in either
    // case.
    w.leave = 'L';
}

// Logs in one level above the current path: "/data/a.tar" leads to "/data", and "/data" leads to
// "/". A path without a slash has no parent to go to, so only the cursor moves.
void command_parent(DirWindow& w, DirNode&, int) {
    App& app = w.app;
    if (w.cursor().current() == 0) beep();
    w.cursor().home();
    const std::string& path = app.current.path;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    // The disk log-in kept behind an archive is given up first, since the new log-in takes its
    // place.
    app.saved_disk.reset();
    enter_login(app, slash == 0 ? "/" : path.substr(0, slash));
    w.leave = 'P';
}

void command_quit(DirWindow& w, DirNode&, int key) {
    w.leave = key;
}
// No leave key is set, so if the user declines to quit, the window simply carries on.
void command_quit_with_chdir(DirWindow& w, DirNode& dir, int) {
    quit_with_chdir(w.app, w.app.tree().dir_path(dir));
}

void command_display_mode(DirWindow& w, DirNode&, int) {
    int& mode = w.app.dir_display_mode;
    // Archives keep no change or access times.
    if (w.app.disk())
        mode = mode == 2 ? 0 : mode == 0 ? 1 : mode == 1 ? 3 : 2;
    else
        mode = mode == 2 ? 0 : mode == 0 ? 1 : 2;
}

void command_repaint(DirWindow& w, DirNode&, int) {
    repaint_later(w.app);
}

// Every successful move shows the files of the new directory from the top. Space moves down
// through the default case.
void command_move(DirWindow& w, DirNode&, int key) {
    ListCursor& cursor = w.cursor();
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
        return;
    }
    DirNode& now = *w.lines[cursor.current()].dir;
    reset_file_position(now);
    redraw_file_window(w.app, now);
}

// Letters stand in lower case only, because the loop lowers the key before looking here. The
// command gets the key as well, so one function can serve several rows.
constexpr DirKey dir_keys[] = {
    {key_enter, command_files},
    {'s', command_files},
    {ctrl('S'), command_files},
    {'\t', command_read_subtree},
    {'*', command_read_subtree},
    {'+', command_expand},
    {KEY_RIGHT, command_expand},
    {'-', command_collapse},
    {KEY_LEFT, command_collapse},
    {KEY_BTAB, command_collapse},
    {'t', command_tag},
    {'u', command_tag},
    {ctrl('T'), command_tag_everywhere},
    {ctrl('U'), command_tag_everywhere},
    {'a', command_mode, true},
    {'o', command_owner, true},
    {'g', command_owner, true},
    {'d', command_delete, true},
    {'m', command_make_directory, true},
    {'r', command_rename, true},
    {'f', command_file_spec},
    {'x', command_execute},
    {'l', command_login},
    {'p', command_parent},
    {'q', command_quit},
    {ctrl('Q'), command_quit_with_chdir},
    {ctrl('F'), command_display_mode},
    {ctrl('L'), command_repaint},
    {KEY_DOWN, command_move},
    {' ', command_move},
    {KEY_UP, command_move},
    {KEY_NPAGE, command_move},
    {KEY_PPAGE, command_move},
    {KEY_HOME, command_move},
    {KEY_END, command_move},
};

const DirKey* find_dir_key(int key) {
    for (const DirKey& row : dir_keys)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

// Sets up the window, then repeats one round until a command sets the leave key: rebuild the
// lines, draw, get a key, run its command. Everything a command changes in the tree shows up at
// the start of the next round.
int dir_window(App& app) {
    Screen& s = app.screen;
    app.dir_display_mode = 2;
    DirWindow w{app, tree_lines(app.tree())};
    apply_initial_dir(app, w.lines, w.pending);
    {
        DirNode& dir = w.dir();
        show_disk_panel(app);
        if (!dir.resume) reset_file_position(dir);
        redraw_file_window(app, dir);
        // Puts the user back in the file window that was left. Either wide view can resume through
        // 's', because resuming keeps the directory's stored flags and doesn't take them from the
        // key.
        if (dir.resume) w.pending = dir.show_all || dir.tagged_only ? 's' : key_enter;
    }
    draw_clock(app);
    while (!w.leave) {
        w.refresh_lines();
        DirNode& dir = w.dir();
        // A resize met inside a command (a prompt, the file window) is acted on before the next key.
        if (app.resized) {
            app.resized = false;
            // The windows come first, since everything drawn after this goes into them.
            s.create_windows();
            s.draw_frame(app.current.mode);
            w.redraw_menu = true;
            redraw_file_window(app, dir);
            draw_clock(app);
        }
        if (w.redraw_menu) {
            w.redraw_menu = false;
            s.show_menu(false, app.current.mode, app.profile);
        }
        draw_tree(app, s.dir_window, w.lines, w.cursor(), dir_colours, app.dir_display_mode);
        show_dir_info(app, dir);
        show_disk_panel(app);
        // The pending key is used up by reading it. With one waiting, the screen update is skipped
        // and the keyboard isn't touched.
        int key = std::exchange(w.pending, 0);
        if (!key) {
            update_screen(app);
            key = read_key(app);
        }
        if (key == key_line_feed) key = key_enter;
        // A resize drops the key just read, and the next round rebuilds the windows first.
        if (app.resized || key == -1) continue;
        if (app.current.mode == LoginMode::user_disk) {
            // User commands come before the built-in keys and before the lowering of case, so they
            // can tell 'A' from 'a'. A positive result goes on to the key table.
            key = dir_user_commands(app, dir, key);
            if (key <= 0) continue;  // swallowed by a user command
        }
        if (key >= 'A' && key <= 'Z') key = std::tolower(key);
        const DirKey* row = find_dir_key(key);
        if (!row || (row->disk_only && !app.disk())) {
            beep();
            continue;
        }
        row->command(w, dir, key);
    }
    // 'q' asks the caller to quit; 'L' and 'P' come back after a log-in.
    return *w.leave;
}

// Gives the full path of the directory chosen with Enter, or nothing after 'q', Escape or a
// resize.
std::optional<std::string> select_directory(App& app) {
    Screen& s = app.screen;
    WINDOW* win = s.selection_window;
    auto lines = tree_lines(app.tree());
    // A copy, so that moving around here leaves the directory window's own position as it was.
    ListCursor cursor = app.current.dir_cursor;
    cursor.count = static_cast<int>(lines.size());
    // The bottom row is kept for the closing line of '=' characters.
    cursor.rows = std::max(getmaxy(win) - 1, 1);
    cursor.fit();
    std::optional<std::string> chosen;
    for (;;) {
        werase(win);
        // The tree is drawn in a subwindow without the bottom row. If it can't be made, the whole
        // window serves, and the closing line is drawn over it afterwards.
        WINDOW* tree_area = derwin(win, cursor.rows, getmaxx(win), 0, 0);
        draw_tree(app, tree_area ? tree_area : win, lines, cursor, selection_colours, app.dir_display_mode);
        if (tree_area) delwin(tree_area);
        wattrset(win, s.attribute(Pair::list_line, true));
        s.print_at(win, getmaxy(win) - 1, 0, std::string(std::max(COLS - panel_columns, 0), '='));
        update_screen(app);
        // The other windows were just refreshed underneath, so every line is marked as changed to
        // bring this one out on top.
        touchwin(win);
        wnoutrefresh(win);
        doupdate();
        int key = read_key(app);
        bool moved = true;
        switch (key) {
        case key_enter:
        case key_line_feed: chosen = app.tree().dir_path(*lines[cursor.current()].dir); break;
        case KEY_DOWN: moved = cursor.down(); break;
        case KEY_UP: moved = cursor.up(); break;
        case KEY_HOME: moved = cursor.home(); break;
        case KEY_NPAGE: moved = cursor.page_down(); break;
        case KEY_PPAGE: moved = cursor.page_up(); break;
        case KEY_END: cursor.end(); break;
        // Space does nothing, but without the beep that other unknown keys get.
        case ' ': break;
        case 'q':
        case 'Q':
        case key_escape:
        // All ways of cancelling become Escape, the one key the test after the switch looks for.
        case -1: key = key_escape; break;
        default: moved = false;
        }
        if (!moved) beep();
        if (chosen || key == key_escape) break;
    }
    werase(win);
    wnoutrefresh(win);
    // Makes the next refresh repaint the whole screen, so nothing of the list stays behind.
    clearok(curscr, TRUE);
    if (s.big_current()) s.switch_to_big();
    return chosen;
}

}  // namespace drumo
