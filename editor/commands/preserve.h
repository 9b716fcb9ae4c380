// Saving a view's and its file's settings and putting them back once: PRESERVE and RESTORE, and the
// commands that rebuild a file and keep its look (DIRECTORY, REDIT).
#pragma once

#include <string_view>

#include "editor/core/records.h"

namespace pux {

class Editor;
struct SyntaxParsers;

PreservedSettings preserve_settings(const ViewDetails& view);
// Puts the preserved settings back; the zone and verify ends keep whether they follow WIDTH, and
// AUTOSCROLL, BOUNDMARK and HEADER stay as they are now. The parser is the loaded one of the saved
// name, or none when it has gone.
void restore_settings(const SyntaxParsers& parsers, ViewDetails& view, const PreservedSettings& saved);

// Shows the directory listing just built; when a listing was in the ring, the new one takes the
// look of its view (the current one, if it shows the listing).
int show_listing_in_its_look(Editor& editor, std::string_view as_typed);

}  // namespace pux
