// The line editor of every prompt, as a state machine that knows no screen: keys go in, the text,
// the cursor and what the caller must do come out. Typed characters are inserted at once; a text
// that fills the field shows whole with the cursor in the cell after it, and a longer text scrolls
// sideways and is never cut.
#pragma once

#include <string>
#include <string_view>

namespace drumo {

enum class EditAction { none, beep, enter, escape, complete, history, choose_directory };

// Keys the editor knows besides characters; the values are the caller's (curses key codes).
struct EditKeys {
    int left, right, home, end, backspace, del, clear_to_end, insert, enter_insert, up, f2;
};

class LineEditor {
public:
    LineEditor(std::string text, size_t width, bool& insert_mode, const EditKeys& keys);

    EditAction key(int key);
    // One whole character (its bytes in the locale's encoding), typed at the cursor.
    EditAction type(std::string_view character);
    // Replaces the text (completion, history, a chosen directory) with the cursor at its end.
    void replace(std::string text);
    void set_cursor(size_t byte) { cursor_ = std::min(byte, text_.size()); }

    const std::string& text() const { return text_; }
    size_t cursor() const { return cursor_; }
    // The part of the text shown in the field and the cursor's column in it (0 to the width). At the
    // end of a text that fills the field the cursor stands in the cell after it, where `cell_after`
    // says that cell is on the screen, and on the last character otherwise.
    std::string visible() const;
    size_t cursor_column(bool cell_after = true) const;
    size_t width() const { return width_; }

private:
    bool full() const;
    size_t previous(size_t pos) const;
    size_t next(size_t pos) const;
    void insert(std::string_view character);
    size_t view_start() const;

    std::string text_;
    size_t cursor_;
    size_t width_;
    bool& insert_mode_;
    EditKeys keys_;
};

}  // namespace drumo
