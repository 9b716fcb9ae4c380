// SOS, which runs its words as subcommands in turn, and the subcommands that run the command line
// (EXECUTE) and open an entry of a directory listing (EDIT).
#include <sys/stat.h>

#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/commands/preserve.h"
#include "editor/core/command_line.h"
#include "editor/core/command_memory.h"
#include "editor/core/command_table.h"
#include "editor/core/directory_listing.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/core/views.h"
#include "editor/screen/cursor.h"

namespace pux {

namespace {

constexpr size_t most_subcommands = 10;

}  // namespace

int command_sos(Editor& editor, std::string_view operands) {
    // The tenth word keeps the rest of the text, as operands of its subcommand.
    std::vector<std::string> words = split_words(operands, most_subcommands);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    for (const std::string& word : words)
        if (int code = execute_set_or_sos_command(editor, word, false); code != rc::ok) return code;
    return rc::ok;
}

int sos_execute(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (view && view->current_area != Area::command) move_cursor_to_command_line(editor, 1);
    CommandLineState& line = editor.screen.command_line;
    std::string text = line.text;
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    line = {};
    // The history holds what runs; a leading '&' only keeps the line on the command line.
    add_to_command_history(editor, !text.empty() && text.front() == '&' ? text.substr(1) : text);
    ScopedFlag typed(editor.command_line_entry, true);
    ScopedFlag outside_macro(editor.in_macro, false);
    return execute_command_line(editor, text);
}

int sos_edit(Editor& editor, std::string_view) {
    ViewDetails* view = editor.view();
    if (!view || view->file->pseudo_kind != PseudoKind::directory) return rc::refused;
    // The line used: the current line from the command line, else the focus line.
    LineNumber number = view->current_area == Area::command ? view->current_line : view->focus_line;
    if (number < 1 || number > view->file->lines.count()) return rc::refused;
    commit_line_buffer(editor);
    const std::string& text = view->file->lines.find_line(number)->text;
    if (text.size() <= listing_name_column) return rc::refused;
    // The entry by its own name, whatever characters it holds; the system follows links.
    std::string directory = editor.directory_listing.directory;
    if (!directory.empty() && directory.back() != '/') directory += '/';
    std::string path = directory + text.substr(listing_name_column);
    struct stat status {};
    int result;
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        result = build_directory_listing(editor, path + "/", "*");
        if (result != rc::ok) {
            editor.display_error(Message::path_not_found, path);
            return result;
        }
        result = show_listing_in_its_look(editor, path);
    } else {
        result = edit_file(editor, path, false);
    }
    if (editor.view()) load_line_buffer(editor);
    return result;
}

}  // namespace pux
