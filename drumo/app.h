// The one object of a run of the file manager: the profile, the history, the account tables, the
// current log-in (and the disk log-in kept while an archive is shown), the screen and the texts
// that prompts keep between uses. Every window function takes it.
#pragma once

#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "drumo/archive_method.h"
#include "drumo/dialog.h"
#include "drumo/history.h"
#include "drumo/list_cursor.h"
#include "drumo/modes.h"
#include "drumo/profile.h"
#include "drumo/screen.h"
#include "drumo/tree.h"

namespace drumo {

// A log-in: its tree and where the windows stood, so that leaving an archive shows the disk tree
// exactly as it was left.
struct Login {
    std::unique_ptr<Tree> tree = std::make_unique<Tree>();
    LoginMode mode = LoginMode::disk;
    std::string path;
    std::string tape_device = "/dev/rmt0";
    int sort_code = 11;
    ListCursor dir_cursor;
    std::string disk_name;
    int64_t free_bytes = 0;
};

// Ends the run from deep inside a window: caught once in main.
struct ExitRequest {
    int status;
};

struct App {
    Screen screen;
    Profile profile;
    History history;
    AccountTable users, groups;
    Login current;
    std::optional<Login> saved_disk;

    int file_format = 2;
    char separator = '.';
    bool no_small_window = false;
    std::optional<std::string> initial_dir;
    std::optional<std::string> history_file;  // written when quitting
    int dir_display_mode = 2;

    bool resized = false;
    bool clock_on = true;
    bool insert_mode = true;

    // Prompt texts kept for the whole run.
    std::string copy_to;
    std::string command_text;
    std::string pipe_text;

    uid_t uid = 0;
    gid_t gid = 0;

    Tree& tree() { return *current.tree; }
    bool disk() const { return is_disk(current.mode); }
    // The disk tree that receives copies: the current one, or the one kept behind an archive.
    Tree* receiving_tree() {
        if (disk()) return current.tree.get();
        return saved_disk ? saved_disk->tree.get() : nullptr;
    }
};

// Characters from U+0100 on arrive as keys with this flag, apart from the curses key codes.
inline constexpr int wide_key = 1 << 24;

// Screen updates.
void update_screen(App& app);
void repaint_later(App& app);

// Keys: a blocking read that keeps the clock going; -1 after a resize (the flag is set).
int read_key(App& app);
bool poll_escape(App& app);
bool poll_key(App& app);
int read_choice_key(App& app, std::string_view prompt, std::string_view keys);
void wait_for_return(App& app);
void draw_clock(App& app);
// A hang-up or SIGTERM ends the run at the next key read as a lost terminal does: everything on
// the way out is undone (a copy's temporary file goes), curses ends, and the status is 1.
void catch_ending_signals();

// The error window.
int show_error(App& app, std::string_view message);
int show_warning(App& app, std::string_view message);
int show_internal_error(App& app, std::string_view message,
                        std::source_location where = std::source_location::current());
// A message that ends in "*ABORT": shown, then the program ends with status 1.
[[noreturn]] void abort_with(App& app, std::string_view message,
                             std::source_location where = std::source_location::current());

// The dialog the file operations use.
class AppDialog : public Dialog {
public:
    explicit AppDialog(App& app) : app_(app) {}
    int ask(std::string_view question, std::string_view keys) override { return read_choice_key(app_, question, keys); }
    void error(const std::string& m) override { show_error(app_, m); }
    void warning(const std::string& m) override { show_warning(app_, m); }
    void internal_error(const std::string& m) override { show_internal_error(app_, m); }

private:
    App& app_;
};

// The line editor on the screen: 13 or 27, and the text.
struct InputResult {
    int key;
    std::string text;
    bool accepted() const { return key == key_enter; }
};
InputResult read_input_line(App& app, std::string text, int row, int col, int width, long cursor = -1);
// A question answered on the second-last line: the prompt at column 1, the field from col on; the
// line is cleared afterwards.
InputResult ask_line(App& app, std::string_view prompt, std::string text, int col, int width, long cursor = -1);

// The choice lists.
std::optional<std::string> show_history_popup(App& app);
std::optional<std::string> select_directory(App& app);

// Quitting.
void quit(App& app);  // returns when the user declines
void quit_with_chdir(App& app, const std::string& dir_path);

// Running commands: every runner takes the terminal from curses when the command needs it.
int run_command_silent(App& app, const std::string& command, const std::string& directory = {});
int run_command_shown(App& app, const std::string& command, const std::string& directory = {});
int run_command_no_wait(App& app, const std::string& command, const std::string& directory = {});

}  // namespace drumo
