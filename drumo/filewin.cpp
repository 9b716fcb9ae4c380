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
#include <unordered_map>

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

// The directory view holds whenever show_all is clear, whatever tagged_only says; tagged_only just
// chooses between the two views that span the whole tree.
View view_of(const DirNode& dir) {
    if (!dir.show_all) return View::directory;
    return dir.tagged_only ? View::tagged : View::all;
}

// The list and its layout in the current file window.
struct FileList {
    // These point at the tree's own nodes, in display order. for_each_tagged sets a slot to null
    // when its node is removed, so code that walks the list has to test each pointer until the
    // next rebuild.
    std::vector<FileNode*> entries;
    EntryFormat format;
    // set_layout keeps these at 1 or more: draw_entry divides by rows, and the paging code counts
    // on a page that holds at least one entry.
    int rows = 1, width = 1, columns = 1, capacity = 1;
    size_t column = 1;

    int count() const { return static_cast<int>(entries.size()); }
};

// The layout depends on the entries, the chosen format and the size of the current file window. It
// has to be worked out again after a change to any of them, before the list is next drawn or the
// cursor moved by pages.
void set_layout(App& app, FileList& list) {
    WINDOW* w = app.screen.file_window;
    list.rows = std::max(getmaxy(w), 1);
    list.width = std::max(getmaxx(w), 1);
    list.format.format = app.file_format;
    // The longest name sets the width of every column, so adding, removing or renaming a single
    // file can change how many columns fit.
    list.format.name_width = longest_name(list.entries);
    list.format.user_view = app.profile.value("USERVIEW");
    list.format.now = std::time(nullptr);
    list.column = std::max<size_t>(column_width(list.format), 1);
    // With a window 80 wide and columns of 25 this gives 3 columns. With columns of 100 the
    // division gives 0, which is raised to 1, and draw_entry then cuts the line to fit.
    list.columns = std::max(static_cast<int>(list.width / list.column), 1);
    // Format 4 takes its width from the user's own view string. When that string yields no width
    // there is nothing to divide the window by, so the entries stand one to a row.
    if (list.format.format == 4 && user_view_width(list.format.user_view, list.format.name_width) == 0)
        list.columns = 1;
    list.capacity = list.rows * list.columns;
}

// Sorting comes before the layout but does not affect it; a sort that fails only sounds the bell,
// and the list is still laid out and returned.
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
    // Entries run down a column before the next one starts. With 10 rows, position 23 on the page
    // lands in row 3 of column 2, both counted from 0.
    int row = position % list.rows, col = position / list.rows;
    int x = col * static_cast<int>(list.column) + 1;
    std::string line = printable(format_entry(*file, list.format, app.users, app.groups));
    int length = static_cast<int>(display_width(line)), visible = std::max(list.width - 2, 1);
    int remainder = 0;
    std::string shown = line;
    if (length > visible) {
        // While text remains to the right, the line is shown from the offset on. Once the offset
        // reaches the end, the last part that fits is shown instead, so the window stays filled.
        if (length > offset + visible)
            shown = clip(line.substr(std::min<size_t>(offset, line.size())), visible);
        else
            shown = line.substr(line.size() - std::min<size_t>(line.size(), visible));
        // With a line of 100, 78 visible and an offset of 5, 17 are still hidden. At offset 23 the
        // result is -1, which tells command_move that it has scrolled one step too far.
        remainder = length - offset - visible;
    }
    WINDOW* w = app.screen.file_window;
    wattrset(w, highlight ? app.screen.attribute(Pair::highlight_file, true) : app.screen.attribute(Pair::file));
    app.screen.print_at(w, row, x, shown);
    wattrset(w, app.screen.attribute(Pair::file_background));
    return remainder;
}

// A cursor of -1 draws the page with no highlighted entry, which redraw_file_window uses for a
// window that is not active. The horizontal offset applies to the cursor's entry alone.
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
    // The cursor's entry is drawn after the others, and just if it lies both on this page and
    // inside the list.
    if (cursor >= start && cursor < start + list.capacity && cursor < list.count())
        draw_entry(app, list, cursor, start, true, offset);
}

// The window's place: the page start and the cursor's offset on the page.
struct Place {
    // The index of the cursor in the list is start plus offset. Moving along a page changes
    // offset, scrolling changes start, and offset has to stay below the list's capacity.
    int start = 0, offset = 0;
    int current() const { return start + offset; }
};

// Called after the list may have shrunk. The offset is used up first and then the page start, so
// the page stays put when it can: start 10 and offset 3 with 12 entries left becomes start 10,
// offset 1, the last entry.
void keep_in_range(Place& place, int count) {
    if (count <= 0) {
        // An empty list has no valid index, so the place goes back to 0 and callers have to check
        // the count before they use it.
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
    // With 20 entries to a page starting at 0, entry 25 gives start 6 and offset 19. An entry
    // above the page takes the same path: entry 3 with start 10 gives start 0, offset 3.
    if (index < place.start || index >= place.start + capacity) place.start = std::max(index - capacity + 1, 0);
    place.offset = index - place.start;
}

// Returns false, with the place unchanged, when the cursor cannot go further that way; the caller
// decides whether to beep. The step counts for left and right only: it is one column's worth of
// entries.
bool move_cursor(Place& p, int key, const FileList& list, int step) {
    int a = p.current(), n = list.count(), cap = list.capacity;
    switch (key) {
    case KEY_UP:
        if (a <= 0) return false;
        // At the top of the page the page itself scrolls up by one entry. The start cannot fall
        // below 0 here, since an index above 0 with offset 0 means that start is above 0.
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
        // Near the start of the list there may be less than a full column to go back, so the move
        // is cut to the entries there are.
        int m = a < step ? a : step;
        if (p.offset >= m)
            p.offset -= m;
        else
            p.start = std::max(p.start - step, 0);
        return true;
    }
    case KEY_RIGHT: {
        if (a >= n - 1) return false;
        // In the last column the move is cut so that it ends on the last entry instead of running
        // past it.
        int m = a + step >= n ? n - 1 - a : step;
        if (p.offset + m < cap) {
            p.offset += m;
        } else {
            // The page scrolls by a whole column and the offset makes up the difference. With 33
            // entries, 10 rows and 3 columns, a cursor at offset 25 has 7 to go: start becomes 10
            // and offset 22, which is entry 32, the last.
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
        // A list shorter than a page starts at 0. Otherwise the last page is filled: 50 entries at
        // 20 to a page give start 30 and offset 19.
        if (n < cap)
            p = {0, n - 1};
        else
            p = {n - cap, cap - 1};
        return true;
    case KEY_NPAGE:
        if (a >= n - 1) return false;
        // The first press goes to the foot of the page; only a press made there turns the page.
        if (p.offset < cap - 1) {
            p.offset = std::min(cap - 1, n - 1 - p.start);
        } else {
            // With 50 entries and 20 to a page, a cursor on entry 19 goes to start 20, entry 39.
            // From there a full page is no longer left, so start becomes 30 and the cursor lands
            // on entry 49. The subtraction cannot go below 0, because an entry beyond a full page
            // is known to exist.
            p.start = n > a + cap ? p.start + cap : n - cap;
            p.offset = std::min(cap - 1, n - 1 - p.start);
        }
        return true;
    case KEY_PPAGE:
        if (a <= 0) return false;
        // The mirror of page down: first to the head of the page, then back by a page, stopping at
        // 0.
        if (p.offset > 0)
            p.offset = 0;
        else
            p.start = p.start <= cap ? 0 : p.start - cap;
        return true;
    }
    return false;
}

void set_tag(App& app, FileNode& file, bool tagged) {
    app.tree().set_tagged(file, tagged);
}

// Asks the two lines of a copy or move: the new name (or pattern) and the target directory.
std::optional<std::string> ask_target(App& app, const std::string& title, const std::string& as_label,
                                      std::string as_text) {
    // Just the name or pattern is returned. The directory is left in app.copy_to, where
    // target_directory picks it up, so the two are called one after the other.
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
    // The typed directory is kept before the answer is checked, so even a cancelled prompt offers
    // it again next time.
    app.copy_to = to.text;
    s.clear_help_lines();
    if (!to.accepted()) return std::nullopt;
    return as.text;
}

// The target directory of a copy or move, or none after a bell. Only a copy on the disk may name
// a folder still to be made; a copy out of an archive into the disk tree kept from before needs
// the folder to be there.
std::optional<ResolvedDirectory> target_directory(App& app, const std::string& base, bool allow_missing) {
    Tree* receiving = app.receiving_tree();
    // With no disk tree at hand there is nothing to look the directory up in, so the path is built
    // from the text and reported as found without a check. A relative path counts from the
    // program's current directory.
    if (!app.disk() && !receiving) {
        ResolvedDirectory direct;
        direct.result = ResolvedDirectory::Result::found;
        std::error_code error;
        direct.path = app.copy_to.starts_with('/')
                          ? normalize_path(app.copy_to)
                          : normalize_path(join_path(std::filesystem::current_path(error).string(), app.copy_to));
        return direct;
    }
    std::string from = base;
    // A directory inside an archive means nothing on the disk, so a relative target counts from
    // the folder that holds the archive file.
    if (!app.disk()) from = parent_path(app.current.path);
    // A missing directory is passed on just when the caller allows it and the source is on the
    // disk; every other result ends in the bell and no target.
    ResolvedDirectory resolved = resolve_directory(receiving, from, app.copy_to);
    if (resolved.result == ResolvedDirectory::Result::found ||
        (allow_missing && app.disk() && resolved.result == ResolvedDirectory::Result::missing))
        return resolved;
    beep();
    return std::nullopt;
}

// On tape the archive is the device; otherwise it is the path that was logged in to.
std::string archive_of(App& app) {
    return app.current.mode == LoginMode::tape ? app.current.tape_device : app.current.path;
}

CopyResult copy_one(App& app, FileNode& file, const std::string& new_name, const ResolvedDirectory& target, bool ask,
                    bool keep_path) {
    CopyRequest request;
    request.receiving = app.receiving_tree();
    // The request holds its own settings for one file, so tagged copies call this once per file
    // with the same target and a name worked out for each.
    request.source_path = app.tree().file_path(file);
    request.source_dir = app.tree().dir_path(*file.directory);
    request.ask_before_overwriting = ask;
    request.new_name = new_name;
    request.target_dir = target.path;
    request.keep_path = keep_path;
    request.source_mode = file.status.mode;
    AppDialog dialog(app);
    // A file on the disk is copied directly. What follows serves archives, where a member has to
    // be unpacked by an outside command.
    if (app.disk()) return copy_file(request, dialog);
    request.archive = archive_of(app);
    if (app.current.mode == LoginMode::arc) request.arc_member_size = file.status.size;
    // The unpacking command writes to its standard output, which the shell redirects into the
    // destination. The destination is quoted because the whole line is read by a shell.
    ExpandBuilder expand = [&app](const std::string& member, const std::string& destination) {
        return expand_command(app.profile, archive_of(app), member, "> " + platform::shell_quote(destination));
    };
    CommandRunner run = [&app](const std::string& command) { return run_command_silent(app, command); };
    // The two callbacks are locals passed by address, so copy_file may use them during this call
    // but not keep them.
    return copy_file(request, dialog, &expand, &run);
}

// Walks the tagged entries in list order, showing each as the cursor, while the action says go on.
void for_each_tagged(App& app, FileList& list, const DirNode& dir, Place& place,
                     const std::function<bool(FileNode&)>& action) {
    // Nodes an action removes (a file moved away, or one replaced by a copy) leave the list at
    // once, so that nothing is drawn or walked from a node that went.
    std::vector<const FileNode*> removed;
    // Maps each node to its slot. Removed nodes are looked up by address only and never read, as
    // they may no longer exist.
    std::unordered_map<const FileNode*, size_t> index;
    for (size_t i = 0; i < list.entries.size(); ++i) index[list.entries[i]] = i;
    Tree& tree = app.tree();
    // From here the tree notes each node it removes. The log is a local of this function, so
    // Detach has to unhook it on every way out, an exception included, or the tree would be left
    // with a dangling pointer.
    tree.removal_log = &removed;
    struct Detach {
        Tree& tree;
        ~Detach() { tree.removal_log = nullptr; }
    } detach{tree};
    size_t seen = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        FileNode* file = list.entries[i];
        // Files whose matches flag is clear are passed over even when tagged, the same test that
        // any_tagged makes.
        if (!file || !file->tagged || !file->matches) continue;
        show_entry(place, static_cast<int>(i), list.capacity);
        draw_page(app, list, dir, place.start, place.current());
        if (dir.show_all)
            show_file_info(app, *file);
        else
            show_file_name(app, *file);
        update_screen(app);
        bool go_on = action(*file);
        // The slots are emptied rather than erased, so the positions in the index stay right. The
        // seen counter carries over from one file to the next, so each removal is handled once.
        // This runs before the stop test, so the caller never gets back a list with stale nodes.
        for (; seen < removed.size(); ++seen)
            if (auto at = index.find(removed[seen]); at != index.end()) list.entries[at->second] = nullptr;
        if (!go_on) break;
    }
}

// This has to agree with the test in for_each_tagged, or a command would be let through with
// nothing to act on.
bool any_tagged(const FileList& list) {
    for (FileNode* f : list.entries)
        if (f && f->tagged && f->matches) return true;
    return false;
}

void jump_search(App& app, FileList& list, const DirNode& dir, Place& place) {
    // When set, each key adds a letter to the text looked for, so r and then e finds a name that
    // begins with re. Otherwise each key is a search of its own for one initial.
    bool incremental = app.profile.value("LISTJUMPSEARCH") == "1";
    std::string prefix;
    Screen& s = app.screen;
    for (;;) {
        s.clear_help_lines();
        s.print_at(stdscr, LINES - 2, 1, "Press initial of file to jump to... ");
        s.print_menu_line(stdscr, LINES - 2, COLS - 14, "(Escape) cancel");
        update_screen(app);
        int key = read_key(app);
        // Control keys, Delete and the curses function and arrow keys, which lie above 255, all
        // end the search. A read that gives -1 does too.
        if (key < 32 || key > 255 || key == 127) {
            beep();
            break;
        }
        std::string text = prefix + static_cast<char>(std::tolower(key));
        // The first letter of an incremental search looks from the top of the list. Later letters
        // start at the current entry, which may itself still match the longer text.
        int start = incremental && prefix.empty() ? 0 : place.current();
        auto report = [&](const char* message) {
            s.clear_help_lines();
            s.print_at(stdscr, LINES - 2, 1, message);
            beep();
            update_screen(app);
            // The message needs the pause, as the help lines are cleared as soon as the loop ends.
            sleep(1);
        };
        // An empty list ends here as well, since 0 is not less than -1.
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
        // The match may lie above the old cursor, and the walk below only goes down, so it has to
        // start from the top.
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
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    // The command was already started by popen, so it does not inherit the ignored signal; only
    // this program's writes are affected.
    sigaction(SIGPIPE, &ignore, &old);
    for_each_tagged(app, list, dir, place, [&](FileNode& file) {
        std::string path = app.tree().file_path(file);
        platform::UniqueFd in(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!in) {
            failures.push_back("Can't open file*\"" + field(path) + "\"*" + std::strerror(errno));
            // Returning false stops the walk at the first failure. The messages are collected here
            // and shown by pipe_tagged once it has the screen back.
            return false;
        }
        auto text = platform::read_all(in.get(), path);
        if (!text) {
            failures.push_back("Read-Error!*" + field(path));
            return false;
        }
        (void)std::fflush(pipe);
        // This writes to the descriptor and bypasses the stream's buffer, hence the flush just
        // before it, which keeps the order of the output.
        if (!platform::write_all(fileno(pipe), *text)) {
            failures.push_back(std::string("Write-Error!*") + std::strerror(errno));
            return false;
        }
        return true;
    });
    int closed = pclose(pipe);
    // The old signal handling comes back only after pclose, which may itself still flush to a
    // command that has stopped reading.
    sigaction(SIGPIPE, &old, nullptr);
    return closed;
}

// Pipes every tagged file into one command.
void pipe_tagged(App& app, FileList& list, const DirNode& dir, Place& place) {
    Screen& s = app.screen;
    InputResult input = ask_line(app, "Pipe-Command: ", app.pipe_text, 15, COLS - 16);
    if (!input.accepted()) {
        beep();
        return;
    }
    app.pipe_text = input.text;
    std::vector<std::string> failures;
    // Starts at 0 so that a popen that failed is reported once and does not also bring up the
    // pclose warning.
    int closed = 0;
    {
        // The terminal is handed back for the length of this block. The errors are shown after it
        // ends, when the object's destructor has run.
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
    // Only a failing pclose is reported; a command that ends with an error status of its own
    // passes without a message.
    if (closed == -1) show_warning(app, "pclose failed");
    query_free_space(app);
}

void run_on_tagged(App& app, FileList& list, bool search_untag) {
    Screen& s = app.screen;
    std::string prompt = search_untag ? "Search untag command: " : "Command: ";
    // A command for every tagged file is typed afresh: the one typed for a single file, maybe the
    // file itself, would run once for each of them. The history offers earlier ones.
    std::string start = search_untag ? app.profile.value("SEARCHCOMMAND") : std::string();
    long cursor = -1;
    if (search_untag) {
        size_t braces = start.find("{}");
        // The cursor is put on the character before the braces, ready for the text to search for.
        // In "grep -q  {}" the braces are at 9, so it stands at 8, between the two blanks. Without
        // braces, or with braces at the very start, it goes to 0.
        cursor = braces == std::string::npos || braces == 0 ? 0 : static_cast<long>(braces - 1);
    }
    int col = static_cast<int>(prompt.size()) + 1;
    InputResult input = ask_line(app, prompt, start, col, COLS - col - 1, cursor);
    if (!input.accepted()) return;
    update_screen(app);
    std::vector<FileNode*> untag;
    {
        auto child = s.hand_back();
        for (FileNode* file : list.entries) {
            if (!file || !file->tagged || !file->matches) continue;
            std::string command = command_for_file(input.text, app.tree().file_path(*file));
            auto status = platform::run_shell(command);
            // Exit status 0 takes the tag away. With a grep command, the files that contain the
            // text lose their tag and the others keep it. A command that gave no status leaves the
            // tag alone.
            if (search_untag && status && *status == 0) untag.push_back(file);
        }
        wait_for_return(app);
    }
    for (FileNode* file : untag) set_tag(app, *file, false);
    curs_set(0);
    query_free_space(app);
    repaint_later(app);
}

// One visit of the file window: the directory it was opened for, the list and the place in it,
// and what the loop does next.
struct FileWindow {
    App& app;
    DirNode& dir;
    FileList list;
    Place place;
    // How far the cursor's line is scrolled to the right, used when the list has a single column.
    // The main loop resets it on any other key.
    int hscroll = 0;
    // A key for the next pass of the loop, taken in place of one from the keyboard; 0 means none.
    int pending = 0;
    bool redraw_menu = true;
    std::optional<int> leave;  // the key the window ends with
    // Once set, dir must not be touched again, and run_file_window returns without storing the
    // place in it.
    bool logged_in = false;    // the directory may be gone

    // Null for an empty list, and also for a slot that for_each_tagged has emptied. Commands
    // marked an_entry in the key table run only when this is not null.
    FileNode* current() const {
        return list.count() ? list.entries[std::min(place.current(), list.count() - 1)] : nullptr;
    }
    // Left and right move by a column, which is a full set of rows.
    int step() const { return list.columns > 1 ? list.rows : 1; }
    void panel() {
        if (dir.show_all)
            show_disk_panel(app);
        else
            show_dir_panel(app, dir);
    }
    // The list is made anew from the tree, which drops emptied slots and picks up new files. The
    // place is only kept in range, so the cursor may come to stand on a different file.
    void rebuild() {
        list = build_list(app, dir);
        keep_in_range(place, list.count());
    }
    void leave_if_empty() {
        if (list.entries.empty()) leave = key_escape;
    }
    // In the views of the whole tree the file under the cursor may lie in another directory than
    // the window's own, so the file's directory is preferred.
    std::string dir_path() const {
        FileNode* file = current();
        return app.tree().dir_path(file ? *file->directory : dir);
    }
};

// What a key needs before its command runs; without it the key only beeps.
enum Needs : unsigned { nothing = 0, disk_login = 1, an_entry = 2, a_tagged_entry = 4 };

using FileCommand = void (*)(FileWindow& w, int key);

struct FileKey {
    int key;
    FileCommand command;
    unsigned needs = nothing;
};

void command_move(FileWindow& w, int key) {
    // With one column there is no neighbour to move to, so these keys scroll the cursor's line
    // sideways instead.
    if (w.list.columns == 1 && (key == KEY_LEFT || key == KEY_RIGHT)) {
        if (key == KEY_LEFT) {
            w.hscroll = std::max(w.hscroll - 1, 0);
        } else if (w.current()) {
            ++w.hscroll;
            // The line is drawn with the new offset just to learn what is left of it; a negative
            // result means the offset went past the end and is taken back.
            if (draw_entry(w.app, w.list, w.place.current(), w.place.start, true, w.hscroll) < 0) --w.hscroll;
        }
        return;
    }
    if (!move_cursor(w.place, key, w.list, w.step())) beep();
}

void command_jump(FileWindow& w, int) {
    jump_search(w.app, w.list, w.dir, w.place);
    w.redraw_menu = true;
}

void command_enter(FileWindow& w, int) {
    Screen& s = w.app.screen;
    // The first Enter enlarges the window; a second one, with the window already big, leaves it
    // and hands Enter to the caller.
    if (s.big_current()) {
        w.leave = key_enter;
        return;
    }
    w.dir.big_window = true;
    s.switch_to_big();
    set_layout(w.app, w.list);
}

void command_leave(FileWindow& w, int key) {
    w.leave = key;
}

void command_cycle_format(FileWindow& w, int) {
    App& app = w.app;
    int at = w.place.current();
    app.file_format = next_format(app.file_format, app.disk(), !app.profile.value("USERVIEW").empty());
    set_layout(app, w.list);
    // The cursor stays on its entry when the new format has smaller pages. At entry 45 with start
    // 0 and a new capacity of 20, offset becomes 19 and start 26.
    if (w.place.offset >= w.list.capacity) {
        w.place.offset = w.list.capacity - 1;
        w.place.start = at - w.place.offset;
    }
}

void command_repaint(FileWindow& w, int) {
    repaint_later(w.app);
}
void command_quit_with_chdir(FileWindow& w, int) {
    quit_with_chdir(w.app, w.dir_path());
}
void command_quit(FileWindow& w, int) {
    quit(w.app);
}

void command_sort(FileWindow& w, int) {
    App& app = w.app;
    Screen& s = app.screen;
    s.clear_help_lines();
    s.print_menu_line(stdscr, LINES - 2, 1,
                      "Sort by (A)ccTime (C)hgTime (E)xtension (G)roup (M)odTime   (O)rder: [ascending]");
    s.print_menu_line(stdscr, LINES - 1, 2, "       (N)ame o(W)ner (S)ize");
    bool descending = false;
    for (;;) {
        update_screen(app);
        int choice = read_key(app);
        // std::toupper is defined only for character values and EOF, so curses keys above 255 are
        // kept away from it.
        if (choice >= 0 && choice <= 255) choice = std::toupper(choice);
        if (choice == key_escape || choice == -1 || choice == 'Q') break;
        static constexpr std::string_view letters = "NMCASWGE";
        size_t k = choice > 0 && choice < 256 ? letters.find(static_cast<char>(choice)) : std::string_view::npos;
        if (k != std::string_view::npos) {
            // The position in letters gives the code, with 10 added for ascending and 20 for
            // descending: N is 11 or 21, S is 15 or 25. The order of the letters therefore has to
            // match what sort_files expects.
            app.current.sort_code = static_cast<int>(k) + 1 + (descending ? 20 : 10);
            break;
        }
        if (choice == 'O') {
            descending = !descending;
            // The shorter word carries a trailing blank, so that it covers the closing bracket of
            // the longer one.
            s.print_menu_line(stdscr, LINES - 2, 58, descending ? "[descending]" : "[ascending] ");
            continue;
        }
        beep();
    }
    w.redraw_menu = true;
    if (!sort_files(w.list.entries, app.current.sort_code, app.users, app.groups)) beep();
    // The cursor goes back to the top even after a cancel, where the list is sorted again by the
    // code already in force.
    w.place = {};
}

void command_file_spec(FileWindow& w, int) {
    w.redraw_menu = true;
    if (!file_spec_prompt(w.app)) return;
    w.place = {};
    w.rebuild();
    w.panel();
    show_file_spec(w.app);
    // The new pattern may match no file at all, and then the window closes as if Escape had been
    // pressed.
    w.leave_if_empty();
}

void command_tag_one(FileWindow& w, int key) {
    set_tag(w.app, *w.current(), key == 't');
    if (w.dir.show_all)
        show_disk_tagged(w.app);
    else
        show_dir_tagged(w.app, w.dir);
    // The next pass of the loop takes this as its key, so repeated presses tag one file after
    // another down the list.
    w.pending = KEY_DOWN;
}

void command_tag_rest(FileWindow& w, int key) {
    // Tags or untags from the cursor to the end of the list, leaving the entries above it alone.
    bool tag = key == ';' || key == 0xF4;
    for (int i = w.place.current(); i < w.list.count(); ++i)
        if (w.list.entries[i]) set_tag(w.app, *w.list.entries[i], tag);
    w.panel();
}

void command_tag_all(FileWindow& w, int key) {
    for (FileNode* f : w.list.entries)
        if (f) set_tag(w.app, *f, key == ctrl('T'));
    w.panel();
}

void command_mode(FileWindow& w, int) {
    change_file_mode_command(w.app, *w.current());
    w.redraw_menu = true;
}

void command_owner(FileWindow& w, int key) {
    FileNode& file = *w.current();
    change_owner_command(w.app, w.app.tree().file_path(file), file.status, key == 'g');
    w.redraw_menu = true;
}

void command_copy(FileWindow& w, int key) {
    App& app = w.app;
    FileNode& file = *w.current();
    bool keep_path = key == 'y';
    auto name = ask_target(app, (keep_path ? "PATHCOPY " : "COPY ") + file.name, "AS   ", file.name);
    w.redraw_menu = true;
    if (!name) {
        beep();
        return;
    }
    // Unlike the tagged copies and the moves, a single copy may name a directory that is still
    // missing.
    auto target = target_directory(app, app.tree().dir_path(*file.directory), true);
    if (!target) return;
    CopyResult copied = copy_one(app, file, *name, *target, true, keep_path);
    query_free_space(app);
    show_free_space(app);
    if (app.disk() && copied.outcome == CopyOutcome::copied) {
        w.panel();
        // The copy may have added or replaced nodes in the tree, so the list is rebuilt and the
        // file reference from above is not used past the copy.
        w.rebuild();
        if (copied.made_directories) draw_dir_tree(app);
    }
}

void command_delete(FileWindow& w, int) {
    App& app = w.app;
    w.redraw_menu = true;
    if (read_choice_key(app, "Delete this file (Y/N) ? ", "YN\x1b") != 'Y') return;
    AppDialog dialog(app);
    if (!delete_file(app.tree(), *w.current(), dialog)) return;
    // The node is gone by now, so its pointer has to leave the list before set_layout goes through
    // the entries to find the longest name.
    w.list.entries.erase(w.list.entries.begin() + w.place.current());
    set_layout(app, w.list);
    keep_in_range(w.place, w.list.count());
    query_free_space(app);
    w.panel();
    w.leave_if_empty();
}

void command_move_file(FileWindow& w, int) {
    App& app = w.app;
    FileNode& file = *w.current();
    auto name = ask_target(app, "MOVE " + file.name, "AS  ", file.name);
    w.redraw_menu = true;
    if (!name) {
        beep();
        return;
    }
    auto target = target_directory(app, app.tree().dir_path(*file.directory), false);
    if (!target) return;
    AppDialog dialog(app);
    if (move_file(app.tree(), file, true, *name, target->path, dialog).ok) {
        query_free_space(app);
        w.panel();
    }
    // The list is rebuilt whether or not the move succeeded, and the file reference is not used
    // after the call.
    w.rebuild();
    w.leave_if_empty();
}

// The rename prompt: the new name, or none after a message.
std::optional<std::string> ask_rename(App& app, const std::string& label, std::string text, int col,
                                      const std::string* old_name) {
    InputResult input = ask_line(app, label, std::move(text), col, COLS - col - 1);
    if (!input.accepted() || input.text.empty()) return std::nullopt;
    // A rename of tagged files passes no old name, as its text is a pattern that is applied to
    // each file in turn.
    if (old_name && input.text == *old_name) {
        show_error(app, "Can't rename: New name same as old name.");
        return std::nullopt;
    }
    // With a slash the new name would be a path and the rename would turn into a move.
    if (input.text.find('/') != std::string::npos) {
        show_error(app, "Invalid new name:*No slashes when renaming!");
        return std::nullopt;
    }
    return input.text;
}

void command_rename(FileWindow& w, int) {
    FileNode& file = *w.current();
    w.redraw_menu = true;
    auto name = ask_rename(w.app, "RENAME TO:", file.name, 13, &file.name);
    if (!name) return;
    AppDialog dialog(w.app);
    if (rename_file(w.app.tree(), file, *name, dialog)) w.rebuild();
}

void command_edit(FileWindow& w, int) {
    edit_file(w.app, *w.current());
    w.redraw_menu = true;
}

void command_view(FileWindow& w, int key) {
    if (key == 'h')
        hex_view(w.app, *w.current());
    else
        view_file(w.app, *w.current());
    // The viewers write over the path line; in the directory's own view the loop does not redraw it.
    if (!w.dir.show_all) show_dir_info(w.app, w.dir);
    w.redraw_menu = true;
}

void command_pipe(FileWindow& w, int) {
    pipe_file(w.app, *w.current());
    w.redraw_menu = true;
}

void command_execute(FileWindow& w, int) {
    FileNode* file = w.current();
    // This command also runs in an empty window; it then gets the window's directory and no file.
    execute_command(w.app, file ? *file->directory : w.dir, file);
    w.redraw_menu = true;
}

void command_login(FileWindow& w, int) {
    App& app = w.app;
    auto path = ask_login_path(app, app.tree().file_path(*w.current()));
    w.redraw_menu = true;
    if (!path) return;
    // The directory window comes back into this window when the disk log-in returns.
    w.dir.resume = true;
    // The place is stored before the log-in, because the tree and this directory may be gone when
    // it returns. That is also why run_file_window skips its own storing when logged_in is set.
    w.dir.file_first = w.place.start;
    w.dir.file_cursor = w.place.offset;
    if (app.screen.big_current()) app.screen.switch_to_small();
    enter_login(app, *path);
    w.logged_in = true;
    w.leave = '.';
}

void command_tagged_mode(FileWindow& w, int) {
    App& app = w.app;
    auto mode = edit_mode_string(app, "-rw-r--r--");
    w.redraw_menu = true;
    if (!mode) {
        beep();
        return;
    }
    AppDialog dialog(app);
    for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
        // A false result ends the walk, so the files after the first failure keep their mode.
        return change_mode(app.tree().file_path(file), file.status, *mode, dialog);
    });
}

void command_tagged_owner(FileWindow& w, int key) {
    App& app = w.app;
    bool group = key == ctrl('G');
    auto id = ask_new_id(app, group, std::nullopt);
    w.redraw_menu = true;
    if (!id) return;
    AppDialog dialog(app);
    for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
        std::string path = app.tree().file_path(file);
        return group ? change_group(path, file.status, *id, dialog) : change_owner(path, file.status, *id, dialog);
    });
}

// The pattern, the target and the overwrite answer of a tagged copy or move.
struct TaggedTarget {
    std::string pattern;
    ResolvedDirectory target;
    bool ask_before_overwriting;
};

std::optional<TaggedTarget> ask_tagged_target(FileWindow& w, const std::string& title, const std::string& label) {
    App& app = w.app;
    auto pattern = ask_target(app, title, label, "*");
    w.redraw_menu = true;
    if (!pattern) {
        beep();
        return std::nullopt;
    }
    // A relative target counts from the window's directory, not from each file's own, so all the
    // tagged files go to one place.
    auto target = target_directory(app, app.tree().dir_path(w.dir), false);
    if (!target) return std::nullopt;
    int answer = read_choice_key(app, "Confirm overwrite existing files (Y/N) ? ", "YN\x1b");
    // N goes ahead and overwrites without asking; any answer other than Y or N gives up the whole
    // command.
    if (answer != 'Y' && answer != 'N') {
        beep();
        return std::nullopt;
    }
    return TaggedTarget{*pattern, *target, answer == 'Y'};
}

void command_tagged_copy(FileWindow& w, int key) {
    App& app = w.app;
    bool keep_path = key == ctrl('Y');
    auto how = ask_tagged_target(w, std::string(keep_path ? "PATHCOPY " : "COPY ") + "TAGGED FILES", "AS   ");
    if (!how) return;
    for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
        // The pattern is applied to each name. An empty result stops the walk, as there would be
        // no name to copy to.
        std::string name = apply_rename_pattern(file.name, how->pattern);
        if (name.empty()) {
            show_error(app, "Can't copy file to*empty name");
            return false;
        }
        // Only an outright failure stops the walk; with any other outcome the next file follows.
        return copy_one(app, file, name, how->target, how->ask_before_overwriting, keep_path).outcome !=
               CopyOutcome::failed;
    });
    query_free_space(app);
    if (app.disk()) w.rebuild();
    draw_dir_tree(app);
}

void command_tagged_move(FileWindow& w, int) {
    App& app = w.app;
    auto how = ask_tagged_target(w, "MOVE TAGGED FILES", "AS  ");
    if (!how) return;
    AppDialog dialog(app);
    for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
        std::string name = apply_rename_pattern(file.name, how->pattern);
        if (name.empty()) {
            show_error(app, "Can't move file to*empty name");
            return false;
        }
        return move_file(app.tree(), file, how->ask_before_overwriting, name, how->target.path, dialog).ok;
    });
    query_free_space(app);
    w.place = {};
    w.rebuild();
    w.panel();
    draw_dir_tree(app);
    w.leave_if_empty();
}

void command_tagged_delete(FileWindow& w, int) {
    App& app = w.app;
    int first = read_choice_key(app, "Confirm delete each file (Y/N) ? ", "YN\x1b");
    w.redraw_menu = true;
    if (first == 'Y' || first == 'N') {
        AppDialog dialog(app);
        for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
            // With Y at the first prompt each file is asked for: N skips it and goes on, Escape
            // stops. With N at the first prompt the files are deleted without further questions.
            if (first == 'Y') {
                int answer = read_choice_key(app, "Delete this file (Y/N) ? ", "YN\x1b");
                if (answer == 'N') return true;
                if (answer != 'Y') return false;
            }
            bool deleted = delete_file(app.tree(), file, dialog);
            if (deleted) w.panel();
            return deleted;
        });
    }
    query_free_space(app);
    w.place = {};
    // The rebuild clears the slots that the walk has emptied. It also runs after a cancel, so the
    // cursor goes to the top in that case too.
    w.rebuild();
    w.leave_if_empty();
}

void command_tagged_rename(FileWindow& w, int) {
    App& app = w.app;
    w.redraw_menu = true;
    auto pattern = ask_rename(app, "RENAME TAGGED FILES TO:", "*", 25, nullptr);
    if (!pattern) return;
    AppDialog dialog(app);
    for_each_tagged(app, w.list, w.dir, w.place, [&](FileNode& file) {
        std::string name = apply_rename_pattern(file.name, *pattern);
        if (name.empty()) {
            show_error(app, "Can't rename file to*empty name");
            return false;
        }
        // The list was fixed before the walk, so a file is not visited a second time under its new
        // name.
        return rename_file(app.tree(), file, name, dialog) != nullptr;
    });
    w.rebuild();
    w.leave_if_empty();
}

// ^P, ^X and ^S run programs on the tagged files, which an archive cannot offer.
void command_tagged_programs(FileWindow& w, int key) {
    App& app = w.app;
    w.redraw_menu = true;
    // The programs are given real paths, and a member of an archive has none.
    if (!app.disk()) {
        show_error(app, key == ctrl('P')   ? "i am sorry*^P not supported in Archive-mode"
                        : key == ctrl('X') ? "I am sorry*^X not supported in Archive-mode"
                                           : "Feature not available in archives.");
        return;
    }
    if (key == ctrl('P'))
        pipe_tagged(app, w.list, w.dir, w.place);
    else
        run_on_tagged(app, w.list, key == ctrl('S'));
    w.panel();
}

// Letters stand here in lower case, because the loop folds capitals before the lookup. A row
// without an_entry has to cope with an empty list, while a command whose row names it may use the
// current entry unchecked.
constexpr FileKey file_keys[] = {
    {KEY_DOWN, command_move},
    {' ', command_move},
    {KEY_UP, command_move},
    {KEY_LEFT, command_move},
    {KEY_RIGHT, command_move},
    {KEY_HOME, command_move},
    {KEY_END, command_move},
    {KEY_NPAGE, command_move},
    {KEY_PPAGE, command_move},
    {KEY_F(12), command_jump},
    {key_enter, command_enter},
    {key_escape, command_leave},
    {'.', command_leave},
    {ctrl('F'), command_cycle_format},
    {ctrl('L'), command_repaint},
    {ctrl('Q'), command_quit_with_chdir},
    {'q', command_quit},
    {'s', command_sort},
    {'f', command_file_spec},
    {'t', command_tag_one, an_entry},
    {'u', command_tag_one, an_entry},
    {';', command_tag_rest},
    {':', command_tag_rest},
    {0xF4, command_tag_rest},
    {0xF5, command_tag_rest},
    {ctrl('T'), command_tag_all},
    {ctrl('U'), command_tag_all},
    {'a', command_mode, disk_login | an_entry},
    {'g', command_owner, disk_login | an_entry},
    {'o', command_owner, disk_login | an_entry},
    {'c', command_copy, an_entry},
    {'y', command_copy, an_entry},
    {'d', command_delete, disk_login | an_entry},
    {'m', command_move_file, disk_login | an_entry},
    {'r', command_rename, disk_login | an_entry},
    {'e', command_edit, disk_login | an_entry},
    {'h', command_view, an_entry},
    {'v', command_view, an_entry},
    {'p', command_pipe, an_entry},
    {'x', command_execute},
    {'l', command_login, disk_login | an_entry},
    {ctrl('A'), command_tagged_mode, disk_login | a_tagged_entry},
    {ctrl('G'), command_tagged_owner, disk_login | a_tagged_entry},
    {ctrl('O'), command_tagged_owner, disk_login | a_tagged_entry},
    {ctrl('C'), command_tagged_copy, a_tagged_entry},
    {ctrl('K'), command_tagged_copy, a_tagged_entry},
    {ctrl('Y'), command_tagged_copy, a_tagged_entry},
    {ctrl('D'), command_tagged_delete, disk_login | a_tagged_entry},
    {ctrl('N'), command_tagged_move, disk_login | a_tagged_entry},
    {ctrl('R'), command_tagged_rename, disk_login | a_tagged_entry},
    {ctrl('P'), command_tagged_programs, a_tagged_entry},
    {ctrl('X'), command_tagged_programs, a_tagged_entry},
    {ctrl('S'), command_tagged_programs, a_tagged_entry},
};

const FileKey* find_file_key(int key) {
    for (const FileKey& row : file_keys)
        if (row.key == key) return &row;
    return nullptr;
}

// A bit that is not set in needs asks for nothing, so a row without needs passes at once.
bool needs_met(FileWindow& w, unsigned needs) {
    if ((needs & disk_login) && !w.app.disk()) return false;
    if ((needs & an_entry) && !w.current()) return false;
    if ((needs & a_tagged_entry) && !any_tagged(w.list)) return false;
    return true;
}

// Rebuilds the windows for the terminal's new size, keeping the cursor on its entry.
void handle_resize(FileWindow& w) {
    App& app = w.app;
    Screen& s = app.screen;
    // The size is noted before the windows are made anew, so that the big window can be put back
    // afterwards.
    bool big = s.big_current();
    // Cleared before the work starts, so a further resize that arrives meanwhile is seen on the
    // next pass.
    app.resized = false;
    s.create_windows();
    s.draw_frame(app.current.mode);
    // The big window stands over the directory window, with plain lines where the separator was.
    if (big)
        s.switch_to_big();
    else
        draw_dir_tree(app);
    set_layout(app, w.list);
    keep_in_range(w.place, w.list.count());
    // The page moves on by whole columns until the cursor fits, with its index unchanged. With 10
    // rows, a capacity of 20, start 0 and offset 45 end as start 30 and offset 15.
    while (w.place.offset >= w.list.capacity) {
        w.place.offset -= w.list.rows;
        w.place.start += w.list.rows;
    }
    w.panel();
    show_free_space(app);
    show_file_spec(app);
    show_disk_name(app);
    draw_clock(app);
    w.redraw_menu = true;
}

}  // namespace

void redraw_file_window(App& app, DirNode& dir) {
    FileList list = build_list(app, dir);
    // This draws from the place stored in the directory and changes nothing there; a negative
    // stored cursor means that no entry is highlighted.
    draw_page(app, list, dir, dir.file_first, dir.file_cursor < 0 ? -1 : dir.file_first + dir.file_cursor);
}

int run_file_window(App& app, DirNode& dir) {
    Screen& s = app.screen;
    // The stored cursor may be negative, which stands for no highlight, and an active window needs
    // a real place.
    FileWindow w{app, dir, build_list(app, dir), Place{dir.file_first, std::max(dir.file_cursor, 0)}};
    if (dir.show_all || dir.tagged_only || dir.big_window) {
        s.switch_to_big();
        // The list was laid out for the small window, so rows and columns have to be worked out
        // again for the big one.
        set_layout(app, w.list);
        show_disk_panel(app);
    } else {
        show_dir_panel(app, dir);
    }
    keep_in_range(w.place, w.list.count());
    while (!w.leave) {
        // A resize met inside a command (a prompt, the viewer) is acted on before the next key.
        if (app.resized) handle_resize(w);
        if (w.redraw_menu) {
            w.redraw_menu = false;
            s.show_menu(true, app.current.mode, app.profile);
        }
        draw_page(app, w.list, dir, w.place.start, w.place.current(), w.hscroll);
        // Taking the pending key also clears it, so it acts once. With such a key the file details
        // are not redrawn and the keyboard is not read on this pass.
        int key = std::exchange(w.pending, 0);
        if (!key) {
            if (FileNode* file = w.current()) {
                if (dir.show_all)
                    show_file_info(app, *file);
                else
                    show_file_name(app, *file);
            }
            update_screen(app);
            key = read_key(app);
            if (key == key_line_feed) key = key_enter;
        }
        // A key that arrives together with a resize is dropped, as the layout it would act on is
        // out of date.
        if (app.resized || key == -1) continue;
        if (key == '\t' || key == KEY_BTAB) {
            // Tab and back-tab move the cursor in format 0 only and beep in the others.
            if (app.file_format != 0) {
                beep();
                continue;
            }
            key = key == '\t' ? KEY_DOWN : KEY_UP;
        }
        if (w.hscroll != 0 && !(w.list.columns == 1 && (key == KEY_LEFT || key == KEY_RIGHT))) w.hscroll = 0;
        if (app.current.mode == LoginMode::user_disk && w.current()) {
            // The user's own commands come before the built-in ones and see the key before
            // capitals are folded, so they can tell A from a. They may also hand back a different
            // key, which is then looked up below.
            key = file_user_commands(app, *w.current(), key);
            if (key <= 0) continue;  // swallowed by a user command
        }
        if (key >= 'A' && key <= 'Z') key = std::tolower(key);
        const FileKey* row = find_file_key(key);
        if (!row || !needs_met(w, row->needs)) {
            beep();
            continue;
        }
        row->command(w, key);
    }
    int result = *w.leave;
    // The directory may no longer exist after a log-in, so nothing below may run; command_login
    // has already stored the place and gone back to the small window.
    if (w.logged_in) return result;
    dir.file_first = w.place.start;
    dir.file_cursor = w.place.offset;
    if (s.big_current()) s.switch_to_small();
    // Leaving with a full stop keeps the view flags, so the window opens the same way next time.
    // Any other key puts the directory back to its plain small view.
    if (result != '.') dir.show_all = dir.tagged_only = dir.big_window = false;
    return result;
}

}  // namespace drumo
