#include "editor/core/views.h"

#include <iterator>

#include "editor/core/directory_listing.h"
#include "editor/core/file_loading.h"
#include "editor/core/line_buffer.h"
#include "editor/core/macro_runner.h"
#include "editor/screen/cursor.h"
#include "editor/screen/screen_update.h"

namespace pux {

ViewSettings new_view_settings(const Editor& editor) {
    const ViewDetails* current = editor.ring.current();
    if (!current) return editor.view_defaults;
    ViewSettings settings = current->settings;
    const ViewSettings& defaults = editor.view_defaults;
    // These describe how one file is looked at, not how the user likes to work.
    settings.display_low = defaults.display_low;
    settings.display_high = defaults.display_high;
    settings.hex = defaults.hex;
    settings.hexshow_on = defaults.hexshow_on;
    settings.hexshow = defaults.hexshow;
    settings.scope_all = defaults.scope_all;
    settings.shadow = defaults.shadow;
    settings.stay = defaults.stay;
    settings.verify = defaults.verify;
    settings.zone = defaults.zone;
    settings.autoscroll = defaults.autoscroll;
    settings.boundmark = defaults.boundmark;
    settings.header = defaults.header;
    settings.thighlight = defaults.thighlight;
    settings.synonym = false;  // only the first view starts with SYNONYM on
    settings.msgmode = true;
    return settings;
}

int switch_to_view(Editor& editor, bool forward) {
    if (editor.ring.file_count() < 2) return rc::ok;
    // What was half typed was meant for the file being left.
    editor.screen.command_line = {};
    commit_line_buffer(editor);
    editor.screen.filetabs_first = nullptr;  // the tabs begin again after the new current view
    auto& views = editor.ring.views();
    auto current = editor.ring.current_iterator();
    if (forward) {
        ++current;
        if (current == views.end()) current = views.begin();
    } else {
        current = current == views.begin() ? std::prev(views.end()) : std::prev(current);
    }
    editor.ring.make_current(current);
    load_line_buffer(editor);
    return rc::ok;
}

void remove_file_from_ring(Editor& editor) {
    if (editor.ring.empty()) return;
    const ViewDetails* other = other_screen_view(editor);
    FileDescriptor* file = editor.view()->file;
    bool only_file_on_both_screens = other && other->file == file && editor.ring.file_count() == 1;
    editor.ring.remove_current();
    if (only_file_on_both_screens) {
        // The other screen's view of the file goes with it, and one screen is left.
        while (!editor.ring.empty()) editor.ring.remove_current();
        editor.screen.other_view = nullptr;
        editor.settings.screen_count = 1;
        editor.screen.current_screen = 0;
    }
    if (!editor.ring.empty()) load_line_buffer(editor);
}

int edit_file(Editor& editor, std::string_view name, bool run_profile_for_it, NameOrigin origin) {
    if (name.empty()) return switch_to_view(editor, true);
    if (name == "-") return switch_to_view(editor, false);
    // What was half typed was meant for the file being left, however the edit was asked for.
    if (!editor.ring.empty()) editor.screen.command_line = {};
    int code = load_file(editor, name, origin);
    if (code != rc::ok) return code;
    ViewDetails& view = *editor.view();
    if (!view.reedited && view.file->pseudo_kind == PseudoKind::directory) view.cursor_column = listing_cursor_column;
    bool wanted = (editor.settings.reprofile && !view.reedited) || (run_profile_for_it && editor.in_startup);
    if (wanted) {
        ++editor.profile_pass;
        ScopedFlag in_profile(editor.in_profile);
        if (editor.options.profile_enabled && editor.profile_path) run_profile(editor, *editor.profile_path);
    }
    // A profile may have quit the file. Each file named at the start opens where -l and -c say.
    const StartupOptions& options = editor.options;
    if (!editor.ring.empty() && !options.batch_mode && (options.startup_line != 0 || options.startup_column != 0)) {
        update_layout(editor);
        goto_file_position(editor, options.startup_line, options.startup_column);
    }
    return code;
}

}  // namespace pux
