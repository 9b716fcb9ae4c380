// The file window: the entries of one directory, of the whole tree or of the tagged files, laid
// out column by column, with the keys that move over them and the commands that act on the entry
// under the cursor or on every tagged entry.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "drumo/filelist.h"
#include "drumo/fileops.h"
#include "drumo/filespec.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/shell.h"
#include "drumo/windows.h"
#include "platform/files.h"
#include "platform/process.h"

namespace drumo {

namespace {

View view_of(const DirNode& dir) {
    if (!dir.show_all) return View::directory;
    return dir.tagged_only ? View::tagged : View::all;
}

// The list and its layout in the current file window.
struct FileList {
    std::vector<FileNode*> entries;
    EntryFormat format;
    int rows = 1, width = 1, columns = 1, capacity = 1;
    size_t column = 1;

    int count() const { return static_cast<int>(entries.size()); }
};

void set_layout(App& app, FileList& list) {
    WINDOW* w = app.screen.file_window;
    list.rows = std::max(getmaxy(w), 1);
    list.width = std::max(getmaxx(w), 1);
    list.format.format = app.file_format;
    list.format.name_width = longest_name(list.entries);
    list.format.user_view = app.profile.value("USERVIEW");
    list.format.now = std::time(nullptr);
    list.column = std::max<size_t>(column_width(list.format), 1);
    list.columns = std::max(static_cast<int>(list.width / list.column), 1);
    if (list.format.format == 4 && user_view_width(list.format.user_view, list.format.name_width) == 0)
        list.columns = 1;
    list.capacity = list.rows * list.columns;
}

FileList build_list(App& app, DirNode& dir) {
    FileList list;
    list.entries = list_files(app.tree(), dir, view_of(dir));
    if (!sort_files(list.entries, app.current.sort_code, app.users, app.groups)) beep();
    set_layout(app, list);
    return list;
}

// Draws one entry; returns how much of its line lies beyond the shown part.
int draw_entry(App& app, const FileList& list, int index, int page_start, bool highlight, int offset) {
    FileNode* file = list.entries[index];
    if (!file) return 0;
    int position = index - page_start;
    int row = position % list.rows, col = position / list.rows;
    int x = col * static_cast<int>(list.column) + 1;
    std::string line = printable(format_entry(*file, list.format, app.users, app.groups));
    int length = static_cast<int>(display_width(line)), visible = std::max(list.width - 2, 1);
    int remainder = 0;
    std::string shown = line;
    if (length > visible) {
        if (length > offset + visible)
            shown = clip(line.substr(std::min<size_t>(offset, line.size())), visible);
        else
            shown = line.substr(line.size() - std::min<size_t>(line.size(), visible));
        remainder = length - offset - visible;
    }
    WINDOW* w = app.screen.file_window;
    wattrset(w, highlight ? app.screen.attribute(Pair::highlight_file, true) : app.screen.attribute(Pair::file));
    app.screen.print_at(w, row, x, shown);
    wattrset(w, app.screen.attribute(Pair::file_background));
    return remainder;
}

void draw_page(App& app, const FileList& list, const DirNode& dir, int start, int cursor, int offset = 0) {
    WINDOW* w = app.screen.file_window;
    werase(w);
    if (list.entries.empty()) {
        wattrset(w, app.screen.attribute(Pair::file));
        app.screen.print_at(w, 0, 3, dir.unreadable ? "Permission Denied!" : "No Files!");
        return;
    }
    for (int i = start; i < list.count() && i < start + list.capacity; ++i)
        if (i != cursor) draw_entry(app, list, i, start, false, 0);
    if (cursor >= start && cursor < start + list.capacity && cursor < list.count())
        draw_entry(app, list, cursor, start, true, offset);
}

// The window's place: the page start and the cursor's offset on the page.
struct Place {
    int start = 0, offset = 0;
    int current() const { return start + offset; }
};

void keep_in_range(Place& place, int count) {
    if (count <= 0) {
        place = {};
        return;
    }
    while (place.current() >= count) {
        --place.offset;
        if (place.offset < 0) {
            place.offset = 0;
            if (place.start > 0) --place.start;
        }
    }
}

// Shows the entry as the cursor, the last of its page when it would otherwise be off the page.
void show_entry(Place& place, int index, int capacity) {
    if (index < place.start || index >= place.start + capacity) place.start = std::max(index - capacity + 1, 0);
    place.offset = index - place.start;
}

bool move_cursor(Place& p, int key, const FileList& list, int step) {
    int a = p.current(), n = list.count(), cap = list.capacity;
    switch (key) {
    case KEY_UP:
        if (a <= 0) return false;
        if (p.offset == 0)
            --p.start;
        else
            --p.offset;
        return true;
    case KEY_DOWN:
    case ' ':
        if (a + 1 >= n) return false;
        if (p.offset < cap - 1)
            ++p.offset;
        else
            ++p.start;
        return true;
    case KEY_LEFT: {
        if (a <= 0) return false;
        int m = a < step ? a : step;
        if (p.offset >= m)
            p.offset -= m;
        else
            p.start = std::max(p.start - step, 0);
        return true;
    }
    case KEY_RIGHT: {
        if (a >= n - 1) return false;
        int m = a + step >= n ? n - 1 - a : step;
        if (p.offset + m < cap) {
            p.offset += m;
        } else {
            p.start += step;
            p.offset = p.offset + m - step;
        }
        return true;
    }
    case KEY_HOME:
        if (a <= 0) return false;
        p = {};
        return true;
    case KEY_END:
        if (a + 1 >= n) return false;
        if (n < cap)
            p = {0, n - 1};
        else
            p = {n - cap, cap - 1};
        return true;
    case KEY_NPAGE:
        if (a >= n - 1) return false;
        if (p.offset < cap - 1) {
            p.offset = std::min(cap - 1, n - 1 - p.start);
        } else {
            p.start = n > a + cap ? p.start + cap : n - cap;
            p.offset = std::min(cap - 1, n - 1 - p.start);
        }
        return true;
    case KEY_PPAGE:
        if (a <= 0) return false;
        if (p.offset > 0)
            p.offset = 0;
        else
            p.start = p.start <= cap ? 0 : p.start - cap;
        return true;
    }
    return false;
}

void set_tag(App& app, FileNode& file, bool tagged) { app.tree().set_tagged(file, tagged); }

// Asks the two lines of a copy or move: the new name (or pattern) and the target directory.
std::optional<std::string> ask_target(App& app, const std::string& title, const std::string& as_label,
                                      std::string as_text) {
    Screen& s = app.screen;
    s.clear_help_lines();
    s.print_at(stdscr, LINES - 3, 1, title);
    s.print_at(stdscr, LINES - 2, 1, as_label);
    InputResult as = read_input_line(app, std::move(as_text), LINES - 2, 6, COLS - 6);
    if (!as.accepted()) {
        s.clear_help_lines();
        return std::nullopt;
    }
    s.print_at(stdscr, LINES - 1, 1, "TO   ");
    InputResult to = read_input_line(app, app.copy_to, LINES - 1, 6, COLS - 6);
    app.copy_to = to.text;
    s.clear_help_lines();
    if (!to.accepted()) return std::nullopt;
    return as.text;
}

// The target directory of a copy or move, or none after a bell.
std::optional<ResolvedDirectory> target_directory(App& app, const std::string& base, bool allow_missing) {
    Tree* receiving = app.receiving_tree();
    if (!app.disk() && !receiving) {
        ResolvedDirectory direct;
        direct.result = ResolvedDirectory::Result::found;
        std::error_code error;
        direct.path = app.copy_to.starts_with('/') ? normalize_path(app.copy_to)
                                                   : normalize_path(join_path(std::filesystem::current_path(error).string(), app.copy_to));
        return direct;
    }
    std::string from = base;
    if (!app.disk()) from = parent_path(app.current.path);
    ResolvedDirectory resolved = resolve_directory(receiving, from, app.copy_to);
    if (resolved.result == ResolvedDirectory::Result::found ||
        (allow_missing && resolved.result == ResolvedDirectory::Result::missing))
        return resolved;
    beep();
    return std::nullopt;
}

std::string archive_of(App& app) { return app.current.mode == LoginMode::tape ? app.current.tape_device : app.current.path; }

CopyResult copy_one(App& app, FileNode& file, const std::string& new_name, const ResolvedDirectory& target, bool ask,
                    bool keep_path) {
    CopyRequest request;
    request.receiving = app.receiving_tree();
    request.source_path = app.tree().file_path(file);
    request.source_dir = app.tree().dir_path(*file.directory);
    request.ask_before_overwriting = ask;
    request.new_name = new_name;
    request.target_dir = target.path;
    request.keep_path = keep_path;
    request.source_mode = file.status.mode;
    AppDialog dialog(app);
    if (app.disk()) return copy_file(request, dialog);
    request.archive = archive_of(app);
    ExpandBuilder expand = [&app](const std::string& member, const std::string& destination) {
        return expand_command(app.profile, archive_of(app), member, "> " + platform::shell_quote(destination));
    };
    CommandRunner run = [&app](const std::string& command) { return run_command_silent(app, command); };
    return copy_file(request, dialog, &expand, &run);
}

// Walks the tagged entries in list order, showing each as the cursor, while the action says go on.
void for_each_tagged(App& app, FileList& list, const DirNode& dir, Place& place,
                     const std::function<bool(FileNode&)>& action) {
    std::vector<const FileNode*> removed;
    app.tree().removal_log = &removed;
    std::vector<FileNode*> walk = list.entries;
    for (FileNode* file : walk) {
        if (std::find(removed.begin(), removed.end(), file) != removed.end()) continue;
        if (!file || !file->tagged || !file->matches) continue;
        auto at = std::find(list.entries.begin(), list.entries.end(), file);
        if (at != list.entries.end()) show_entry(place, static_cast<int>(at - list.entries.begin()), list.capacity);
        draw_page(app, list, dir, place.start, place.current());
        if (dir.show_all)
            show_file_info(app, *file);
        else
            show_file_name(app, *file);
        update_screen(app);
        bool go_on = action(*file);
        // Entries that went are never drawn again.
        for (FileNode*& entry : list.entries)
            if (std::find(removed.begin(), removed.end(), entry) != removed.end()) entry = nullptr;
        if (!go_on) break;
    }
    app.tree().removal_log = nullptr;
}

bool any_tagged(const FileList& list) {
    for (FileNode* f : list.entries)
        if (f && f->tagged && f->matches) return true;
    return false;
}

void jump_search(App& app, FileList& list, const DirNode& dir, Place& place) {
    bool incremental = app.profile.value("LISTJUMPSEARCH") == "1";
    std::string prefix;
    Screen& s = app.screen;
    for (;;) {
        s.clear_help_lines();
        s.print_at(stdscr, LINES - 2, 1, "Press initial of file to jump to... ");
        s.print_menu_line(stdscr, LINES - 2, COLS - 14, "(Escape) cancel");
        update_screen(app);
        int key = read_key(app);
        if (key < 32 || key > 255 || key == 127) {
            beep();
            break;
        }
        std::string text = prefix + static_cast<char>(std::tolower(key));
        int start = incremental && prefix.empty() ? 0 : place.current();
        auto report = [&](const char* message) {
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, message);
            beep();
            update_screen(app);
            sleep(1);
        };
        if (start >= list.count() - 1) {
            report("Last entry!");
            break;
        }
        int found = -1;
        for (int i = start; i < list.count(); ++i) {
            if (list.entries[i] && list.entries[i]->name.size() >= text.size() &&
                strncasecmp(list.entries[i]->name.c_str(), text.c_str(), text.size()) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            report("No match!");
            break;
        }
        if (incremental && prefix.empty()) place = {};
        while (place.current() < found) move_cursor(place, KEY_DOWN, list, 1);
        draw_page(app, list, dir, place.start, place.current());
        update_screen(app);
        prefix = incremental ? text : "";
    }
    s.clear_help_lines();
}

// Writes every tagged file into the pipe; the result is that of closing it.
int write_tagged(App& app, FileList& list, const DirNode& dir, Place& place, FILE* pipe,
                 std::vector<std::string>& failures) {
    // A command that stops reading must not end this program: the write fails instead.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    for_each_tagged(app, list, dir, place, [&](FileNode& file) {
        std::string path = app.tree().file_path(file);
        platform::UniqueFd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in) {
            failures.push_back("Can't open file*\"" + field(path) + "\"*" + std::strerror(errno));
            return false;
        }
        auto text = platform::read_all(in.get(), path);
        if (!text) {
            failures.push_back("Read-Error!*" + field(path));
            return false;
        }
        std::fflush(pipe);
        if (!platform::write_all(fileno(pipe), *text)) {
            failures.push_back(std::string("Write-Error!*") + std::strerror(errno));
            return false;
        }
        return true;
    });
    int closed = pclose(pipe);
    sigaction(SIGPIPE, &old, nullptr);
    return closed;
}

// Pipes every tagged file into one command.
void pipe_tagged(App& app, FileList& list, const DirNode& dir, Place& place) {
    Screen& s = app.screen;
    s.clear_help_lines();
    s.print_at(stdscr, LINES - 2, 1, "Pipe-Command: ");
    InputResult input = read_input_line(app, app.pipe_text, LINES - 2, 15, COLS - 16);
    wmove(stdscr, LINES - 2, 1);
    wclrtoeol(stdscr);
    if (!input.accepted()) {
        beep();
        return;
    }
    app.pipe_text = input.text;
    std::vector<std::string> failures;
    int closed = 0;
    {
        auto child = s.hand_back();
        FILE* pipe = popen(input.text.c_str(), "w");
        if (!pipe) {
            failures.push_back("execution of command*" + field(input.text) + "*failed");
        } else {
            closed = write_tagged(app, list, dir, place, pipe, failures);
        }
    }
    curs_set(0);
    repaint_later(app);
    for (auto& failure : failures) show_error(app, failure);
    if (closed == -1) show_warning(app, "pclose failed");
    query_free_space(app);
}


void run_on_tagged(App& app, FileList& list, bool search_untag) {
    Screen& s = app.screen;
    s.clear_help_lines();
    std::string prompt = search_untag ? "Search untag command: " : "Command: ";
    std::string start = search_untag ? app.profile.value("SEARCHCOMMAND") : app.command_text;
    long cursor = -1;
    if (search_untag) {
        size_t braces = start.find("{}");
        cursor = braces == std::string::npos || braces == 0 ? 0 : static_cast<long>(braces - 1);
    }
    s.print_at(stdscr, LINES - 2, 1, prompt);
    int col = static_cast<int>(prompt.size()) + 1;
    InputResult input = read_input_line(app, start, LINES - 2, col, COLS - col - 1, cursor);
    wmove(stdscr, LINES - 2, 1);
    wclrtoeol(stdscr);
    if (!input.accepted()) return;
    if (!search_untag) app.command_text = input.text;
    update_screen(app);
    std::vector<FileNode*> untag;
    {
        auto child = s.hand_back();
        for (FileNode* file : list.entries) {
            if (!file || !file->tagged || !file->matches) continue;
            std::string command = command_for_file(input.text, app.tree().file_path(*file));
            auto status = platform::run_shell(command);
            if (search_untag && status && *status == 0) untag.push_back(file);
        }
        wait_for_return(app);
    }
    for (FileNode* file : untag) set_tag(app, *file, false);
    curs_set(0);
    query_free_space(app);
    repaint_later(app);
}

}  // namespace

void redraw_file_window(App& app, DirNode& dir) {
    FileList list = build_list(app, dir);
    draw_page(app, list, dir, dir.file_first, dir.file_cursor < 0 ? -1 : dir.file_first + dir.file_cursor);
}

int run_file_window(App& app, DirNode& dir) {
    Screen& s = app.screen;
    FileList list = build_list(app, dir);
    bool big = dir.show_all || dir.tagged_only || dir.big_window;
    if (big) {
        s.switch_to_big();
        set_layout(app, list);
        show_disk_panel(app);
    } else {
        show_dir_panel(app, dir);
    }
    Place place{dir.file_first, std::max(dir.file_cursor, 0)};
    keep_in_range(place, list.count());
    int hscroll = 0;
    int pending = 0;
    bool redraw_menu = true;
    int result = 27;
    auto panel = [&] {
        if (dir.show_all)
            show_disk_panel(app);
        else
            show_dir_panel(app, dir);
    };
    auto rebuild = [&] {
        list = build_list(app, dir);
        keep_in_range(place, list.count());
    };
    for (;;) {
        int step = list.columns > 1 ? list.rows : 1;
        if (redraw_menu) {
            redraw_menu = false;
            s.show_menu(true, app.current.mode, app.profile);
        }
        draw_page(app, list, dir, place.start, place.current(), hscroll);
        FileNode* current = list.count() ? list.entries[std::min(place.current(), list.count() - 1)] : nullptr;
        int key = pending;
        pending = 0;
        if (!key) {
            if (current) {
                if (dir.show_all)
                    show_file_info(app, *current);
                else
                    show_file_name(app, *current);
            }
            update_screen(app);
            key = read_key(app);
            if (key == 10) key = 13;
        }
        if (app.resized || key == -1) {
            app.resized = false;
            s.create_windows();
            if (big) s.switch_to_big();
            s.draw_frame(app.current.mode);
            draw_dir_tree(app);
            set_layout(app, list);
            keep_in_range(place, list.count());
            while (place.offset >= list.capacity) {
                place.offset -= list.rows;
                place.start += list.rows;
            }
            panel();
            redraw_menu = true;
            continue;
        }
        if (key == '\t' || key == KEY_BTAB) {
            if (app.file_format != 0) {
                beep();
                continue;
            }
            key = key == '\t' ? KEY_DOWN : KEY_UP;
        }
        bool one_column = list.columns == 1;
        if (hscroll != 0 && !(one_column && (key == KEY_LEFT || key == KEY_RIGHT))) hscroll = 0;
        if (app.current.mode == LoginMode::user_disk && current) key = file_user_commands(app, *current, key);
        if (key == -1) continue;
        if (key >= 'A' && key <= 'Z') key = std::tolower(key);
        bool disk = app.disk();
        auto disk_only = [&] {
            if (!disk) beep();
            return disk;
        };
        auto need_entry = [&] {
            if (!current) beep();
            return current != nullptr;
        };
        auto need_tagged = [&] {
            bool any = any_tagged(list);
            if (!any) beep();
            return any;
        };
        switch (key) {
        case KEY_LEFT:
        case KEY_RIGHT:
            if (one_column) {
                if (key == KEY_LEFT) {
                    hscroll = std::max(hscroll - 1, 0);
                } else if (current) {
                    ++hscroll;
                    if (draw_entry(app, list, place.current(), place.start, true, hscroll) < 0) --hscroll;
                }
                break;
            }
            [[fallthrough]];
        case KEY_DOWN:
        case ' ':
        case KEY_UP:
        case KEY_HOME:
        case KEY_END:
        case KEY_NPAGE:
        case KEY_PPAGE:
            if (!move_cursor(place, key, list, step)) beep();
            break;
        case KEY_F(12):
            jump_search(app, list, dir, place);
            redraw_menu = true;
            break;
        case 13:
            if (!s.big_current()) {
                dir.big_window = big = true;
                s.switch_to_big();
                set_layout(app, list);
                break;
            }
            result = 13;
            goto leave;
        case 27: result = 27; goto leave;
        case '.': result = '.'; goto leave;
        case 6: {
            int at = place.current();
            app.file_format = next_format(app.file_format, disk, !app.profile.value("USERVIEW").empty());
            set_layout(app, list);
            if (place.offset >= list.capacity) {
                place.offset = list.capacity - 1;
                place.start = at - place.offset;
            }
            break;
        }
        case 12: repaint_later(app); break;
        case 17: quit_with_chdir(app, current ? app.tree().dir_path(*current->directory) : app.tree().dir_path(dir)); break;
        case 'q': quit(app); break;
        case 's': {
            s.clear_help_lines();
            s.print_menu_line(stdscr, LINES - 2, 1,
                              "Sort by (A)ccTime (C)hgTime (E)xtension (G)roup (M)odTime   (O)rder: [ascending]");
            s.print_menu_line(stdscr, LINES - 1, 2, "       (N)ame o(W)ner (S)ize");
            bool descending = false;
            for (;;) {
                update_screen(app);
                int choice = read_key(app);
                if (choice >= 0 && choice <= 255) choice = std::toupper(choice);
                if (choice == 27 || choice == -1 || choice == 'Q') break;
                static constexpr std::string_view letters = "NMCASWGE";
                size_t k = choice > 0 && choice < 256 ? letters.find(static_cast<char>(choice)) : std::string_view::npos;
                if (k != std::string_view::npos) {
                    app.current.sort_code = static_cast<int>(k) + 1 + (descending ? 20 : 10);
                    break;
                }
                if (choice == 'O') {
                    descending = !descending;
                    s.print_menu_line(stdscr, LINES - 2, 58, descending ? "[descending]" : "[ascending] ");
                    continue;
                }
                beep();
            }
            redraw_menu = true;
            if (!sort_files(list.entries, app.current.sort_code, app.users, app.groups)) beep();
            place = {};
            break;
        }
        case 'f':
            if (file_spec_prompt(app)) {
                place = {};
                rebuild();
                panel();
                show_file_spec(app);
                if (list.entries.empty()) {
                    result = 27;
                    goto leave;
                }
            }
            redraw_menu = true;
            break;
        case 't':
        case 'u':
            if (!need_entry()) break;
            set_tag(app, *current, key == 't');
            if (dir.show_all)
                show_disk_tagged(app);
            else
                show_dir_tagged(app, dir);
            pending = KEY_DOWN;
            break;
        case ';':
        case ':':
        case 0xF4:
        case 0xF5:
            for (int i = place.current(); i < list.count(); ++i)
                if (list.entries[i]) set_tag(app, *list.entries[i], key == ';' || key == 0xF4);
            panel();
            break;
        case 20:
        case 21:
            for (FileNode* f : list.entries)
                if (f) set_tag(app, *f, key == 20);
            panel();
            break;
        case 'a':
            if (disk_only() && need_entry()) change_file_mode_command(app, *current);
            redraw_menu = true;
            break;
        case 'g':
        case 'o':
            if (disk_only() && need_entry())
                change_owner_command(app, app.tree().file_path(*current), current->status, key == 'g');
            redraw_menu = true;
            break;
        case 'c':
        case 'y': {
            if (!need_entry()) break;
            bool keep_path = key == 'y';
            std::string title = (keep_path ? "PATHCOPY " : "COPY ") + current->name;
            auto name = ask_target(app, title, "AS   ", current->name);
            redraw_menu = true;
            if (!name) {
                beep();
                break;
            }
            auto target = target_directory(app, app.tree().dir_path(*current->directory), true);
            if (!target) break;
            CopyResult copied = copy_one(app, *current, *name, *target, true, keep_path);
            query_free_space(app);
            show_free_space(app);
            if (disk && copied.outcome == CopyOutcome::copied) {
                panel();
                rebuild();
                if (copied.made_directories) draw_dir_tree(app);
            }
            break;
        }
        case 'd': {
            if (!disk_only() || !need_entry()) break;
            if (read_choice_key(app, "Delete this file (Y/N) ? ", "YN\x1b") == 'Y') {
                AppDialog dialog(app);
                if (delete_file(app.tree(), *current, dialog)) {
                    list.entries.erase(list.entries.begin() + place.current());
                    set_layout(app, list);
                    keep_in_range(place, list.count());
                    query_free_space(app);
                    panel();
                    if (list.entries.empty()) {
                        result = 27;
                        goto leave;
                    }
                }
            }
            redraw_menu = true;
            break;
        }
        case 'm': {
            if (!disk_only() || !need_entry()) break;
            auto name = ask_target(app, "MOVE " + current->name, "AS  ", current->name);
            redraw_menu = true;
            if (!name) {
                beep();
                break;
            }
            auto target = target_directory(app, app.tree().dir_path(*current->directory), false);
            if (!target) break;
            AppDialog dialog(app);
            MoveResult moved = move_file(app.tree(), *current, true, *name, target->path, dialog);
            if (moved.ok) {
                query_free_space(app);
                panel();
            }
            rebuild();
            if (list.entries.empty()) {
                result = 27;
                goto leave;
            }
            break;
        }
        case 'r': {
            if (!disk_only() || !need_entry()) break;
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, "RENAME TO:");
            InputResult input = read_input_line(app, current->name, LINES - 2, 13, COLS - 14);
            wmove(stdscr, LINES - 2, 1);
            wclrtoeol(stdscr);
            redraw_menu = true;
            if (!input.accepted() || input.text.empty()) break;
            AppDialog dialog(app);
            if (input.text == current->name)
                dialog.error("Can't rename: New name same as old name.");
            else if (input.text.find('/') != std::string::npos)
                dialog.error("Invalid new name:*No slashes when renaming!");
            else if (rename_file(app.tree(), *current, input.text, dialog))
                rebuild();
            break;
        }
        case 'e':
            if (disk_only() && need_entry()) edit_file(app, *current);
            redraw_menu = true;
            break;
        case 'h':
            if (need_entry()) hex_view(app, *current);
            redraw_menu = true;
            break;
        case 'v':
            if (need_entry()) view_file(app, *current);
            redraw_menu = true;
            break;
        case 'p':
            if (need_entry()) pipe_file(app, *current);
            redraw_menu = true;
            break;
        case 'x':
            execute_command(app, current ? *current->directory : dir, current);
            redraw_menu = true;
            break;
        case 'l': {
            if (!disk_only() || !need_entry()) break;
            auto path = ask_login_path(app, app.tree().file_path(*current));
            redraw_menu = true;
            if (!path) break;
            dir.resume = true;
            dir.file_first = place.start;
            dir.file_cursor = place.offset;
            if (s.big_current()) s.switch_to_small();
            enter_login(app, *path);
            return '.';
        }
        case 1: {
            if (!disk_only() || !need_tagged()) break;
            auto mode = edit_mode_string(app, "-rw-r--r--");
            redraw_menu = true;
            if (!mode) {
                beep();
                break;
            }
            AppDialog dialog(app);
            for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                return change_mode(app.tree().file_path(file), file.status, *mode, dialog);
            });
            break;
        }
        case 7:
        case 15: {
            if (!disk_only() || !need_tagged()) break;
            bool group = key == 7;
            auto id = ask_new_id(app, group, std::nullopt);
            redraw_menu = true;
            if (!id) break;
            AppDialog dialog(app);
            for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                std::string path = app.tree().file_path(file);
                return group ? change_group(path, file.status, *id, dialog) : change_owner(path, file.status, *id, dialog);
            });
            break;
        }
        case 3:
        case 11:
        case 25: {
            if (!need_tagged()) break;
            bool keep_path = key == 25;
            auto pattern = ask_target(app, std::string(keep_path ? "PATHCOPY " : "COPY ") + "TAGGED FILES", "AS   ", "*");
            redraw_menu = true;
            if (!pattern) {
                beep();
                break;
            }
            auto target = target_directory(app, app.tree().dir_path(dir), false);
            if (!target) break;
            int answer = read_choice_key(app, "Confirm overwrite existing files (Y/N) ? ", "YN\x1b");
            if (answer != 'Y' && answer != 'N') {
                beep();
                break;
            }
            for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                std::string name = apply_rename_pattern(file.name, *pattern);
                if (name.empty()) {
                    show_error(app, "Can't copy file to*empty name");
                    return false;
                }
                return copy_one(app, file, name, *target, answer == 'Y', keep_path).outcome != CopyOutcome::failed;
            });
            query_free_space(app);
            if (disk) rebuild();
            draw_dir_tree(app);
            break;
        }
        case 4: {
            if (!disk_only() || !need_tagged()) break;
            int first = read_choice_key(app, "Confirm delete each file (Y/N) ? ", "YN\x1b");
            redraw_menu = true;
            if (first == 'Y' || first == 'N') {
                AppDialog dialog(app);
                for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                    if (first == 'Y') {
                        int answer = read_choice_key(app, "Delete this file (Y/N) ? ", "YN\x1b");
                        if (answer == 'N') return true;
                        if (answer != 'Y') return false;
                    }
                    bool deleted = delete_file(app.tree(), file, dialog);
                    if (deleted) panel();
                    return deleted;
                });
            }
            query_free_space(app);
            place = {};
            rebuild();
            if (list.entries.empty()) {
                result = 27;
                goto leave;
            }
            break;
        }
        case 14: {
            if (!disk_only() || !need_tagged()) break;
            auto pattern = ask_target(app, "MOVE TAGGED FILES", "AS  ", "*");
            redraw_menu = true;
            if (!pattern) {
                beep();
                break;
            }
            auto target = target_directory(app, app.tree().dir_path(dir), false);
            if (!target) break;
            int answer = read_choice_key(app, "Confirm overwrite existing files (Y/N) ? ", "YN\x1b");
            if (answer != 'Y' && answer != 'N') {
                beep();
                break;
            }
            AppDialog dialog(app);
            for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                std::string name = apply_rename_pattern(file.name, *pattern);
                if (name.empty()) {
                    show_error(app, "Can't move file to*empty name");
                    return false;
                }
                return move_file(app.tree(), file, answer == 'Y', name, target->path, dialog).ok;
            });
            query_free_space(app);
            place = {};
            rebuild();
            panel();
            draw_dir_tree(app);
            if (list.entries.empty()) {
                result = 27;
                goto leave;
            }
            break;
        }
        case 18: {
            if (!disk_only() || !need_tagged()) break;
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, "RENAME TAGGED FILES TO:");
            InputResult input = read_input_line(app, "*", LINES - 2, 25, COLS - 26);
            wmove(stdscr, LINES - 2, 1);
            wclrtoeol(stdscr);
            redraw_menu = true;
            if (!input.accepted() || input.text.empty()) break;
            if (input.text.find('/') != std::string::npos) {
                show_error(app, "Invalid new name:*No slashes when renaming!");
                break;
            }
            AppDialog dialog(app);
            for_each_tagged(app, list, dir, place, [&](FileNode& file) {
                std::string name = apply_rename_pattern(file.name, input.text);
                if (name.empty()) {
                    show_error(app, "Can't rename file to*empty name");
                    return false;
                }
                return rename_file(app.tree(), file, name, dialog) != nullptr;
            });
            rebuild();
            if (list.entries.empty()) {
                result = 27;
                goto leave;
            }
            break;
        }
        case 16:
            if (!need_tagged()) break;
            if (!disk)
                show_error(app, "i am sorry*^P not supported in Archive-mode");
            else
                pipe_tagged(app, list, dir, place);
            redraw_menu = true;
            break;
        case 24:
            if (!need_tagged()) break;
            if (!disk)
                show_error(app, "I am sorry*^X not supported in Archive-mode");
            else
                run_on_tagged(app, list, false);
            redraw_menu = true;
            break;
        case 19:
            if (!need_tagged()) break;
            if (!disk)
                show_error(app, "Feature not available in archives.");
            else
                run_on_tagged(app, list, true);
            redraw_menu = true;
            panel();
            break;
        default: beep();
        }
    }
leave:
    dir.file_first = place.start;
    dir.file_cursor = place.offset;
    if (s.big_current()) s.switch_to_small();
    if (result != '.') dir.show_all = dir.tagged_only = dir.big_window = false;
    return result;
}

}  // namespace drumo
