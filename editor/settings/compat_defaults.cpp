// The defaults of the compatibility modes: what the look (the screen), the feel (editing) and the
// defaults of a new view and file are in each mode. The editor's own mode is the member defaults of
// the settings; the others are laid over them here.
#include "editor/settings/compat_defaults.h"

#include "editor/core/editor.h"
#include "editor/core/records.h"

namespace pux {

namespace {

// Each mode has a bit of its own, but the functions here compare for equality, so a setting has to
// hold exactly one of them. A combination would match none and end up in the fallback branches.
constexpr std::uint8_t own = 1, host = 2, desktop = 4, windowed = 8, panel = 16;

// The two modes share most defaults; where they differ, the code compares with desktop alone.
bool is_desktop(std::uint8_t mode) {
    return mode == desktop || mode == windowed;
}

}  // namespace

void apply_look_globals(EditorSettings& settings) {
    std::uint8_t look = settings.compat_look;
    settings.clearscreen = look != own;
    settings.clock = look == own || is_desktop(look);
    settings.hexdisplay = look == own;
    settings.nondisp_char = look == host || look == panel ? '"' : '#';
}

void apply_feel_globals(EditorSettings& settings) {
    settings.cmdarrows_retrieve = settings.compat_feel == own;
}

// Starts from the member defaults of ViewSettings, so a field not assigned here has the same value
// in every mode. Look and feel are read separately and may name different modes.
ViewSettings compat_view_defaults(const EditorSettings& settings) {
    ViewSettings view;
    std::uint8_t look = settings.compat_look;
    std::uint8_t feel = settings.compat_feel;
    view.number = look == own;
    view.prefix_on = !is_desktop(look);
    view.prefix_width = look == panel ? 7 : 6;
    view.prefix_gap = look == own ? 0 : 1;
    view.scale_on = look == host || look == panel;
    view.msgline = {RowAnchor::top, 2};
    view.msgline_rows = look == host || look == panel ? 2 : 5;
    view.cmdline_position = look == panel ? CmdlinePosition::top : CmdlinePosition::bottom;

    bool host_feel = feel == host || feel == panel;
    CaseRule typing = host_feel ? CaseRule::upper : CaseRule::mixed;
    view.case_enter = view.case_enter_cmdline = view.case_enter_prefix = typing;
    view.impmacro = view.impos = !is_desktop(feel);
    view.linend_on = host_feel;
    view.linend_char = '#';
    view.stay = !host_feel;
    view.tabline = {RowAnchor::bottom, is_desktop(feel) ? -2 : -3};
    view.thighlight = !host_feel;
    view.tabs = TabStops{.incremental = false, .count = max_tab_stops, .stops = TabStops::every(host_feel ? 3 : 8)};

    // Both ranges run from column 1 to WIDTH and are flagged to follow it, so WIDTH has to be set
    // before this is called.
    for (ColumnRange* range : {&view.zone, &view.verify}) *range = {1, settings.width, true};
    return view;
}

FileSettings compat_file_defaults(const EditorSettings& settings) {
    FileSettings file;
    std::uint8_t feel = settings.compat_feel;
    file.eolout = settings.eolout_default;
    // Only desktop starts without colouring; windowed keeps it, which is why is_desktop() is not
    // used.
    file.colouring_on = feel != desktop;
    file.backup = feel == own ? Backup::keep : Backup::off;
    return file;
}

void set_look_colours(const EditorSettings& settings, FileDescriptor& file, bool new_file) {
    const ColourScheme* colours = look_colour_scheme(settings.compat_look);
    // A look without a scheme leaves an open file alone, syntax colours included.
    if (!colours && !new_file) return;
    file.colours = colours ? *colours : default_colour_scheme();
    file.ecolours = default_syntax_colours(settings.compat_look);
}

void init_file_defaults(Editor& editor, FileDescriptor& file) {
    const EditorSettings& settings = editor.settings;
    file.settings = editor.file_defaults;
    file.settings.eolout = settings.eolout_default;
    set_look_colours(settings, file, true);
    // The current file is still the one the new file is loaded from, so this has to run before the
    // new file becomes current.
    const FileDescriptor* source = editor.file();
    if (!source) return;
    file.settings.fullfname = source->settings.fullfname;
    file.settings.trailing = source->settings.trailing;
    // Replaces the colours set above, while the syntax colours stay those of the look.
    file.colours = source->colours;
    if (settings.compat_feel != host) file.reserved = source->reserved;
}

}  // namespace pux
