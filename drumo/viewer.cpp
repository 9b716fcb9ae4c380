// Viewing a file: through the viewer the profile names for its ending, a decompressor in front of
// the pager, or the pager; and the built-in hexadecimal viewer with its editor, which writes each
// changed byte at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "drumo/hex.h"
#include "drumo/panel.h"
#include "drumo/paths.h"
#include "drumo/shell.h"
#include "drumo/windows.h"
#include "platform/files.h"

namespace drumo {

namespace {

std::string archive_of(App& app) {
    return app.current.mode == LoginMode::tape ? app.current.tape_device : app.current.path;
}

std::string disk_view_command(App& app, const std::string& path) {
    if (const std::string* viewer = app.profile.viewer_for(last_component(path))) {
        if (holds(*viewer, "%s")) return substitute(*viewer, "%s", path);
        return program_with_path(*viewer, path);
    }
    std::string pager = app.profile.value("PAGER");
    std::string_view decompressor;
    // The method is judged from the name alone; a file with none of these four methods goes to the
    // pager as it is.
    switch (method_from_name(path)) {
    case ArchiveMethod::frozen_tar: decompressor = "MELT"; break;
    case ArchiveMethod::compressed_tar: decompressor = "UNCOMPRESS"; break;
    case ArchiveMethod::gzip_tar: decompressor = "OKVUNZIP"; break;
    case ArchiveMethod::bzip2_tar: decompressor = "BUNZIP"; break;
    default: return program_with_path(pager, path);
    }
    // The decompressor reads the file from standard input, and its error messages go down the same
    // pipe, so they appear in the pager too.
    return app.profile.value(decompressor) + " < " + shell_escape(path) + "  2>&1  | " + pager;
}

// The viewer's windows: a frame and the content inside it.
struct HexWindows {
    WINDOW* frame = nullptr;
    WINDOW* content = nullptr;
    HexWindows(App& app, const HexLayout& layout) {
        frame = newwin(layout.rows + 2, layout.width + 2, 1, 0);
        content = newwin(layout.rows, layout.width, 2, 1);
        app.screen.set_colour(frame, Pair::background, true);
        box(frame, 0, 0);
        app.screen.set_colour(content, Pair::background);
        keypad(content, TRUE);
    }
    ~HexWindows() {
        if (content) delwin(content);
        if (frame) delwin(frame);
    }
    HexWindows(const HexWindows&) = delete;
    HexWindows& operator=(const HexWindows&) = delete;
};

// run() pages through the file over a read-only descriptor; edit(), entered from it, has its own
// key loop and a second, writable descriptor. Both share layout_, cursor_ and windows_, and both
// answer a changed screen size through resize(), which brings all three up to date. Editing writes
// straight to the file and draw() reads it afresh, so no copy of the contents has to be kept in
// step.
class HexViewer {
public:
    HexViewer(App& app, std::string path, platform::UniqueFd fd)
        : app_(app),
          path_(std::move(path)),
          fd_(std::move(fd)),
          layout_(HexLayout::for_screen(LINES, COLS, app.profile.value("HEXEDITOFFSET") == "HEX")),
          cursor_(layout_, size()) {}

    void run() {
        // The clock would stand on the viewer's frame.
        bool clock = app_.clock_on;
        app_.clock_on = false;
        // Restores the clock whichever way run() is left, an exception included.
        struct Restore {
            App& app;
            bool clock;
            ~Restore() { app.clock_on = clock; }
        } restore{app_, clock};
        windows_ = std::make_unique<HexWindows>(app_, layout_);
        help(false);
        draw();
        for (;;) {
            int key = read_key(app_);
            // A -1 is taken as a change of screen size; resize() has redrawn everything by the
            // time it returns.
            if (key == -1) {
                resize();
                continue;
            }
            int64_t s = size(), n = layout_.per_line;
            int64_t& t = cursor_.first_line;
            switch (key) {
            case KEY_DOWN:
                if (n * t < s)
                    ++t;
                else
                    beep();
                break;
            case KEY_UP:
                if (t > 1)
                    --t;
                else
                    beep();
                break;
            case KEY_RIGHT:
            case KEY_NPAGE:
                if ((t + layout_.rows - 1) * n < s) {
                    t += layout_.rows;
                } else {
                    int64_t last = std::max<int64_t>((s + n - 1) / n, 1);
                    if (t == last) beep();
                    t = last;
                }
                break;
            case KEY_LEFT:
            case KEY_PPAGE:
                if (t > layout_.rows) {
                    t -= layout_.rows;
                } else {
                    if (t == 1) beep();
                    t = 1;
                }
                break;
            case KEY_HOME:
                if (t == 1) beep();
                t = 1;
                break;
            case KEY_END:
                // Stops a little before the last line so that some text stays in sight: 100 bytes
                // at 16 a line give (100 - 16) / 16 = 5 of 7 lines.
                if (s < 2 * n)
                    beep();
                else
                    t = std::max<int64_t>((s - n) / n, 1);
                break;
            case ctrl('L'): repaint_later(app_); break;
            case 'e':
            case 'E':
                help(true);
                edit();
                help(false);
                break;
            case key_escape:
            case 'q':
            case 'Q':
                app_.screen.print_menu_line(stdscr, 0, 0, "Path: ");
                windows_.reset();
                clearok(curscr, TRUE);
                return;
            default: break;
            }
            draw();
        }
    }

private:
    int64_t size() const {
        struct stat st;
        // A failing fstat counts as an empty file: draw() then shows no rows and write_change()
        // refuses.
        return fstat(fd_.get(), &st) == 0 ? st.st_size : 0;
    }

    void resize() {
        app_.resized = true;
        int64_t at = (cursor_.first_line - 1) * layout_.per_line;
        layout_ = HexLayout::for_screen(LINES, COLS, layout_.hex_offsets);
        cursor_.resize(layout_, size());
        cursor_.first_line = at / layout_.per_line + 1;
        cursor_.row = 0;
        cursor_.position = 0;
        windows_.reset();
        app_.screen.create_windows();
        werase(stdscr);
        windows_ = std::make_unique<HexWindows>(app_, layout_);
        help(editing_);
        draw();
    }

    void help(bool editing) {
        Screen& s = app_.screen;
        wattrset(stdscr, s.attribute(Pair::frame, true));
        wmove(stdscr, 0, 0);
        wclrtoeol(stdscr);
        s.print_at(stdscr, 0, 0, "File: ");
        wattrset(stdscr, s.attribute(Pair::hot_key));
        s.print_at(stdscr, 0, 6, cut_left(path_, std::max(layout_.width - 5, 3)));
        s.clear_help_lines();
        s.print_menu_line(stdscr, LINES - 3, 0,
                          editing ? "(Edit file in hexadecimal mode)" : "View file in hexadecimal mode");
        s.print_menu_line(
            stdscr, LINES - 2, 0,
            editing ? "(Q)uit   (^L) redraw  (<TAB>) change edit mode" : "(Q)uit   (^L) redraw  (E)dit hex");
        s.print_menu_line(stdscr, LINES - 1, 0,
                          "(NEXT)-(RIGHT)/(PREV)-(LEFT) page   (HOME)-(END) of line   (DOWN)-(UP) line");
    }

    void draw() {
        WINDOW* w = windows_->content;
        werase(w);
        int64_t n = layout_.per_line, s = size();
        std::string buffer(n, '\0');
        for (int r = 0; r < layout_.rows; ++r) {
            int64_t start = (cursor_.first_line - 1 + r) * n;
            if (start >= s) break;
            ssize_t got = pread(fd_.get(), buffer.data(), n, start);
            // A failed read leaves its row blank and goes on; a short one, as on the last line,
            // hands hex_line() only the bytes received.
            if (got <= 0) continue;
            wattrset(w, app_.screen.attribute(editing_ ? Pair::editing : Pair::directory));
            app_.screen.print_at(w, r, 0, hex_line(layout_, start, std::string_view(buffer.data(), got)));
        }
        wnoutrefresh(stdscr);
        // curses copies only what has changed, so touchwin makes it put the whole window over
        // stdscr. The content goes last, to lie on top of the frame and to leave the terminal
        // cursor in it; doupdate then sends all three at once.
        touchwin(windows_->frame);
        wnoutrefresh(windows_->frame);
        if (editing_) wmove(w, cursor_.row, cursor_.column());
        touchwin(w);
        wnoutrefresh(w);
        doupdate();
    }

    void edit() {
        // Opened for writing only here, so a file without write permission can still be viewed.
        platform::UniqueFd rw(open(path_.c_str(), O_RDWR | O_CLOEXEC));
        if (!rw) {
            show_internal_error(app_, "Error " + std::string(std::strerror(errno)) + " ");
            return;
        }
        editing_ = true;
        cursor_.resize(layout_, size());
        cursor_.row = 0;
        cursor_.position = 0;
        curs_set(1);
        for (;;) {
            draw();
            int key = read_key(app_);
            if (key == -1) {
                resize();
                continue;
            }
            bool moved = true;
            switch (key) {
            case KEY_UP: moved = cursor_.up(); break;
            case KEY_DOWN: moved = cursor_.down(); break;
            case KEY_LEFT: moved = cursor_.left(); break;
            case KEY_RIGHT: moved = cursor_.right(); break;
            case KEY_HOME: moved = cursor_.home(); break;
            case KEY_END: cursor_.end(); break;
            case KEY_NPAGE: moved = cursor_.page_down(); break;
            case KEY_PPAGE: moved = cursor_.page_up(); break;
            case '\t': cursor_.tab(); break;
            case ctrl('L'): repaint_later(app_); break;
            case key_escape: goto done;
            case 'q':
            case 'Q':
                // In text mode q is a letter to be written, so only Escape leaves from there; in
                // hexadecimal mode it ends editing.
                if (!cursor_.text_mode) goto done;
                [[fallthrough]];
            default: moved = write_change(rw.get(), key);
            }
            if (!moved) beep();
        }
    done:
        editing_ = false;
        curs_set(0);
    }

    // Writes the byte a key makes of the one under the cursor, at once.
    bool write_change(int fd, int key) {
        int64_t at = cursor_.offset();
        // Refusing a place at or past the end keeps an edit from lengthening the file, and an
        // empty file takes none.
        if (at >= size()) return false;
        unsigned char old;
        if (pread(fd, &old, 1, at) != 1) {
            show_error(app_, "Error al pre-leer " + std::string(std::strerror(errno)) + " ");
            // True suppresses the beep, since the error has been shown already.
            return true;
        }
        int value = cursor_.edited(key, old);
        if (value < 0) return false;
        unsigned char byte = static_cast<unsigned char>(value);
        if (pwrite(fd, &byte, 1, at) != 1) {
            show_error(app_, "Error al grabar el cambio " + std::string(std::strerror(errno)) + " ");
            return true;
        }
        cursor_.resize(layout_, size());
        // The cursor moves on only after a successful write, so a failed byte can be typed again.
        cursor_.right();
        return true;
    }

    App& app_;
    std::string path_;
    // Members are initialised in this order, and cursor_ needs two of them: layout_ directly and
    // fd_ through size().
    platform::UniqueFd fd_;
    HexLayout layout_;
    HexCursor cursor_;
    std::unique_ptr<HexWindows> windows_;
    bool editing_ = false;
};

// Runs a viewing command; a failure names the command.
int run_viewer(App& app, const std::string& command, const std::string& directory = {}) {
    int status = run_command_no_wait(app, command, directory);
    if (status != 0) show_error(app, "can't execute*" + field(command));
    return status;
}

}  // namespace

int view_file(App& app, FileNode& file) {
    std::string path = app.tree().file_path(file);
    if (app.disk()) {
        if (access(path.c_str(), R_OK) != 0) {
            show_error(app, "View not possible!*\"" + field(path) + "\"*" + std::strerror(errno));
            return -1;
        }
        std::string command = disk_view_command(app, path);
        std::string directory = app.current.mode == LoginMode::disk ? app.tree().dir_path(*file.directory) : "";
        return run_viewer(app, command, directory);
    }
    const std::string* viewer = app.profile.viewer_for(file.name);
    // A member reaches the viewer through a pipe and has no file name to put in place of %s, so a
    // template with %s gives way to the pager.
    std::string program = viewer && !holds(*viewer, "%s") ? *viewer : app.profile.value("PAGER");
    auto command = expand_command(app.profile, archive_of(app), path, "| " + program);
    if (!command) {
        show_error(app, command.error());
        return -1;
    }
    return run_viewer(app, *command);
}

int hex_view(App& app, FileNode& file) {
    std::string path = app.tree().file_path(file);
    if (app.disk()) {
        if (access(path.c_str(), R_OK) != 0) {
            show_error(app, "HexView not possible!*\"" + field(path) + "\"*" + std::strerror(errno));
            return -1;
        }
        struct stat st;
        // stat follows links, so a link to a regular file passes. Others are refused because the
        // viewer relies on a size and on reads at any offset, and opening a pipe could block.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        platform::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd) return -1;
        HexViewer(app, path, std::move(fd)).run();
        return 0;
    }
    if (app.current.mode == LoginMode::rar) {
        beep();
        return -1;
    }
    // A member has no descriptor to read at offsets, so it is dumped by a program and only shown,
    // without the editor.
    auto command = expand_command(app.profile, archive_of(app), path,
                                  "| " + app.profile.value("HEXDUMP") + " | " + app.profile.value("PAGER"));
    if (!command) {
        show_error(app, command.error());
        return -1;
    }
    return run_viewer(app, *command);
}

}  // namespace drumo
