// SORT: reordering the shown lines of a target by column fields, each ascending or descending.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/commands/command_handlers.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"

namespace pux {

namespace {

constexpr size_t max_sort_fields = 1000;

struct SortKeyField {
    bool descending = false;
    std::int64_t start = 1;  // 1-based columns, end >= start
    std::int64_t end = 1;
};

bool is_order_word(std::string_view word, bool& descending) {
    if (match_abbreviation("ascending", word, 1)) {
        descending = false;
        return true;
    }
    if (match_abbreviation("descending", word, 1)) {
        descending = true;
        return true;
    }
    return false;
}

// A column of a sort field: digits with an optional '+', at least 1.
bool read_column(std::string_view word, std::int64_t& column) {
    if (word.empty() || !valid_positive_integer(word) || word == "+") return false;
    column = saturated_number(word, INT32_MAX);
    return column > 0;
}

// The fields from the words after the target; shows its own error. Empty words give `fallback`.
bool parse_sort_fields(Editor& editor, std::string_view text, const SortKeyField& fallback,
                       std::vector<SortKeyField>& fields) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::vector<std::string> words = split_words(text, 3003);
    if (words.empty()) {
        fields.push_back(fallback);
        return true;
    }
    if (words.size() == 1) {
        SortKeyField field = fallback;
        if (!is_order_word(words[0], field.descending)) {
            editor.display_error(Message::invalid_operand, text);
            return false;
        }
        fields.push_back(field);
        return true;
    }
    bool descending = false;
    for (size_t i = 0; i < words.size();) {
        if (is_order_word(words[i], descending)) ++i;
        if (fields.size() == max_sort_fields) {
            editor.display_error(Message::too_many_sort_fields);
            return false;
        }
        if (i + 1 >= words.size()) {
            editor.display_error(Message::invalid_operand, text);
            return false;
        }
        SortKeyField field{.descending = descending};
        if (!read_column(words[i], field.start)) {
            editor.display_error(Message::invalid_operand, words[i]);
            return false;
        }
        if (!read_column(words[i + 1], field.end) || field.end < field.start) {
            editor.display_error(Message::invalid_operand, words[i + 1]);
            return false;
        }
        fields.push_back(field);
        i += 2;
    }
    return true;
}

// A line's bytes in a field, compared as if padded with blanks to the field's width, as unsigned
// bytes.
int compare_field(std::string_view a, std::string_view b, const SortKeyField& field, bool ignore_case) {
    auto start = static_cast<size_t>(field.start - 1);
    auto width = static_cast<size_t>(field.end - field.start + 1);
    std::string_view x = start < a.size() ? a.substr(start, width) : std::string_view{};
    std::string_view y = start < b.size() ? b.substr(start, width) : std::string_view{};
    size_t common = std::min(x.size(), y.size());
    if (!ignore_case) {
        if (int order = x.substr(0, common).compare(y.substr(0, common)); order != 0) return order;
    } else {
        for (size_t i = 0; i < common; ++i) {
            auto cx = static_cast<unsigned char>(fold_upper(x[i]));
            auto cy = static_cast<unsigned char>(fold_upper(y[i]));
            if (cx != cy) return cx < cy ? -1 : 1;
        }
    }
    // The shorter key goes on in blanks.
    std::string_view longer = x.size() > y.size() ? x : y;
    int sign = x.size() > y.size() ? 1 : -1;
    for (size_t i = common; i < longer.size(); ++i) {
        auto c = static_cast<unsigned char>(ignore_case ? fold_upper(longer[i]) : longer[i]);
        if (c != ' ') return c > ' ' ? sign : -sign;
    }
    return 0;
}

// The field's first sixteen bytes, blank-filled, as numbers that order as they do.
struct KeyPrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const KeyPrefix&) const = default;
};

KeyPrefix key_prefix(std::string_view text, const SortKeyField& field, bool ignore_case) {
    auto start = static_cast<size_t>(field.start - 1);
    auto width = static_cast<size_t>(field.end - field.start + 1);
    KeyPrefix prefix;
    for (size_t i = 0; i < 16; ++i) {
        char c = i < width && start + i < text.size() ? text[start + i] : ' ';
        if (ignore_case) c = fold_upper(c);
        std::uint64_t& half = i < 8 ? prefix.high : prefix.low;
        half = half << 8 | static_cast<unsigned char>(c);
    }
    return prefix;
}

// What travels with a line's text when it changes places; a pending prefix stays with its row.
struct LinePayload {
    std::string text;
    std::unique_ptr<std::vector<std::string>> line_names;
    std::uint8_t select = 0;
    std::uint8_t select_saved = 0;
    bool new_flag = false;
    bool changed_flag = false;
    bool tag_flag = false;
    bool tag_saved = false;
};

LinePayload take_payload(LineNode& line) {
    return {std::move(line.text), std::move(line.line_names), line.select,   line.select_saved,
            line.new_flag,        line.changed_flag,          line.tag_flag, line.tag_saved};
}

void put_payload(LineNode& line, LinePayload&& payload) {
    line.text = std::move(payload.text);
    line.line_names = std::move(payload.line_names);
    line.select = payload.select;
    line.select_saved = payload.select_saved;
    line.new_flag = payload.new_flag;
    line.changed_flag = payload.changed_flag;
    line.tag_flag = payload.tag_flag;
    line.tag_saved = payload.tag_saved;
}

const ViewDetails* marked_block(Editor& editor) {
    for (const ViewDetails& view : editor.ring.views())
        if (view.block_type != BlockType::none) return &view;
    return nullptr;
}

}  // namespace

int command_sort(Editor& editor, std::string_view operands) {
    ViewDetails& view = *editor.view();
    if (editor.is_readonly()) {
        editor.display_error(Message::readonly_action);
        return rc::refused;
    }
    FileEdit edit(editor);
    Target target;
    if (int result =
            validate_target(editor, operands, target, target_mask::range_rest, effective_current_line(editor), {});
        result != rc::ok)
        return result;
    LineNumber n = target.num_lines;
    if (n > -2 && n < 2) {
        editor.display_error(Message::no_lines_sorted);
        return rc::ok;
    }
    bool block_target = target.first_kind() == kind_block_current;
    SortKeyField fallback{.start = view.settings.zone.start, .end = view.settings.zone.end};
    if (const ViewDetails* block = marked_block(editor); block_target && block && block->block_type == BlockType::box) {
        fallback.start = std::max<std::int64_t>(std::min(block->block_start_col, block->block_end_col), 1);
        fallback.end = std::max<std::int64_t>(std::max(block->block_start_col, block->block_end_col), 1);
    }
    std::vector<SortKeyField> fields;
    if (!parse_sort_fields(editor, target.rest(), fallback, fields)) return rc::invalid_operand;

    bool ignore_case = view.settings.case_sort == CaseRule::ignore;
    // The first bytes of the first field, packed so that comparing the numbers compares the
    // bytes, decide most comparisons without reaching the lines' texts. They are taken in the
    // same walk that collects the lines, since a large file's walk costs most of a sort.
    struct Entry {
        KeyPrefix prefix;
        std::uint32_t place;  // where the line stood
    };
    const SortKeyField& leading = fields.front();
    std::vector<Entry> order;
    std::vector<LineNode*> places;

    // The lines are always walked forwards: a target above starts at its far end.
    LineList& lines = view.file->lines;
    LineNumber wanted = n < 0 ? -n : n;
    LineNumber first = n < 0 ? target.start_line + n + 1 : target.start_line;
    order.reserve(static_cast<size_t>(std::min<LineNumber>(wanted, lines.count())));
    places.reserve(order.capacity());
    LineNode* line = lines.find_line(std::max<LineNumber>(first, 0));
    for (LineNumber counted = 0; counted < wanted && line; line = line->next) {
        if (!lines.is_sentinel(line) && is_displayed(view, *line)) {
            order.push_back({key_prefix(line->text, leading, ignore_case), static_cast<std::uint32_t>(places.size())});
            places.push_back(line);
            ++counted;
        } else if (lines.is_sentinel(line) || block_target) {
            ++counted;
        }
    }
    if (places.size() < 2) {
        editor.display_error(Message::no_lines_sorted);
        return rc::ok;
    }
    auto full_order = [&](const LineNode* a, const LineNode* b) {
        for (const SortKeyField& field : fields) {
            int comparison = compare_field(a->text, b->text, field, ignore_case);
            if (comparison != 0) return field.descending ? -comparison : comparison;
        }
        return 0;
    };
    // Equal keys keep their order, as a stable sort would leave them, without its second buffer.
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return leading.descending ? a.prefix > b.prefix : a.prefix < b.prefix;
        int comparison = full_order(places[a.place], places[b.place]);
        return comparison != 0 ? comparison < 0 : a.place < b.place;
    });
    // The lines' contents follow the cycles of the permutation, one line held aside at a time, so
    // that sorting needs no second copy of the file.
    std::vector<bool> placed(places.size());
    for (size_t start = 0; start < places.size(); ++start) {
        if (placed[start]) continue;
        LinePayload held = take_payload(*places[start]);
        size_t to = start;
        for (;;) {
            placed[to] = true;
            size_t from = order[to].place;
            if (from == start) {
                put_payload(*places[to], std::move(held));
                break;
            }
            put_payload(*places[to], take_payload(*places[from]));
            to = from;
        }
    }
    edit.note_change();
    if (!view.settings.stay) {
        view.current_line = find_displayed_line(view, 0, true);
        set_focus_line(editor, view.current_line);
    }
    editor.display_error(Message::text_only, std::to_string(places.size()) + " line(s) sorted", true);
    return rc::ok;
}

}  // namespace pux
