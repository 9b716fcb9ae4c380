// SORT: reordering the shown lines of a target by column fields, each ascending or descending.
#include <algorithm>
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
        size_t field_begin = i;
        if (is_order_word(words[i], descending)) ++i;
        if (fields.size() == max_sort_fields) {
            editor.display_error(Message::too_many_sort_fields);
            return false;
        }
        if (i + 1 >= words.size()) {
            std::string field_text;
            for (size_t k = field_begin; k < words.size(); ++k) field_text += (k > field_begin ? " " : "") + words[k];
            editor.display_error(Message::invalid_operand, field_text);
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

// A line's bytes in a field, compared as if padded with blanks to the field's width.
int compare_field(std::string_view a, std::string_view b, const SortKeyField& field, bool ignore_case) {
    auto slice = [&](std::string_view text) {
        size_t start = static_cast<size_t>(field.start - 1);
        if (start >= text.size()) return std::string_view{};
        return text.substr(start, static_cast<size_t>(field.end - field.start + 1));
    };
    std::string_view x = slice(a);
    std::string_view y = slice(b);
    size_t width = static_cast<size_t>(field.end - field.start + 1);
    for (size_t i = 0; i < width; ++i) {
        if (i >= x.size() && i >= y.size()) break;
        char cx = i < x.size() ? x[i] : ' ';
        char cy = i < y.size() ? y[i] : ' ';
        if (ignore_case) {
            cx = fold_upper(cx);
            cy = fold_upper(cy);
        }
        auto ux = static_cast<unsigned char>(cx);
        auto uy = static_cast<unsigned char>(cy);
        if (ux != uy) return ux < uy ? -1 : 1;
    }
    return 0;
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

    // The lines are always walked forwards: a target above starts at its far end.
    LineList& lines = view.file->lines;
    LineNumber wanted = n < 0 ? -n : n;
    LineNumber first = n < 0 ? target.start_line + n + 1 : target.start_line;
    std::vector<LineNode*> places;
    LineNode* line = lines.find_line(std::max<LineNumber>(first, 0));
    for (LineNumber counted = 0; counted < wanted && line; line = line->next) {
        if (lines.is_sentinel(line)) {
            ++counted;
        } else if (is_displayed(view, *line)) {
            places.push_back(line);
            ++counted;
        } else if (block_target) {
            ++counted;
        }
    }
    if (places.size() < 2) {
        editor.display_error(Message::no_lines_sorted);
        return rc::ok;
    }

    bool ignore_case = view.settings.case_sort == CaseRule::ignore;
    std::vector<LinePayload> payloads;
    payloads.reserve(places.size());
    for (LineNode* place : places) payloads.push_back(take_payload(*place));
    std::stable_sort(payloads.begin(), payloads.end(), [&](const LinePayload& a, const LinePayload& b) {
        for (const SortKeyField& field : fields) {
            int order = compare_field(a.text, b.text, field, ignore_case);
            if (order != 0) return field.descending ? order > 0 : order < 0;
        }
        return false;
    });
    for (size_t i = 0; i < places.size(); ++i) put_payload(*places[i], std::move(payloads[i]));
    edit.note_change();
    if (!view.settings.stay) {
        view.current_line = find_displayed_line(view, 0, true);
        set_focus_line(editor, view.current_line);
    }
    editor.display_error(Message::text_only, std::to_string(places.size()) + " line(s) sorted", true);
    return rc::ok;
}

}  // namespace pux
