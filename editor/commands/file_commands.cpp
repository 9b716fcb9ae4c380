// FILE, FFILE, SAVE, SSAVE, QUIT and QQUIT: writing a file and taking it out of the ring.
#include <unistd.h>

#include "editor/commands/command_handlers.h"
#include "editor/core/editor.h"
#include "editor/core/file_saving.h"
#include "editor/core/line_buffer.h"

namespace pux {

namespace {

std::string unquoted(std::string_view operand) {
    std::string name;
    for (char c : operand)
        if (c != '"') name += c;
    return name;
}

int remove_autosave_file(FileDescriptor& file) {
    if (file.settings.autosave != 0 && !file.autosave_name.empty()) ::unlink(file.autosave_name.c_str());
    return rc::ok;
}

void leave_file(Editor& editor) {
    editor.ring.remove_current();
    load_line_buffer(editor);
}

int write_whole_file(Editor& editor, std::string_view operands, bool force) {
    commit_line_buffer(editor);
    FileDescriptor& file = *editor.file();
    return save_file(editor, file, {.name = unquoted(operands), .force = force});
}

int file_and_leave(Editor& editor, std::string_view operands, bool force) {
    int code = write_whole_file(editor, operands, force);
    if (code != rc::ok) return code;
    code = remove_autosave_file(*editor.file());
    leave_file(editor);
    return code;
}

int save_and_stay(Editor& editor, std::string_view operands, bool force) {
    int code = write_whole_file(editor, operands, force);
    if (code != rc::ok) return code;
    FileDescriptor& file = *editor.file();
    file.alt_save = file.alt_autosave = 0;
    return remove_autosave_file(file);
}

bool refuse_operand(Editor& editor, std::string_view operands) {
    if (operands.empty()) return false;
    editor.display_error(Message::invalid_operand, operands);
    return true;
}

}  // namespace

int command_file(Editor& editor, std::string_view operands) {
    return file_and_leave(editor, operands, false);
}
int command_ffile(Editor& editor, std::string_view operands) {
    return file_and_leave(editor, operands, true);
}
int command_save(Editor& editor, std::string_view operands) {
    return save_and_stay(editor, operands, false);
}
int command_ssave(Editor& editor, std::string_view operands) {
    return save_and_stay(editor, operands, true);
}

int command_quit(Editor& editor, std::string_view operands) {
    if (refuse_operand(editor, operands)) return rc::invalid_operand;
    commit_line_buffer(editor);
    if (editor.file()->alt_save != 0) {
        editor.display_error(Message::file_changed_use_qquit);
        return rc::cannot_edit;
    }
    leave_file(editor);
    return rc::ok;
}

int command_qquit(Editor& editor, std::string_view operands) {
    if (refuse_operand(editor, operands)) return rc::invalid_operand;
    commit_line_buffer(editor);
    leave_file(editor);
    return rc::ok;
}

}  // namespace pux
