// The editor's own pseudo files: the directory listing, the output of REXX macros and the list of
// key bindings. Each is a line list that the editor builds and that one file of the ring at a time
// shows, so that no list ever has two owners.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/core/editor.h"

namespace pux {

inline constexpr std::string_view rexx_output_name = "REXX.$$$";

// The kind a file name gives, compared exactly.
PseudoKind pseudo_kind_of(std::string_view name);

// Where the pseudo file of that kind lives: the listing and the key list in the root, the REXX
// output in the editor's home directory.
std::string pseudo_file_directory(PseudoKind kind);

// Shows lines as the pseudo file of this kind in a new view after the current one; a view that
// showed the kind's list before goes, with its list. as_typed names the file for the user.
int show_pseudo_file(Editor& editor, PseudoKind kind, std::string_view as_typed, LineList lines);

// The list of this kind that the editor has built: taken from the file that shows it (whose views
// then leave the ring), or from where the editor keeps it until it is first shown. Nothing when
// no such list exists.
std::optional<LineList> take_pseudo_list(Editor& editor, PseudoKind kind);

}  // namespace pux
