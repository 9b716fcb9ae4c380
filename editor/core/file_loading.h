// Bringing a file into the ring: resolving its name, reading its lines between the two sentinels,
// and recording what was learnt of it on the disk.
#pragma once

#include <string_view>

#include "editor/core/editor.h"
#include "editor/core/file_names.h"

namespace pux {

// Edits the file into a new view after the current one (or selects the view that already shows
// it). Returns 0, or 12 after a message when the file cannot be edited.
int load_file(Editor& editor, std::string_view spec, NameOrigin origin = NameOrigin::typed);

struct LineRange {
    LineNumber first_line = 1;  // counted from 1
    LineNumber max_lines = 0;   // 0: to the end
};

// Reads a file's lines and appends them to lines, their tabs expanded under TABSIN. Fails with error
// 29 for a line longer than the width and with error 8 for a read error, after showing the message.
int read_lines_into(Editor& editor, int fd, const std::string& name, LineList& lines, FileDescriptor& file,
                    LineRange range = {});

// Under TABSIN ON, the tabs of the lines become blanks up to every TABSIN size columns, as they are
// when a file is read. A line whose expansion would pass WIDTH keeps its tabs rather than lose its end.
void apply_tabsin(const EditorSettings& settings, LineList& lines);

// Shows the directory listing just built as the DIR.DIR pseudo file; as_typed names it for the user.
int show_directory_listing(Editor& editor, std::string_view as_typed);

}  // namespace pux
