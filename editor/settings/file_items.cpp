// The items that name the current file and say how it is written (FNAME, FTYPE, FEXT, FPATH,
// FMODE, FILENAME, BACKUP, EOLOUT, AUTOSAVE, ALT, TRAILING), and the editor-wide paths and programs
// (MACROPATH, MACROEXT, DIRINCLUDE, DEFSORT, PRINTER, XTERMINAL).
#include <array>
#include <cstdlib>

#include "editor/commands/command_handlers.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/directory_listing.h"
#include "editor/core/editor.h"
#include "editor/core/file_names.h"
#include "editor/core/line_buffer.h"
#include "editor/core/macro_files.h"
#include "editor/core/operands.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/keywords.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

constexpr auto eolout_words = std::to_array<Keyword<EolOut>>({
    {"lf", 2, EolOut::lf},
    {"cr", 2, EolOut::cr},
    {"crlf", 4, EolOut::crlf},
    {"none", 4, EolOut::none},
});

constexpr auto trailing_words = std::to_array<Keyword<Trailing>>({
    {"on", 2, Trailing::on},
    {"off", 3, Trailing::off},
    {"single", 6, Trailing::single},
    {"empty", 5, Trailing::empty},
    {"remove", 6, Trailing::remove},
});

// "cr" abbreviates "crlf" as well, so a whole word is looked for before an abbreviation.
template <typename T>
std::optional<T> exact_or_abbreviated(std::span<const Keyword<T>> table, std::string_view word) {
    // Asking for the full length of the keyword makes this pass accept whole words only;
    // abbreviations get their turn in find_keyword() once no keyword has matched exactly.
    for (const Keyword<T>& keyword : table)
        if (match_abbreviation(keyword.word, word, static_cast<int>(keyword.word.size()))) return keyword.value;
    return find_keyword(table, word);
}

// The result points into the caller's text and is valid only as long as that text.
std::string_view strip_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The outer blanks go first, then at most one quote at each end. Blanks inside the quotes stay, so
// a name can begin or end with one. The two quotes are not matched up: an opening quote without a
// closing one is dropped as well, and a lone quote leaves an empty text.
std::string_view unquoted(std::string_view text) {
    text = strip_blanks(text);
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

// Gives the current file a new directory and name. The full name and the autosave file follow both,
// so nothing goes on naming the old file.
int rename_current_file(Editor& editor, const std::string& directory, const std::string& name, std::string_view shown) {
    // The setters below end here once they have resolved their operand. `shown` is used for
    // messages only. The directory has to end in its separator, because the name is appended to it
    // directly.
    FileDescriptor& file = *editor.file();
    // An empty name comes from an operand that resolved to a directory alone.
    if (name.empty()) return fail(editor, Message::invalid_or_protected_file, shown);
    // Has to come before the ring is searched: the search would find the current file under its
    // own name and refuse a rename that changes nothing.
    if (directory == file.path && name == file.name) return rc::ok;
    // A directory and name may occur only once in the ring, since files are looked up by them.
    if (editor.ring.find(directory, name) != editor.ring.views().end())
        return fail(editor, Message::fileid_already_in_ring, shown);
    file.path = directory;
    file.name = name;
    file.name_as_typed = directory + name;
    // Built from the new path and name, so it has to come after both are set. An empty name means
    // that autosave has not been set up for this file, and it stays empty.
    if (!file.autosave_name.empty()) file.autosave_name = make_suffixed_name(file.path, file.name, ".aus");
    return rc::ok;
}

// The common start of the renaming items: a file that can be renamed.
bool can_rename(Editor& editor) {
    // A pseudo file, such as a directory listing, has no name of its own on disk to change.
    if (editor.file()->pseudo_kind != PseudoKind::none) {
        editor.display_error(Message::invalid_or_protected_file);
        return false;
    }
    return true;
}

// "on" and "keep" store the same value, so it cannot be told afterwards which of them was typed.
constexpr auto backup_words = std::to_array<Keyword<Backup>>({
    {"off", 3, Backup::off},
    {"on", 2, Backup::keep},
    {"keep", 4, Backup::keep},
    {"temp", 4, Backup::temp},
    {"inplace", 2, Backup::inplace},
});

constexpr auto defsort_words = std::to_array<Keyword<SortField>>({
    {"directory", 3, SortField::directory},
    {"name", 1, SortField::name},
    {"time", 1, SortField::time},
    {"size", 1, SortField::size},
    {"date", 1, SortField::date},
    {"off", 3, SortField::off},
});

}  // namespace

// Changes the name and keeps the extension: with "a.txt" current, the operand "b" gives "b.txt".
int set_fname(Editor& editor, std::string_view operands) {
    std::string_view word = unquoted(operands);
    if (word.empty()) return fail(editor, Message::too_few_operands);
    if (!can_rename(editor)) return rc::invalid_operand;
    FileDescriptor& file = *editor.file();
    std::string spec = file.path + std::string(word);
    // The last dot counts, so "x.tar.gz" renamed to "y" becomes "y.gz". A name without a dot gets
    // nothing added.
    if (size_t dot = file.name.rfind('.'); dot != std::string::npos) spec += file.name.substr(dot);
    auto resolved = resolve_file_spec(spec);
    if (!resolved) {
        editor.display_error(Message::path_not_found, spec);
        return resolved.error();
    }
    // An operand such as "../b" resolves to another directory and is refused, because FNAME must
    // not move the file.
    if (resolved->directory != file.path) return fail(editor, Message::invalid_or_protected_file, word);
    return rename_current_file(editor, resolved->directory, resolved->name, spec);
}

// Replaces what follows the last dot. An empty operand is allowed here, unlike in the other
// renaming setters, and removes the extension.
int set_ftype(Editor& editor, std::string_view operands) {
    std::string_view word = unquoted(operands);
    if (!can_rename(editor)) return rc::invalid_operand;
    // An extension that holds a directory separator would move the file, which FEXT never does.
    if (word.find_first_of("/\\") != std::string_view::npos) return fail(editor, Message::invalid_operand, word);
    FileDescriptor& file = *editor.file();
    std::string spec = file.path;
    size_t dot = file.name.rfind('.');
    if (dot == std::string::npos) {
        // There is no extension to remove, so nothing has to change.
        if (word.empty()) return rc::ok;
        spec += file.name;
    } else {
        // The dot is left out here and put back below only when a new extension follows.
        spec += file.name.substr(0, dot);
    }
    // No operand drops the dot as well: "a", not "a.".
    if (!word.empty()) spec += '.' + std::string(word);
    auto resolved = resolve_file_spec(spec);
    if (!resolved) {
        editor.display_error(Message::path_not_found, spec);
        return resolved.error();
    }
    // The name can come out empty: ".rc" without an operand leaves nothing but the directory. Such
    // a file cannot lose its extension.
    if (resolved->directory != file.path || resolved->name.empty()) return fail(editor, Message::invalid_operand, word);
    if (editor.ring.find(resolved->directory, resolved->name) != editor.ring.views().end())
        return fail(editor, Message::fileid_already_in_ring, spec);
    return rename_current_file(editor, resolved->directory, resolved->name, spec);
}

// Moves the file's identity to another directory and keeps its name. The operand is resolved by
// itself, not behind the current path as in FNAME.
int set_fpath(Editor& editor, std::string_view operands) {
    std::string_view word = unquoted(operands);
    if (word.empty()) return fail(editor, Message::too_few_operands);
    if (!can_rename(editor)) return rc::invalid_operand;
    FileDescriptor& file = *editor.file();
    auto resolved = resolve_file_spec(word);
    if (!resolved) {
        editor.display_error(Message::path_not_found, word);
        return resolved.error();
    }
    // A name left over after resolving means that the operand did not stand for a directory alone.
    if (!resolved->name.empty()) return fail(editor, Message::invalid_or_protected_file, word);
    return rename_current_file(editor, resolved->directory, file.name, resolved->directory + file.name);
}

int set_fmode(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    if (word.empty()) return fail(editor, Message::too_few_operands);
    if (!can_rename(editor)) return rc::invalid_operand;
    // Files live in one tree: "/" is the only drive, and a drive letter names nothing here.
    if (word == "/") return rc::ok;
    bool letter = (word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z');
    // Sorts out what is not a drive at all: "c" and "c:" go on to be reported as not found, while
    // "cd" and "1" are invalid operands.
    if (!letter || word.size() > 2 || (word.size() == 2 && word[1] != ':'))
        return fail(editor, Message::invalid_operand, word);
    editor.display_error(Message::path_not_found, word);
    return 24;
}

// The equivalence character stands for the part of the name that is kept. If it is "=", then with
// "a.txt" current "=c" gives "a.c" and "b=" gives "b.txt"; alone it changes nothing.
int set_filename(Editor& editor, std::string_view operands) {
    std::string_view word = unquoted(operands);
    if (word.empty()) return fail(editor, Message::too_few_operands);
    if (!can_rename(editor)) return rc::invalid_operand;
    char equivchar = editor.settings.equivchar;
    if (word.size() == 1 && word.front() == equivchar) return rc::ok;
    size_t first = word.find(equivchar);
    if (first != std::string_view::npos) {
        // Only one is allowed, and only as the first or last character, because in the middle it
        // would not say which part is kept.
        if (word.find(equivchar, first + 1) != std::string_view::npos || (first != 0 && first != word.size() - 1))
            return fail(editor, Message::invalid_operand, word);
        if (first == 0) return set_ftype(editor, word.substr(1));
        return set_fname(editor, word.substr(0, first));
    }
    FileDescriptor& file = *editor.file();
    // Without the equivalence character the operand is the whole new name, extension included, and
    // is looked up in the file's present directory.
    auto resolved = resolve_file_spec(file.path + std::string(word));
    if (!resolved) {
        editor.display_error(Message::path_not_found, word);
        return resolved.error();
    }
    if (resolved->directory != file.path) return fail(editor, Message::invalid_or_protected_file, word);
    return rename_current_file(editor, resolved->directory, resolved->name, word);
}

int set_backup(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    int result = rc::ok;
    auto kind = find_keyword<Backup>(backup_words, words[0]);
    if (kind)
        editor.file()->settings.backup = *kind;
    else
        result = fail(editor, Message::invalid_operand, words[0]);
    if (words.size() == 2) {
        if (words[1].size() > 100) return fail(editor, Message::operand_too_long, words[1]);
        // The suffix is shared by the whole editor, while the kind of backup above belongs to the
        // current file.
        editor.settings.backup_suffix = words[1];
    }
    return result;
}

int set_autosave(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 1);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    // 0 stands for OFF, and item_autosave() turns it back into that word.
    std::int64_t every = 0;
    if (!match_abbreviation("off", words[0], 3)) {
        auto n = parse_count(editor, words[0]);
        if (!n) return rc::invalid_operand;
        every = *n;
    }
    FileDescriptor& file = *editor.file();
    file.settings.autosave = every;
    // An existing name is kept, since rename_current_file() keeps it up to date. A pseudo file
    // gets no autosave name.
    if (file.autosave_name.empty() && file.pseudo_kind == PseudoKind::none)
        file.autosave_name = make_suffixed_name(file.path, file.name, ".aus");
    return rc::ok;
}

int set_alt(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    FileDescriptor& file = *editor.file();
    // The first operand is the count since the last autosave and the second the count since the
    // last save. They start from the values in force, so a missing operand or the equivalence
    // character keeps its count, and both are stored only after the loop has passed every word.
    std::int64_t counts[2] = {file.alt_autosave, file.alt_save};
    for (size_t i = 0; i < words.size(); ++i) {
        if (is_equivchar(editor, words[i])) continue;
        if (!is_number(words[i])) return fail(editor, Message::invalid_operand, words[i]);
        auto n = parse_count(editor, words[i]);
        if (!n) return rc::invalid_operand;
        counts[i] = *n;
    }
    file.alt_autosave = counts[0];
    file.alt_save = counts[1];
    return rc::ok;
}

int set_macropath(Editor& editor, std::string_view operands) {
    std::string text(strip_blanks(operands));
    if (text.empty()) return fail(editor, Message::too_few_operands);
    if (equal_ignore_case(text, "path")) {
        // getenv() gives null when the variable is not set, and that must not reach the string
        // assignment.
        const char* path = std::getenv("PATH");
        if (!path) return fail(editor, Message::too_few_operands);
        text = path;
    }
    std::string cleaned;
    for (char c : text) {
        // Turned round before the tests below, so a mixed run of both slashes shrinks as well:
        // "a\b//c;;d;" becomes "a/b/c;d".
        if (c == '\\') c = '/';
        // Runs of either separator shrink to one, but a leading run of '/' stays.
        if (c == ';' && !cleaned.empty() && cleaned.back() == ';') continue;
        if (c == '/' && cleaned.size() > 1 && cleaned.back() == '/') continue;
        cleaned += c;
    }
    // One pop is enough, because the loop has already shrunk every run of ";" to a single one.
    if (!cleaned.empty() && cleaned.back() == ';') cleaned.pop_back();
    // A text made only of separators, such as ";;", is empty by now and is refused like a missing
    // operand.
    if (cleaned.empty()) return fail(editor, Message::too_few_operands);
    editor.settings.macropath = cleaned;
    // The text and the list of directories describe the same path, so they have to be set
    // together.
    editor.settings.macropath_directories = split_macro_path(cleaned);
    return rc::ok;
}

// The limit is on the word as typed, without the dot that is added below. An empty operand is
// valid and means no extension.
int set_macroext(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    if (word.size() > 10) {
        editor.display_error(Message::operand_longer_than_10, word);
        return rc::invalid_operand;
    }
    editor.settings.macroext = word.empty() ? std::string() : "." + std::string(word);
    return rc::ok;
}

int set_dirinclude(Editor& editor, std::string_view operands) {
    if (strip_blanks(operands).empty()) return fail(editor, Message::too_few_operands);
    auto kinds = parse_dirinclude(operands);
    // On failure error() holds what could not be accepted, and that is what the message shows.
    if (!kinds) return fail(editor, Message::invalid_operand, kinds.error());
    editor.settings.dirinclude = *kinds;
    return rc::ok;
}

int set_defsort(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    auto field = find_keyword<SortField>(defsort_words, words[0]);
    if (!field) return fail(editor, Message::invalid_operand, words[0]);
    // The direction is not carried over from the last DEFSORT: without a second word the order is
    // ascending.
    bool descending = false;
    if (words.size() == 2) {
        if (match_abbreviation("descending", words[1], 1))
            descending = true;
        else if (!match_abbreviation("ascending", words[1], 1))
            return fail(editor, Message::invalid_operand, words[1]);
    }
    editor.settings.defsort_field = *field;
    editor.settings.defsort_descending = descending;
    const FileDescriptor* file = editor.file();
    if (file && file->pseudo_kind == PseudoKind::directory) {
        // With a directory listing on the screen the listing is made again, so that the new order
        // shows at once. The settings are stored before this, as the listing depends on them. The
        // argument is a new string, so it does not change if the command refills directory_listing
        // while it runs.
        const DirectoryListing& listing = editor.directory_listing;
        return command_directory(editor, listing.directory + listing.mask);
    }
    return rc::ok;
}

int set_printer(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    // Tested before the number of words, so OPTION gets its own message whatever follows it.
    if (!words.empty() && match_abbreviation("option", words[0], 6)) {
        editor.display_error(Message::printing_error, "OPTIONS not supported on this platform");
        return rc::invalid_operand;
    }
    if (words.empty()) return fail(editor, Message::too_few_operands);
    if (words.size() > 1) return fail(editor, Message::too_many_operands);
    editor.settings.printer = strip_blanks(operands);
    return rc::ok;
}

int set_xterminal(Editor& editor, std::string_view operands) {
    std::string_view text = strip_blanks(operands);
    if (text.empty()) return fail(editor, Message::invalid_operand, text);
    if (text.size() > 1000) return fail(editor, Message::operand_too_long, text);
    // The text is stored whole, with the blanks inside it, so it may hold more than one word.
    editor.settings.xterminal = text;
    return rc::ok;
}

int set_eolout(Editor& editor, std::string_view operands) {
    // The operand is matched as it came, without being split into words.
    auto value = exact_or_abbreviated<EolOut>(eolout_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    // Only a warning: the value is stored all the same. NONE adds nothing to a line and needs no
    // warning.
    if (editor.options.display_length > 0 && *value != EolOut::none)
        editor.display_error(Message::text_only,
                             "Warning: Setting EOLOUT will result in extra characters appended to each line on "
                             "SAVE/FILE!");
    editor.file()->settings.eolout = *value;
    // init_file_defaults() reads this default, so files loaded later start with the new value as
    // well. Files already in the ring other than the current one keep theirs.
    editor.settings.eolout_default = *value;
    editor.settings.eolout_given = true;
    return rc::ok;
}

int set_trailing(Editor& editor, std::string_view operands) {
    auto value = find_keyword<Trailing>(trailing_words, operands);
    if (!value) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    // The focus line is stored first and loaded again after, so that its blanks do not come back
    // from the editing buffer as a change.
    commit_line_buffer(editor);
    FileDescriptor& file = *editor.file();
    file.settings.trailing = *value;
    // Only OFF changes the lines held in memory, and not while a display length is set. The other
    // values are just stored.
    if (*value == Trailing::off && editor.options.display_length == 0) {
        for (LineNode* line = file.lines.top()->next; line != file.lines.bottom(); line = line->next) {
            // Gives the index of the last character that is not a space: 1 for "ab  ", so the line
            // is cut to 2. A line that is empty or all spaces gives npos and becomes empty. A tab
            // at the end stays.
            size_t end = line->text.find_last_not_of(' ');
            line->text.resize(end == std::string::npos ? 0 : end + 1);
        }
    }
    load_line_buffer(editor);
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

namespace {

// Goes by the last dot: "gz" for "a.tar.gz", and nothing for "a" or "a.". The result points into
// the name it was given.
std::string_view extension_of(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

int item_fname(Editor& editor, const ItemRequest&, ItemValues& values) {
    const std::string& name = editor.file()->name;
    // Without a dot rfind() gives npos, the largest size_t, so min() picks the full length and the
    // whole name is reported.
    values.push_back(name.substr(0, std::min(name.rfind('.'), name.size())));
    return 0;
}

int item_fext(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(extension_of(editor.file()->name));
    return 0;
}

int item_fpath(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.file()->path);
    return 0;
}

int item_fmode(Editor&, const ItemRequest&, ItemValues& values) {
    // Files live in one tree, not on drives: the root stands for the drive.
    values.emplace_back("/");
    return 0;
}

int item_filename(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.file()->name);
    return 0;
}

int item_efileid(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    // The full name comes first and the name as typed second. After a rename the second is the
    // directory and name put together by rename_current_file().
    values = {file.full_name(), file.name_as_typed};
    return 0;
}

int item_filestatus(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    // Either is enough: the editor as a whole may be read-only, or just this file on disk.
    bool readonly = editor.is_readonly() || file.disk_status == DiskStatus::readonly;
    values = {"NONE", readonly ? "READONLY" : "READWRITE",
              std::string(eolout_name(static_cast<EolOut>(file.eol_read)))};
    return 0;
}

int item_dirfileid(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    values.push_back(file.path);
    if (file.pseudo_kind == PseudoKind::directory) {
        LineNumber number = reported_line(editor);
        const LineNode& line = line_at(editor, number);
        // On the top or bottom line of a listing there is no entry, so only the path is reported
        // and the second value is missing.
        if (!file.lines.is_sentinel(&line)) {
            std::string_view text = line_text(editor, number);
            // The entry's name is taken from index 38 of the row to its end. The length is tested
            // first because substr() throws when the start lies beyond the text; a shorter row
            // gives an empty value.
            values.emplace_back(text.size() > 38 ? text.substr(38) : std::string_view());
        }
    }
    return 0;
}

int item_size(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.file()->lines.count()));
    return 0;
}

int item_backup(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The kind comes from the current file and the suffix from the editor, in the order
    // set_backup() takes them.
    values = {std::string(backup_name(editor.file()->settings.backup)), editor.settings.backup_suffix};
    return 0;
}

int item_autosave(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::int64_t every = editor.file()->settings.autosave;
    values.push_back(every == 0 ? "OFF" : number_text(every));
    return 0;
}

int item_alt(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    // The same order as the operands of set_alt(): the autosave count, then the save count.
    values = {number_text(file.alt_autosave), number_text(file.alt_save)};
    return 0;
}

int item_eolout(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(eolout_name(editor.file()->settings.eolout));
    return 0;
}

int item_trailing(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Indexed by the value of Trailing, so the order has to be that of its enumerators and not
    // that of trailing_words above. A new enumerator needs an entry here as well.
    constexpr std::array<std::string_view, 5> names = {"OFF", "ON", "SINGLE", "EMPTY", "REMOVE"};
    values.emplace_back(names[static_cast<size_t>(editor.file()->settings.trailing)]);
    return 0;
}

int item_macroext(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::string_view extension = editor.settings.macroext;
    // set_macroext() stores the extension with a dot in front; the dot is taken off so that the
    // value reads as it was typed.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    values.emplace_back(extension);
    return 0;
}

int item_dirinclude(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(format_dirinclude(editor.settings.dirinclude));
    return 0;
}

int item_defsort(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Indexed by the value of SortField, whose order differs from that of defsort_words. The names
    // and the enumerators have to change together, or QUERY would report the wrong field.
    constexpr std::array<std::string_view, 6> names = {"OFF", "DIRECTORY", "SIZE", "NAME", "DATE", "TIME"};
    values = {std::string(names[static_cast<size_t>(editor.settings.defsort_field)]),
              editor.settings.defsort_descending ? "DESCENDING" : "ASCENDING"};
    return 0;
}

}  // namespace pux
