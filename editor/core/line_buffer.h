// The focus line is edited in a buffer of its own and stored back into the file before any command
// looks at the lines; old texts of changed lines are kept for RECOVER; and FileEdit is the one scope
// through which a command changes a file's lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/core/line_list.h"

namespace pux {

class Editor;
struct FileDescriptor;

struct EditingBuffer {
    std::string text;           // the focus line as typed so far
    std::string prefix;         // the pending prefix text of the focus line
    bool prefix_typed = false;  // the user typed into the prefix area of the focus line
};

// The last twenty line texts that a change replaced or removed, newest last.
class RecoveryRing {
public:
    static constexpr int slots = 20;
    void save(std::string_view text);
    int count() const { return count_; }
    // The text saved `back` saves before the newest (0 is the newest), wrapping through the ring.
    const std::string& recent(int back) const;
    // Makes the text saved before the newest the newest, wrapping through the saved slots.
    void step_back() { newest_ = (newest_ + count_ - 1) % count_; }

private:
    std::array<std::string, slots> texts_;
    int newest_ = -1;
    int count_ = 0;
};

// Copies the current view's focus line into the editing buffer.
void load_line_buffer(Editor& editor);
// Stores the editing buffer into the focus line. Returns 0 stored, or 4 when it equals the line.
int commit_line_buffer(Editor& editor, bool count_change = true);
// The one way the focus line changes: the buffer is stored into the old line and loaded from the new.
void set_focus_line(Editor& editor, LineNumber line);

// A change to the current file's lines by one command. It commits the focus line first; each line
// it replaces or removes is kept for RECOVER; when it ends, the file counts one alteration (which may
// write the autosave file, now that the change is whole) and the focus line is loaded again.
class FileEdit {
public:
    explicit FileEdit(Editor& editor);
    // A change to another file of the ring, such as the destination of a copy.
    FileEdit(Editor& editor, FileDescriptor& file);
    ~FileEdit();
    FileEdit(const FileEdit&) = delete;
    FileEdit& operator=(const FileEdit&) = delete;

    FileDescriptor& file() { return file_; }
    void replace(LineNode& line, std::string text);
    LineNode* insert_after(LineNumber after, std::string text);
    // Inserts after a known node whose number the caller knows, which costs no walk.
    LineNode* insert_after(LineNode* after, LineNumber after_number, std::string text);
    void erase(LineNumber first, LineNumber last, bool save_for_recover = true);
    // Keeps a line's text for RECOVER, as a rewrite or an erase with saving does.
    void keep_for_recover(std::string_view text);
    // A change made to the lines directly, such as reordering them, which still counts.
    void note_change() { changed_ = true; }
    bool changed() const { return changed_; }

private:
    Editor& editor_;
    FileDescriptor& file_;
    bool changed_ = false;
};

}  // namespace pux
