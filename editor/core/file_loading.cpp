/*
 * Turns a file specification into the current view of the ring. load_file wraps
 * load_file_into_ring, which resolves the name and takes the first route that fits: a directory
 * listing, a list held under a pseudo name, a view that already shows the file, or a new
 * FileDescriptor filled from the disk. On the last route read_lines_into picks the record or the
 * text reader and expands tabs afterwards. The descriptor stays outside the ring until its lines
 * and settings are complete, so a failed read just drops it. With views in the ring, the line
 * buffer is committed before the current view changes and loaded again after.
 */
#include "editor/core/file_loading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include "editor/core/command_utilities.h"
#include "editor/core/directory_listing.h"
#include "editor/core/file_names.h"
#include "editor/core/line_buffer.h"
#include "editor/core/pseudo_files.h"
#include "editor/core/views.h"
#include "editor/settings/compat_defaults.h"
#include "platform/files.h"

namespace pux {

namespace {

constexpr size_t read_chunk = size_t{256} * 1024;

// The next bytes of a file into `chunk`: their count, 0 at the end, or nothing after a read error,
// which is shown with the file's name and must never pass for the end of a short file.
std::optional<size_t> read_more(Editor& editor, int fd, const std::string& name, std::string& chunk) {
    // A signal can break off a read with EINTR before any byte is taken, so the same read is tried
    // again. A count below the chunk size is normal; both readers stop for the end only at 0.
    for (;;) {
        ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        editor.display_error(Message::invalid_or_protected_file, name);
        return std::nullopt;
    }
}

EolOut eolout_for(LineEnd end) {
    switch (end) {
    case LineEnd::lf: return EolOut::lf;
    case LineEnd::cr: return EolOut::cr;
    case LineEnd::crlf: return EolOut::crlf;
    case LineEnd::none: break;
    }
    return EolOut::crlf;
}

// Whole nanoseconds, so 2 s and 5 ns become 2000000005, paired with the size. save_file builds the
// same pair and compares it under timecheck, so both places must use the same unit.
FileStamp stamp_of(const struct stat& info) {
    return {static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::int64_t>(info.st_size)};
}

// lstat does not follow links, so even a link whose target is gone counts as a real file and hides
// the pseudo file of that name.
bool on_disk(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Under a record length the file is a run of records of that many bytes, the last one perhaps
// shorter; line-end bytes are text like any other.
int read_fixed_records(Editor& editor, int fd, const std::string& name, LineList& lines, FileDescriptor& file,
                       LineRange range) {
    // Must be above zero, as read_lines_into ensures: with 0 the inner loop would take no bytes
    // and never end.
    auto length = static_cast<size_t>(editor.options.display_length);
    std::string record;
    LineNumber counted = 0;
    LineNumber added = 0;
    bool truncated = false;
    // Ends one record. Records before first_line are counted but not kept: with first_line 3 and
    // max_lines 2, records 1 and 2 are dropped, 3 and 4 appended, and reading stops.
    auto add = [&] {
        ++counted;
        if (counted >= range.first_line) {
            if (std::cmp_greater(record.size(), editor.settings.width)) {
                record.resize(static_cast<size_t>(editor.settings.width));
                truncated = true;
            }
            lines.append(std::move(record));
            ++added;
        }
        // Needed after the move as well as for a skipped record, since a moved-from string has no
        // guaranteed contents and the next record is appended to this one.
        record.clear();
    };
    std::string chunk(std::max(read_chunk, length), '\0');
    for (;;) {
        if (range.max_lines != 0 && added == range.max_lines) break;
        auto got = read_more(editor, fd, name, chunk);
        if (!got) return rc::cannot_edit;
        if (*got == 0) break;
        std::string_view data(chunk.data(), *got);
        while (!data.empty() && (range.max_lines == 0 || added < range.max_lines)) {
            // The record outlives the chunk, so it may be filled from several reads. With length
            // 10, a file of 25 bytes gives records of 10, 10 and 5 bytes, the last added after the
            // loop.
            size_t take = std::min(length - record.size(), data.size());
            record.append(data.substr(0, take));
            data.remove_prefix(take);
            if (record.size() == length) add();
        }
    }
    if (!record.empty() && (range.max_lines == 0 || added < range.max_lines)) add();
    if (truncated) editor.display_error(Message::text_only, "Truncated");
    file.max_line_length = length;
    file.eol_read = LineEnd::none;
    return rc::ok;
}

}  // namespace

int read_text_lines(Editor& editor, int fd, const std::string& name, LineList& lines, FileDescriptor& file,
                    LineRange range) {
    LineSplitter splitter(
        {.width = editor.settings.width, .first_line = range.first_line, .max_lines = range.max_lines},
        [&lines](std::string_view text) { lines.append(std::string(text)); });
    std::string chunk(read_chunk, '\0');
    for (;;) {
        auto got = read_more(editor, fd, name, chunk);
        if (!got) return rc::cannot_edit;
        if (*got == 0) break;
        if (!splitter.feed(std::string_view(chunk.data(), *got))) break;
    }
    // Finishing is skipped once a line is known to be too long. The question is put again below so
    // that a line reported only by finish is refused too.
    if (!splitter.too_long_line()) splitter.finish();
    if (auto line = splitter.too_long_line()) {
        editor.display_error(Message::cannot_edit, fmt::format("Line {} exceeds max. width of {}. File: {}", *line,
                                                               editor.settings.width, name));
        return rc::cannot_edit;
    }
    file.max_line_length = splitter.longest();
    file.eol_read = splitter.first_line_end();
    return rc::ok;
}

void apply_tabsin(const EditorSettings& settings, LineList& lines) {
    if (!settings.tabsin_on) return;
    TabRule rule{.stops = nullptr, .size = settings.tabsin_size};
    // The walk runs strictly between the sentinels, whose text is left alone. It covers the whole
    // list, including lines that were there before a read.
    for (LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next) {
        if (line->text.find('\t') == std::string::npos) continue;
        bool changed = false;
        std::string expanded = expand_tabs(line->text, rule, settings.width, changed, OverWidth::keep_line);
        if (changed) line->text = std::move(expanded);
    }
}

int read_lines_into(Editor& editor, int fd, const std::string& name, LineList& lines, FileDescriptor& file,
                    LineRange range) {
    // Tabs are expanded only after a complete read. A record is therefore cut to the width while
    // its tabs still count as one byte each.
    int code = editor.options.display_length > 0 ? read_fixed_records(editor, fd, name, lines, file, range)
                                                 : read_text_lines(editor, fd, name, lines, file, range);
    if (code == rc::ok) apply_tabsin(editor.settings, lines);
    return code;
}

// The lines are moved out of the editor's listing, so it has to be built again before it can be
// shown again, as load_directory_listing does.
int show_directory_listing(Editor& editor, std::string_view as_typed) {
    // There is one listing at a time: a new one takes the place of the old one's view.
    return show_pseudo_file(editor, PseudoKind::directory, as_typed, std::move(editor.directory_listing.lines));
}

int load_directory_listing(Editor& editor, const std::string& directory, std::string_view mask = "*") {
    int code = build_directory_listing(editor, directory, mask);
    if (code != rc::ok) {
        editor.display_error(Message::path_not_found, directory);
        return code;
    }
    return show_directory_listing(editor, directory);
}

namespace {

int load_file_into_ring(Editor& editor, std::string_view spec, NameOrigin origin) {
    std::string expanded = origin == NameOrigin::typed ? expand_typed_name(editor, spec) : std::string(spec);
    auto resolved = resolve_file_spec(expanded, origin);
    if (!resolved) {
        editor.display_error(Message::path_not_found, spec);
        return resolved.error();
    }
    // An empty name is how resolve_file_spec reports that the specification is a directory.
    if (resolved->name.empty()) return load_directory_listing(editor, resolved->directory);
    // A pseudo file's name stands for the list the editor built, unless a real file has it.
    if (PseudoKind kind = pseudo_kind_of(resolved->name);
        kind != PseudoKind::none && !on_disk(resolved->directory + resolved->name)) {
        if (kind == PseudoKind::directory && editor.directory_listing.built)
            return load_directory_listing(editor, editor.directory_listing.directory, editor.directory_listing.mask);
        // Without a list to take, control falls through and the name is treated as that of an
        // ordinary file.
        if (auto lines = take_pseudo_list(editor, kind)) return show_pseudo_file(editor, kind, spec, std::move(*lines));
    }
    if (!editor.ring.empty()) {
        // The edited line must go back to its file while its view is still current; after
        // make_current the buffer is loaded from another view.
        commit_line_buffer(editor);
        auto existing = editor.ring.find(resolved->directory, resolved->name);
        // A pseudo file of the same name is no view of the file on the disk.
        if (existing != editor.ring.views().end() && existing->file->pseudo_kind == PseudoKind::none) {
            editor.ring.make_current(existing);
            existing->reedited = true;
            load_line_buffer(editor);
            return rc::ok;
        }
    }

    auto file = std::make_unique<FileDescriptor>();
    // Defaults come first, because the status, mode and line end learnt from the disk are set over
    // them below.
    init_file_defaults(editor, *file);
    file->name = resolved->name;
    file->path = resolved->directory;
    file->name_as_typed = spec;
    file->autosave_name = make_suffixed_name(file->path, file->name, ".aus");
    std::string full_name = file->full_name();

    struct stat info {};
    if (::stat(full_name.c_str(), &info) != 0) {
        if (errno == ENAMETOOLONG) {
            editor.display_error(Message::invalid_or_protected_file, "- file name too long", true);
            return rc::cannot_edit;
        }
        // A missing file is no failure: it goes on into the ring with no lines read.
        file->disk_status = DiskStatus::new_file;
        editor.display_error(Message::new_file, full_name, true);
    } else {
        if (S_ISDIR(info.st_mode) || ::access(full_name.c_str(), R_OK) != 0) {
            editor.display_error(Message::invalid_or_protected_file, full_name);
            return rc::cannot_edit;
        }
        bool writable = ::access(full_name.c_str(), W_OK) == 0;
        file->disk_status = writable ? DiskStatus::writable : DiskStatus::readonly;
        if (!writable) editor.display_error(Message::file_is_readonly, full_name);
        file->file_mode = info.st_mode & 07777;
        // The stamp is from before the read. If another program writes the file meanwhile, the
        // stamp stays the old one and the time check in save_file can notice the change.
        file->file_time = stamp_of(info);
        auto fd = platform::open_file(full_name, O_RDONLY);
        if (!fd) {
            editor.display_error(Message::invalid_or_protected_file, full_name);
            return rc::cannot_edit;
        }
        if (int code = read_lines_into(editor, fd->get(), full_name, file->lines, *file); code != rc::ok) return code;
        // save_file makes its time check and its backup only for a file with this flag.
        file->read_from_disk = true;
        // Until SET EOLOUT is given, a file is written back with the line end it was read with.
        if (!editor.settings.eolout_given && file->eol_read != LineEnd::none)
            file->settings.eolout = eolout_for(file->eol_read);
    }
    // Runs after tab expansion, so blanks that came from tabs at a line's end go too. "ab  " has
    // its last other character at 1 and is cut to 2; a line of blanks alone becomes empty. Fixed
    // records keep their blanks.
    if (file->settings.trailing == Trailing::off && editor.options.display_length == 0) {
        for (LineNode* line = file->lines.top()->next; line != file->lines.bottom(); line = line->next) {
            size_t end = line->text.find_last_not_of(' ');
            line->text.resize(end == std::string::npos ? 0 : end + 1);
        }
    }
    if (file->settings.colouring_auto) find_parser_for_file(editor.syntax, *file);
    // Ownership passes to the ring here, so everything that needs the descriptor through this
    // pointer comes before.
    editor.ring.add_file(std::move(file), new_view_settings(editor));
    load_line_buffer(editor);
    return rc::ok;
}

}  // namespace

// Only std::bad_alloc becomes a return code; any other exception passes on to the caller.
int load_file(Editor& editor, std::string_view spec, NameOrigin origin) {
    // A file that memory cannot hold is given back as it unwinds, before its view joins the ring,
    // so the ring and the other files stay as they were.
    try {
        return load_file_into_ring(editor, spec, origin);
    } catch (const std::bad_alloc&) {
        editor.display_error(Message::memory_shortage);
        return rc::memory_shortage;
    }
}

}  // namespace pux
