// The prompts' line editor on the screen, with the history and completion choice lists.
#include <readline/readline.h>
#include <readline/tilde.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "drumo/app.h"
#include "drumo/line_editor.h"
#include "drumo/paths.h"

namespace drumo {

namespace {

// Sets a value for the lifetime of the scope.
template <typename T>
class ScopedValue {
public:
    // The old value is copied before the body overwrites the place, which must outlive this
    // object.
    ScopedValue(T& place, T value) : place_(place), old_(place) { place_ = value; }
    ~ScopedValue() { place_ = old_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& place_;
    T old_;
};

// Expands only a leading tilde. Readline allocates the result with malloc, so it is copied and
// then freed here.
std::string tilde_expanded(const std::string& text) {
    if (!text.starts_with('~')) return text;
    char* expanded = tilde_expand(text.c_str());
    std::string out = expanded ? expanded : text;
    std::free(expanded);
    return out;
}

// The part of an entry the list shows from a horizontal offset, and how much is left beyond it.
struct Slice {
    std::string text;
    // Negative once the offset has run past the end of a text longer than the window.
    int remainder;
};

// Lengths are counted in bytes. For 30 bytes in 20 cells, offset 0 leaves 10, offset 10 shows the
// last 20 with 0 left, and offset 11 shows the same 20 with -1.
Slice slice(std::string_view text, int offset, int visible) {
    int length = static_cast<int>(text.size());
    if (length <= visible) return {std::string(text), 0};
    if (length > offset + visible) return {std::string(text.substr(offset, visible)), length - offset - visible};
    return {std::string(text.substr(length - visible)), length - offset - visible};
}

void draw_list(App& app, const std::vector<std::string>& entries, const ListCursor& cursor, int offset) {
    WINDOW* w = app.screen.list_window;
    werase(w);
    int visible = std::max(getmaxx(w) - 2, 1);
    for (int row = 0; row < cursor.rows && cursor.first + row < cursor.count; ++row) {
        int index = cursor.first + row;
        bool current = row == cursor.row;
        app.screen.set_colour(w, current ? Pair::list_highlight : Pair::list_line, true);
        // Only the highlighted entry scrolls sideways; the others show from their start.
        app.screen.print_at(w, row, 1, slice(entries[index], current ? offset : 0, visible).text);
    }
    app.screen.set_colour(w, Pair::list_background, true);
    // This copies the other windows afresh, so the list must be copied after it or they would
    // cover it. Touching the list first makes curses copy all of it, not just its changed lines.
    update_screen(app);
    touchwin(w);
    wnoutrefresh(w);
    doupdate();
}

}  // namespace

// A choice among texts in the list window; none for ESC or a resize.
std::optional<std::string> choose_from_list(App& app, const std::vector<std::string>& entries) {
    ListCursor cursor{.count = static_cast<int>(entries.size()), .rows = std::max(LINES - 6, 1)};
    int offset = 0;
    std::optional<std::string> chosen;
    for (;;) {
        draw_list(app, entries, cursor, offset);
        int key = read_key(app);
        // Any key other than the sideways arrows or a resize drops the sideways scroll, so a newly
        // highlighted entry shows from its start.
        if (offset != 0 && key != KEY_LEFT && key != KEY_RIGHT && key != -1) offset = 0;
        bool moved = true;
        switch (key) {
        case KEY_DOWN:
        case '\t': moved = cursor.down(); break;
        case KEY_UP:
        case KEY_BTAB: moved = cursor.up(); break;
        case KEY_LEFT: offset = std::max(offset - 1, 0); break;
        case KEY_RIGHT: {
            if (cursor.count == 0) break;
            int visible = std::max(getmaxx(app.screen.list_window) - 2, 1);
            // Tries the next offset first and accepts it only while text remains to be reached.
            if (slice(entries[cursor.current()], offset + 1, visible).remainder >= 0) ++offset;
            break;
        }
        case KEY_HOME: moved = cursor.home(); break;
        case KEY_END: cursor.end(); break;
        case KEY_NPAGE: moved = cursor.page_down(); break;
        case KEY_PPAGE: moved = cursor.page_up(); break;
        case ' ': break;
        case key_enter:
        case key_line_feed:
            // Enter on an empty list returns none, as ESC does.
            if (cursor.count > 0) chosen = entries[cursor.current()];
            // Makes the next refresh repaint the whole terminal once the list is gone.
            clearok(curscr, TRUE);
            return chosen;
        case key_escape:
        case -1: clearok(curscr, TRUE); return std::nullopt;
        default: moved = false;
        }
        if (!moved) beep();
    }
}

std::optional<std::string> show_history_popup(App& app) {
    return choose_from_list(app, app.history.entries());
}

namespace {

// Returns the text to put in the field, or none when there is no match, nothing to add or no
// choice made. With report1 and report2 present, "re" first becomes "report"; completing again
// opens the list.
std::optional<std::string> complete_file_name(App& app, const std::string& text) {
    std::string expanded = tilde_expanded(text);
    char** matches = rl_completion_matches(expanded.c_str(), rl_filename_completion_function);
    if (!matches) return std::nullopt;
    std::vector<std::string> candidates;
    // Readline puts the common prefix first and the candidates after it. A single match is that
    // first element alone, which leaves candidates empty.
    std::string prefix = matches[0];
    for (char** m = matches + 1; *m; ++m) candidates.emplace_back(*m);
    // The array and each string in it belong to the caller, and are freed once copied.
    for (char** m = matches; *m; ++m) std::free(*m);
    std::free(matches);
    // Compared with the text as typed, so an expanded tilde alone also counts as progress.
    if (prefix != text) return prefix;
    if (candidates.size() < 2) return std::nullopt;
    std::sort(candidates.begin(), candidates.end());
    return choose_from_list(app, candidates);
}

// The field with underscores (or blanks, once the input has ended) after the text, and the
// cursor in it; a full field has the cursor in the cell after it when that cell is on the screen.
void draw_field(App& app, const LineEditor& editor, int row, int col, bool underscores) {
    // With 80 columns, a field of width 70 at column 10 ends at the screen's edge and has no cell
    // after it; width 69 leaves one.
    bool cell_after = col + static_cast<int>(editor.width()) < COLS;
    std::string shown = printable(editor.visible());
    size_t width = editor.width();
    // The minimum keeps the unsigned subtraction from wrapping if the printable form is wider than
    // the field.
    shown.append(width - std::min(width, display_width(shown)), underscores ? '_' : ' ');
    app.screen.print_at(stdscr, row, col, shown);
    wmove(stdscr, row, col + static_cast<int>(editor.cursor_column(cell_after)));
}

}  // namespace

// Runs the editor until Enter or ESC; the popups are opened from within this loop. A negative
// cursor leaves it at the end of the text, where the editor starts.
InputResult read_input_line(App& app, std::string text, int row, int col, int width, long cursor) {
    // While a key is awaited, read_key redraws the clock after each idle second; clearing the flag
    // stops that until this function returns, and also keeps update_screen from copying the clock
    // window.
    ScopedValue<bool> no_clock(app.clock_on, false);
    EditKeys keys{KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_BACKSPACE, KEY_DC,
                  KEY_EOL,  KEY_IC,    KEY_EIC,  KEY_UP,  KEY_F(2)};
    // The insert mode is passed by reference, so a change made here lasts into the next prompt.
    LineEditor editor(std::move(text), std::max(width, 1), app.insert_mode, keys);
    if (cursor >= 0) editor.set_cursor(static_cast<size_t>(cursor));
    curs_set(1);
    leaveok(stdscr, FALSE);
    int result = key_escape;
    for (;;) {
        draw_field(app, editor, row, col, true);
        wrefresh(stdscr);
        int key = read_key(app);
        // A resize arrives as a negative key; the field is simply drawn again at the same row and
        // column.
        if (key < 0) continue;
        EditAction action;
        // Characters from 256 up carry the wide_key flag, which tells them from curses key codes.
        // Either kind is converted to the locale's bytes and typed as one character: 0xE9 becomes
        // two bytes in UTF-8.
        if ((key >= 128 && key <= 255) || (key & wide_key)) {
            char bytes[MB_LEN_MAX];
            std::mbstate_t state{};
            size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(key & ~wide_key), &state);
            // A character the locale cannot represent beeps and leaves the text alone.
            action = n == static_cast<size_t>(-1) ? EditAction::beep : editor.type(std::string_view(bytes, n));
        } else {
            action = editor.key(key);
        }
        if (action == EditAction::enter || action == EditAction::escape) {
            result = action == EditAction::enter ? 13 : key_escape;
            break;
        }
        std::optional<std::string> replacement;
        switch (action) {
        case EditAction::beep: beep(); break;
        case EditAction::complete: replacement = complete_file_name(app, editor.text()); break;
        case EditAction::history: replacement = show_history_popup(app); break;
        case EditAction::choose_directory: replacement = select_directory(app); break;
        default: break;
        }
        // A cancelled or empty choice keeps what was typed.
        if (replacement && !replacement->empty()) editor.replace(*replacement);
        // Needed after a cancelled choice too, since a popup may have covered the windows.
        if (action == EditAction::history || action == EditAction::choose_directory || action == EditAction::complete) {
            update_screen(app);
        }
    }
    // Drawing with blanks removes the underscores that marked the field.
    draw_field(app, editor, row, col, false);
    wmove(stdscr, row, col);
    leaveok(stdscr, TRUE);
    curs_set(0);
    update_screen(app);
    // The text is remembered after ESC as well, with its tilde unexpanded; the caller gets the
    // expanded form.
    app.history.push(editor.text());
    return {result, tilde_expanded(editor.text())};
}

InputResult ask_line(App& app, std::string_view prompt, std::string text, int col, int width, long cursor) {
    app.screen.clear_help_lines();
    app.screen.print_at(stdscr, LINES - 2, 1, prompt);
    InputResult input = read_input_line(app, std::move(text), LINES - 2, col, width, cursor);
    // Clearing runs from the cursor to the line's end, so the cursor is first put back where the
    // prompt began.
    wmove(stdscr, LINES - 2, 1);
    wclrtoeol(stdscr);
    return input;
}

}  // namespace drumo
