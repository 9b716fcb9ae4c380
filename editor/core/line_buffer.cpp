/*
 * Carries text between the editing buffer and the line list. Loading copies the focus line out,
 * committing writes it back, and moving the focus does both around the change of line number.
 * FileEdit commits first, lets its methods alter the list while the buffer stands still, and in
 * its destructor counts the alteration and loads the buffer afresh. Old texts go to the recovery
 * ring only while the file's undoing setting is on and the editor is not in batch mode.
 */
#include "editor/core/line_buffer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/core/editor.h"
#include "editor/core/file_saving.h"
#include "editor/screen/prefix_commands.h"

namespace pux {

// newest_ starts at -1, so the first text lands in slot 0; the 21st overwrites slot 0 again while
// count_ stays at 20.
void RecoveryRing::save(std::string_view text) {
    newest_ = (newest_ + 1) % slots;
    texts_[newest_].assign(text);
    if (count_ < slots) ++count_;
}

// Needs at least one saved text, as count_ is the divisor. Adding count_ lifts a negative
// remainder: with 20 saved, newest_ 2 and back 5, -3 becomes 17.
const std::string& RecoveryRing::recent(int back) const {
    int index = ((newest_ - back) % count_ + count_) % count_;
    return texts_[index];
}

void load_line_buffer(Editor& editor) {
    ViewDetails* view = editor.view();
    if (!view) return;
    const LineNode* line = view->file->lines.find_line(view->focus_line);
    editor.buffer.text = line->text;
    editor.buffer.prefix = line->pending ? line->pending->text : std::string();
    editor.buffer.prefix_typed = false;
}

int commit_line_buffer(Editor& editor, bool count_change) {
    ViewDetails* view = editor.view();
    if (!view) return rc::ok;
    FileDescriptor& file = *view->file;
    // The prefix is handled before the texts are compared, so a prefix typed on an otherwise
    // unchanged line is still registered.
    LineNode* line = file.lines.find_line(view->focus_line);
    // Prefix text typed on the line becomes its pending prefix command.
    if (editor.buffer.prefix_typed) set_pending_prefix_command(editor, file, *line, editor.buffer.prefix);
    if (line->text == editor.buffer.text) return rc::unchanged;
    line->changed_flag = true;
    if (file.settings.undoing && !editor.options.batch_mode) editor.recovery.save(line->text);
    line->text = editor.buffer.text;
    if (count_change) count_alteration(editor, file);
    // A "#!" line typed as the first line of a file without a parser may choose one.
    if (line == file.lines.top()->next && !file.parser && file.settings.colouring_auto)
        find_parser_for_file(editor.syntax, file);
    return rc::ok;
}

void set_focus_line(Editor& editor, LineNumber line) {
    // Must precede the new number, because the commit finds its line through focus_line. A current
    // view is required.
    commit_line_buffer(editor);
    editor.view()->focus_line = line;
    load_line_buffer(editor);
}

FileEdit::FileEdit(Editor& editor) : editor_(editor), file_(*editor.file()) {
    commit_line_buffer(editor);
}

FileEdit::FileEdit(Editor& editor, FileDescriptor& file) : editor_(editor), file_(file) {
    commit_line_buffer(editor);
}

FileEdit::~FileEdit() {
    if (changed_) count_alteration(editor_, file_);
    // Without this reload the next commit would write the buffer's old text over a focus line that
    // the edit changed.
    if (editor_.file() == &file_) load_line_buffer(editor_);
}

void FileEdit::replace(LineNode& line, std::string text) {
    if (line.text == text) return;
    if (file_.settings.undoing && !editor_.options.batch_mode) editor_.recovery.save(line.text);
    line.text = std::move(text);
    line.changed_flag = true;
    changed_ = true;
}

LineNode* FileEdit::insert_after(LineNumber after, std::string text) {
    changed_ = true;
    LineNode* line = file_.lines.insert_after(after, std::move(text));
    line->new_flag = true;
    return line;
}

LineNode* FileEdit::insert_after(LineNode* after, LineNumber after_number, std::string text) {
    changed_ = true;
    LineNode* line = file_.lines.insert_after(after, after_number, std::move(text));
    line->new_flag = true;
    return line;
}

void FileEdit::keep_for_recover(std::string_view text) {
    if (file_.settings.undoing && !editor_.options.batch_mode) editor_.recovery.save(text);
}

void FileEdit::erase(LineNumber first, LineNumber last, bool save_for_recover) {
    if (save_for_recover) {
        for (LineNumber n = first; n <= last && n <= file_.lines.count(); ++n)
            keep_for_recover(file_.lines.find_line(n)->text);
    }
    // A pending prefix command goes with its line: it no longer waits for a partner or shows on
    // the status line.
    std::vector<const PendingPrefix*> gone;
    if (!file_.pending.empty()) {
        first = std::max<LineNumber>(first, 1);
        LineNode* line = file_.lines.find_line(first);
        for (LineNumber n = first; n <= last && !file_.lines.is_sentinel(line); ++n, line = line->next)
            if (line->pending) gone.push_back(line->pending);
    }
    // The pending entries must outlive this call, which writes through each erased line's pending
    // pointer; they are removed only afterwards.
    file_.lines.erase_range(first, last);
    if (!gone.empty()) {
        // Sorted addresses let each entry be matched by binary search; std::less gives a total
        // order even for unrelated pointers.
        std::sort(gone.begin(), gone.end(), std::less<>());
        file_.pending.remove_if([&](const PendingPrefix& entry) {
            return std::binary_search(gone.begin(), gone.end(), &entry, std::less<>());
        });
    }
    changed_ = true;
}

}  // namespace pux
