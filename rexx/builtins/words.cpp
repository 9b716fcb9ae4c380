/*
 * Splits text into words and builds the REXX word functions on the positions found. Most functions
 * collect the spans of the words and cut the original text by them, so the white space inside a
 * selected stretch survives; those that want a single word stop scanning as soon as they reach it.
 * Word numbers and reported positions start at 1, while the spans hold offsets from 0.
 */
#include "rexx/builtins/words.h"

#include "rexx/memory/text_size.h"

namespace orvane::builtins {

std::vector<WordSpan> word_spans(std::string_view text) {
    std::vector<WordSpan> spans;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_white_space(text[i])) ++i;
        // Trailing white space ends here; without this test it would add an empty word.
        if (i == text.size()) break;
        std::size_t start = i;
        while (i < text.size() && !is_white_space(text[i])) ++i;
        spans.push_back({start, i - start});
    }
    return spans;
}

namespace {

// The n-th word (1-based), or nothing when there are fewer.
std::optional<WordSpan> nth_word(std::string_view text, Count n) {
    Count seen = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_white_space(text[i])) ++i;
        if (i == text.size()) break;
        std::size_t start = i;
        while (i < text.size() && !is_white_space(text[i])) ++i;
        // An n below 1 never equals the count, so it finds nothing.
        if (++seen == n) return WordSpan{start, i - start};
    }
    return std::nullopt;
}

}  // namespace

Count word_count(std::string_view text) {
    return static_cast<Count>(word_spans(text).size());
}

std::string word(std::string_view text, Count n) {
    auto span = nth_word(text, n);
    return span ? std::string(text.substr(span->offset, span->length)) : std::string();
}

Count word_index(std::string_view text, Count n) {
    auto span = nth_word(text, n);
    // A found word gives at least 1, which leaves 0 to mean no such word.
    return span ? static_cast<Count>(span->offset + 1) : 0;
}

Count word_length(std::string_view text, Count n) {
    auto span = nth_word(text, n);
    return span ? static_cast<Count>(span->length) : 0;
}

std::string subword(std::string_view text, Count n, std::optional<Count> length) {
    auto spans = word_spans(text);
    auto first = static_cast<std::uint64_t>(n - 1);
    // A zero length must leave here, since with first at 0 the index last - 1 below would wrap
    // around.
    if (first >= spans.size() || (length && *length == 0)) return {};
    std::uint64_t last =
        length ? std::min<std::uint64_t>(first + static_cast<std::uint64_t>(*length), spans.size()) : spans.size();
    std::size_t from = spans[first].offset;
    std::size_t to = spans[last - 1].offset + spans[last - 1].length;
    return std::string(text.substr(from, to - from));
}

std::string delete_words(std::string_view text, Count n, std::optional<Count> length) {
    auto spans = word_spans(text);
    auto first = static_cast<std::uint64_t>(n - 1);
    if (first >= spans.size()) return std::string(text);
    std::uint64_t last =
        length ? std::min<std::uint64_t>(first + static_cast<std::uint64_t>(*length), spans.size()) : spans.size();
    // Only a length of 0 gets here, and it leaves the text untouched.
    if (last == first) return std::string(text);
    std::size_t from = spans[first].offset;
    // Each deleted word takes the white space after it with it.
    std::size_t to = last < spans.size() ? spans[last].offset : text.size();
    // White space before the first deleted word stays: deleting word 2 of "one two  three" joins
    // "one " and "three".
    std::string result(text.substr(0, from));
    result.append(text.substr(to));
    return result;
}

Count word_position(std::string_view phrase, std::string_view text, Count start) {
    auto wanted = word_spans(phrase);
    auto words = word_spans(text);
    // An empty phrase would otherwise match at once at the starting word.
    if (wanted.empty()) return 0;
    auto same = [&](std::size_t w, std::size_t p) {
        return text.substr(words[w].offset, words[w].length) == phrase.substr(wanted[p].offset, wanted[p].length);
    };
    // start must be at least 1, or the unsigned index wraps. Adding on the left, not subtracting
    // on the right, copes with a phrase longer than the text.
    for (std::uint64_t first = static_cast<std::uint64_t>(start - 1); first + wanted.size() <= words.size(); ++first) {
        std::size_t p = 0;
        while (p < wanted.size() && same(first + p, p)) ++p;
        if (p == wanted.size()) return static_cast<Count>(first + 1);
    }
    return 0;
}

std::string space(std::string_view text, Count n, char pad) {
    std::size_t gap = checked_size(static_cast<std::uint64_t>(n), 1);
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Words are never empty, so an empty result means that this is the first word, which takes
        // no gap before it.
        std::size_t gap_here = result.empty() ? 0 : gap;
        // The new size is checked before either append makes the result grow.
        checked_size(result.size(), 1, std::uint64_t{gap_here} + (i - start));
        result.append(gap_here, pad);
        result.append(text.substr(start, i - start));
    }
    return result;
}

std::string justify(std::string_view text, Count length, char pad) {
    std::size_t width = checked_size(static_cast<std::uint64_t>(length), 1);
    auto spans = word_spans(text);
    std::size_t letters = 0;
    for (auto span : spans) letters += span.length;
    std::size_t gaps = spans.empty() ? 0 : spans.size() - 1;

    std::vector<std::size_t> gap_width(gaps, 1);
    // When the words do not fit with one pad between them, the gaps stay at 1 and the end is cut
    // off below.
    if (gaps > 0 && width >= letters + gaps) {
        std::size_t spare = width - letters;
        std::size_t each = spare / gaps;
        // For "a b c d e" in width 11, spare is 6 over 4 gaps: each is 1, extra is 2 and
        // first_extra is 1, so the gaps become 1, 2, 2, 1.
        std::size_t extra = spare % gaps;
        // The gaps that get one more blank sit in the middle.
        std::size_t first_extra = (gaps - extra) / 2;
        for (std::size_t g = 0; g < gaps; ++g)
            gap_width[g] = each + (g >= first_extra && g < first_extra + extra ? 1 : 0);
    }

    std::string result;
    result.reserve(width);
    for (std::size_t w = 0; w < spans.size() && result.size() < width; ++w) {
        if (w > 0) result.append(gap_width[w - 1], pad);
        result.append(text.substr(spans[w].offset, spans[w].length));
    }
    // This cuts or fills to the exact width: "abc def" in 5 gives "abc d", and a lone word is
    // padded on the right.
    result.resize(width, pad);
    return result;
}

}  // namespace orvane::builtins
