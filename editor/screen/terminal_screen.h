// The one place where the editor meets curses: it shows a painted grid and puts the cursor, reads
// keys and the terminal's size, and hands the terminal to a child program. Nothing is ever read
// back from the terminal.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "editor/screen/cell.h"
#include "editor/screen/painters.h"
#include "platform/expected.h"
#include "platform/terminal.h"

namespace pux {

// The editor's code of a key the terminal reported; `after_escape` is set when an ESC came at once
// before it, which makes it an Alt key. No code for a key the editor does not name.
std::optional<int> editor_key_code(const platform::Key& key, bool after_escape = false);

class TerminalScreen {
public:
    static platform::Expected<TerminalScreen, std::string> start();

    platform::TerminalSize size() const { return terminal_.size(); }
    bool has_colours() const;
    bool shows_high_bytes() const { return utf8_; }
    // The next key; none when a while passed without one.
    platform::Key read_key() { return terminal_.read_key(); }
    // A key that is already waiting, or none: tells ESC alone from ESC before another key.
    platform::Key read_waiting_key();
    // Shows the grid, changing only the cells that differ from what is shown, and then the cursor.
    void show(const CellGrid& grid, CursorPlace cursor);
    // Gives a PC colour (0 to 7) new red, green and blue parts (0 to 1000); false when the terminal
    // cannot change its colours.
    bool redefine_colour(int colour, int red, int green, int blue);
    // Sets the terminal's title where its description says how; elsewhere nothing happens.
    void set_title(const std::string& title);
    // Sounds the terminal's bell (or flashes it, where its description says so).
    void bell();
    // The cursor is a full block from the next show() on while `insert` holds, else an underline.
    void set_insert_cursor(bool insert) { insert_cursor_ = insert; }
    // Whether curses breaks off drawing while keys are waiting on standard input, so that typing
    // ahead is answered sooner.
    void set_typeahead(bool on);
    // The last screen stays with "PUX - END" at the start of the status line's row, when there is one.
    void show_end_notice(int status_row);
    // What the terminal shows now; empty before the first show().
    const CellGrid& shown() const { return shown_; }
    CursorPlace shown_cursor() const { return shown_cursor_; }
    // Forgets what is shown, so that the next show() paints every cell (after REDRAW or a child).
    void invalidate() { shown_ = {}; }
    bool has_own_screen() const { return terminal_.has_own_screen(); }
    bool finish(platform::Terminal::Leave leave = platform::Terminal::Leave::as_drawn) {
        return terminal_.finish(leave);
    }
    [[nodiscard]] platform::Terminal::HandedBack hand_back(
        platform::Terminal::Leave leave = platform::Terminal::Leave::as_drawn) {
        return terminal_.hand_back(leave);
    }

private:
    explicit TerminalScreen(platform::Terminal terminal, bool utf8);
    void wait_for_keys();
    static constexpr int idle_interval_ms = 250;
    unsigned int attributes_of(const Style& style);

    platform::Terminal terminal_;
    bool utf8_;
    CellGrid shown_;
    CursorPlace shown_cursor_;
    std::map<std::uint32_t, unsigned int> attributes_;
    std::string title_;
    bool insert_cursor_ = false;
    std::optional<bool> typeahead_;
};

}  // namespace pux
