// Keyword and value items that other parts of the editor read when they act: INPUTMODE, INTERFACE,
// CMDARROWS, NEWLINES, MSGMODE, BOUNDMARK, AUTOSCROLL, EQUIVCHAR, CLEARERRORKEY, LASTOP, PSCREEN,
// READONLY, REXXHALT, REXXOUTPUT, TYPEAHEAD, COMPAT and the items that are accepted but do nothing.
#include <array>

#include <fmt/format.h>

#include "editor/commands/selection.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/settings/compat_defaults.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/keywords.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// Narrows the view by moving its ends and copies nothing, so the result points into the caller's
// text and lives no longer than that does. Only blanks and tabs go, and blanks between words stay.
// Text made up of blanks alone comes back empty, which the setters then have to handle.
std::string_view strip_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Each row holds the word, the shortest abbreviation accepted and the value stored. The 0 for
// "aligned" is the value item_newlines tests for, so the two must change together.
constexpr auto newlines_words = std::to_array<Keyword<std::uint8_t>>({{"aligned", 1, 0}, {"left", 1, 1}});
// The minimum lengths keep similar words apart: "tr" is enough for "trunc", while "tabs" needs
// "tab", so a lone "t" selects neither. The value 0 stands for off.
constexpr auto boundmark_words = std::to_array<Keyword<std::uint8_t>>({
    {"zone", 1, 1},
    {"trunc", 2, 2},
    {"margins", 2, 3},
    {"tabs", 3, 4},
    {"verify", 1, 5},
    {"off", 3, 0},
});
// "force" must be written in full, and "on" and "off" cannot be shortened either, since each
// minimum equals the length of its word.
constexpr auto readonly_words = std::to_array<Keyword<ReadOnly>>(
    {{"on", 2, ReadOnly::on}, {"off", 3, ReadOnly::off}, {"force", 5, ReadOnly::force}});

// The compatibility keywords: the editor's own, and those of the host, desktop, windowed desktop and
// panel modes.
constexpr auto compat_words = std::to_array<Keyword<std::uint8_t>>({
    {"pux", 1, 1},
    {"xedit", 1, 2},
    {"kedit", 1, 4},
    {"keditw", 6, 8},
    {"ispf", 1, 16},
});

}  // namespace

// Turns a stored mode back into its keyword by searching compat_words by value, so 4 gives "kedit"
// and 8 gives "keditw". A value that no row holds is named "pux". The view returned refers to the
// table's own words.
std::string_view compat_name(std::uint8_t mode) {
    for (const auto& keyword : compat_words)
        if (keyword.value == mode) return keyword.word;
    return "pux";
}

// The mode is settled in a local first and reaches the view only after a word has matched, so an
// unknown or empty operand leaves the current mode as it was. The result is kept in the current
// view's settings, not in the editor-wide ones.
int set_inputmode(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    InputMode mode = InputMode::off;
    if (match_abbreviation("off", word, 3))
        mode = InputMode::off;
    else if (match_abbreviation("full", word, 2))
        mode = InputMode::full;
    else if (match_abbreviation("line", word, 2))
        mode = InputMode::line;
    else
        return invalid(editor, operands);
    editor.view()->settings.inputmode = mode;
    return rc::ok;
}

int set_interface(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    if (match_abbreviation("classic", word, 7))
        editor.settings.interface_cua = false;
    else if (match_abbreviation("cua", word, 3))
        editor.settings.interface_cua = true;
    else
        return too_few(editor);
    return rc::ok;
}

// The choice is kept as one flag for the whole editor: true for "retrieve", false for "tab".
// item_cmdarrows turns the same flag back into the word.
int set_cmdarrows(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    if (match_abbreviation("tab", word, 1))
        editor.settings.cmdarrows_retrieve = false;
    else if (match_abbreviation("retrieve", word, 1))
        editor.settings.cmdarrows_retrieve = true;
    else
        return invalid(editor, operands);
    return rc::ok;
}

int set_newlines(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 1);
    if (words.empty()) return too_few(editor);
    auto value = find_keyword<std::uint8_t>(newlines_words, words[0]);
    if (!value) return invalid(editor, words[0]);
    editor.view()->settings.newlines = *value;
    return rc::ok;
}

// The first word gives the on or off state. A second word is optional but must be an abbreviation
// of "short" or "long", and it is checked before anything is stored, so a bad second word leaves
// the mode unchanged.
int set_msgmode(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return too_few(editor);
    auto on = parse_on_off(editor, words[0]);
    if (!on) return rc::invalid_operand;
    if (words.size() == 2 && !match_abbreviation("short", words[1], 1) && !match_abbreviation("long", words[1], 1))
        return invalid(editor, words[1]);
    editor.view()->settings.msgmode = *on;
    return rc::ok;
}

// Two words are asked for although one is used, so that a surplus operand shows up as a second
// element and can be refused.
int set_boundmark(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return too_few(editor);
    if (words.size() > 1) return too_many(editor);
    auto value = find_keyword<std::uint8_t>(boundmark_words, words[0]);
    if (!value) return invalid(editor, words[0]);
    editor.view()->settings.boundmark = *value;
    return rc::ok;
}

// One signed number carries all three forms: 0 is off, -1 is half, and a count is stored as
// itself. "OFF" stores 0, "H" stores -1 and "5" stores 5. item_autoscroll decodes by sign, so
// another special form would need its own negative value and a matching test there.
int set_autoscroll(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 1);
    if (words.empty()) return too_few(editor);
    std::int64_t lines = 0;
    if (match_abbreviation("off", words[0], 3)) {
        lines = 0;
    } else if (match_abbreviation("half", words[0], 1)) {
        lines = -1;
    } else {
        auto n = parse_count(editor, words[0]);
        if (!n) return rc::invalid_operand;
        lines = *n;
    }
    editor.view()->settings.autoscroll = lines;
    return rc::ok;
}

// The operand must be exactly one character once the blanks around it are gone, so a blank or tab
// can't become the equivalence character. set_compat compares its operands with the character
// stored here.
int set_equivchar(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    if (word.empty()) return too_few(editor);
    if (word.size() > 1) {
        editor.display_error(Message::operand_too_long, word);
        return rc::invalid_operand;
    }
    editor.settings.equivchar = word.front();
    return rc::ok;
}

int set_clearerrorkey(Editor& editor, std::string_view operands) {
    std::string_view word = strip_blanks(operands);
    // The asterisk is kept as it stands and never goes through the key lookup below.
    if (word == "*") {
        editor.settings.clearerrorkey.assign(1, '*');
        return rc::ok;
    }
    int code = find_key_code(word);
    if (code < 0) {
        editor.display_error(Message::invalid_key_name, word);
        return rc::invalid_operand;
    }
    // The key is stored under the name found for its code, not as it was typed, so the setting
    // holds the spelling that find_key_name gives. The lookup result is used directly, which
    // relies on the check above having ruled out negative codes.
    editor.settings.clearerrorkey = std::string(find_key_name(code)->name);
    return rc::ok;
}

// Splits into an operation name and the rest. The name is stripped of blanks, but the text after
// it is split with Strip::none, so that blanks belonging to the remembered operand are not trimmed
// away.
int set_lastop(Editor& editor, std::string_view operands) {
    auto words = split_operands(operands, 2, " \t", {Strip::both, Strip::none});
    if (words.size() < 2) return too_few(editor);
    for (size_t i = 0; i < last_operation_names.size(); ++i) {
        if (!match_abbreviation(last_operation_names[i].command, words[0], last_operation_names[i].min_abbrev))
            continue;
        // The position in last_operation_names is used as the LastOp value, so the table must stay
        // in the same order as the enumeration. item_lastop depends on the same match.
        editor.last_operations.set(static_cast<LastOp>(i), words[1]);
        return rc::ok;
    }
    return invalid(editor, words[0]);
}

int set_pscreen(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    for (size_t i = 0; i < std::min<size_t>(words.size(), 2); ++i) {
        // The digit check comes first, so the conversion sees only text already known to be a
        // number. Zero is refused as well: "0 80" fails on its first word, while "24 80" passes.
        if (!is_number(words[i]) || saturated_number(words[i]) == 0) {
            editor.display_error(Message::invalid_number, words[i]);
            return rc::invalid_operand;
        }
    }
    // The terminal's size is the terminal's own; nothing is stored.
    return rc::ok;
}

// One word sets the editor-wide state; adding "file" sets the current file's own state and leaves
// the editor-wide one alone. All words are checked before either is written.
int set_readonly(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return too_few(editor);
    auto value = find_keyword<ReadOnly>(readonly_words, words[0]);
    if (!value) return invalid(editor, words[0]);
    if (words.size() == 1) {
        editor.settings.readonly = *value;
        return rc::ok;
    }
    if (!match_abbreviation("file", words[1], 1)) return invalid(editor, words[1]);
    if (!editor.file()) {
        editor.display_error(Message::empty_ring);
        return rc::invalid_operand;
    }
    // The file settings hold this state as an integer, hence the cast from the enumeration.
    editor.file()->settings.readonly = static_cast<std::int64_t>(*value);
    return rc::ok;
}

int set_rexxhalt(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.size() < 2) return too_few(editor);
    // The pointer picks which limit to change, but the write waits until the second word has been
    // accepted. A bad count therefore leaves the old limit in force.
    std::int64_t* limit = nullptr;
    if (match_abbreviation("command", words[0], 1))
        limit = &editor.settings.rexxhalt_commands;
    else if (match_abbreviation("function", words[0], 1))
        limit = &editor.settings.rexxhalt_functions;
    else
        return invalid(editor, words[0]);
    // Zero is the stored form of "off", and item_rexxhalt shows it as OFF. A count of 0, if
    // bounded_count lets it through, would thus mean the same as "off".
    std::int64_t n = 0;
    if (!match_abbreviation("off", words[1], 3)) {
        if (!is_number(words[1])) return invalid(editor, words[1]);
        auto count = bounded_count(editor, words[1]);
        if (!count) return rc::invalid_operand;
        n = *count;
    }
    *limit = n;
    return rc::ok;
}

int set_rexxoutput(Editor& editor, std::string_view operands) {
    // Output already gathered for the running macro would be lost if it went elsewhere midway.
    if (editor.in_macro && editor.settings.rexxoutput_file && editor.rexx_run.output_started && editor.rexx_output) {
        editor.display_error(Message::text_only, "Error: Unable to alter REXXOUTPUT settings");
        return rc::invalid_operand;
    }
    // The destination and the limit are both required. The limit is read in the same way for
    // "file" and "display", and one stored value serves both.
    auto words = split_words(operands, 2);
    if (words.size() < 2) return too_few(editor);
    if (match_abbreviation("file", words[0], 1))
        editor.settings.rexxoutput_file = true;
    else if (match_abbreviation("display", words[0], 1))
        editor.settings.rexxoutput_file = false;
    else
        return invalid(editor, words[0]);
    auto limit = bounded_count(editor, words[1]);
    if (!limit) return rc::invalid_operand;
    editor.settings.rexxoutput_limit = *limit;
    return rc::ok;
}

int set_typeahead(Editor& editor, std::string_view operands) {
    // Without a terminal there is nothing to look ahead in.
    if (!editor.curses_running) return rc::ok;
    auto value = parse_on_off(editor, operands);
    if (!value) return rc::invalid_operand;
    editor.settings.typeahead = *value;
    return rc::ok;
}

// Shows a message but returns rc::ok, so a caller that tests the return code sees success. The
// operands are ignored.
int set_not_implemented(Editor& editor, std::string_view) {
    editor.display_error(Message::text_only, "This command not yet implemented");
    return rc::ok;
}

// Takes up to three modes in the order look, feel, keys, then rebuilds what depends on them:
// globals, key definitions, defaults, and the current view and file. Four words are asked for so
// that a fourth can be detected and refused.
int set_compat(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 4);
    if (words.empty()) return too_few(editor);
    if (words.size() > 3) return too_many(editor);
    // Starting from the current modes means that words left out keep their values. With an
    // equivalence character of "=", the operands "= kedit" keep the look, set the feel to 4 and
    // keep the keys. Working on a copy also means that an unknown word in any position returns
    // before a setting has changed.
    std::array<std::uint8_t, 3> modes = {editor.settings.compat_look, editor.settings.compat_feel,
                                         editor.settings.compat_keys};
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].size() == 1 && words[i].front() == editor.settings.equivchar) continue;
        auto mode = find_keyword<std::uint8_t>(compat_words, words[i]);
        if (!mode) return invalid(editor, words[i]);
        modes[i] = *mode;
    }
    EditorSettings& settings = editor.settings;
    // Must be read before compat_keys is overwritten below, or the comparison that decides whether
    // to load a key set would always find them equal.
    std::uint8_t old_keys = settings.compat_keys;
    settings.compat_look = modes[0];
    settings.compat_feel = modes[1];
    settings.compat_keys = modes[2];
    apply_feel_globals(settings);
    // A key set loads only when KEYS changes, so that the user's own definitions stay otherwise.
    if (settings.compat_keys != old_keys)
        if (int code = define_key_set(editor, settings.compat_keys); code != rc::ok) return code;
    apply_look_globals(settings);
    // Both sets of defaults are computed from the settings, so this has to follow the storing of
    // the three modes. They are kept in the editor, and the code below copies them into the
    // current view and file.
    editor.view_defaults = compat_view_defaults(settings);
    editor.file_defaults = compat_file_defaults(settings);
    // The current view and file start again from the defaults; the file keeps its changes, and the
    // line end it was read with until SET EOLOUT chose one.
    if (ViewDetails* view = editor.view()) {
        // The line buffer is committed while the old view and file settings are still in place and
        // loaded again at the end, once the new ones are complete. Replacing the settings between
        // these two calls keeps the buffer from spanning the change.
        commit_line_buffer(editor);
        view->settings = editor.view_defaults;
        FileDescriptor& file = *view->file;
        FileSettings defaults = editor.file_defaults;
        if (!settings.eolout_given) defaults.eolout = file.settings.eolout;
        // Carries over the state that SET READONLY with "file" stored, so a change of
        // compatibility mode does not make a protected file writable. It has to be copied before
        // the whole settings structure is replaced.
        defaults.readonly = file.settings.readonly;
        file.settings = defaults;
        set_look_colours(settings, file, false);
        // Colouring may have been switched by the new defaults. When it is off the parser is
        // dropped; when it is on, a parser already attached is kept and a search is made only if
        // there is none.
        if (!file.settings.colouring_on)
            file.parser = nullptr;
        else if (!file.parser)
            find_parser_for_file(editor.syntax, file);
        load_line_buffer(editor);
    }
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_inputmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Indexed by the numeric value of InputMode, so the order here must follow the enumeration's,
    // and a new mode needs a new entry.
    constexpr std::array<std::string_view, 3> names = {"OFF", "FULL", "LINE"};
    values.emplace_back(names[static_cast<size_t>(editor.view()->settings.inputmode)]);
    return 0;
}

int item_interface(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.interface_cua ? "CUA" : "CLASSIC");
    return 0;
}

int item_cmdarrows(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.cmdarrows_retrieve ? "RETRIEVE" : "TAB");
    return 0;
}

int item_newlines(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.newlines == 0 ? "ALIGNED" : "LEFT");
    return 0;
}

int item_msgmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {std::string(on_off(editor.view()->settings.msgmode)), "LONG"};
    return 0;
}

int item_autoscroll(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::int64_t lines = editor.view()->settings.autoscroll;
    // Reads back the encoding of set_autoscroll: 0 gives OFF, a negative value gives HALF, and 12
    // gives "12".
    values.push_back(lines == 0 ? "OFF" : lines < 0 ? "HALF" : number_text(lines));
    return 0;
}

int item_equivchar(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Builds a string of one character, the count coming first and the character second.
    values.emplace_back(1, editor.settings.equivchar);
    return 0;
}

// With no operand or "*", reports all the operations; otherwise only the first whose abbreviation
// matches. A query for all of them displays its own lines and returns item_done, while other calls
// get the lines in values and a 0. For a single operation the name and its text are separate
// values.
int item_lastop(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string_view operand = request.operand;
    bool query = request.call == item_query;
    if (operand.empty() || operand == "*") {
        for (size_t i = 0; i < last_operation_names.size(); ++i)
            values.push_back(fmt::format("{}{} {}", query ? "lastop " : "", last_operation_names[i].command,
                                         editor.last_operations.get(static_cast<LastOp>(i))));
        if (query) {
            for (const std::string& line : values) editor.display_error(Message::text_only, line);
            return item_done;
        }
        return 0;
    }
    for (size_t i = 0; i < last_operation_names.size(); ++i) {
        const LastOperationName& name = last_operation_names[i];
        if (!match_abbreviation(name.command, operand, name.min_abbrev)) continue;
        const std::string& text = editor.last_operations.get(static_cast<LastOp>(i));
        values = {std::string(name.command), text};
        return 0;
    }
    // Only a query displays the bad operand; other callers learn of it through item_failed alone.
    if (query) editor.display_error(Message::invalid_operand, operand);
    return item_failed;
}

int item_pscreen(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {number_text(editor.screen.terminal_rows), number_text(editor.screen.terminal_columns)};
    return 0;
}

// FORCE is reported from the editor-wide setting and takes precedence. Otherwise the answer is ON
// if either the editor counts as read-only or the file's disk status is readonly, so ON can appear
// without SET READONLY having been used.
int item_readonly(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    if (editor.settings.readonly == ReadOnly::force)
        values.emplace_back("FORCE");
    else
        values.emplace_back(on_off(editor.is_readonly() || file.disk_status == DiskStatus::readonly));
    return 0;
}

int item_rexxhalt(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Shared by both limits so that a stored 0 reads as OFF in each; 500 would read as "500".
    auto limit = [](std::int64_t n) { return n == 0 ? std::string("OFF") : number_text(n); };
    values = {limit(editor.settings.rexxhalt_commands), limit(editor.settings.rexxhalt_functions)};
    return 0;
}

int item_rexxoutput(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {editor.settings.rexxoutput_file ? "FILE" : "DISPLAY", number_text(editor.settings.rexxoutput_limit)};
    return 0;
}

int item_compat(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The order look, feel, keys is the one set_compat reads its operands in, so the three values
    // reported can be given back to it unchanged.
    for (std::uint8_t mode : {editor.settings.compat_look, editor.settings.compat_feel, editor.settings.compat_keys})
        values.push_back(uppercase(compat_name(mode)));
    return 0;
}

}  // namespace pux
