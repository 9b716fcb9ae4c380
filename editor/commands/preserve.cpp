// PRESERVE and RESTORE.
#include "editor/commands/preserve.h"

#include "editor/commands/command_handlers.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/screen/highlighting/parser_choice.h"
#include "editor/screen/highlighting/parser_definition.h"

namespace pux {

// Copies the settings of a view and its file into a PreservedSettings value and writes such a
// value back. command_preserve keeps the snapshot in the view itself; command_restore applies it
// and empties it, so a second RESTORE with no PRESERVE between them ends in an error.
// show_listing_in_its_look makes the same round trip with a local snapshot. The parser travels by
// name, an empty name standing for none, and is looked up again on the way back.
PreservedSettings preserve_settings(const ViewDetails& view) {
    const FileDescriptor& file = *view.file;
    return {.view = view.settings,
            .verify_offset = view.verify_offset,
            .target_highlighted = view.target_highlighted,
            .highlight_target = view.highlight_target,
            .file = file.settings,
            .colours = file.colours,
            .ecolours = file.ecolours,
            .parser = file.parser ? file.parser->name : std::string()};
}

// The view's settings are replaced whole and the exceptions then put back from `now`, so a field
// added to ViewSettings is restored unless it is listed here.
void restore_settings(const SyntaxParsers& parsers, ViewDetails& view, const PreservedSettings& saved) {
    ViewSettings now = view.settings;
    view.settings = saved.view;
    view.settings.zone.end_is_width = now.zone.end_is_width;
    view.settings.verify.end_is_width = now.verify.end_is_width;
    view.settings.autoscroll = now.autoscroll;
    view.settings.boundmark = now.boundmark;
    view.settings.header = now.header;
    view.verify_offset = saved.verify_offset;
    view.target_highlighted = saved.target_highlighted;
    view.highlight_target = saved.highlight_target;

    // File settings are copied one by one instead: a field not named here keeps its present value.
    // Other views of the same file see the change too.
    FileSettings& file = view.file->settings;
    file.autosave = saved.file.autosave;
    file.backup = saved.file.backup;
    file.eolout = saved.file.eolout;
    file.tabsout_on = saved.file.tabsout_on;
    file.tabsout_size = saved.file.tabsout_size;
    file.trailing = saved.file.trailing;
    file.colouring_on = saved.file.colouring_on;
    file.colouring_auto = saved.file.colouring_auto;
    view.file->colours = saved.colours;
    view.file->ecolours = saved.ecolours;
    view.file->parser = saved.parser.empty() ? nullptr : parsers.find(saved.parser);
}

int show_listing_in_its_look(Editor& editor, std::string_view as_typed) {
    // Stays empty when the ring holds no listing, and the new one then keeps the settings it was
    // built with.
    std::optional<PreservedSettings> look;
    const ViewDetails* current = editor.view();
    if (current && current->file->pseudo_kind == PseudoKind::directory) {
        look = preserve_settings(*current);
    } else {
        for (const ViewDetails& view : editor.ring.views())
            if (view.file->pseudo_kind == PseudoKind::directory) {
                look = preserve_settings(view);
                break;
            }
    }
    int code = show_directory_listing(editor, as_typed);
    // The view is asked for again because the listing just shown may not be in the view that was
    // current before.
    if (code == rc::ok && look) restore_settings(editor.syntax, *editor.view(), *look);
    return code;
}

int command_preserve(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    view.preserved = preserve_settings(view);
    return rc::ok;
}

int command_restore(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    ViewDetails& view = *editor.view();
    if (!view.preserved) {
        editor.display_error(Message::no_preserved_settings_to_restore);
        return rc::invalid_operand;
    }
    // The snapshot is passed by reference, so it may be emptied only after this call.
    restore_settings(editor.syntax, view, *view.preserved);
    view.preserved.reset();  // preserved settings come back once
    return rc::ok;
}

}  // namespace pux
