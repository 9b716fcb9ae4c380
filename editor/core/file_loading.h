// Bringing a file into the ring: resolving its name, reading its lines between the two sentinels,
// and recording what was learnt of it on the disk.
#pragma once

#include <string_view>

#include "editor/core/editor.h"

namespace pux {

// Edits the file into a new view after the current one (or selects the view that already shows
// it). Returns 0, or 12 after a message when the file cannot be edited.
int load_file(Editor& editor, std::string_view spec);

// Reads a file's lines and appends them to lines. Fails with error 29 for a line longer than the
// width and with error 8 for a read error, after showing the message.
int read_lines_into(Editor& editor, int fd, const std::string& name, LineList& lines, FileDescriptor& file);

}  // namespace pux
