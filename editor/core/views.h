// Editing files into the ring as views, stepping between them, and running the profile for a file.
#pragma once

#include <string_view>

#include "editor/core/editor.h"
#include "editor/core/file_names.h"

namespace pux {

// The settings of a view about to be added: the view defaults, with the current view's settings
// copied over them except those that every new view starts afresh.
ViewSettings new_view_settings(const Editor& editor);

// Makes the next (forward) or previous view of the ring current, wrapping at the ends.
int switch_to_view(Editor& editor, bool forward);

// Takes the current view out of the ring, and its file when no other view shows it, for QUIT,
// FILE and the like. A file that both screens show, alone in the ring, leaves with both its views.
void remove_file_from_ring(Editor& editor);

// Edits a file into the ring (an empty name: the next file; "-": the previous one) and runs the
// profile for it when REPROFILE or the start-up asks for it.
int edit_file(Editor& editor, std::string_view name, bool run_profile_for_it, NameOrigin origin = NameOrigin::typed);

}  // namespace pux
