// Writing a file's lines back to the disk. Whatever fails, every file that was on the disk before is
// still there, whole: new text goes to a private temporary file beside the target, reaches the disk
// and only then takes the target's name; where a rename would lose a link, an owner or a device,
// the file is written in place and its old bytes are put back on failure.
#pragma once

#include <string>
#include <string_view>

#include "editor/core/editor.h"

namespace pux {

struct SaveRequest {
    std::string name;  // empty: the file's own name
    bool force = false;
    bool append = false;
    bool autosave = false;
    LineNumber start_line = 1;
    LineNumber count = -1;  // nodes to write from start_line; -1 the whole file
    bool backward = false;
};

// Returns 0 written, 12 refused (after a message), 13 a write error (after error 57), or the code
// of a name that cannot be resolved.
int save_file(Editor& editor, FileDescriptor& file, const SaveRequest& request);

// Counts one alteration of the file, and writes the autosave file when it is due.
int count_alteration(Editor& editor, FileDescriptor& file);

// The bytes of one line as they go to the disk, by the file's TABSOUT, TRAILING and line end.
void append_line_for_disk(std::string& out, std::string_view text, const FileSettings& settings, bool fixed_records);

}  // namespace pux
