// The items that shape searching and the commands over targets: ZONE, CASE, ARBCHAR, SCOPE,
// DISPLAY, SELECT, LINEFLAG, POINT, TABS, REGEXP, WORD, LINEND and TARGETSAVE.
#include <algorithm>
#include <array>

#include "editor/commands/selection.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"
#include "editor/settings/keywords.h"
#include "editor/settings/operand_errors.h"
#include "editor/settings/set_handlers.h"

namespace pux {

namespace {

struct RegexpSyntax {
    std::string_view name;
    std::uint32_t bits;
};

// The numbers are the regular-expression library's syntax bits as the editor has always named
// them; the host's header numbers some of them differently, so they are given here.
constexpr std::array<RegexpSyntax, 11> regexp_syntaxes = {{
    {"EMACS", 0x0},
    {"AWK", 0x3e081},
    {"POSIX_AWK", 0x3b2dd},
    {"GREP", 0xb06},
    {"EGREP", 0xa91c},
    {"POSIX_EGREP", 0xbb1c},
    {"SED", 0x102c6},
    {"POSIX_BASIC", 0x102c6},
    {"POSIX_MINIMAL_BASIC", 0x106c4},
    {"POSIX_EXTENDED", 0x3b2dc},
    {"POSIX_MINIMAL_EXTENDED", 0x3f2ec},
}};

constexpr auto case_entry_words = std::to_array<Keyword<CaseRule>>({
    {"mixed", 1, CaseRule::mixed},
    {"upper", 1, CaseRule::upper},
    {"lower", 1, CaseRule::lower},
});

constexpr auto case_rule_words = std::to_array<Keyword<CaseRule>>({
    {"respect", 1, CaseRule::respect},
    {"ignore", 1, CaseRule::ignore},
});

constexpr auto word_words = std::to_array<Keyword<WordKind>>({
    {"nonblank", 4, WordKind::nonblank},
    {"alphanum", 5, WordKind::alphanum},
});

constexpr auto scope_words = std::to_array<Keyword<bool>>({
    {"all", 1, true},
    {"display", 1, false},
});

struct TargetsaveWord {
    std::string_view word;
    int min_abbrev;
    std::uint32_t kinds;
};

constexpr TargetsaveWord targetsave_words[] = {
    {"string", 6, kind_string},     {"regexp", 6, kind_regexp},   {"absolute", 8, kind_absolute},
    {"relative", 8, kind_relative}, {"point", 5, kind_line_name}, {"blank", 5, kind_blank},
};

}  // namespace

int set_zone(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() == 3) return too_many(editor);
    ColumnRange zone = view.settings.zone;
    std::int64_t width = editor.settings.width;
    if (!is_equivchar(editor, words[0])) {
        if (!is_number(words[0])) {
            editor.display_error(Message::invalid_number, words[0]);
            return rc::invalid_operand;
        }
        // Column 0 is column 1: no column lies left of the first.
        zone.start = std::max<std::int64_t>(saturated_number(words[0], max_number), 1);
    }
    if (words.size() == 1 || words[1] == "*") {
        zone.end = width;
        zone.end_is_width = true;
    } else if (is_equivchar(editor, words[1])) {
        zone.end_is_width = false;
    } else if (!is_number(words[1])) {
        editor.display_error(Message::invalid_number, words[1]);
        return rc::invalid_operand;
    } else {
        zone.end = std::min(saturated_number(words[1], max_number), width);
        zone.end_is_width = false;
    }
    if (zone.end < zone.start) {
        editor.display_error(Message::number_too_large, words[0]);
        return rc::invalid_operand;
    }
    view.settings.zone = zone;
    if (view.current_column < zone.start) view.current_column = std::max<std::int64_t>(zone.start - 1, 1);
    if (view.current_column > zone.end) view.current_column = std::min(zone.end + 1, width);
    return rc::ok;
}

int set_case(Editor& editor, std::string_view operands) {
    ViewSettings& settings = editor.view()->settings;
    auto words = split_words(operands, 6);
    if (words.empty()) return too_few(editor);
    CaseRule* positions[] = {&settings.case_enter, &settings.case_locate,        &settings.case_change,
                             &settings.case_sort,  &settings.case_enter_cmdline, &settings.case_enter_prefix};
    std::array<CaseRule, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = *positions[i];
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() || is_equivchar(editor, words[i])) continue;
        bool is_rule = i >= 1 && i <= 3;
        auto value = is_rule ? find_keyword<CaseRule>(case_rule_words, words[i])
                             : find_keyword<CaseRule>(case_entry_words, words[i]);
        if (!value) return invalid(editor, words[i]);
        values[i] = *value;
    }
    for (size_t i = 0; i < values.size(); ++i) *positions[i] = values[i];
    return rc::ok;
}

int set_arbchar(Editor& editor, std::string_view operands) {
    ViewSettings& settings = editor.view()->settings;
    auto words = split_words(operands, 4);
    if (words.empty()) return too_few(editor);
    if (words.size() == 4) return too_many(editor);
    bool on = settings.arbchar_on;
    char single = settings.arbchar_single;
    char multiple = settings.arbchar_multiple;
    // Here an operand that only begins with the EQUIVCHAR character keeps its position too.
    auto kept = [&](std::string_view word) { return !word.empty() && word.front() == editor.settings.equivchar; };
    if (words.size() == 1 && kept(words[0])) return rc::invalid_operand;
    if (!kept(words[0])) {
        auto value = parse_on_off(editor, words[0]);
        if (!value) return rc::invalid_operand;
        on = *value;
    }
    for (size_t i = 1; i < words.size(); ++i) {
        if (kept(words[i])) continue;
        if (words[i].size() != 1) return invalid(editor, words[i]);
        // The same order as the item reports them, so that a STATUS file gives them back in place.
        (i == 1 ? multiple : single) = words[i][0];
    }
    settings.arbchar_on = on;
    settings.arbchar_single = single;
    settings.arbchar_multiple = multiple;
    return rc::ok;
}

int set_scope(Editor& editor, std::string_view operands) {
    auto value = find_keyword<bool>(scope_words, operands);
    if (!value) return invalid(editor, operands);
    editor.view()->settings.scope_all = *value;
    return rc::ok;
}

namespace {

// After the shown lines change, the current and focus lines move off lines that are now hidden.
void reposition_on_shown_lines(Editor& editor) {
    ViewDetails& view = *editor.view();
    commit_line_buffer(editor);
    view.current_line = find_displayed_line(view, view.current_line, true);
    const LineNode* focus = view.file->lines.find_line(view.focus_line);
    if (!view.file->lines.is_sentinel(focus) && !is_displayed(view, *focus)) view.focus_line = view.current_line;
    load_line_buffer(editor);
}

}  // namespace

int set_display(Editor& editor, std::string_view operands) {
    auto range = parse_select_range(editor, operands);
    if (!range) return rc::invalid_operand;
    ViewDetails& view = *editor.view();
    view.settings.display_low = static_cast<std::uint8_t>(range->low);
    view.settings.display_high = static_cast<std::uint8_t>(range->high);
    reposition_on_shown_lines(editor);
    return rc::ok;
}

int set_select(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 2);
    if (words.empty()) return too_few(editor);
    if (words[0].empty() || !valid_signed_integer(words[0]) || words[0] == "+" || words[0] == "-")
        return invalid(editor, words[0]);
    bool relative = words[0].front() == '+' || words[0].front() == '-';
    // A level past the range of levels means the highest or lowest one.
    auto level = static_cast<int>(std::clamp<std::int64_t>(saturated_number(words[0]), relative ? -255 : 0, 255));
    int result = apply_select_level(editor, words.size() == 2 ? std::string_view(words[1]) : "+1", relative, level);
    reposition_on_shown_lines(editor);
    return result;
}

int set_lineflag(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 4);
    if (words.empty()) return too_few(editor);
    struct FlagWord {
        std::string_view word;
        int min_abbrev;
        FlagChange LineFlags::*member;
        FlagChange value;
    };
    static constexpr FlagWord flag_words[] = {
        {"change", 3, &LineFlags::changed, FlagChange::set}, {"nochange", 4, &LineFlags::changed, FlagChange::clear},
        {"new", 3, &LineFlags::new_flag, FlagChange::set},   {"nonew", 5, &LineFlags::new_flag, FlagChange::clear},
        {"tag", 3, &LineFlags::tag, FlagChange::set},        {"notag", 5, &LineFlags::tag, FlagChange::clear},
    };
    LineFlags flags;
    size_t keywords = 0;
    for (; keywords < words.size() && keywords < 3; ++keywords) {
        const FlagWord* found = nullptr;
        for (const FlagWord& flag : flag_words)
            if (match_abbreviation(flag.word, words[keywords], flag.min_abbrev)) found = &flag;
        if (!found) break;
        flags.*(found->member) = found->value;
    }
    if (keywords == 0) return too_few(editor);
    std::string target_text;
    if (keywords < words.size()) {
        // The first word that is no flag starts the target, which takes the rest of the text.
        auto split = split_operands(operands, keywords + 1, " \t", {});
        target_text = split.back();
    }
    ViewDetails& view = *editor.view();
    if (target_text.empty())
        return apply_line_flags(editor, flags, effective_current_line(editor, true), 1, RangeWalk::shown);
    Target target;
    if (int result =
            validate_target(editor, target_text, target, target_mask::range, effective_current_line(editor, true), {});
        result != rc::ok)
        return result;
    bool block = target.first_kind() == kind_block_current;
    if (block) {
        for (const ViewDetails& candidate : editor.ring.views()) {
            if (candidate.block_type == BlockType::box) {
                editor.display_error(Message::invalid_for_box_blocks);
                return rc::invalid_operand;
            }
            if (candidate.block_type == BlockType::stream) {
                editor.display_error(Message::invalid_for_stream_blocks);
                return rc::invalid_operand;
            }
        }
    }
    (void)view;
    return apply_line_flags(editor, flags, target.start_line, target.num_lines,
                            block ? RangeWalk::block : RangeWalk::shown);
}

int set_tabs(Editor& editor, std::string_view operands) {
    // The last stop takes the rest of the text, so a stop too many is not a number.
    auto words = split_words(operands, max_tab_stops);
    if (words.empty()) return too_few(editor);
    TabStops tabs;
    if (match_abbreviation("incr", words[0], 2)) {
        if (words.size() != 2) return too_many(editor);
        if (!is_number(words[1])) {
            editor.display_error(Message::invalid_number, words[1]);
            return rc::invalid_operand;
        }
        std::int64_t increment = saturated_number(words[1]);
        if (increment < 1) {
            editor.display_error(Message::number_too_small, words[1]);
            return rc::invalid_operand;
        }
        if (increment > 32) {
            editor.display_error(Message::number_too_large, words[1]);
            return rc::invalid_operand;
        }
        tabs.stops = TabStops::every(increment);
        tabs.count = max_tab_stops;
        tabs.incremental = true;
    } else if (match_abbreviation("off", words[0], 3)) {
        if (words.size() != 1) return too_many(editor);
        tabs.stops.fill(0);
        tabs.count = 0;
    } else {
        tabs.stops.fill(0);
        std::int64_t previous = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            auto given = bounded_count(editor, words[i]);
            if (!given) return rc::invalid_operand;
            std::int64_t column = *given;
            if (column <= previous) {
                editor.display_error(Message::number_too_small, words[i]);
                return rc::invalid_operand;
            }
            tabs.stops[i] = previous = column;
        }
        tabs.count = static_cast<int>(words.size());
    }
    editor.view()->settings.tabs = tabs;
    return rc::ok;
}

int set_regexp(Editor& editor, std::string_view operands) {
    std::string_view word = operands;
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    for (const RegexpSyntax& syntax : regexp_syntaxes) {
        if (equal_ignore_case(syntax.name, word)) {
            editor.settings.regexp_syntax = syntax.bits;
            return rc::ok;
        }
    }
    return invalid(editor, operands);
}

std::string_view regexp_syntax_name(std::uint32_t bits) {
    for (const RegexpSyntax& syntax : regexp_syntaxes)
        if (syntax.bits == bits) return syntax.name;
    return {};
}

std::string targetsave_text(std::uint32_t kinds) {
    if ((kinds & kind_all) != 0) return "ALL";
    if (kinds == 0) return "NONE";
    std::string text;
    // In the order the item names them, which is not the order of the table above.
    constexpr std::pair<std::string_view, std::uint32_t> named[] = {
        {"STRING", kind_string},     {"REGEXP", kind_regexp},   {"ABSOLUTE", kind_absolute},
        {"RELATIVE", kind_relative}, {"POINT", kind_line_name}, {"BLANK", kind_blank},
    };
    for (const auto& [word, bit] : named) {
        if ((kinds & bit) == 0) continue;
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

int set_word(Editor& editor, std::string_view operands) {
    auto value = find_keyword<WordKind>(word_words, operands);
    if (!value) return invalid(editor, operands);
    editor.view()->settings.word = *value;
    return rc::ok;
}

int set_linend(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() == 3) return too_many(editor);
    auto on = parse_on_off(editor, words[0]);
    if (!on) return rc::invalid_operand;
    // A character of more than one byte is refused whole: nothing is stored.
    if (words.size() == 2 && words[1].size() != 1) return invalid(editor, words[1]);
    ViewSettings& settings = editor.view()->settings;
    settings.linend_on = *on;
    if (words.size() == 2) settings.linend_char = words[1][0];
    return rc::ok;
}

int set_point(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 3);
    if (words.empty()) return too_few(editor);
    if (words.size() == 3) return too_many(editor);
    const std::string& name = words[0];
    auto is_name_char = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (words.size() == 1 && (name.size() < 2 || name[0] != '.' || !is_name_char(name[1]))) {
        editor.display_error(Message::invalid_line_name, name);
        return rc::invalid_operand;
    }
    if (words.size() == 2 && !match_abbreviation("off", words[1], 3)) return invalid(editor, words[1]);
    return assign_line_name(editor, *editor.view(), name, effective_current_line(editor, true), words.size() == 1);
}

int set_targetsave(Editor& editor, std::string_view operands) {
    auto words = split_words(operands, 11);
    if (words.empty()) return too_few(editor);
    if (words.size() > 10) return too_many(editor);
    if (words.size() == 1 && match_abbreviation("all", words[0], 3)) {
        editor.settings.targetsave = kind_all;
        return rc::ok;
    }
    if (words.size() == 1 && match_abbreviation("none", words[0], 4)) {
        editor.settings.targetsave = 0;
        return rc::ok;
    }
    std::uint32_t kinds = 0;
    for (const std::string& word : words) {
        const TargetsaveWord* found = nullptr;
        for (const TargetsaveWord& candidate : targetsave_words)
            if (match_abbreviation(candidate.word, word, candidate.min_abbrev)) found = &candidate;
        if (!found) return invalid(editor, word);
        kinds |= found->kinds;
    }
    editor.settings.targetsave = kinds;
    return rc::ok;
}

// ---- what QUERY, EXTRACT and the REXX functions report ------------------------------------------

int item_zone(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ColumnRange& zone = editor.view()->settings.zone;
    values = {number_text(zone.start), number_text(zone.end)};
    return 0;
}

namespace {

std::string_view case_entry_name(CaseRule rule) {
    return rule == CaseRule::upper ? "UPPER" : rule == CaseRule::lower ? "LOWER" : "MIXED";
}

}  // namespace

namespace {

std::string_view case_rule_name(CaseRule rule) {
    return rule == CaseRule::ignore ? "IGNORE" : "RESPECT";
}

}  // namespace

int item_case(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    for (std::string_view word :
         {case_entry_name(s.case_enter), case_rule_name(s.case_locate), case_rule_name(s.case_change),
          case_rule_name(s.case_sort), case_entry_name(s.case_enter_cmdline), case_entry_name(s.case_enter_prefix)})
        values.emplace_back(word);
    return 0;
}

int item_arbchar(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.arbchar_on)), std::string(1, s.arbchar_multiple), std::string(1, s.arbchar_single)};
    return 0;
}

int item_scope(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.scope_all ? "ALL" : "DISPLAY");
    return 0;
}

int item_display(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {number_text(s.display_low), number_text(s.display_high)};
    return 0;
}

int item_nbscope(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    std::int64_t in_scope = 0;
    if (view.settings.scope_all) {
        in_scope = view.file->lines.count();
    } else {
        for (const LineNode* line = view.file->lines.top()->next; line != view.file->lines.bottom(); line = line->next)
            if (is_displayed(view, *line)) ++in_scope;
    }
    values = {number_text(in_scope), number_text(reported_line(editor))};
    return 0;
}

int item_select(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    int highest = 0;
    for (const LineNode* line = view.file->lines.top()->next; line != view.file->lines.bottom(); line = line->next)
        highest = std::max<int>(highest, line->select);
    values = {number_text(line_at(editor, reported_line(editor)).select), number_text(highest)};
    return 0;
}

int item_lineflag(Editor& editor, const ItemRequest&, ItemValues& values) {
    const LineNode& line = line_at(editor, reported_line(editor));
    values = {line.new_flag ? "NEW" : "NONEW", line.changed_flag ? "CHANGE" : "NOCHANGE",
              line.tag_flag ? "TAG" : "NOTAG"};
    return 0;
}

int item_point(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    if (request.operand == "*") {
        if (request.call != item_extract) {
            editor.display_error(Message::invalid_operand, request.operand);
            return item_failed;
        }
        int count = 0;
        LineNumber number = 0;
        for (const LineNode* line = view.file->lines.top(); line; line = line->next, ++number) {
            if (!line->line_names || line->line_names->empty()) continue;
            std::string entry = number_text(number);
            for (const std::string& name : *line->line_names) entry += ' ' + name;
            if (set_rexx_variable(editor, "point", entry, ++count) != rc::ok) return item_failed;
        }
        if (set_rexx_variable(editor, "point", number_text(count), 0) != rc::ok) return item_failed;
        return item_done;
    }
    if (!request.operand.empty()) {
        editor.display_error(Message::invalid_operand, request.operand);
        return item_failed;
    }
    LineNumber number = reported_line(editor);
    const LineNode& line = line_at(editor, number);
    std::string names;
    if (line.line_names)
        for (const std::string& name : *line.line_names) {
            if (names.size() + 1 + name.size() > 1000) break;
            names += ' ' + name;
        }
    if (request.call == item_query || request.call == item_modify) {
        values.push_back(std::move(names));
    } else if (!names.empty()) {
        values.push_back(number_text(number) + names);
    }
    return 0;
}

int item_tabs(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string text = tabs_text(editor.view()->settings.tabs);
    // QUERY answers on one row of the message area; the STATUS screen shows every stop.
    if (request.call == item_query) {
        size_t room = static_cast<size_t>(std::max(editor.screen.terminal_columns - 7, 0));
        if (text.size() > room) text.resize(room);
    }
    values.push_back(std::move(text));
    return 0;
}

int item_regexp(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(regexp_syntax_name(editor.settings.regexp_syntax));
    return 0;
}

int item_word(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.word == WordKind::alphanum ? "ALPHANUM" : "NONBLANK");
    return 0;
}

int item_linend(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.linend_on)), std::string(1, s.linend_char)};
    return 0;
}

int item_targetsave(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(targetsave_text(editor.settings.targetsave));
    return 0;
}

}  // namespace pux
