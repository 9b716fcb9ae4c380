/*
 * Writes the current key bindings as DEFINE commands and shows them as a pseudo file in the ring.
 * build_key_list takes the text from key_list_lines, removes the view of an older list and adds a
 * new file. The line buffer is committed before the ring changes and loaded again afterwards.
 */
#include "editor/core/key_list.h"

#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/line_buffer.h"
#include "editor/core/views.h"
#include "editor/settings/compat_defaults.h"

namespace pux {

std::vector<std::string> key_list_lines(const Editor& editor) {
    std::vector<std::string> lines{"/* Default key definitions */"};
    int previous = -1;
    for (const CommandDefinition& row : command_table()) {
        // A negative default_key marks a row without a built-in key. Neighbouring rows with the
        // same key give one line, as the description looks up the key's first row itself.
        if (row.default_key < 0 || row.default_key == previous) continue;
        previous = row.default_key;
        lines.push_back(describe_key_definition(editor, row.default_key, KeyStyle::define_command, true));
    }
    lines.emplace_back("/* Key re-definitions */");
    previous = -1;
    for (const KeyDefinition& entry : editor.key_definitions) {
        // One description already holds all commands of the key, so its further entries are
        // skipped.
        if (entry.key == previous) continue;
        previous = entry.key;
        lines.push_back(describe_key_definition(editor, entry.key, KeyStyle::define_command));
    }
    return lines;
}

int build_key_list(Editor& editor) {
    if (!editor.ring.empty()) commit_line_buffer(editor);
    // Made before the ring changes, because the descriptions join commands with the LINEND
    // character of the view that is current now.
    std::vector<std::string> lines = key_list_lines(editor);
    // There is one list at a time: a new one takes the place of the old one's view.
    auto old = editor.ring.find(std::string(key_list_directory), std::string(key_list_name));
    if (old != editor.ring.views().end()) {
        // remove_current acts on the current view, so the old list must be made current first.
        editor.ring.make_current(old);
        editor.ring.remove_current();
    }
    auto file = std::make_unique<FileDescriptor>();
    init_file_defaults(editor, *file);
    file->pseudo_kind = PseudoKind::key_list;
    file->name = key_list_name;
    file->path = key_list_directory;
    file->name_as_typed = std::string(key_list_directory) + std::string(key_list_name);
    for (std::string& line : lines) file->lines.append(std::move(line));
    editor.ring.add_file(std::move(file), new_view_settings(editor));
    load_line_buffer(editor);
    return rc::ok;
}

}  // namespace pux
