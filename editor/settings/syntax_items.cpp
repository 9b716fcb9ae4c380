// The items of syntax colouring: the colours of the elements (ECOLOUR), whether and by which parser
// a file is coloured (COLOURING), the AUTOCOLOUR associations, loading parsers (PARSER) and the
// elements a view shows (HEADER).
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "editor/commands/selection.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/macro_files.h"
#include "editor/core/operands.h"
#include "editor/screen/highlighting/builtin_parsers.h"
#include "editor/screen/highlighting/highlighter.h"
#include "editor/screen/highlighting/screen_highlight.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/keywords.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"
#include "platform/files.h"

namespace pux {

namespace {

// Sets and reports syntax colouring, which lives in three places: the file holds its element
// colours and a pointer to its parser, the editor's syntax object owns the parsers and the
// associations, and the view holds the bits of the elements it shows. The set handlers split their
// operands, check them and only then change that state, returning an rc code. Because files point
// to parsers without owning them, replacing a parser or an association also goes through the views
// of the ring. The item handlers report the same state, and item_synelem asks the highlighter what
// one cell of the screen holds.
int parser_not_defined(Editor& editor, std::string_view name) {
    editor.display_error(Message::parser_not_defined, name);
    return rc::invalid_operand;
}

// The first word and the rest, both stripped.
std::pair<std::string_view, std::string_view> word_and_rest(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    // A word that runs to the end of the text finds no blank; min turns npos into the text's size
    // so that the rest comes out empty.
    size_t end = std::min(text.size(), text.find_first_of(" \t", start));
    std::string_view rest = text.substr(end);
    size_t first = rest.find_first_not_of(" \t");
    rest = first == std::string_view::npos ? std::string_view() : rest.substr(first);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return {text.substr(start, end - start), rest};
}

bool ends_with_word(std::string_view text, std::string_view word) {
    // The size is tested first because the subtraction would wrap round for a text shorter than
    // the word.
    return text.size() >= word.size() && equal_ignore_case(text.substr(text.size() - word.size()), word);
}

}  // namespace

int set_ecolour(Editor& editor, std::string_view operands) {
    auto [element, rest] = word_and_rest(operands);
    if (rest.empty()) return too_few(editor);
    // Attribute words that end in ON or OFF add or remove attributes; anything else is a colour.
    bool modifiers = ends_with_word(rest, "on") || ends_with_word(rest, "off");
    if (element.size() != 1) return invalid(editor, element);
    // The asterisk means all elements only when attributes are switched. The index is then -1, and
    // the loop below passes over every element instead of using it.
    bool all = modifiers && element == "*";
    int index = all ? -1 : syntax_colour_index(element.front());
    if (!all && index < 0) return invalid(editor, element);
    FileDescriptor& file = *editor.file();
    bool colour_terminal = editor.screen.colour_terminal;
    if (!modifiers) {
        // The colour is parsed into a copy that starts from the present one, and stored only on
        // success, so a bad specification leaves the file's colour as it was.
        ColourAttribute colour = file.ecolours[static_cast<size_t>(index)];
        if (int code = parse_colour_spec(editor, rest, colour, colour_terminal); code != rc::ok) return code;
        file.ecolours[static_cast<size_t>(index)] = colour;
        return rc::ok;
    }
    ColourModifiers change;
    if (int code = parse_colour_modifiers(editor, rest, colour_terminal, change); code != rc::ok) return code;
    for (int i = 0; i < syntax_colour_count; ++i) {
        if (!all && i != index) continue;
        ColourAttribute& colour = file.ecolours[static_cast<size_t>(i)];
        // Only the named attribute bits change, for colour and mono alike. With 0101 set,
        // switching 0010 on gives 0111; switching 0100 off from 0101 gives 0001.
        if (change.on) {
            colour.attributes = static_cast<std::uint8_t>(colour.attributes | change.attributes);
            colour.mono = static_cast<std::uint8_t>(colour.mono | change.mono);
        } else {
            colour.attributes = static_cast<std::uint8_t>(colour.attributes & ~change.attributes);
            colour.mono = static_cast<std::uint8_t>(colour.mono & ~change.mono);
        }
    }
    return rc::ok;
}

// Keeps three things in step: whether the file is coloured, by which parser, and whether that
// parser was chosen automatically. An unknown parser or a missing word returns before any of them
// changes.
int set_colouring(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() > 2) return too_many(editor);
    auto on = parse_on_off(editor, words[0]);
    if (!on) return rc::invalid_operand;
    FileDescriptor& file = *editor.file();
    if (!*on) {
        file.settings.colouring_on = false;
        // The parser is dropped along with the switch, so turning colouring on again has to say
        // AUTO or name a parser.
        file.parser = nullptr;
        return rc::ok;
    }
    if (words.size() < 2) return too_few(editor);
    if (match_abbreviation("auto", words[1], 4)) {
        // The choice is made afresh: a parser named before goes when no association applies.
        file.parser = nullptr;
        find_parser_for_file(editor.syntax, file);
        file.settings.colouring_auto = true;
    } else {
        const ParserDefinition* parser = editor.syntax.find(words[1]);
        if (!parser) return parser_not_defined(editor, words[1]);
        file.parser = parser;
        // A parser given by name ends the automatic choice, and item_colouring then reports the
        // name in place of AUTO.
        file.settings.colouring_auto = false;
    }
    file.settings.colouring_on = true;
    return rc::ok;
}

int set_autocolour(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 4);
    if (words.size() < 2) return too_few(editor);
    if (words.size() > 3) return too_many(editor);
    bool magic = words.size() == 3;
    if (magic && !match_abbreviation("magic", words[2], 5)) return invalid(editor, words[2]);
    std::vector<AutocolourEntry>& entries = editor.syntax.autocolours;
    // An entry is the same only if it is of the same kind: a mask never replaces a magic entry of
    // equal text, nor the reverse. Case is ignored.
    auto same = [&](const AutocolourEntry& entry) {
        return magic ? entry.is_magic() && equal_ignore_case(entry.magic, words[0])
                     : !entry.is_magic() && equal_ignore_case(entry.mask, words[0]);
    };
    auto old = std::find_if(entries.begin(), entries.end(), same);
    // Applies an association at once to the files already in the ring; a null parser takes their
    // colouring away.
    auto give = [&](const AutocolourEntry& entry, const ParserDefinition* parser) {
        for (ViewDetails& view : editor.ring.views())
            if (autocolour_entry_matches(*view.file, entry)) view.file->parser = parser;
    };
    if (match_abbreviation("*null", words[1], 5)) {
        // Removing an association that does not exist is no error. The files are dealt with before
        // the erase, since old refers to the entry being erased.
        if (old != entries.end()) {
            give(*old, nullptr);
            entries.erase(old);
        }
        return rc::ok;
    }
    // The parser must already be loaded; the association keeps a pointer to it, not its name.
    const ParserDefinition* parser = editor.syntax.find(words[1]);
    if (!parser) return parser_not_defined(editor, words[1]);
    AutocolourEntry entry{.parser = parser};
    (magic ? entry.magic : entry.mask) = words[0];
    // The position is kept as an index because push_back may move the vector's storage and make
    // old invalid. The list's size stands for no old entry.
    size_t old_index = old == entries.end() ? entries.size() : static_cast<size_t>(old - entries.begin());
    entries.push_back(entry);
    give(entry, parser);
    // The new entry is last, so a smaller index means there is an old one to remove. With 3
    // entries and the old one at 1, the list grows to 4 and entry 1 goes. With none, the index is
    // 3, equal to the last position, and nothing is erased.
    if (old_index < entries.size() - 1) entries.erase(entries.begin() + static_cast<long>(old_index));
    return rc::ok;
}

// Loads a parser under the name in the first word, from a built-in definition or a file. Both
// sources only fill text and file_name, so loading and replacing are the same for either.
int set_parser(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.size() < 2) return too_few(editor);
    if (words.size() > 2) return too_many(editor);
    const std::string& name = words[0];
    std::string text;
    std::string file_name;
    // A leading asterisk picks a built-in definition; any other word is looked up as a file in the
    // way macros are, with .pld as the extension.
    if (words[1].starts_with('*')) {
        const BuiltinParser* builtin = find_builtin_parser(words[1]);
        if (!builtin) return parser_not_defined(editor, words[1]);
        text = builtin->text;
        file_name = builtin->file_name;
    } else {
        MacroLookup found = find_macro_file(editor, words[1], ".pld");
        if (found.result != 0) {
            editor.display_error(found.error, found.path);
            return found.result;
        }
        auto read = platform::read_file(found.path);
        if (!read) {
            editor.display_error(Message::invalid_or_protected_file, found.path);
            return rc::invalid_operand;
        }
        text = std::move(*read);
        file_name = found.path;
    }
    ParserLoad load = load_parser_definition(
        text, name, file_name, {.regexp_syntax = editor.settings.regexp_syntax, .width = editor.settings.width});
    // A definition in error changes nothing: its half-read parser is never put on the list.
    if (load.rc != 0) {
        editor.display_error(Message::pld_error, load.message);
        return rc::invalid_operand;
    }
    // The new parser joins the list first, then files using the replaced one are pointed to it,
    // and only then is the old one erased. Erasing earlier would leave those files with pointers
    // to a parser that is gone.
    SyntaxParsers::Added added = editor.syntax.add(std::move(load.parser));
    if (added.replaced) {
        for (ViewDetails& view : editor.ring.views())
            if (view.file->parser == added.replaced) view.file->parser = added.parser;
        editor.syntax.erase(added.replaced);
    }
    return rc::ok;
}

namespace {

// The number is the shortest abbreviation accepted: DIR is enough for directory, while the other
// names must be written in full.
constexpr auto element_words = std::to_array<Keyword<std::uint32_t>>({
    {"number", 6, element_number},
    {"comment", 7, element_comment},
    {"string", 6, element_string},
    {"keyword", 7, element_keyword},
    {"function", 8, element_function},
    {"header", 6, element_header},
    {"label", 5, element_label},
    {"match", 5, element_match},
    {"column", 6, element_column},
    {"postcompare", 11, element_postcompare},
    {"markup", 6, element_markup},
    {"directory", 3, element_directory},
    {"*", 1, all_elements},
});

}  // namespace

int set_header(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() > 2) return too_many(editor);
    auto bits = find_keyword<std::uint32_t>(element_words, words[0]);
    if (!bits) return invalid(editor, words[0]);
    // A missing second word is passed on as an empty string, so parse_on_off decides about it as
    // it does about any other word.
    auto on = parse_on_off(editor, words.size() > 1 ? words[1] : std::string());
    if (!on) return rc::invalid_operand;
    std::uint32_t& header = editor.view()->settings.header;
    // Only the chosen bits are touched, and the asterisk covers all elements in one step. The
    // change is made to the view, so another view of the same file keeps its own choice.
    header = *on ? header | *bits : header & ~*bits;
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_ecolour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const SyntaxColours& colours = editor.file()->ecolours;
    std::string_view word = request.operand;
    // -1 stands for every element, the answer to an empty operand or an asterisk; otherwise it is
    // the index of the one element asked for.
    int only = -1;
    if (!word.empty() && word != "*") {
        if (word.size() != 1 || syntax_colour_index(word.front()) < 0) return item_failed;
        only = syntax_colour_index(word.front());
    }
    for (int i = 0; i < syntax_colour_count; ++i)
        if (only < 0 || i == only)
            values.push_back(
                fmt::format("{} {}", syntax_colour_letter(i), colour_text(editor, colours[static_cast<size_t>(i)])));
    return 0;
}

int item_colouring(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    const FileSettings& s = file.settings;
    if (!s.colouring_on) {
        values.emplace_back("OFF");
        return 0;
    }
    // Colouring can be on with no parser, for instance when AUTO finds no association; the parser
    // is then reported as NULL.
    std::string parser = file.parser ? file.parser->name : "NULL";
    // The second value tells how the parser was chosen and the third which it is: ON AUTO and the
    // name for an automatic choice, ON and the name twice for a named one.
    values = {"ON", s.colouring_auto ? "AUTO" : parser, parser};
    return 0;
}

int item_autocolour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const auto& entries = editor.syntax.autocolours;
    auto parser_name = [](const AutocolourEntry& entry) {
        return entry.parser ? entry.parser->name : std::string("NULL");
    };
    std::string_view name = request.call == item_query ? "autocolour" : "";
    if (request.operand.empty() || request.operand == "*") {
        // An entry made by set_autocolour fills either mask or magic and leaves the other empty,
        // so printing both side by side shows just the one in use.
        for (const AutocolourEntry& entry : entries)
            values.push_back(fmt::format("{}{} {}{}", entry.mask, entry.magic, parser_name(entry),
                                         entry.is_magic() ? " MAGIC" : ""));
        return request.call == item_query ? show_entries(editor, name, values) : 0;
    }
    // Masks are searched before magic entries, so when the same text exists as both, the mask is
    // reported.
    auto found = std::find_if(entries.begin(), entries.end(), [&](const AutocolourEntry& entry) {
        return !entry.is_magic() && equal_ignore_case(entry.mask, request.operand);
    });
    if (found == entries.end())
        found = std::find_if(entries.begin(), entries.end(), [&](const AutocolourEntry& entry) {
            return entry.is_magic() && equal_ignore_case(entry.magic, request.operand);
        });
    if (found == entries.end())
        values = {std::string(request.operand), "NULL", ""};
    else
        values = {found->is_magic() ? found->magic : found->mask, parser_name(*found),
                  found->is_magic() ? "MAGIC" : ""};
    if (request.call == item_query) {
        // The blank is added only along with the word MAGIC, so that the line for a mask or an
        // unknown name does not end in one.
        std::string magic = values[2].empty() ? "" : " " + values[2];
        editor.display_error(Message::text_only, fmt::format("{} {} {}{}", name, values[0], values[1], magic));
        return item_done;
    }
    return 0;
}

int item_parser(Editor& editor, const ItemRequest& request, ItemValues& values) {
    if (request.operand.empty() || request.operand == "*") {
        for (const ParserDefinition& parser : editor.syntax.parsers)
            values.push_back(fmt::format("{} {}", parser.name, parser.file_name));
        return request.call == item_query ? show_entries(editor, "parser", values) : 0;
    }
    const ParserDefinition* parser = editor.syntax.find(request.operand);
    // An unknown parser is no failure: its name comes back with an empty file name.
    values = {std::string(request.operand), parser ? parser->file_name : std::string()};
    if (request.call == item_query) {
        editor.display_error(Message::text_only, fmt::format("parser {} {}", values[0], values[1]));
        return item_done;
    }
    return 0;
}

int item_header(Editor& editor, const ItemRequest& request, ItemValues& values) {
    // The place in this list is the bit number in the view's header setting, so the order must
    // match the element bits. The default 4095 has all twelve bits set and reports every element
    // ON; 4093 lacks bit 1 and reports COMMENT OFF.
    constexpr std::array<std::string_view, 12> elements = {"NUMBER",   "COMMENT",     "STRING", "KEYWORD",
                                                           "FUNCTION", "HEADER",      "LABEL",  "MATCH",
                                                           "COLUMN",   "POSTCOMPARE", "MARKUP", "DIRECTORY"};
    std::uint32_t bits = editor.view()->settings.header;
    for (size_t i = 0; i < elements.size(); ++i)
        values.push_back(fmt::format("{} {}", elements[i], on_off((bits >> i) & 1)));
    if (request.call == item_query) {
        for (const std::string& line : values) editor.display_error(Message::text_only, line);
        return item_done;
    }
    return 0;
}

// The syntax element at a cell of the file area: under the cursor, at a file position or at a row
// and column of the file area. The elements are worked out for the rows as they stand now, so the
// answer does not wait for the screen to be drawn.
int item_synelem(Editor& editor, const ItemRequest& request, ItemValues& values) {
    // The number of words picks the form: none or CURSOR for the cursor, two for a row and column,
    // three for FILE with a line and column. One word more than the longest form is asked for so
    // that a surplus shows.
    auto words = split_words(request.operand, 4);
    ViewDetails& view = *editor.view();
    // Called for its effect, since the result is not used; it comes before the rows and the
    // cursor's place are read below.
    current_screen_layout(editor);
    // Stays as it is when the cell asked for lies outside the file area or is not shown, so such a
    // request still gives an answer instead of failing.
    char kind = '?';
    // Shows the error itself, so its callers only have to return item_failed. Numbers too large
    // are held at max_number.
    auto number = [&](const std::string& word) -> std::optional<std::int64_t> {
        if (!valid_signed_integer(word) || word.empty()) {
            editor.display_error(Message::invalid_operand, word);
            return std::nullopt;
        }
        return saturated_number(word, max_number);
    };
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    // No operand means the same as CURSOR. A cursor on the command line or in the prefix area is
    // no error but leaves the kind unknown.
    if (words.empty() || (words.size() == 1 && match_abbreviation("cursor", words[0], 1))) {
        if (editor.curses_running && view.current_area == Area::file && !cursor_on_command_line(editor))
            kind = element_kind_at(editor, view.cursor_row, view.cursor_column);
    } else if (words.size() == 1) {
        editor.display_error(Message::too_few_operands);
        return item_failed;
    } else if (words.size() == 3) {
        if (!match_abbreviation("file", words[0], 1)) {
            editor.display_error(Message::too_many_operands);
            return item_failed;
        }
        auto line = number(words[1]);
        if (!line) return item_failed;
        auto column = number(words[2]);
        if (!column) return item_failed;
        // A file position can be answered only while its line is on the screen; a negative row
        // means that it is not.
        int row = find_row_of_line(current_screen_rows(editor), *line);
        // Turns a column of the line into one of the screen, counted from 0. With a verify_offset
        // of 1, column 10 is offset 9; a negative offset is scrolled off to the left.
        std::int64_t offset = *column - view.verify_offset;
        if (row >= 0 && offset >= 0 && offset < file_area_columns(editor))
            kind = element_kind_at(editor, row, static_cast<int>(offset));
    } else {
        auto row = number(words[0]);
        if (!row) return item_failed;
        auto column = number(words[1]);
        if (!column) return item_failed;
        // Rows and columns are given from 1 and used from 0, so row 1 and column 1 ask for cell 0,
        // 0. The limits are tested before the casts, which therefore always fit an int.
        if (*row >= 1 && *column >= 1 && *row <= max_number && *column <= max_number)
            kind = element_kind_at(editor, static_cast<int>(*row - 1), static_cast<int>(*column - 1));
    }
    values.emplace_back(element_kind_name(kind));
    return 0;
}

}  // namespace pux
