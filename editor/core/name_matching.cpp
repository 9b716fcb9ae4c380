/*
 * Compares names without regard to case, splits a numeric suffix off a name, and walks the ring's
 * views circularly. The suffix check and conversion come from operands; a failed check leaves the
 * name whole.
 */
#include "editor/core/name_matching.h"

#include "editor/core/editor.h"
#include "editor/core/operands.h"

namespace pux {

int compare_ignore_case(std::string_view a, std::string_view b) {
    size_t shorter = std::min(a.size(), b.size());
    for (size_t i = 0; i < shorter; ++i) {
        // The unsigned casts make bytes above 127 sort after ASCII where char is signed.
        int difference = static_cast<unsigned char>(fold_lower(a[i])) - static_cast<unsigned char>(fold_lower(b[i]));
        if (difference != 0) return difference;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

NameIndex split_name_index(std::string_view text) {
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || !valid_positive_integer(text.substr(dot + 1))) return {-1, text.size()};
    return {saturated_number(text.substr(dot + 1)), dot};
}

ViewDetails* find_other_ring_view(Editor& editor, ViewDetails* from, bool forwards) {
    Ring::Views& views = editor.ring.views();
    if (views.empty() || editor.ring.file_count() == 0) return from;
    auto at = std::find_if(views.begin(), views.end(), [&](const ViewDetails& view) { return &view == from; });
    if (at == views.end()) return from;
    ViewDetails* current = editor.view();
    // Bounded by the file count, so a ring holding just the excluded views still ends the walk.
    for (std::size_t step = 0; step < editor.ring.file_count(); ++step) {
        if (forwards) {
            if (++at == views.end()) at = views.begin();
        } else {
            // begin() cannot be stepped back, so it wraps through end() first.
            if (at == views.begin()) at = views.end();
            --at;
        }
        if (&*at != from && &*at != current) return &*at;
    }
    return &*at;
}

}  // namespace pux
