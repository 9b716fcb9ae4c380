// PRESERVE and RESTORE.
#include "editor/commands/preserve.h"

#include "editor/commands/command_handlers.h"
#include "editor/core/editor.h"

namespace pux {

PreservedSettings preserve_settings(const ViewDetails& view) {
    return {view.settings, view.file->settings};
}

void restore_settings(ViewDetails& view, const PreservedSettings& saved) {
    ViewSettings now = view.settings;
    view.settings = saved.view;
    view.settings.zone.end_is_width = now.zone.end_is_width;
    view.settings.verify.end_is_width = now.verify.end_is_width;
    view.settings.autoscroll = now.autoscroll;
    view.settings.boundmark = now.boundmark;
    view.settings.header = now.header;

    FileSettings& file = view.file->settings;
    file.autosave = saved.file.autosave;
    file.backup = saved.file.backup;
    file.eolout = saved.file.eolout;
    file.tabsout_on = saved.file.tabsout_on;
    file.tabsout_size = saved.file.tabsout_size;
    file.trailing = saved.file.trailing;
    file.colouring_on = saved.file.colouring_on;
    file.colouring_auto = saved.file.colouring_auto;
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
    restore_settings(view, *view.preserved);
    view.preserved.reset();  // preserved settings come back once
    return rc::ok;
}

}  // namespace pux
