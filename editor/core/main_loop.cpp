#include "editor/core/main_loop.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <new>
#include <utility>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "editor/core/macro_runner.h"
#include "editor/core/operands.h"
#include "editor/core/recording.h"
#include "editor/core/views.h"
#include "editor/core/visibility.h"
#include "editor/screen/cursor.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

constexpr int status_no_terminal = 1;
constexpr int status_input_ended = 1;
constexpr int status_start_up_file_failed = 24;

void show(Editor& editor, TerminalScreen& terminal) {
    rebuild_rows(editor);
    update_status_items(editor);
    terminal.set_title(terminal_title(editor));
    terminal.set_insert_cursor(editor.settings.insertmode);
    terminal.set_typeahead(editor.settings.typeahead);
    if (std::exchange(editor.screen.repaint_all, false)) terminal.invalidate();
    terminal.show(paint_screen(editor, std::time(nullptr)), cursor_place(editor));
}

void take_size(Editor& editor, const TerminalScreen& terminal) {
    platform::TerminalSize size = terminal.size();
    editor.screen.terminal_rows = size.rows;
    editor.screen.terminal_columns = size.columns;
}

// The next key the editor knows; an ESC followed at once by another key makes that key an Alt key.
struct KeyRead {
    enum class What { key, resize, idle, end } what = What::key;
    int code = 0;
};

// A hang-up ends the session as the end of input does, and SIGTERM the same way with the status a
// shell shows for it: the terminal is given back and the editor stops. The signal only interrupts
// the wait for a key; a macro running at the time is halted by the interpreter's own handler, which
// stands in for this one while it runs.
volatile std::sig_atomic_t ending_signal = 0;

class EndingSignalWatch {
public:
    EndingSignalWatch() {
        struct sigaction action {};
        action.sa_handler = [](int number) { ending_signal = number; };
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < watched.size(); ++i) ::sigaction(watched[i], &action, &saved_[i]);
    }
    ~EndingSignalWatch() {
        for (size_t i = 0; i < watched.size(); ++i) ::sigaction(watched[i], &saved_[i], nullptr);
    }
    EndingSignalWatch(const EndingSignalWatch&) = delete;
    EndingSignalWatch& operator=(const EndingSignalWatch&) = delete;

    // The exit status for the signal that came: 1 for a hang-up, 128 + its number for the others.
    static int status() { return ending_signal == SIGHUP ? status_input_ended : 128 + ending_signal; }

private:
    static constexpr std::array watched{SIGHUP, SIGTERM};
    std::array<struct sigaction, watched.size()> saved_{};
};

KeyRead read_key(TerminalScreen& terminal) {
    for (;;) {
        if (ending_signal) return {KeyRead::What::end};
        platform::Key key = terminal.read_key();
        if (ending_signal) return {KeyRead::What::end};
        switch (key.kind) {
        case platform::Key::Kind::end_of_input: return {KeyRead::What::end};
        case platform::Key::Kind::resize: return {KeyRead::What::resize};
        case platform::Key::Kind::none: return {KeyRead::What::idle};
        default: break;
        }
        if (key.kind == platform::Key::Kind::character && key.code == key::escape) {
            platform::Key next = terminal.read_waiting_key();
            if (next.kind == platform::Key::Kind::character && (next.code == '[' || next.code == 'O')) {
                // A key sequence that the terminal's description does not name.
                std::string sequence(1, static_cast<char>(next.code));
                for (;;) {
                    platform::Key part = terminal.read_waiting_key();
                    if (part.kind != platform::Key::Kind::character || part.code > 127) break;
                    sequence += static_cast<char>(part.code);
                    if (part.code >= 0x40 && part.code <= 0x7e) break;
                }
                if (auto code = decode_escape_sequence(sequence)) return {KeyRead::What::key, *code};
                continue;
            }
            if (next.kind == platform::Key::Kind::character || next.kind == platform::Key::Kind::function) {
                if (auto code = editor_key_code(next, true)) return {KeyRead::What::key, *code};
                continue;
            }
        }
        if (auto code = editor_key_code(key)) return {KeyRead::What::key, *code};
    }
}

// A whole-screen text, a page at a time: each page ends at the terminal's second-last row, where
// "Hit any key to continue..." waits for a key; the next page starts on a cleared screen.
// False when the input ended.
bool show_full_screen_text(Editor& editor, TerminalScreen& terminal) {
    FullScreenText text = std::move(editor.screen.full_screen);
    editor.screen.full_screen = {};
    constexpr std::string_view prompt = "Hit any key to continue...";
    size_t next = 0;
    do {
        const int rows = editor.screen.terminal_rows;
        const int columns = editor.screen.terminal_columns;
        const int page_rows = std::max(rows - 2, 1);
        CellGrid grid(rows, columns);
        Style normal;
        Style bold{.foreground = 15};
        for (int row = 0; row < page_rows && next < text.lines.size(); ++row, ++next) {
            const FullScreenText::Line& line = text.lines[next];
            RowWriter(grid, row, 0, columns, normal).text(line.text, normal);
            for (auto [column, length] : line.bold) {
                RowWriter writer(grid, row, column, std::min(length, std::max(columns - column, 0)), normal);
                writer.text(
                    std::string_view(line.text).substr(static_cast<size_t>(column), static_cast<size_t>(length)), bold);
            }
        }
        int prompt_row = std::max(rows - 2, 0);
        RowWriter(grid, prompt_row, 0, columns, normal).text(prompt, normal);
        terminal.show(grid, {prompt_row, std::min(static_cast<int>(prompt.size()), columns - 1)});
        for (;;) {
            KeyRead key = read_key(terminal);
            if (key.what == KeyRead::What::end) return false;
            if (key.what == KeyRead::What::key) break;
            if (key.what == KeyRead::What::resize) take_size(editor, terminal);
        }
    } while (next < text.lines.size());
    terminal.invalidate();
    return true;
}

// When the editor ends with messages not yet seen, they stay on the screen, whole, until a key.
void show_last_messages(Editor& editor, TerminalScreen& terminal) {
    auto width = static_cast<size_t>(std::max(editor.screen.terminal_columns, 1));
    for (const std::string& message : std::exchange(editor.screen.messages, {}))
        for (size_t start = 0; start < message.size(); start += width)
            editor.screen.full_screen.lines.push_back({.text = message.substr(start, width)});
    if (!editor.screen.full_screen.lines.empty()) show_full_screen_text(editor, terminal);
}

// CLEARSCREEN leaves a cleared terminal; otherwise the last screen stays, marked as ended, and the
// shell's prompt comes on the line after it. A terminal that shows the screen from before the editor
// keeps nothing of the editor's, and wants no line end after it.
void end_screen(Editor& editor, TerminalScreen& terminal) {
    bool clear = editor.settings.clearscreen;
    bool own_screen = terminal.has_own_screen();
    if (!clear) {
        const Rect& status = editor.screen.layout.status_line;
        terminal.show_end_notice(status.exists() ? status.row : -1);
    }
    terminal.finish(clear ? platform::Terminal::Leave::cleared : platform::Terminal::Leave::as_drawn);
    editor.curses_running = false;
    editor.terminal = nullptr;
    if (!clear && !own_screen) {
        (void)std::fputc('\n', stdout);
        (void)std::fflush(stdout);
    }
}

}  // namespace

std::optional<int> read_prompt_key(Editor& editor) {
    if (!editor.curses_running || !editor.terminal) return std::nullopt;
    for (;;) {
        KeyRead key = read_key(*editor.terminal);
        switch (key.what) {
        case KeyRead::What::end: return std::nullopt;
        case KeyRead::What::key: return key.code;
        case KeyRead::What::resize: take_size(editor, *editor.terminal); break;
        case KeyRead::What::idle: break;
        }
    }
}

int read_command_line_text(Editor& editor, std::string_view text, int column) {
    if (!editor.view() || !has_command_line(editor)) {
        editor.display_error(Message::command_line_unavailable);
        return rc::invalid_operand;
    }
    command_cmsg(editor, text);
    const CommandLineState& line = editor.screen.command_line;
    move_cursor_to_command_line(editor, (column < 0 ? static_cast<int>(line.text.size()) : column) + 1);
    ScopedFlag reading(editor.cmdline_input_mode, true);
    for (;;) {
        if (!editor.terminal || editor.ring.empty()) return rc::refused;
        show(editor, *editor.terminal);
        std::optional<int> key = read_prompt_key(editor);
        if (!key) return rc::refused;
        int code = process_key_definitions(editor, *key, KeyMode::reading_line);
        if (code == key_unbound) {
            if (*key > 255) continue;  // a function key bound to nothing
            code = command_text(editor, std::string(1, static_cast<char>(*key)));
        }
        if (code == line_read_ended) return code;
    }
}

bool show_full_screen_now(Editor& editor) {
    if (!editor.curses_running || !editor.terminal) return false;
    return show_full_screen_text(editor, *editor.terminal);
}

namespace {

// Which results of a key are typed into the text: the key itself when nothing is bound to it or
// when SOS TABF gives it back (TABKEY CHARACTER), and the character c of 256 + c when CONTROLCHAR
// answered. What any other binding returns (a macro's EXIT 321, say) is never typed.
struct TypingRule {
    bool types_key = false;
    bool types_result = false;
};

TypingRule typing_rule(const Editor& editor, int key) {
    const CommandDefinition* row = nullptr;
    std::string_view operands;
    bool bound = false;
    for (const KeyDefinition& entry : editor.key_definitions)
        if (entry.key == key && entry.name.empty()) {
            bound = true;
            row = entry.row;
            operands = entry.text;
        }
    if (!bound) {
        row = find_default_binding(key);
        if (row) operands = row->default_operands;
    }
    if (!row) return {.types_key = !bound, .types_result = false};
    bool tabf = row->kind == RowKind::sos && row->name == "tabf";
    if (row->kind == RowKind::command && row->name == "sos")
        for (const std::string& word : split_words(operands, 10)) tabf = tabf || match_abbreviation("tabf", word, 3);
    return {.types_key = tabf, .types_result = row->kind == RowKind::command && row->name == "controlchar"};
}

}  // namespace

namespace {

void handle_key(Editor& editor, int key, bool mouse) {
    editor.screen.startup_notice = false;
    if (!mouse) {
        // Messages stay until the key SET CLEARERRORKEY names, or any key when it names none.
        const std::string& clearing = editor.settings.clearerrorkey;
        if (clearing == "*" || find_key_code(clearing) == key) {
            editor.screen.messages.clear();
            editor.screen.answer_rows = 0;
        }
        editor.key_ring.store(key);
        if (end_recording_on(editor, key)) return;
    }
    // A replay runs what the key is bound to now; a key bound to nothing is typed as TEXT.
    if (editor.recording)
        write_recorded_command(editor, describe_key_definition(editor, key, KeyStyle::record, false, mouse));
    // Taken before the key runs: its definitions may change while they run.
    TypingRule typing = typing_rule(editor, key);
    int code;
    {
        ScopedFlag from_key(editor.command_line_entry, false);
        if (mouse) {
            run_mouse_definitions(editor, key);
            return;
        }
        code = process_key_definitions(editor, key);
    }
    if (editor.ring.empty()) return;
    std::optional<char> typed;
    if (code == key_unbound && typing.types_key && key >= 0 && key <= 255)
        typed = static_cast<char>(key);
    else if (code >= 256 && code <= 511 && typing.types_result)
        typed = static_cast<char>(code - 256);
    if (!typed) return;
    // What is typed takes the place of a CUA selection.
    if (const CommandDefinition* text = find_command("text", Lookup::command_line))
        apply_cua_block_action(editor, *text);
    command_text(editor, std::string(1, *typed));
}

// Lines added above the current line leave its number on the line above it, which may be one
// that DISPLAY hides; the screen would then show that line, never made current, as an ordinary
// one. Such a line gives way to the next one shown, and a focus line that was the current line
// goes with it. A current line made current while hidden stays, as the screen shows it.
class CurrentLineWatch {
public:
    explicit CurrentLineWatch(Editor& editor) : editor_(editor), view_(editor.view()) {
        if (view_) {
            number_ = view_->current_line;
            node_ = view_->file->lines.find_line(number_);
        }
    }

    void keep_shown() {
        ViewDetails* view = editor_.view();
        if (!view || view != view_ || view->current_line != number_) return;
        const LineList& lines = view->file->lines;
        if (number_ < 1 || number_ > lines.count()) return;
        const LineNode* now = lines.find_line(number_);
        if (now == node_ || is_displayed(*view, *now)) return;
        LineNumber shown = find_displayed_line(*view, number_, true);
        bool focus_follows = view->focus_line == number_;
        view->current_line = shown;
        if (focus_follows) set_focus_line(editor_, shown);
    }

private:
    Editor& editor_;
    ViewDetails* view_;
    LineNumber number_ = 0;
    const LineNode* node_ = nullptr;
};

}  // namespace

void process_key(Editor& editor, int key, bool mouse) {
    // Memory that runs out while a key works ends that key's work alone; the editor goes on.
    try {
        CurrentLineWatch current_line(editor);
        handle_key(editor, key, mouse);
        current_line.keep_shown();
    } catch (const std::bad_alloc&) {
        editor.display_error(Message::memory_shortage);
    }
}

int run_interactive(Editor& editor) {
    auto terminal = TerminalScreen::start();
    if (!terminal) {
        (void)std::fprintf(stderr, "pux: %s\n", terminal.error().c_str());
        return status_no_terminal;
    }
    EndingSignalWatch ending_signal_watch;
    editor.curses_running = true;
    editor.terminal = &*terminal;
    editor.screen.colour_terminal = terminal->has_colours() && editor.options.colour_enabled;
    editor.screen.high_bytes_shown = terminal->shows_high_bytes();
    take_size(editor, *terminal);
    add_builtin_status_items(editor);
    for (const std::string& name : editor.options.files) {
        if (edit_file(editor, name, true) == rc::ok) continue;
        // A file named at the start that cannot be edited ends the editor before it begins.
        show_last_messages(editor, *terminal);
        terminal->finish();
        editor.curses_running = false;
        editor.terminal = nullptr;
        return status_start_up_file_failed;
    }
    editor.in_startup = false;
    // -l and -c place only the files named at the start.
    editor.options.startup_line = 0;
    editor.options.startup_column = 0;
    while (!editor.ring.empty()) {
        if (!editor.screen.full_screen.lines.empty() && !show_full_screen_text(editor, *terminal)) {
            terminal->finish();
            editor.curses_running = false;
            return status_input_ended;
        }
        show(editor, *terminal);
        KeyRead key = read_key(*terminal);
        if (key.what == KeyRead::What::end) {
            // Nobody is left to type: give the terminal back and stop.
            terminal->finish();
            editor.curses_running = false;
            editor.terminal = nullptr;
            return ending_signal ? EndingSignalWatch::status() : status_input_ended;
        }
        if (key.what == KeyRead::What::idle) continue;  // only the clock may have changed
        if (key.what == KeyRead::What::resize) {
            take_size(editor, *terminal);
            terminal->invalidate();
            continue;
        }
        process_key(editor, key.code);
    }
    show_last_messages(editor, *terminal);
    end_screen(editor, *terminal);
    return 0;
}

}  // namespace pux
