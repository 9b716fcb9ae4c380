// The defaults that depend on the compatibility modes of look and feel.
#pragma once

#include <cstdint>

#include "editor/settings/settings.h"

namespace pux {

// The editor-wide settings that follow the look, and those that follow the feel.
void apply_look_globals(EditorSettings& settings);
void apply_feel_globals(EditorSettings& settings);

// What a new view and a new file start with in the current modes.
ViewSettings compat_view_defaults(const EditorSettings& settings);
FileSettings compat_file_defaults(const EditorSettings& settings);

class Editor;
struct FileDescriptor;

// Gives a file the colours of the current look. The panel look has no colours of its own: a new
// file then takes the editor's own, and a file already open keeps what it has.
void set_look_colours(const EditorSettings& settings, FileDescriptor& file, bool new_file);

// Gives a file about to join the ring the file defaults of the current modes. A file loaded while
// another is current takes over that one's FULLFNAME, TRAILING and screen colours and, except under
// the host feel, its reserved lines, so that a session keeps its look from file to file.
void init_file_defaults(Editor& editor, FileDescriptor& file);

// Loads the built-in key set of a keys mode through DEFINE; 0 or DEFINE's failure.
int define_key_set(Editor& editor, std::uint8_t mode);

}  // namespace pux
