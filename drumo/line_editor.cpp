#include "drumo/line_editor.h"

#include "drumo/key_codes.h"
#include "drumo/paths.h"

namespace drumo {

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

LineEditor::LineEditor(std::string text, size_t width, bool& insert_mode, const EditKeys& keys)
    : text_(std::move(text)),
      cursor_(text_.size()),
      width_(std::max<size_t>(width, 1)),
      insert_mode_(insert_mode),
      keys_(keys) {}

bool LineEditor::full() const {
    return display_width(text_) >= width_;
}

size_t LineEditor::previous(size_t pos) const {
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && continuation(text_[pos])) --pos;
    return pos;
}

size_t LineEditor::next(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    ++pos;
    while (pos < text_.size() && continuation(text_[pos])) ++pos;
    return pos;
}

void LineEditor::insert(std::string_view character) {
    if (!insert_mode_ && cursor_ < text_.size()) text_.erase(cursor_, next(cursor_) - cursor_);
    text_.insert(cursor_, character);
    cursor_ += character.size();
}

EditAction LineEditor::type(std::string_view character) {
    if (full() && (insert_mode_ || cursor_ >= text_.size())) return EditAction::beep;
    insert(character);
    return EditAction::none;
}

void LineEditor::replace(std::string text) {
    text_ = std::move(text);
    cursor_ = text_.size();
}

EditAction LineEditor::key(int key) {
    if (key == key_enter || key == key_line_feed) return EditAction::enter;
    if (key == key_escape || key == ctrl('C')) return EditAction::escape;
    if (key == '\t') return EditAction::complete;
    if (key == keys_.up) return EditAction::history;
    if (key == ctrl('F') || key == keys_.f2) return EditAction::choose_directory;
    if (key >= 32 && key < 127) return type(std::string(1, static_cast<char>(key)));
    if (key == keys_.left) {
        if (cursor_ == 0) return EditAction::beep;
        cursor_ = previous(cursor_);
    } else if (key == keys_.right) {
        if (cursor_ >= text_.size()) return EditAction::beep;
        cursor_ = next(cursor_);
    } else if (key == keys_.home) {
        cursor_ = 0;
    } else if (key == keys_.end) {
        cursor_ = text_.size();
    } else if (key == ctrl('H') || key == key_del_char || key == keys_.backspace) {
        if (cursor_ == 0) return EditAction::beep;
        size_t from = previous(cursor_);
        text_.erase(from, cursor_ - from);
        cursor_ = from;
    } else if (key == keys_.del) {
        if (cursor_ < text_.size()) text_.erase(cursor_, next(cursor_) - cursor_);
    } else if (key == keys_.clear_to_end) {
        text_.erase(cursor_);
    } else if (key == keys_.insert || key == keys_.enter_insert) {
        insert_mode_ = !insert_mode_;
    }
    return EditAction::none;
}

size_t LineEditor::view_start() const {
    // The field shows the text from its start while the character under the cursor fits in it (at
    // the end of the text, while the text fits); a longer text scrolls so that the cursor stands at
    // the field's end.
    size_t stop = cursor_ >= text_.size() ? cursor_ : next(cursor_);
    std::string_view text(text_);
    size_t start = 0;
    while (start < cursor_ && display_width(text.substr(start, stop - start)) > width_) start = next(start);
    return start;
}

std::string LineEditor::visible() const {
    return clip(std::string_view(text_).substr(view_start()), width_);
}

size_t LineEditor::cursor_column(bool cell_after) const {
    size_t start = view_start();
    std::string_view text(text_);
    size_t column = display_width(text.substr(start, cursor_ - start));
    // With no cell after the field, the cursor at the end of a text that fills it stands on the
    // last character, and the text still shows whole.
    if (!cell_after && column >= width_ && cursor_ > start) {
        size_t last = previous(cursor_);
        column -= display_width(text.substr(last, cursor_ - last));
    }
    return column;
}

}  // namespace drumo
