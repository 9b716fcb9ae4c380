// PUT and PUTD: writing a target's lines to a file, the PUT file or the clipboard, and for PUTD
// removing what was written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/commands/box_blocks.h"
#include "editor/commands/command_handlers.h"
#include "editor/commands/line_operations.h"
#include "editor/commands/marked_block.h"
#include "editor/commands/target_range.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/file_names.h"
#include "editor/core/file_saving.h"
#include "editor/core/targets.h"
#include "editor/screen/screen_update.h"
#include "platform/files.h"

namespace pux {

namespace {

enum class PutDestination : std::uint8_t { put_file, clipboard, named_file };

// What a PUT writes: the texts, and whether they are a block's columns rather than whole lines.
struct PutLines {
    std::vector<std::string> texts;
    bool block_columns = false;
};

std::string strip_blanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Appends to the user's file; when the write fails the file is cut back to what it held, so a
// failed PUT never damages it.
int append_to_file(Editor& editor, const std::string& path, std::string_view bytes) {
    struct stat before {};
    bool existed = ::stat(path.c_str(), &before) == 0;
    auto fd = platform::open_file(path, O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (!fd) {
        editor.display_error(Message::invalid_or_protected_file, path);
        return rc::cannot_edit;
    }
    struct stat info {};
    if (::fstat(fd->get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        editor.display_error(Message::invalid_or_protected_file, path);
        return rc::cannot_edit;
    }
    auto written = platform::write_all(fd->get(), bytes, path);
    if (written) written = fd->close(path);
    if (!written) {
        // The descriptor may be gone after a failed close; the name reaches the same file. A file
        // that this PUT made goes again.
        bool restored = !S_ISREG(info.st_mode) ? true  // a device or pipe keeps nothing to put back
                        : !existed             ? ::unlink(path.c_str()) == 0
                        : fd->get() >= 0       ? ::ftruncate(fd->get(), info.st_size) == 0
                                               : ::truncate(path.c_str(), info.st_size) == 0;
        std::string message = written.error().message();
        if (!restored) message += " (and it could not be put back as it was)";
        editor.display_error(Message::disk_full_error, message);
        return rc::write_error;
    }
    return rc::ok;
}

int write_put_file(Editor& editor, std::string_view bytes) {
    std::string path = editor.put_file.path();
    if (path.empty()) {
        editor.display_error(Message::invalid_or_protected_file, "PUT file");
        return rc::cannot_edit;
    }
    // A PUT that fails leaves what the last one wrote, whole, for GET.
    if (auto written = platform::replace_file(path, bytes); !written) {
        editor.display_error(Message::disk_full_error, written.error().message());
        return rc::write_error;
    }
    return rc::ok;
}

int put_target_lines(Editor& editor, std::string_view operands, bool delete_after) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    std::string text = strip_blanks(operands);
    if (text.empty()) text.push_back('1');  // one line when no target is given
    Target target;
    if (int result = validate_target(editor, text, target, target_mask::range_rest, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    std::string name = strip_blanks(target.rest());
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name.pop_back();
        name.erase(name.begin());
    }
    PutDestination destination = name.empty()                       ? PutDestination::put_file
                                 : equal_ignore_case(name, "clip:") ? PutDestination::clipboard
                                                                    : PutDestination::named_file;
    std::string path;
    if (destination == PutDestination::named_file) {
        auto resolved = resolve_file_spec(expand_typed_name(editor, name));
        if (!resolved || resolved->name.empty()) {
            editor.display_error(Message::path_not_found, name);
            return resolved ? rc::cannot_edit : resolved.error();
        }
        path = resolved->directory + resolved->name;
    }

    PutLines put;
    // A block's lines are its lines by their place; those hidden are neither written nor removed.
    ViewDetails* block = target.first_kind() == kind_block_current ? marked_block_view(editor) : nullptr;
    RangeWalk walk = block ? RangeWalk::block : RangeWalk::shown;
    if (block && block->block_type != BlockType::line) {
        put.texts = extract_block_text(editor);
        put.block_columns = true;
    } else {
        for (const LineRef& line : range_lines(view, target.start_line, target.num_lines, walk))
            put.texts.push_back(line.node->text);
    }

    int result = rc::ok;
    if (destination == PutDestination::clipboard) {
        editor.clipboard = clipboard_text(put.texts, !put.block_columns);
    } else {
        std::string bytes;
        for (const std::string& line : put.texts) append_line_for_disk(bytes, line, view.file->settings, false);
        result = destination == PutDestination::put_file ? write_put_file(editor, bytes)
                                                         : append_to_file(editor, path, bytes);
    }
    if (result != rc::ok) return result;
    if (!delete_after) {
        result = finish_at(editor, target.start_line, target.num_lines);
    } else if (put.block_columns) {
        result = execute_box_operation(editor, {.action = BoxAction::remove, .reset = true});
    } else {
        // Exactly the lines written go, walked as they were for the writing.
        LineNumber n = target.num_lines;
        if (n != 0)
            result =
                copy_move_delete_lines(editor, {.action = LineAction::remove,
                                                .first = target.start_line,
                                                .last = n > 0 ? target.start_line + n - 1 : target.start_line + n + 1,
                                                .destination = std::min(target.start_line, target.start_line + n + 1),
                                                .source = &view,
                                                .target = &view,
                                                .walk = walk})
                    .code;
        if (view.current_line > view.file->lines.count() + 1) view.current_line = view.file->lines.count() + 1;
        load_line_buffer(editor);
    }
    rebuild_rows(editor);
    return result;
}

}  // namespace

int command_put(Editor& editor, std::string_view operands) {
    return put_target_lines(editor, operands, false);
}

int command_putd(Editor& editor, std::string_view operands) {
    if (editor.is_readonly()) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    return put_target_lines(editor, operands, true);
}

}  // namespace pux
