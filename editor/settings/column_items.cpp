// The columns the editor works in: VERIFY (what is shown), MARGINS (text flow), TABSIN and TABSOUT
// (tab characters on reading and writing), TABKEY (what the Tab key does) and WIDTH, the longest line
// the editor holds, which the other columns follow when they were given as "*".
#include <algorithm>

#include <fmt/format.h>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/file_loading.h"
#include "editor/core/line_buffer.h"
#include "editor/core/operands.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

// The result points into the caller's text, so that text has to outlive it. A text of blanks and
// tabs alone comes back empty.
std::string_view strip_blanks_view(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// ON or OFF and an optional tab size from 1 to 32, as TABSIN and TABSOUT take them.
struct TabSetting {
    bool on = false;
    // Stays empty when no size was typed, which tells the callers to leave the size in force as it
    // is.
    std::optional<int> size;
};

// An empty result means that the error has already been shown, so the callers only return their
// code. Nothing in the settings is touched here, and TABSIN and TABSOUT each store the result in
// their own place.
std::optional<TabSetting> parse_tab_setting(Editor& editor, std::string_view operands) {
    // One word more than the command takes is asked for, so that a surplus word is noticed and
    // refused rather than lost.
    auto words = split_words(operands, 3);
    if (words.empty()) {
        too_few(editor);
        return std::nullopt;
    }
    if (words.size() > 2) {
        too_many(editor);
        return std::nullopt;
    }
    TabSetting setting;
    if (match_abbreviation("on", words[0], 2))
        setting.on = true;
    else if (!match_abbreviation("off", words[0], 3)) {
        fail(editor, Message::invalid_operand, words[0]);
        return std::nullopt;
    }
    if (words.size() == 2) {
        if (!is_number(words[1])) {
            fail(editor, Message::invalid_number, words[1]);
            return std::nullopt;
        }
        // Saturating at 1000 keeps a number with too many digits for an integer above 32, so it is
        // reported as too large instead of overflowing.
        std::int64_t size = saturated_number(words[1], 1000);
        if (size == 0) {
            fail(editor, Message::number_too_small, words[1]);
            return std::nullopt;
        }
        if (size > 32) {
            fail(editor, Message::number_too_large, words[1]);
            return std::nullopt;
        }
        setting.size = static_cast<int>(size);
    }
    return setting;
}

// The longest line of the ring, the focus line's buffer included.
std::size_t longest_line(Editor& editor) {
    // Stays 0 for an empty ring. Edits still in the focus line's buffer count because set_width()
    // stores them before it calls this; another caller would have to do the same.
    std::size_t longest = 0;
    for (ViewDetails& view : editor.ring.views()) {
        const LineList& lines = view.file->lines;
        // top() and bottom() are sentinels, so the walk starts after the one and stops at the
        // other.
        for (const LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next)
            longest = std::max(longest, line->text.size());
    }
    return longest;
}

// A column range's ends after WIDTH changed: an end given as "*" follows WIDTH, a fixed end is only
// cut to it, and the first column is never past the end.
void follow_width(ColumnRange& range, std::int64_t width) {
    // With WIDTH going from 80 to 200, an end given as "*" moves to 200 and a fixed end of 72
    // stays. With WIDTH going to 50, both become 50, and a fixed end cut this way does not grow
    // back when WIDTH is raised later.
    if (range.end_is_width || range.end > width) range.end = width;
    // This needs the new end, so it comes second: a range from 60 to 80 becomes 50 to 50 under a
    // WIDTH of 50.
    range.start = std::min(range.start, range.end);
}

}  // namespace

// Works on a copy of the range and stores it only after both ends have passed, so a refused VERIFY
// changes nothing.
int set_verify(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() == 3) return too_many(editor);
    ColumnRange verify = view.settings.verify;
    std::int64_t width = editor.settings.width;
    // Reads one column from 1 to max_number. An empty result means the error has been shown and
    // the caller only has to return.
    auto column = [&](const std::string& word) -> std::optional<std::int64_t> {
        if (!is_number(word)) {
            fail(editor, Message::invalid_number, word);
            return std::nullopt;
        }
        // The limit is set one above max_number so that a larger number still shows as too large
        // after it has been capped.
        std::int64_t n = saturated_number(word, max_number + 1);
        if (n > max_number) {
            fail(editor, Message::number_too_large, fmt::format("- MUST be <= {}", max_number));
            return std::nullopt;
        }
        if (n == 0) {
            fail(editor, Message::number_too_small, word);
            return std::nullopt;
        }
        return n;
    };
    // The equivalence character in place of a column keeps the value in force; the copy already
    // holds it.
    if (!is_equivchar(editor, words[0])) {
        auto first = column(words[0]);
        if (!first) return rc::invalid_operand;
        verify.start = *first;
    }
    // A missing end is the same as "*". The flag makes follow_width() move the end whenever WIDTH
    // changes, whereas a typed number clears it.
    if (words.size() == 1 || words[1] == "*") {
        verify.end = width;
        verify.end_is_width = true;
    } else if (!is_equivchar(editor, words[1])) {
        auto last = column(words[1]);
        if (!last) return rc::invalid_operand;
        verify.end = *last;
        verify.end_is_width = false;
    }
    // A fixed end beyond WIDTH is cut without an error: VERIFY 1 500 under a WIDTH of 200 shows
    // columns 1 to 200.
    verify.end = std::min(verify.end, width);
    // Tested after the cut, so a start beyond WIDTH is caught here: VERIFY 300 under a WIDTH of
    // 200 leaves the end at 200, below the start.
    if (verify.end < verify.start) return fail(editor, Message::number_too_large, words[0]);
    view.settings.verify = verify;
    // The view goes back to the first verified column, which undoes any sideways shift;
    // item_vershift() reports 0 after this.
    view.verify_offset = verify.start;
    return rc::ok;
}

// The new margins are gathered in local variables and stored together at the end, so an error in a
// later operand leaves the earlier ones unchanged as well.
int set_margins(Editor& editor, std::string_view operands) {
    ViewSettings& settings = editor.view()->settings;
    auto words = split_words(operands, 3);
    if (words.size() < 2) return too_few(editor);
    std::int64_t width = editor.settings.width;
    std::int64_t left = settings.margin_left;
    std::int64_t right = settings.margin_right;
    std::int64_t indent = settings.margin_indent;
    bool relative = settings.margin_indent_relative;
    // A word that is not a number gives 0. The margin tests below therefore refuse it as too
    // small, and the indent has its own tests to tell it from a real 0.
    auto value = [](const std::string& word) {
        return valid_signed_integer(word) && !word.empty() ? saturated_number(word, max_number + 1) : 0;
    };
    if (!is_equivchar(editor, words[0])) {
        left = value(words[0]);
        if (left <= 0) return fail(editor, Message::number_too_small, words[0]);
    }
    if (!is_equivchar(editor, words[1])) {
        if (match_abbreviation("*", words[1], 1)) {
            // The right margin takes the number WIDTH has at this moment; no flag is kept as there
            // is for the end of VERIFY.
            right = width;
        } else {
            right = value(words[1]);
            if (right > width) return fail(editor, Message::number_too_large, words[1]);
            if (right <= 0) return fail(editor, Message::number_too_small, words[1]);
        }
    }
    // Either margin may have been kept with the equivalence character, so the pair is compared
    // once both are known. With margins 10 and 70 in force, moving only the left one to 75 is
    // refused here.
    if (right < left) return fail(editor, Message::number_too_small, words[1]);
    if (words.size() == 3 && !is_equivchar(editor, words[2])) {
        const std::string& word = words[2];
        // A sign makes the indent relative to the left margin, and without one it is a column of
        // its own. "+5" with a left margin of 10 means column 15, "5" means column 5.
        bool signed_value = word.front() == '+' || word.front() == '-';
        std::int64_t n = value(word);
        if (signed_value) {
            // value() also gives 0 for a word it cannot read, so "+0" is the only zero let
            // through; "+x" and "-0" are refused.
            if (n == 0 && word != "+0") return fail(editor, Message::invalid_operand, word);
            relative = true;
        } else {
            if (!valid_positive_integer(word) || n < 0) return fail(editor, Message::invalid_operand, word);
            relative = false;
        }
        indent = n;
    }
    // This is checked even when the indent was not typed, since new margins can make the old one
    // impossible. With margins 10 and 70, +60 just fits and +61 does not; -10 reaches column 0 and
    // is accepted, -11 is refused. A plain indent may lie left of the left margin.
    bool consistent = relative ? (indent < 0 ? left + indent >= 0 : left + indent <= width && left + indent <= right)
                               : indent <= right;
    if (!consistent) {
        editor.display_error(Message::margins_inconsistent, relative ? fmt::format("{} {} {:+d}", left, right, indent)
                                                                     : fmt::format("{} {} {}", left, right, indent));
        return rc::invalid_operand;
    }
    settings.margin_left = left;
    settings.margin_right = right;
    settings.margin_indent = indent;
    settings.margin_indent_relative = relative;
    return rc::ok;
}

int set_tabsin(Editor& editor, std::string_view operands) {
    auto setting = parse_tab_setting(editor, operands);
    if (!setting) return rc::invalid_operand;
    editor.settings.tabsin_on = setting->on;
    // Without a size the one in force stays, so TABSIN OFF followed by TABSIN ON brings back the
    // same tab stops.
    if (setting->size) editor.settings.tabsin_size = *setting->size;
    // While the editor starts, the file read before the profile set TABSIN takes it at once, as if it
    // had been read with it; every file read later is expanded as it is read.
    if (setting->on && editor.in_startup && editor.file()) {
        // The buffer is stored first so that the focus line is expanded with the others, and
        // loaded again afterwards. A buffer left as it was would put the tabs back into the line
        // at the next commit.
        commit_line_buffer(editor);
        apply_tabsin(editor.settings, editor.file()->lines);
        load_line_buffer(editor);
    }
    return rc::ok;
}

int set_tabsout(Editor& editor, std::string_view operands) {
    auto setting = parse_tab_setting(editor, operands);
    if (!setting) return rc::invalid_operand;
    // TABSOUT belongs to the current file, while TABSIN is one setting for the whole editor.
    FileSettings& file = editor.file()->settings;
    file.tabsout_on = setting->on;
    if (setting->size) file.tabsout_size = *setting->size;
    return rc::ok;
}

int set_tabkey(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.size() < 2) return too_few(editor);
    if (words.size() > 2) return too_many(editor);
    // The first operand is for normal typing and the second for insert mode. Both start from the
    // values in force, so the equivalence character simply skips its entry, and neither is stored
    // unless both words are valid.
    bool keys[2] = {editor.settings.tabkey_normal_tab, editor.settings.tabkey_insert_tab};
    for (int i = 0; i < 2; ++i) {
        if (is_equivchar(editor, words[i])) continue;
        if (match_abbreviation("tab", words[i], 1))
            keys[i] = true;
        else if (match_abbreviation("character", words[i], 1))
            keys[i] = false;
        else
            return fail(editor, Message::invalid_operand, words[i]);
    }
    editor.settings.tabkey_normal_tab = keys[0];
    editor.settings.tabkey_insert_tab = keys[1];
    return rc::ok;
}

int set_width(Editor& editor, std::string_view operands) {
    // The whole operand is taken as one number, so "80 90" fails as an invalid number and not as
    // too many operands.
    std::string word(strip_blanks_view(operands));
    if (!is_number(word)) return fail(editor, Message::invalid_number, word);
    std::int64_t width = saturated_number(word, max_number + 1);
    if (width > max_number) return fail(editor, Message::number_too_large, fmt::format("- MUST be <= {}", max_number));
    if (width < 10) return fail(editor, Message::number_too_small, "- MUST be >= 10");
    // A display length of 0 means that none was given. Otherwise WIDTH may equal it but not fall
    // below it.
    if (editor.options.display_length > 0 && width < editor.options.display_length)
        return fail(editor, Message::number_too_large, "- width MUST be >= display length");
    // A WIDTH below a line already held would cut that line on the next save.
    if (!editor.ring.empty()) commit_line_buffer(editor);
    // Comes after the commit, as the focus line may have grown in its buffer. The size is cast to
    // a signed type so that both sides of the comparison have the same type.
    if (static_cast<std::int64_t>(longest_line(editor)) > width) return fail(editor, Message::number_too_small, word);
    editor.settings.width = width;
    // The ranges of the views in the ring are brought within the new WIDTH straight away.
    for (ViewDetails& view : editor.ring.views()) {
        follow_width(view.settings.zone, width);
        follow_width(view.settings.verify, width);
    }
    // The defaults follow too; otherwise a view set up from them later would start with ranges
    // made for the old WIDTH.
    follow_width(editor.view_defaults.zone, width);
    follow_width(editor.view_defaults.verify, width);
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_column(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    // In the file area the column is worked out from the screen: screen column 0 with
    // verify_offset 21 is column 21. Anywhere else the view's stored current_column is reported.
    if (!cursor_on_command_line(editor) && view.current_area == Area::file)
        values.push_back(number_text(view.cursor_column + view.verify_offset));
    else
        values.push_back(number_text(view.current_column));
    return 0;
}

int item_verify(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ColumnRange& verify = editor.view()->settings.verify;
    // Both ends go into one value, such as "1 80", while item_margins() gives one value for each
    // number. This is the range that was set, not the part a shift has brought into view.
    values.push_back(fmt::format("{} {}", verify.start, verify.end));
    return 0;
}

int item_vershift(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    // The distance the view has been moved sideways from its first verified column: an offset of
    // 21 with a range starting at 1 gives 20.
    values.push_back(number_text(view.verify_offset - view.settings.verify.start));
    return 0;
}

int item_margins(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    // A relative indent keeps its sign, even as "+0", so the reported values mean the same when
    // they are given back to set_margins().
    values = {number_text(s.margin_left), number_text(s.margin_right),
              s.margin_indent_relative ? fmt::format("{:+d}", s.margin_indent) : number_text(s.margin_indent)};
    return 0;
}

int item_tabsin(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {std::string(on_off(editor.settings.tabsin_on)), number_text(editor.settings.tabsin_size)};
    return 0;
}

int item_tabsout(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileSettings& s = editor.file()->settings;
    values = {std::string(on_off(s.tabsout_on)), number_text(s.tabsout_size)};
    return 0;
}

int item_tabkey(Editor& editor, const ItemRequest&, ItemValues& values) {
    // Given in the order set_tabkey() reads them: normal typing first, insert mode second.
    values = {editor.settings.tabkey_normal_tab ? "TAB" : "CHARACTER",
              editor.settings.tabkey_insert_tab ? "TAB" : "CHARACTER"};
    return 0;
}

int item_width(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.settings.width));
    return 0;
}

}  // namespace pux
