/*
 * Computes the results of the string functions from views, without keeping state between calls.
 * Arguments arrive as 1-based positions and 64-bit counts; small helpers turn them into offsets
 * and sizes, and text is then cut, padded or searched with zero-based indexes. Searches turn an
 * index back into a position by adding 1, which leaves 0 free to mean that nothing was found.
 * Functions that build text return a new string, so the views they were given need to live only
 * until the call returns. Sizes that come from a caller's count go through checked_size before
 * memory is taken for them.
 */
#include "rexx/builtins/strings.h"

#include <algorithm>
#include <array>

#include "rexx/memory/text_size.h"

namespace orvane::builtins {

namespace {

// The cast expects n to be zero or more; a negative count would become a huge unsigned size.
std::size_t size_of(Count n) {
    return checked_size(static_cast<std::uint64_t>(n), 1);
}

// Offset of a 1-based position, capped at the end of the text.
std::size_t offset_in(std::string_view text, Count position) {
    // Needs a position of at least 1. The cap lets callers pass the offset to substr, which throws
    // when it lies beyond the end but accepts the end itself: position 9 in a text of 3 bytes
    // gives offset 3.
    auto offset = static_cast<std::uint64_t>(position - 1);
    return offset > text.size() ? text.size() : static_cast<std::size_t>(offset);
}

// Cuts or extends on the right to exactly the given length: "abc" becomes "ab" for 2 and "abc.."
// for 5 with a dot as pad.
std::string padded(std::string_view text, std::size_t length, char pad) {
    std::string result(text.substr(0, length));
    result.resize(length, pad);
    return result;
}

}  // namespace

bool abbrev(std::string_view information, std::string_view info, std::optional<Count> min_length) {
    // Without a minimum the size of info is its own minimum, so the last test below always holds
    // and only the prefix decides. An empty info therefore matches any text, unless a minimum
    // above 0 is given.
    Count needed = min_length.value_or(static_cast<Count>(info.size()));
    return info.size() <= information.size() && information.starts_with(info) &&
           static_cast<Count>(info.size()) >= needed;
}

std::string center(std::string_view text, Count length, char pad) {
    std::size_t width = size_of(length);
    // A text that is too long loses bytes at both ends, the odd one on the right: "abcde" cut to 2
    // starts at (5 - 2) / 2 = 1 and gives "bc".
    if (text.size() >= width) return std::string(text.substr((text.size() - width) / 2, width));
    // The division rounds down, so an odd pad byte also goes to the right: "ab" in a width of 5
    // gets one pad before it and two after.
    std::size_t before = (width - text.size()) / 2;
    std::string result(before, pad);
    result.append(text);
    result.resize(width, pad);
    return result;
}

std::string change_string(std::string_view needle, std::string_view haystack, std::string_view replacement) {
    // An empty needle has to leave here: find would match it at the same offset again and again,
    // and the loop would not end.
    if (needle.empty() || haystack.size() < needle.size()) return std::string(haystack);
    std::string result;
    std::size_t from = 0;
    for (auto found = haystack.find(needle); found != std::string_view::npos; found = haystack.find(needle, from)) {
        checked_size(result.size() + (found - from), 1, replacement.size());
        result.append(haystack.substr(from, found - from)).append(replacement);
        // The search goes on behind the match in the haystack, not in the result, so replacements
        // are not searched again and matches do not overlap: changing "aa" to "b" in "aaa" gives
        // "ba".
        from = found + needle.size();
    }
    result.append(haystack.substr(from));
    return result;
}

Count compare(std::string_view a, std::string_view b, char pad) {
    std::size_t longest = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < longest; ++i) {
        // The shorter text counts as filled up with pad, so "ab" equals "ab  " for a blank pad.
        // Comparing "abc" with "ab" gives 3, the position of the first difference.
        char x = i < a.size() ? a[i] : pad;
        char y = i < b.size() ? b[i] : pad;
        if (x != y) return static_cast<Count>(i + 1);
    }
    return 0;
}

std::string compress(std::string_view text, std::string_view list) {
    std::string result;
    for (char c : text)
        if (list.find(c) == std::string_view::npos) result.push_back(c);
    return result;
}

std::string copies(std::string_view text, Count n) {
    std::string result;
    // Leaving early spares an empty text the loop below, which would otherwise run n times to
    // append nothing.
    if (text.empty()) return result;
    result.reserve(checked_size(text.size(), static_cast<std::uint64_t>(n)));
    for (Count i = 0; i < n; ++i) result.append(text);
    return result;
}

Count count_string(std::string_view needle, std::string_view haystack) {
    // As in change_string, an empty needle would keep matching at one offset forever. Matches are
    // counted without overlap, so "aa" occurs once in "aaa".
    if (needle.empty()) return 0;
    Count count = 0;
    for (auto found = haystack.find(needle); found != std::string_view::npos;
         found = haystack.find(needle, found + needle.size()))
        ++count;
    return count;
}

std::string delete_string(std::string_view text, Count start, std::optional<Count> length) {
    std::size_t from = offset_in(text, start);
    std::size_t rest = text.size() - from;
    // The length is limited to what is left, so from + removed cannot pass the end. Deleting 2
    // bytes from position 3 of "abcdef" leaves "abef"; a start beyond the end gives rest 0 and
    // removes nothing.
    std::size_t removed = length ? std::min<std::uint64_t>(static_cast<std::uint64_t>(*length), rest) : rest;
    std::string result(text.substr(0, from));
    result.append(text.substr(from + removed));
    return result;
}

std::string insert(std::string_view inserted, std::string_view target, Count after, std::optional<Count> length,
                   char pad) {
    std::size_t head = size_of(after);
    std::size_t width = length ? size_of(*length) : inserted.size();
    checked_size(head, 1, width + target.size());
    // The target is cut to its first head bytes, or padded when it is shorter: inserting "X" after
    // 4 in "ab" with a dot as pad gives "ab..X".
    std::string result = padded(target, head, pad);
    result.append(padded(inserted, width, pad));
    // The test keeps head within the target, as substr throws for an offset beyond the end.
    if (head < target.size()) result.append(target.substr(head));
    return result;
}

Count last_position(std::string_view needle, std::string_view haystack, std::optional<Count> start) {
    // The start limits where a match may end, not where it may begin, since only the first end
    // bytes are searched: "bc" in "abcbc" with start 4 is found at 2, because the later match
    // would need byte 5.
    std::size_t end =
        start ? std::min<std::uint64_t>(static_cast<std::uint64_t>(*start), haystack.size()) : haystack.size();
    if (needle.empty() || end < needle.size()) return 0;
    auto found = haystack.substr(0, end).rfind(needle);
    return found == std::string_view::npos ? 0 : static_cast<Count>(found + 1);
}

std::string left(std::string_view text, Count length, char pad) {
    return padded(text, size_of(length), pad);
}

std::string right(std::string_view text, Count length, char pad) {
    std::size_t width = size_of(length);
    // Keeps the end of the text, where left keeps its beginning. A shorter text is filled in
    // front: "12" to width 5 with pad 0 gives "00012".
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    std::string result(width - text.size(), pad);
    result.append(text);
    return result;
}

std::string overlay(std::string_view overlaid, std::string_view target, Count start, std::optional<Count> length,
                    char pad) {
    // The number of target bytes in front of the overlay. Laying "XY" over "abcdef" at 3 keeps 2
    // bytes, replaces 2 and appends the target from offset 4: "abXYef".
    std::size_t head = size_of(start - 1);
    std::size_t width = length ? size_of(*length) : overlaid.size();
    checked_size(head, 1, width);
    std::string result = padded(target, head, pad);
    result.append(padded(overlaid, width, pad));
    if (head + width < target.size()) result.append(target.substr(head + width));
    return result;
}

Count position(std::string_view needle, std::string_view haystack, Count start) {
    // Past this test start - 1 is a valid offset into the haystack. The result counts from the
    // beginning of the haystack, not from start: "a" in "abab" from 2 gives 3.
    if (needle.empty() || haystack.empty() || static_cast<std::uint64_t>(start) > haystack.size()) return 0;
    auto found = haystack.find(needle, static_cast<std::size_t>(start - 1));
    return found == std::string_view::npos ? 0 : static_cast<Count>(found + 1);
}

std::string reverse(std::string_view text) {
    return std::string(text.rbegin(), text.rend());
}

std::string strip(std::string_view text, StripSide side, char removed) {
    // Only the view shrinks here; the copy is made once at the end. A text made up of the removed
    // byte alone is emptied by the first step, and the second then finds npos and keeps length 0.
    if (side != StripSide::trailing) {
        auto first = text.find_first_not_of(removed);
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    if (side != StripSide::leading) {
        auto last = text.find_last_not_of(removed);
        text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    return std::string(text);
}

std::string substring(std::string_view text, Count start, std::optional<Count> length, char pad) {
    // A start beyond the end leaves an empty rest, which a given length still pads: position 5,
    // length 2 of "abc" gives two pads, and position 2, length 4 gives "bc" and two pads.
    std::size_t from = offset_in(text, start);
    if (!length) return std::string(text.substr(from));
    return padded(text.substr(from), size_of(*length), pad);
}

std::string translate(std::string_view text, std::optional<std::string_view> output_table,
                      std::optional<std::string_view> input_table, char pad) {
    std::string result(text);
    if (!output_table && !input_table) {
        for (char& c : result) c = to_upper(c);
        return result;
    }
    for (char& c : result) {
        // Without an input table the byte's own value is the index into the output table. The cast
        // keeps bytes above 127 from becoming negative first.
        std::size_t index = static_cast<unsigned char>(c);
        if (input_table) {
            // find returns the first occurrence, so the earlier entry wins when a byte is listed
            // twice. Bytes that are not listed stay as they are.
            index = input_table->find(c);
            if (index == std::string_view::npos) continue;
        }
        // An output table that is absent or too short gives pad: with output "12", input "abc" and
        // pad '?', "abc" becomes "12?".
        c = output_table && index < output_table->size() ? (*output_table)[index] : pad;
    }
    return result;
}

std::string map_case(std::string_view text, CaseMapping mapping, Count start, std::optional<Count> length, char pad) {
    std::string result(text);
    std::size_t from = offset_in(text, start);
    std::size_t rest = text.size() - from;
    // Only this stretch changes case; bytes before and after it are kept, and a length beyond the
    // end is cut to the rest.
    std::size_t mapped = length ? std::min<std::uint64_t>(static_cast<std::uint64_t>(*length), rest) : rest;
    for (std::size_t i = from; i < from + mapped; ++i)
        result[i] = mapping == CaseMapping::upper ? to_upper(result[i]) : to_lower(result[i]);
    // Padding makes sense only for a mapping of the whole string from its start.
    if (start == 1 && length) result.resize(std::max(result.size(), size_of(*length)), pad);
    return result;
}

Count verify(std::string_view text, std::string_view reference, VerifyMode mode, Count start) {
    // Also covers an empty text, since start is at least 1.
    if (static_cast<std::uint64_t>(start) > text.size()) return 0;
    // One flag for each byte value, so each byte of the text needs one lookup however long the
    // reference is.
    std::array<bool, 256> member{};
    for (char c : reference) member[static_cast<unsigned char>(c)] = true;
    // Stops at the first byte whose membership fits the mode: "12a4" against the ten digits gives
    // 3 for nomatch and 1 for match.
    for (std::size_t i = static_cast<std::size_t>(start - 1); i < text.size(); ++i)
        if (member[static_cast<unsigned char>(text[i])] == (mode == VerifyMode::match))
            return static_cast<Count>(i + 1);
    return 0;
}

std::string xrange(unsigned char first, unsigned char last) {
    std::string result;
    // The end test follows the push, so both ends are included and equal ends give one byte. The
    // unsigned counter wraps from 255 to 0, so a first above last runs through the top: FE to 01
    // gives FE FF 00 01.
    for (unsigned char c = first;; ++c) {
        result.push_back(static_cast<char>(c));
        if (c == last) break;
    }
    return result;
}

}  // namespace orvane::builtins
