// Saving a view's and its file's settings and putting them back once: PRESERVE and RESTORE, and the
// commands that rebuild a file and keep its look (DIRECTORY, REDIT).
#pragma once

#include "editor/core/records.h"

namespace pux {

class Editor;

PreservedSettings preserve_settings(const ViewDetails& view);
// Puts the preserved settings back; the zone and verify ends keep whether they follow WIDTH, and
// AUTOSCROLL, BOUNDMARK and HEADER stay as they are now.
void restore_settings(ViewDetails& view, const PreservedSettings& saved);

}  // namespace pux
