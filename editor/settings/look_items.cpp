// The items of the screen's looks: the values the status line shows (STATOPT), the control
// characters that colour reserved lines (CTLCHAR), the soft labels (SLK), the codes shown as
// themselves (ETMODE, NONDISP), the status line's place and the highlighted lines.
#include <algorithm>

#include <fmt/format.h>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/query_items.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// An entry at screen column 11 (1-based) therefore lands at index 0 of the text, and set_statopt
// refuses columns up to 10.
constexpr int status_message_column = 10;  // where the status line's message begins, 0-based
// Upper limit on the length of the built text, however wide the terminal is.
constexpr int most_status_text = 1010;
// The highest n accepted in NAME.n.
constexpr int most_value_index = 35;

// Reads an unsigned number, or gives nothing for text that is not one. The empty text and a lone
// "+" are tested for separately, as the digit check does not rule them out. Range checks are left
// to the callers, which each show their own message.
std::optional<std::int64_t> number_operand(std::string_view text) {
    if (!valid_positive_integer(text) || text.empty() || text == "+") return std::nullopt;
    return saturated_number(text);
}

int statopt_off(Editor& editor, const std::vector<std::string>& words) {
    // The caller has made sure of two words at least, so any other count means too many.
    if (words.size() != 2) return fail(editor, Message::too_many_operands);
    auto& list = editor.settings.statopt;
    if (words[1] == "*") {
        list.clear();
        return rc::ok;
    }
    // Entries are stored in upper case, so the operand is raised before comparing. It must name
    // the whole entry with its index, as in NBFILE.1. One match is enough, because set_statopt
    // keeps the names unique.
    std::string name = uppercase(words[1]);
    auto found = std::find_if(list.begin(), list.end(), [&](const StatusItem& entry) { return entry.name == name; });
    if (found == list.end()) return fail(editor, Message::invalid_operand, words[1]);
    list.erase(found);
    return rc::ok;
}

}  // namespace

// Adds or replaces an entry of the status line, or removes entries through statopt_off. The
// operands are ON, NAME.n, the column, and optionally a length and a prefix. Everything is checked
// before the list is touched, so a refused operand leaves it as it was. The length defaults to 0,
// meaning the value is not cut.
int set_statopt(Editor& editor, std::string_view operands) {
    // Only leading blanks are stripped from the prefix, the fifth operand, so blanks that end it
    // can part it from the value.
    auto words =
        split_operands(operands, 5, " \t", {Strip::both, Strip::both, Strip::both, Strip::both, Strip::leading});
    if (words.size() < 2) return fail(editor, Message::too_few_operands);
    if (match_abbreviation("off", words[0], 3)) return statopt_off(editor, words);
    if (!match_abbreviation("on", words[0], 2)) return fail(editor, Message::invalid_operand, words[0]);
    if (words.size() == 2) return fail(editor, Message::too_few_operands);

    // The item is NAME.n: value n of a query item that EXTRACT can read.
    const std::string& named = words[1];
    // The last dot parts name and index: "WIDTH.1" gives WIDTH and 1. A missing dot, or one with
    // no name before it, is refused.
    size_t dot = named.rfind('.');
    if (dot == std::string::npos || dot == 0) return fail(editor, Message::invalid_operand, named);
    std::string_view index_text = std::string_view(named).substr(dot + 1);
    auto index = number_operand(index_text);
    if (!index || *index > most_value_index) return fail(editor, Message::invalid_operand, named);
    int item = find_query_item(std::string_view(named).substr(0, dot));
    // build_statopt_text reads the items as EXTRACT does, so an item without that flag could not
    // be shown.
    if (item < 0 || !(query_items()[static_cast<size_t>(item)].flags & item_extract))
        return fail(editor, Message::invalid_operand, named);

    auto column = number_operand(words[2]);
    if (!column) return fail(editor, Message::invalid_number, words[2]);
    // The column is held between 11 and the terminal's width as it is now. The lower bound matters
    // to build_statopt_text, where a smaller column would give a negative position.
    if (*column > editor.screen.terminal_columns) return fail(editor, Message::number_too_large, words[2]);
    if (*column <= 10) return fail(editor, Message::number_too_small, words[2]);
    std::int64_t length = 0;
    if (words.size() > 3) {
        auto given = number_operand(words[3]);
        if (!given) return fail(editor, Message::invalid_number, words[3]);
        if (*given > max_number) return fail(editor, Message::number_too_large, words[3]);
        length = *given;
    }

    // The item's index in the table is kept with the entry, so building the text needs no search
    // by name each time.
    StatusItem entry{.name = uppercase(named),
                     .item = item,
                     .value_index = static_cast<int>(*index),
                     .column = static_cast<int>(*column),
                     .length = static_cast<int>(length),
                     .prefix = words.size() > 4 ? words[4] : std::string()};
    auto& list = editor.settings.statopt;
    // An entry set again loses its old place and goes to the end of the list. Later entries are
    // drawn over earlier ones, so it then wins where two overlap.
    std::erase_if(list, [&](const StatusItem& old) { return old.name == entry.name; });
    list.push_back(std::move(entry));
    return rc::ok;
}

// Runs the two default entries through set_statopt, so they are checked like typed ones. The
// terminal's width must therefore be known by now, since columns 13 and 23 are compared with it.
// The results are not looked at.
void add_builtin_status_items(Editor& editor) {
    set_statopt(editor, "ON NBFILE.1 13 0 Files=");
    set_statopt(editor, "ON WIDTH.1 23 0 Width=");
}

// Builds the status line's text by reading each entry's item afresh and writing prefix and value
// into a row of blanks. `columns` is the room available; a negative one counts as 0. The result
// ends with the last column an entry reached, and is empty when no entry gave anything.
std::string build_statopt_text(Editor& editor, int columns) {
    std::string text(static_cast<size_t>(std::clamp(columns, 0, most_status_text)), ' ');
    size_t end = 0;
    for (const StatusItem& entry : editor.settings.statopt) {
        ItemAnswer answer =
            get_item_values(editor, query_items(), entry.item, ItemRequest{.call = item_extract, .operand = {}});
        // An item that fails, or has fewer values than the entry asks for, is left out together
        // with its prefix.
        if (answer.result < 0 || entry.value_index > answer.result) continue;
        std::string shown = entry.prefix;
        std::string_view value = answer.value(entry.value_index);
        // The length cuts the value only, not the prefix: with length 3 and prefix "Width=", a
        // value of 12345 shows as "Width=123". A length of 0 keeps the whole value.
        if (entry.length > 0) value = value.substr(0, static_cast<size_t>(entry.length));
        shown += value;
        // The text goes on the status line from its 11th column, so that an entry stands at the
        // screen column it was given.
        size_t at = static_cast<size_t>(entry.column - status_message_column - 1);
        // An entry at column 13 starts at index 2. Text past the right edge is cut off, and an
        // entry that starts beyond it writes nothing.
        for (size_t i = 0; i < shown.size() && at + i < text.size(); ++i) text[at + i] = shown[i];
        end = std::max(end, std::min(text.size(), at + shown.size()));
    }
    // Drops the unused blanks behind the last entry.
    text.resize(end);
    return text;
}

// Reports entries in the operand form that SET STATOPT takes. With an empty operand or "*" there
// is one value per entry, which QUERY shows as messages instead; with a name there is that entry,
// or OFF and the name if it is not set.
int item_statopt(Editor& editor, const ItemRequest& request, ItemValues& values) {
    // QUERY puts the item's name in front of these itself.
    auto on_form = [&](const StatusItem& entry) {
        return fmt::format("ON {} {} {} {}", entry.name, entry.column, entry.length, entry.prefix);
    };
    std::string_view operand = request.operand;
    while (!operand.empty() && (operand.front() == ' ' || operand.front() == '\t')) operand.remove_prefix(1);
    while (!operand.empty() && (operand.back() == ' ' || operand.back() == '\t')) operand.remove_suffix(1);
    if (operand.empty() || operand == "*") {
        for (const StatusItem& entry : editor.settings.statopt) values.push_back(on_form(entry));
        return request.call == item_query ? show_entries(editor, "statopt", values) : 0;
    }
    std::string name = uppercase(operand);
    for (const StatusItem& entry : editor.settings.statopt) {
        if (entry.name == name) {
            values.push_back(on_form(entry));
            return 0;
        }
    }
    // A name that is not in the list is answered with OFF and is not an error; it is not checked
    // against the item table either.
    values.push_back(fmt::format("OFF {}", name));
    return 0;
}

namespace {

// Finds the slot that holds a character, or null. Character 0 marks a free slot, so searching for
// 0 finds room for a new one. As a template it serves both the settings being changed and the
// const ones being reported, and the cast on null gives both returns the same pointer type.
template <typename Settings>
auto* slot_of(Settings& ctlchar, char character) {
    for (auto& slot : ctlchar.slots)
        if (slot.character == character) return &slot;
    return static_cast<decltype(&ctlchar.slots[0])>(nullptr);
}

}  // namespace

// Handles OFF, the escape character, and the setting or clearing of one control character. Except
// for plain OFF, the changes are made on a copy that is stored only at the end, so a bad colour or
// a full table leaves the settings as they were. OFF only clears the switch; the slots stay for
// the next time it is on.
int set_ctlchar(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    CtlcharSettings ctlchar = editor.settings.ctlchar;
    if (words.size() == 1) {
        if (!match_abbreviation("off", words[0], 1)) return fail(editor, Message::invalid_operand, words[0]);
        editor.settings.ctlchar.on = false;
        return rc::ok;
    }
    // The character itself is one byte; anything longer is refused before the rest is read.
    if (words[0].size() != 1) return fail(editor, Message::operand_too_long, words[0]);
    char character = words[0].front();
    // The character leaves the slot it had and takes the first free one.
    auto place = [&](const ControlCharacter& with) {
        // Giving up the old slot first means that changing a known character cannot run out of
        // room; only a new one can find the slots full. `protect` is cleared because the line
        // colour case below does not write it, and the next user of the slot would inherit it.
        if (ControlCharacter* old = slot_of(ctlchar, character)) {
            old->character = 0;
            old->protect = false;
        }
        ControlCharacter* free = slot_of(ctlchar, 0);
        if (!free) {
            editor.display_error(Message::too_many_ctlchars);
            return false;
        }
        free->character = character;
        free->line_colour = with.line_colour;
        if (!with.line_colour) {
            free->colour = with.colour;
            free->protect = with.protect;
        }
        return true;
    };
    const std::string& how = words[1];
    if (words.size() == 2) {
        if (match_abbreviation("escape", how, 1)) {
            ctlchar.escape = character;
        } else if (match_abbreviation("off", how, 3)) {
            // OFF for one character keeps it in a slot but marks it as going back to the line's
            // colour. place() has already shown its message when it fails, so only the code is
            // returned.
            if (!place(ControlCharacter{.line_colour = true})) return rc::invalid_operand;
        } else if (match_abbreviation("protect", how, 1) || match_abbreviation("noprotect", how, 1)) {
            // Both words need a colour after them, so on their own they are reported as incomplete
            // and not as unknown.
            return fail(editor, Message::too_few_operands);
        } else {
            return fail(editor, Message::invalid_operand, how);
        }
    } else {
        bool protect = match_abbreviation("protect", how, 1);
        if (!protect && !match_abbreviation("noprotect", how, 1)) return fail(editor, Message::invalid_operand, how);
        ColourAttribute colour{.foreground = 0, .background = 0, .attributes = 0, .mono = 0};
        if (int code = parse_colour_spec(editor, words[2], colour, editor.screen.colour_terminal); code != rc::ok)
            return code;
        if (!place(ControlCharacter{.colour = colour, .line_colour = false, .protect = protect}))
            return rc::invalid_operand;
    }
    // Any successful change, setting the escape character included, also switches control
    // characters on.
    ctlchar.on = true;
    editor.settings.ctlchar = ctlchar;
    return rc::ok;
}

int item_ctlchar(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const CtlcharSettings& ctlchar = editor.settings.ctlchar;
    if (!ctlchar.on) {
        values.emplace_back("OFF");
        return 0;
    }
    std::string_view operand = request.operand;
    while (!operand.empty() && operand.front() == ' ') operand.remove_prefix(1);
    while (!operand.empty() && operand.back() == ' ') operand.remove_suffix(1);
    if (operand.empty() || operand == "*") {
        std::string characters;
        for (const ControlCharacter& slot : ctlchar.slots) {
            // Free slots are passed over, as their character is 0 and would put a null byte in the
            // list.
            if (slot.character == 0) continue;
            if (!characters.empty()) characters += ' ';
            characters += slot.character;
        }
        values = {"ON", ctlchar.escape ? std::string(1, ctlchar.escape) : std::string(), characters};
        return 0;
    }
    const ControlCharacter* slot = operand.size() == 1 ? slot_of(ctlchar, operand[0]) : nullptr;
    // Character 0 would match a free slot, so it is refused even when the search found one.
    if (!slot || operand[0] == 0) {
        editor.display_error(Message::invalid_operand, operand);
        return item_failed;
    }
    values = {slot->protect ? "PROTECT" : "NOPROTECT", colour_text(editor, slot->colour)};
    return 0;
}

// Decides which of the 256 codes show as themselves and rebuilds the whole display table. ON alone
// selects each code, OFF alone only 32 to 126. With a list, exactly the listed codes are selected:
// "ON 32-126 200" keeps the printable range and 200. The choice is collected in `itself` first, so
// a bad word halfway through leaves the table alone.
int set_etmode(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 21);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    bool on = match_abbreviation("on", words[0], 2);
    if (!on && !match_abbreviation("off", words[0], 3)) return fail(editor, Message::invalid_operand, words[0]);
    auto is_control = [](int code) { return code < 32 || code == 127; };
    std::array<bool, 256> itself{};
    if (words.size() == 1) {
        for (int code = 0; code < 256; ++code) itself[static_cast<size_t>(code)] = on || (code >= 32 && code < 127);
    } else {
        // The codes and ranges listed show as themselves, every other code is substituted.
        for (size_t i = 1; i < words.size(); ++i) {
            std::string_view word = words[i];
            if (auto code = number_operand(word)) {
                // The code is used as an index into 256 entries, so the limit must be checked
                // before it.
                if (*code > 255) return fail(editor, Message::number_too_large, word);
                itself[static_cast<size_t>(*code)] = true;
                continue;
            }
            size_t dash = word.find('-');
            // A range has exactly one dash, so "10-20-30" is refused; a word with no dash gets
            // here only when it is no number.
            if (dash == std::string_view::npos || dash != word.rfind('-'))
                return fail(editor, Message::invalid_operand, word);
            std::string_view low_text = word.substr(0, dash), high_text = word.substr(dash + 1);
            auto low = number_operand(low_text);
            if (!low) return fail(editor, Message::invalid_operand, low_text);
            auto high = number_operand(high_text);
            if (!high) return fail(editor, Message::invalid_operand, high_text);
            // A reversed range is refused, not swapped. The test comes before the limits, so
            // "300-20" is reported as an invalid operand and not as too large.
            if (*high < *low) return fail(editor, Message::invalid_operand, low_text);
            if (*low > 255) return fail(editor, Message::number_too_large, low_text);
            if (*high > 255) return fail(editor, Message::number_too_large, high_text);
            for (std::int64_t code = *low; code <= *high; ++code) itself[static_cast<size_t>(code)] = true;
        }
    }
    DisplayTable& table = editor.settings.display;
    for (int code = 0; code < 256; ++code) {
        auto at = static_cast<size_t>(code);
        // Each entry is rewritten, so nothing is left from the earlier table. A substituted
        // control code becomes the character 64 above it, 1 giving "A" and 27 giving "[", while
        // 127 gives "?". Any other substituted code takes the NONDISP character as it stands now.
        table.substituted[at] = !itself[at];
        table.substitute[at] = itself[at]         ? static_cast<unsigned char>(code)
                               : is_control(code) ? static_cast<unsigned char>(code == 127 ? '?' : code + 64)
                                                  : static_cast<unsigned char>(editor.settings.nondisp_char);
    }
    editor.settings.etmode = on;
    return rc::ok;
}

int set_statusline(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 1);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    const std::string& word = words[0];
    // The reference is written only in a branch that matched, so an unknown word leaves the place
    // unchanged.
    StatusLinePosition& position = editor.settings.statusline;
    if (match_abbreviation("top", word, 1))
        position = StatusLinePosition::top;
    else if (match_abbreviation("bottom", word, 1))
        position = StatusLinePosition::bottom;
    else if (match_abbreviation("off", word, 2))
        position = StatusLinePosition::off;
    else if (match_abbreviation("gui", word, 3))
        position = StatusLinePosition::gui;
    else
        return fail(editor, Message::invalid_operand, word);
    return rc::ok;
}

// Changes the highlighting of the current view alone. The words other than SELECT must stand by
// themselves, and SELECT needs its range. Leaving SELECT does not clear the levels stored for it.
int set_highlight(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return fail(editor, Message::too_few_operands);
    ViewSettings& settings = editor.view()->settings;
    const std::string& kind = words[0];
    if (words.size() == 1) {
        if (match_abbreviation("off", kind, 3))
            settings.highlight = Highlight::off;
        else if (match_abbreviation("tagged", kind, 3))
            settings.highlight = Highlight::tagged;
        else if (match_abbreviation("altered", kind, 3))
            settings.highlight = Highlight::altered;
        else
            return fail(editor, Message::invalid_operand, kind);
        return rc::ok;
    }
    if (!match_abbreviation("select", kind, 3)) return fail(editor, Message::invalid_operand, kind);
    // The range is parsed before anything is stored, so a bad one leaves both the kind and the
    // levels as they were.
    auto range = parse_select_range(editor, words[1]);
    if (!range) return rc::invalid_operand;
    settings.highlight = Highlight::select;
    settings.highlight_select_low = static_cast<std::uint8_t>(range->low);
    settings.highlight_select_high = static_cast<std::uint8_t>(range->high);
    return rc::ok;
}

int set_nondisp(Editor& editor, std::string_view operands) {
    // The operand is taken as given, with no trimming here, and must be exactly one byte long.
    if (operands.size() != 1) return fail(editor, Message::invalid_operand, operands);
    // The character reaches the screen when SET ETMODE next builds the table.
    editor.settings.nondisp_char = operands.front();
    return rc::ok;
}

namespace {

constexpr std::string_view slk_needs_option = "- use -k command line switch to enable";

}  // namespace

// Switches the soft labels on or off, or sets the text of one label. It is refused outright unless
// the option was given at startup. Switching off keeps the texts, so ON brings them back.
int set_slk(Editor& editor, std::string_view operands) {
    if (!editor.options.slk_enabled) {
        editor.display_error(Message::feature_not_supported, slk_needs_option);
        return rc::invalid_operand;
    }
    // Blanks inside and after a label's text are kept; only those before it go.
    auto words = split_operands(operands, 2, " \t", {Strip::both, Strip::leading});
    if (words.empty()) return fail(editor, Message::too_few_operands);
    SoftLabels& soft = editor.screen.soft_labels;
    if (words.size() == 1 && match_abbreviation("off", words[0], 3)) {
        soft.on = false;
        return rc::ok;
    }
    if (words.size() == 1 && match_abbreviation("on", words[0], 2)) {
        soft.on = true;
        return rc::ok;
    }
    // ON or OFF with more text behind it also gets here and is refused, as it is no number.
    auto number = number_operand(words[0]);
    if (!number || *number == 0) return fail(editor, Message::invalid_operand, words[0]);
    if (*number > editor.options.slk_label_count) return fail(editor, Message::number_too_large, words[0]);
    // The list is brought to its full size before it is indexed, since it may still be empty.
    // Labels are counted from 1, so label 3 is stored at index 2. A number without text empties
    // the label, and this too switches the labels on.
    soft.labels.resize(static_cast<size_t>(editor.options.slk_label_count));
    soft.labels[static_cast<size_t>(*number - 1)] = words.size() > 1 ? words[1] : std::string();
    soft.on = true;
    return rc::ok;
}

int item_slk(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const StartupOptions& options = editor.options;
    const SoftLabels& soft = editor.screen.soft_labels;
    std::string_view operand = request.operand;
    while (!operand.empty() && operand.front() == ' ') operand.remove_prefix(1);
    while (!operand.empty() && operand.back() == ' ') operand.remove_suffix(1);
    auto label = [&](std::int64_t n) {
        size_t at = static_cast<size_t>(n - 1);
        // The list stays short until a label is first set, so a label beyond its end reads as
        // empty.
        return at < soft.labels.size() ? soft.labels[at] : std::string();
    };
    if (operand.empty()) {
        if (!options.slk_enabled)
            values.emplace_back(request.call == item_modify ? "OFF" : "UNAVAILABLE");
        else
            values.emplace_back(soft.on ? "ON" : "OFF");
        // The format is no part of what SET SLK takes, so the calls for showing and modifying the
        // setting leave it out.
        if (request.call != item_show && request.call != item_modify)
            values.push_back(std::to_string(options.slk_format));
        return 0;
    }
    if (!options.slk_enabled) {
        editor.display_error(Message::feature_not_supported, slk_needs_option);
        return item_failed;
    }
    if (operand == "*") {
        if (request.call == item_query) {
            editor.display_error(Message::invalid_operand, operand);
            return item_failed;
        }
        for (int n = 1; n <= options.slk_label_count; ++n) values.push_back(label(n));
        return 0;
    }
    // Signed numbers pass this check so that a negative one can be reported as too small and not
    // as malformed.
    if (!valid_signed_integer(operand) || operand == "+" || operand == "-") {
        editor.display_error(Message::invalid_number, operand);
        return item_failed;
    }
    std::int64_t n = saturated_number(operand);
    // The limit is the number of labels from the startup options, not the size of the list, so a
    // label not yet set is still valid and reads as empty.
    if (n < 1 || n > options.slk_label_count) {
        editor.display_error(n < 1 ? Message::number_too_small : Message::number_too_large, operand);
        return item_failed;
    }
    values.push_back(label(n));
    return 0;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_etmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The runs of codes that show as themselves, in the form SET ETMODE ON takes them.
    const DisplayTable& table = editor.settings.display;
    // The answer comes from the table alone; the etmode setting is not looked at. With no code
    // showing as itself it is OFF.
    if (std::all_of(table.substituted.begin(), table.substituted.end(), [](bool b) { return b; })) {
        values = {"OFF", ""};
        return 0;
    }
    std::string runs;
    // When nothing is substituted the list stays empty, which is ON as SET ETMODE takes it without
    // codes.
    if (std::any_of(table.substituted.begin(), table.substituted.end(), [](bool b) { return b; })) {
        for (int code = 0; code < 256;) {
            if (table.substituted[static_cast<size_t>(code)]) {
                ++code;
                continue;
            }
            int last = code;
            while (last + 1 < 256 && !table.substituted[static_cast<size_t>(last) + 1]) ++last;
            // Each run is written as a range even when it is one code long, and with a blank in
            // front: 32 to 126 and 200 give " 32-126 200-200". SET ETMODE accepts both forms.
            runs += fmt::format(" {}-{}", code, last);
            // The scan goes on behind the run, so a code is counted in one run only.
            code = last + 1;
        }
    }
    values = {"ON", runs};
    return 0;
}

int item_statusline(Editor& editor, const ItemRequest&, ItemValues& values) {
    switch (editor.settings.statusline) {
    case StatusLinePosition::top: values.emplace_back("TOP"); break;
    case StatusLinePosition::bottom: values.emplace_back("BOTTOM"); break;
    case StatusLinePosition::off: values.emplace_back("OFF"); break;
    case StatusLinePosition::gui: values.emplace_back("GUI"); break;
    }
    return 0;
}

int item_highlight(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    switch (s.highlight) {
    case Highlight::off: values.emplace_back("OFF"); break;
    case Highlight::tagged: values.emplace_back("TAGGED"); break;
    case Highlight::altered: values.emplace_back("ALTERED"); break;
    case Highlight::select:
        // Only a selection carries levels; the other kinds do not report the ones still stored.
        values = {"SELECT", number_text(s.highlight_select_low), number_text(s.highlight_select_high)};
        break;
    }
    return 0;
}

int item_nondisp(Editor& editor, const ItemRequest&, ItemValues& values) {
    // This builds a text of one character, the count coming first.
    values.emplace_back(1, editor.settings.nondisp_char);
    return 0;
}

}  // namespace pux
