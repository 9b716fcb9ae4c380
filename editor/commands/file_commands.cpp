// FILE, FFILE, SAVE, SSAVE, QUIT, QQUIT and REDIT: writing a file, taking it out of the ring and
// reading it afresh.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <optional>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/commands/preserve.h"
#include "editor/core/byte_strings.h"
#include "editor/core/clipboard.h"
#include "editor/core/command_line.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/core/file_names.h"
#include "editor/core/file_saving.h"
#include "editor/core/line_buffer.h"
#include "editor/core/views.h"
#include "platform/files.h"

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
    remove_file_from_ring(editor);
}

int write_whole_file(Editor& editor, std::string_view operands, bool force) {
    commit_line_buffer(editor);
    FileDescriptor& file = *editor.file();
    return save_file(editor, file, {.name = expand_typed_name(editor, unquoted(operands)), .force = force});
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

// CANCEL and CCANCEL end the editor when they empty the ring.
constexpr int ring_closed = -127;

std::vector<std::string> split_quoted(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        std::string word;
        if (text[at] == '"') {
            size_t end = text.find('"', at + 1);
            if (end == std::string_view::npos) end = text.size();
            word = text.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            size_t end = text.find_first_of(" \t", at);
            if (end == std::string_view::npos) end = text.size();
            word = text.substr(at, end - at);
            at = end;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// A line number or count of GET: digits after an optional '+', at most 2000000000, not 0.
std::optional<LineNumber> get_number(Editor& editor, const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) {
        editor.display_error(Message::invalid_number, text);
        return std::nullopt;
    }
    size_t first = digits.find_first_not_of('0');
    std::string_view significant = first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    if (digits.size() > 10 || (significant.size() == 10 && significant > "2000000000")) {
        editor.display_error(Message::number_too_large, fmt::format("- MUST be <= {}", max_number));
        return std::nullopt;
    }
    LineNumber value = significant.empty() ? 0 : std::stoll(std::string(significant));
    if (value == 0) {
        editor.display_error(Message::invalid_number, text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

int command_cancel(Editor& editor, std::string_view operands) {
    if (refuse_operand(editor, operands)) return rc::invalid_operand;
    commit_line_buffer(editor);
    // What is left is shown on one screen; batch mode never has two.
    if (editor.settings.screen_count == 2) execute_command_line(editor, "set screen 1", true);
    std::vector<FileDescriptor*> files;
    for (ViewDetails& view : editor.ring.views())
        if (std::find(files.begin(), files.end(), view.file) == files.end()) files.push_back(view.file);
    for (FileDescriptor* file : files) {
        if (file->alt_save != 0) continue;
        auto view = std::find_if(editor.ring.views().begin(), editor.ring.views().end(),
                                 [file](const ViewDetails& v) { return v.file == file; });
        editor.ring.make_current(view);
        editor.ring.remove_current();
    }
    if (!editor.ring.empty()) {
        editor.ring.make_current(editor.ring.views().begin());
        load_line_buffer(editor);
        editor.display_error(Message::text_only,
                             fmt::format("{} file(s) remain with outstanding changes", editor.ring.file_count()), true);
    }
    return ring_closed;
}

int command_ccancel(Editor& editor, std::string_view operands) {
    if (refuse_operand(editor, operands)) return rc::invalid_operand;
    while (!editor.ring.empty()) {
        editor.ring.make_current(editor.ring.views().begin());
        editor.ring.remove_current();
    }
    return ring_closed;
}

int command_directory(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_quoted(operands);
    if (words.size() > 1) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::invalid_operand;
    }
    std::string spec = words.empty() ? "." : words[0];
    auto resolved = resolve_file_spec(expand_typed_name(editor, spec));
    if (!resolved) {
        editor.display_error(Message::path_not_found, spec);
        return resolved.error();
    }
    int code = build_directory_listing(editor, resolved->directory, resolved->name);
    if (code != rc::ok) {
        editor.display_error(resolved->name.empty() ? Message::path_not_found : Message::file_not_found, spec);
        return code;
    }
    return show_listing_in_its_look(editor, spec);
}

namespace {

// The lines come in after the line the command acts on, or before the end of the file.
void insert_got_lines(Editor& editor, std::vector<std::string>&& lines) {
    ViewDetails& view = *editor.view();
    LineNumber after = std::min(effective_current_line(editor), view.file->lines.count());
    FileEdit edit(editor);
    for (std::string& line : lines) edit.insert_after(after++, std::move(line));
}

// GET clip: [LINE | STREAM | BOX]: the clipboard's text comes in as whole lines, whichever word is given.
int get_from_clipboard(Editor& editor, const std::vector<std::string>& words) {
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::refused;
    }
    if (words.size() == 2 && !equal_ignore_case(words[1], "line") && !equal_ignore_case(words[1], "stream") &&
        !equal_ignore_case(words[1], "box")) {
        editor.display_error(Message::invalid_operand, words[1]);
        return rc::refused;
    }
    commit_line_buffer(editor);
    auto lines = paste_from_clipboard(editor);
    if (!lines) return rc::cannot_edit;
    insert_got_lines(editor, std::move(*lines));
    return rc::ok;
}

}  // namespace

int command_get(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_quoted(operands);
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return rc::refused;
    }
    if (!words.empty() && equal_ignore_case(words[0], "clip:")) return get_from_clipboard(editor, words);
    bool from_put_file = words.empty();
    if (from_put_file) {
        // Without a name GET reads the PUT file, and before any PUT there is none.
        if (!editor.put_file.written()) {
            editor.display_error(Message::invalid_or_protected_file);
            return rc::cannot_edit;
        }
        words.push_back(editor.put_file.path());
    }
    auto resolved = from_put_file ? resolve_file_spec(words[0], NameOrigin::literal)
                                  : resolve_file_spec(expand_typed_name(editor, words[0]));
    if (!resolved) {
        editor.display_error(Message::path_not_found, words[0]);
        return resolved.error();
    }
    LineNumber first = 1, count = 0;
    if (words.size() >= 2) {
        auto number = get_number(editor, words[1]);
        if (!number) return rc::invalid_operand;
        first = *number;
    }
    if (words.size() == 3 && words[2] != "*") {
        auto number = get_number(editor, words[2]);
        if (!number) return rc::invalid_operand;
        count = *number;
    }
    commit_line_buffer(editor);
    std::string name = resolved->directory + resolved->name;
    // A file that is missing is as unreadable as one that is protected.
    if (::access(name.c_str(), R_OK) != 0) {
        editor.display_error(Message::invalid_or_protected_file, name);
        return rc::cannot_edit;
    }
    auto fd = platform::open_file(name, O_RDONLY);
    struct stat info {};
    if (!fd || ::fstat(fd->get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        editor.display_error(fd ? Message::invalid_or_protected_file : Message::file_not_found, name);
        return rc::cannot_edit;
    }
    LineList lines;
    FileDescriptor scratch;
    if (read_lines_into(editor, fd->get(), name, lines, scratch, {.first_line = first, .max_lines = count}) != rc::ok)
        return rc::cannot_edit;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(lines.count()));
    for (LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next)
        texts.push_back(std::move(line->text));
    insert_got_lines(editor, std::move(texts));
    return rc::ok;
}

int command_edit(Editor& editor, std::string_view operands) {
    std::string_view name = operands;
    if (name.size() >= 1 && name.front() == '"') name.remove_prefix(1);
    if (!name.empty() && name.back() == '"') name.remove_suffix(1);
    return edit_file(editor, name, false);
}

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

int command_redit(Editor& editor, std::string_view operands) {
    if (refuse_operand(editor, operands)) return rc::invalid_operand;
    FileDescriptor* file = editor.file();
    if (file->pseudo_kind != PseudoKind::none) return rc::ok;
    commit_line_buffer(editor);
    const ViewDetails& view = *editor.view();
    std::string full_name = file->full_name();
    PreservedSettings saved = preserve_settings(view);
    LineNumber current = view.current_line;
    LineNumber focus = view.focus_line;
    // Every view of the file goes, so that the file is read again rather than found in the ring.
    for (;;) {
        auto showing = std::find_if(editor.ring.views().begin(), editor.ring.views().end(),
                                    [file](const ViewDetails& v) { return v.file == file; });
        if (showing == editor.ring.views().end()) break;
        editor.ring.make_current(showing);
        editor.ring.remove_current();
    }
    if (!editor.ring.empty()) load_line_buffer(editor);
    int code = edit_file(editor, full_name, false, NameOrigin::literal);
    // A file that could not be read again leaves another view current, or none: nothing is
    // restored into it.
    if (code != rc::ok || editor.ring.empty() || editor.file()->full_name() != full_name) return code;
    ViewDetails& fresh = *editor.view();
    restore_settings(editor.syntax, fresh, saved);
    fresh.current_line = std::min(current, fresh.file->lines.count());
    set_focus_line(editor, std::min(focus, fresh.file->lines.count()));
    return code;
}

}  // namespace pux
