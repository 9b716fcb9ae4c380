// SORT: reordering the shown lines of a target by column fields, each ascending or descending.
#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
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

// Sixteen bytes of a sort key, as two numbers that order as the bytes do.
struct KeyChunk {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const KeyChunk&) const = default;
};

std::uint64_t big_endian_number(const unsigned char* bytes) {
    std::uint64_t number = 0;
    for (size_t i = 0; i < 8; ++i) number = number << 8 | bytes[i];
    return number;
}

// A line's sort key is one byte string: each field's bytes blank-filled to its width, upper-cased
// under CASE IGNORE and, for a descending field, complemented. Comparing two keys byte by byte as
// unsigned bytes then orders the lines as comparing them field by field does, so the key can be
// read and compared sixteen bytes at a time, wherever its fields begin and end.
class SortKey {
public:
    SortKey(const std::vector<SortKeyField>& fields, bool ignore_case) : ignore_case_(ignore_case) {
        size_t offset = 0;
        for (const SortKeyField& field : fields) {
            auto width = static_cast<size_t>(field.end - field.start + 1);
            pieces_.push_back({.offset = offset,
                               .column = static_cast<size_t>(field.start - 1),
                               .width = width,
                               .descending = field.descending});
            offset += width;
        }
    }

    // The key's bytes from `offset` on; past the key's end they are zero.
    KeyChunk chunk(std::string_view text, size_t offset) const {
        std::array<unsigned char, 16> bytes{};
        auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                      [](size_t at, const Piece& p) { return at < p.offset; });
        --piece;
        for (size_t filled = 0; filled < bytes.size() && piece != pieces_.end(); ++piece) {
            size_t within = offset + filled - piece->offset;
            size_t count = std::min(bytes.size() - filled, piece->width - within);
            size_t column = piece->column + within;
            size_t own = column < text.size() ? std::min(count, text.size() - column) : 0;
            unsigned char* to = bytes.data() + filled;
            if (own > 0) std::memcpy(to, text.data() + column, own);
            std::memset(to + own, ' ', count - own);
            if (ignore_case_)
                for (size_t i = 0; i < own; ++i)
                    to[i] = static_cast<unsigned char>(fold_upper(static_cast<char>(to[i])));
            if (piece->descending)
                for (size_t i = 0; i < count; ++i) to[i] = static_cast<unsigned char>(~to[i]);
            filled += count;
        }
        return {big_endian_number(bytes.data()), big_endian_number(bytes.data() + 8)};
    }

    // How much of the key a line of `length` bytes fills from its own text: beyond that, every
    // such line's key is the same blank fill, so comparing further decides nothing.
    size_t own_extent(size_t length) const {
        size_t extent = 0;
        for (const Piece& piece : pieces_)
            if (piece.column < length)
                extent = std::max(extent, piece.offset + std::min(piece.width, length - piece.column));
        return extent;
    }

private:
    struct Piece {
        size_t offset;  // where the field's bytes begin in the key
        size_t column;  // the field's first column, from 0
        size_t width;
        bool descending;
    };
    std::vector<Piece> pieces_;
    bool ignore_case_;
};

// A line to be sorted: the part of its key in hand, its text, and where it stood.
struct SortEntry {
    KeyChunk key;
    const char* text;
    std::uint32_t length;  // a line is never wider than the widest WIDTH
    std::uint32_t place;
};

bool key_before(const SortEntry& a, const SortEntry& b) {
    if (a.key.high != b.key.high) return a.key.high < b.key.high;
    if (a.key.low != b.key.low) return a.key.low < b.key.low;
    return a.place < b.place;
}

// Sorts on the keys' first sixteen bytes, then each run of entries equal so far on the next
// sixteen, and so on: a comparison is of two numbers, and a line's text is read again only while
// its run needs more of its key. Equal keys keep their places' order, as a stable sort leaves
// them, without a stable sort's second buffer.
void sort_entries(std::vector<SortEntry>& entries, const SortKey& key) {
    struct Run {
        size_t begin;
        size_t end;
        size_t offset;
    };
    std::vector<Run> runs{{0, entries.size(), 0}};
    while (!runs.empty()) {
        Run run = runs.back();
        runs.pop_back();
        auto first = entries.begin() + static_cast<std::ptrdiff_t>(run.begin);
        auto last = entries.begin() + static_cast<std::ptrdiff_t>(run.end);
        if (run.offset > 0) {
            size_t longest = 0;
            for (auto entry = first; entry != last; ++entry) longest = std::max<size_t>(longest, entry->length);
            if (run.offset >= key.own_extent(longest)) continue;
            // The texts are scattered over memory: asking for those a few entries ahead lets their
            // reads overlap.
            constexpr std::ptrdiff_t ahead = 8;
            for (auto entry = first; entry != last; ++entry) {
                if (last - entry > ahead)
                    __builtin_prefetch(entry[ahead].text + std::min<size_t>(run.offset, entry[ahead].length));
                entry->key = key.chunk({entry->text, entry->length}, run.offset);
            }
        }
        std::sort(first, last, key_before);
        for (size_t begin = run.begin; begin < run.end;) {
            size_t end = begin + 1;
            while (end < run.end && entries[end].key == entries[begin].key) ++end;
            if (end - begin > 1) runs.push_back({begin, end, run.offset + 16});
            begin = end;
        }
    }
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

// Gives each place the contents of the line that `source` names for it. The contents follow the
// permutation's cycles, one line held aside at a time, so that no second copy of the lines is
// made; the lines a few steps along the cycle are asked for ahead, since each step's line lies
// anywhere in memory and would otherwise be waited for in turn.
void move_to_places(const std::vector<LineNode*>& places, const std::vector<std::uint32_t>& source) {
    constexpr int ahead = 8;
    std::vector<bool> placed(places.size());
    for (size_t start = 0; start < places.size(); ++start) {
        if (placed[start]) continue;
        size_t near = start;  // `ahead` steps along the cycle: its line is asked for
        size_t far = start;   // twice as far: its entry in `places` is asked for
        for (int i = 0; i < ahead; ++i) near = source[near];
        for (int i = 0; i < 2 * ahead; ++i) far = source[far];
        LinePayload held = take_payload(*places[start]);
        for (size_t to = start;;) {
            placed[to] = true;
            __builtin_prefetch(&places[far]);
            __builtin_prefetch(places[near]);
            far = source[far];
            near = source[near];
            size_t from = source[to];
            if (from == start) {
                put_payload(*places[to], std::move(held));
                break;
            }
            put_payload(*places[to], take_payload(*places[from]));
            to = from;
        }
    }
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

    SortKey key(fields, view.settings.case_sort == CaseRule::ignore);
    std::vector<SortEntry> order;
    std::vector<LineNode*> places;

    // The walk goes the target's way from its first line, since a count of shown lines says where a
    // target above ends only once its lines are walked; the places are then put in file order. The
    // keys' first bytes are taken in the same walk, since a large file's walk costs most of a sort.
    LineList& lines = view.file->lines;
    bool upwards = n < 0;
    LineNumber wanted = upwards ? -n : n;
    order.reserve(static_cast<size_t>(std::min<LineNumber>(wanted, lines.count())));
    places.reserve(order.capacity());
    LineNode* line = lines.find_line(std::clamp<LineNumber>(target.start_line, 0, lines.count() + 1));
    for (LineNumber counted = 0; counted < wanted && line; line = upwards ? line->prev : line->next) {
        if (!lines.is_sentinel(line) && is_displayed(view, *line)) {
            order.push_back({.key = key.chunk(line->text, 0),
                             .text = line->text.data(),
                             .length = static_cast<std::uint32_t>(line->text.size()),
                             .place = static_cast<std::uint32_t>(places.size())});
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
    if (upwards) {
        std::reverse(places.begin(), places.end());
        std::reverse(order.begin(), order.end());
        for (size_t k = 0; k < order.size(); ++k) order[k].place = static_cast<std::uint32_t>(k);
    }
    sort_entries(order, key);
    std::vector<std::uint32_t> source(order.size());
    for (size_t k = 0; k < order.size(); ++k) source[k] = order[k].place;
    order = {};
    move_to_places(places, source);
    edit.note_change();
    if (!view.settings.stay) {
        view.current_line = find_displayed_line(view, 0, true);
        set_focus_line(editor, view.current_line);
    }
    editor.display_error(Message::text_only, std::to_string(places.size()) + " line(s) sorted", true);
    return rc::ok;
}

}  // namespace pux
