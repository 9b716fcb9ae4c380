// The defaults that depend on the compatibility modes of look and feel.
#pragma once

#include "editor/settings/settings.h"

namespace pux {

// The editor-wide settings that follow the look, and those that follow the feel.
void apply_look_globals(EditorSettings& settings);
void apply_feel_globals(EditorSettings& settings);

// What a new view and a new file start with in the current modes.
ViewSettings compat_view_defaults(const EditorSettings& settings);
FileSettings compat_file_defaults(const EditorSettings& settings);

}  // namespace pux
