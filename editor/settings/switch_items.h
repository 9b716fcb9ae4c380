// ON/OFF items as rows: each is a member of the view's or the editor's settings, set through one
// handler made from its member pointer.
#pragma once

#include <string_view>

#include "editor/commands/selection.h"
#include "editor/core/editor.h"

namespace pux {

template <bool ViewSettings::*member>
int set_view_switch(Editor& editor, std::string_view operands) {
    auto value = parse_on_off(editor, operands);
    if (!value) return rc::invalid_operand;
    editor.view()->settings.*member = *value;
    return rc::ok;
}

template <bool EditorSettings::*member>
int set_editor_switch(Editor& editor, std::string_view operands) {
    auto value = parse_on_off(editor, operands);
    if (!value) return rc::invalid_operand;
    editor.settings.*member = *value;
    return rc::ok;
}

template <bool FileSettings::*member>
int set_file_switch(Editor& editor, std::string_view operands) {
    auto value = parse_on_off(editor, operands);
    if (!value) return rc::invalid_operand;
    editor.file()->settings.*member = *value;
    return rc::ok;
}

}  // namespace pux
