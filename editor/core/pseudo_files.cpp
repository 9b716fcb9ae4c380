/*
 * Puts lists that the editor builds into the ring as files with fixed names, and takes them back
 * out. Both show_pseudo_file and take_pseudo_list clear the views of the same kind through
 * remove_pseudo_views, which also recovers the list they showed. REXX output alone can also wait
 * in the editor's rexx_output, outside the ring.
 */
#include "editor/core/pseudo_files.h"

#include <algorithm>

#include "editor/core/directory_listing.h"
#include "editor/core/line_buffer.h"
#include "editor/core/start_up.h"
#include "editor/core/views.h"
#include "editor/settings/compat_defaults.h"

namespace pux {

namespace {

constexpr std::string_view key_list_file = "KEY$$$.$$$";

std::string_view name_of(PseudoKind kind) {
    switch (kind) {
    case PseudoKind::directory: return listing_name;
    case PseudoKind::rexx_output: return rexx_output_name;
    case PseudoKind::key_list: return key_list_file;
    case PseudoKind::none: break;
    }
    return {};
}

// Takes every view of the file that shows the kind's list out of the ring, and the list with it.
std::optional<LineList> remove_pseudo_views(Editor& editor, PseudoKind kind) {
    std::optional<LineList> lines;
    Ring& ring = editor.ring;
    for (;;) {
        // Each pass searches from the start, since removing a view changes the sequence being
        // searched.
        auto view = std::find_if(ring.views().begin(), ring.views().end(),
                                 [kind](const ViewDetails& v) { return v.file->pseudo_kind == kind; });
        if (view == ring.views().end()) break;
        // When several views share the file, the lines are moved out at the first; the later views
        // only leave the ring.
        if (!lines) lines = std::move(view->file->lines);
        ViewDetails* current = ring.current();
        bool was_current = current == &*view;
        auto keep = ring.current_iterator();
        // Removal works on the current view, so this view is made current first; the former
        // current view is then restored, unless it was the one removed.
        ring.make_current(view);
        ring.remove_current();
        if (!was_current) ring.make_current(keep);
    }
    return lines;
}

std::optional<LineList>* held_list(Editor& editor, PseudoKind kind) {
    switch (kind) {
    case PseudoKind::rexx_output: return &editor.rexx_output;
    case PseudoKind::key_list:
    case PseudoKind::directory:
    case PseudoKind::none: break;
    }
    return nullptr;
}

}  // namespace

PseudoKind pseudo_kind_of(std::string_view name) {
    for (PseudoKind kind : {PseudoKind::directory, PseudoKind::rexx_output, PseudoKind::key_list})
        if (name == name_of(kind)) return kind;
    return PseudoKind::none;
}

std::string pseudo_file_directory(PseudoKind kind) {
    if (kind == PseudoKind::rexx_output) return home_directory();
    return std::string(listing_directory);
}

int show_pseudo_file(Editor& editor, PseudoKind kind, std::string_view as_typed, LineList lines) {
    // The line buffer is committed before the current view can change, and loaded again once the
    // new view is in.
    if (!editor.ring.empty()) commit_line_buffer(editor);
    remove_pseudo_views(editor, kind);
    auto file = std::make_unique<FileDescriptor>();
    init_file_defaults(editor, *file);
    file->pseudo_kind = kind;
    file->name = name_of(kind);
    file->path = pseudo_file_directory(kind);
    file->name_as_typed = as_typed;
    file->lines = std::move(lines);
    if (file->settings.colouring_auto) find_parser_for_file(editor.syntax, *file);
    editor.ring.add_file(std::move(file), new_view_settings(editor));
    load_line_buffer(editor);
    return rc::ok;
}

std::optional<LineList> take_pseudo_list(Editor& editor, PseudoKind kind) {
    // A held list takes precedence: views still showing a list of that kind are removed and their
    // list is dropped.
    if (std::optional<LineList>* held = held_list(editor, kind); held && *held) {
        std::optional<LineList> lines = std::move(*held);
        // A moved-from optional still counts as holding a value, so it is emptied explicitly;
        // otherwise the next call would hand out a spent list.
        held->reset();
        remove_pseudo_views(editor, kind);
        return lines;
    }
    return remove_pseudo_views(editor, kind);
}

}  // namespace pux
