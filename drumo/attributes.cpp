// Changing the mode, owner and group of a file or directory: the mode editor and the prompts for a
// new owner or group.
#include <unistd.h>

#include <cstdlib>

#include "drumo/fileops.h"
#include "drumo/windows.h"

namespace drumo {

// Lets the user overtype a mode string in place, with i as the index under the cursor. Position 0,
// the file type, can be reached but not changed; positions 1 to 9 take permission characters.
// Escape and a resize both give no result, so the caller changes nothing.
std::optional<std::string> edit_mode_string(App& app, std::string text) {
    Screen& s = app.screen;
    s.clear_help_lines();
    curs_set(1);
    // The terminal cursor must follow wmove while editing; both settings are put back before
    // returning.
    leaveok(stdscr, FALSE);
    int row = LINES - 2, col = 1;
    s.print_at(stdscr, row, col, "New Filemodus:");
    size_t i = 0;
    int key = 0;
    for (;;) {
        s.print_at(stdscr, row, col + 16, text);
        wmove(stdscr, row, col + 16 + static_cast<int>(i));
        wrefresh(stdscr);
        key = read_key(app);
        if (key == key_line_feed) key = key_enter;
        if (key == key_enter || key == key_escape || key == -1) break;
        if (key == ' ' || key == KEY_RIGHT) {
            if (i <= 8) ++i;
            continue;
        }
        if (key == KEY_LEFT) {
            if (i > 0) --i;
            continue;
        }
        // Keys outside one byte, such as function keys, are refused before the narrowing to char
        // below could turn them into some other character.
        if (key < 0 || key > 255 || i == 0) {
            beep();
            continue;
        }
        ModeEdit edit = edit_mode_char(text, i, static_cast<char>(key));
        if (edit == ModeEdit::needs_execute) {
            show_error(app, "Execute-Permission required*for set-ID");
        } else if (edit == ModeEdit::refused) {
            beep();
        } else if (i < 9) {
            // The cursor stops at the last position, so further typing there overwrites the same
            // character.
            ++i;
        }
    }
    wmove(stdscr, row, col);
    wclrtoeol(stdscr);
    leaveok(stdscr, TRUE);
    curs_set(0);
    if (key != key_enter) return std::nullopt;
    return text;
}

// The prompt starts with the current owner or group, or with the user's own ID when none is given.
// A name is tried before a number, so an account named "100" wins over the ID 100.
std::optional<unsigned> ask_new_id(App& app, bool group, std::optional<unsigned> current) {
    const AccountTable& table = group ? app.groups : app.users;
    unsigned id = current ? *current : group ? app.gid : app.uid;
    InputResult input = ask_line(app, group ? "New Group:" : "New Owner:", table.label(id), 12, 64);
    if (!input.accepted()) return std::nullopt;
    if (auto found = table.id_by_name(input.text)) return *found;
    // A number is the id itself when no name matches.
    if (!input.text.empty() && input.text.find_first_not_of("0123456789") == std::string::npos)
        return static_cast<unsigned>(std::strtoul(input.text.c_str(), nullptr, 10));
    show_error(app, group ? "Can't read Group-ID:*\"" + field(input.text) + "\""
                          : "Can't read Owner-ID:*" + field(input.text));
    return std::nullopt;
}

bool change_file_mode_command(App& app, FileNode& file) {
    if (!app.disk()) {
        beep();
        return false;
    }
    std::string path = app.tree().file_path(file);
    struct stat st;
    // The mode is taken fresh from disk, and the one stored in the tree serves only when stat
    // fails, as for a link whose target is gone.
    mode_t mode = stat(path.c_str(), &st) == 0 ? st.st_mode : file.status.mode;
    auto text = edit_mode_string(app, mode_to_string(mode));
    if (!text) return false;
    AppDialog dialog(app);
    return change_mode(path, file.status, *text, dialog);
}

// Unlike the file command, this starts from the mode stored in the tree.
bool change_dir_mode_command(App& app, DirNode& dir) {
    if (!app.disk()) {
        beep();
        return false;
    }
    auto text = edit_mode_string(app, mode_to_string(dir.status.mode));
    if (!text) return false;
    AppDialog dialog(app);
    return change_mode(app.tree().dir_path(dir), dir.status, *text, dialog);
}

// Takes a path and a status instead of a node. The group flag chooses the prompt, the preset ID
// and the operation together, so they can't disagree.
bool change_owner_command(App& app, const std::string& path, FileStatus& status, bool group) {
    if (!app.disk()) {
        beep();
        return false;
    }
    auto id = ask_new_id(app, group, group ? status.gid : status.uid);
    if (!id) return false;
    AppDialog dialog(app);
    return group ? change_group(path, status, *id, dialog) : change_owner(path, status, *id, dialog);
}

}  // namespace drumo
