/*
 * Cuts operand text into pieces and turns pieces into numbers, ranges or bytes. split_operands and
 * split_words both run through split_operands_quoted, which cuts first and strips by position
 * afterwards. The valid_ checks judge spelling only, so a text is tested first and then converted
 * with saturated_number, as parse_select_range does; whole_number does both at once. Nothing here
 * keeps state, and only parse_select_range reports errors to the editor; the byte conversions
 * signal failure with nullopt.
 */
#include "editor/core/operands.h"

#include <charconv>

#include <algorithm>

#include "editor/core/editor.h"

namespace pux {

namespace {

void strip_blanks(std::string& text, Strip how) {
    if (how == Strip::all) {
        std::erase(text, ' ');
        return;
    }
    if (how == Strip::trailing || how == Strip::both) {
        size_t end = text.find_last_not_of(' ');
        text.resize(end == std::string::npos ? 0 : end + 1);
    }
    // With nothing but blanks find_first_not_of gives npos, which min turns into the whole length,
    // so the text becomes empty.
    if (how == Strip::leading || how == Strip::both) text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decimal_bytes(std::string_view contents) {
    std::string bytes;
    // Blanks beyond the first in a gap arrive at the front of the next word, hence the trimming
    // below.
    for (const std::string& word : split_operands(contents, SIZE_MAX, " ", {})) {
        std::string_view number = word;
        while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
        while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
        if (number.empty()) continue;
        // Zero is handled apart because the range test below refuses values under 1. One to six
        // zeros give a null byte; seven fail the length test.
        if (number.size() <= 6 && number.find_first_not_of('0') == std::string_view::npos) {
            bytes += '\0';
            continue;
        }
        if (number.size() > 3 || !std::all_of(number.begin(), number.end(), is_digit)) return std::nullopt;
        // One to three digits get here, so stoi can neither throw nor overflow.
        int value = std::stoi(std::string(number));
        if (value < 1 || value > 255) return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::optional<std::string> hex_bytes(std::string_view contents) {
    if (!contents.empty() && (contents.front() == ' ' || contents.back() == ' ')) return std::nullopt;
    std::string bytes;
    size_t first_group = contents.find(' ');
    if (first_group == std::string_view::npos) first_group = contents.size();
    size_t at = 0;
    // An odd first group gives its first digit a byte of its own: X'141' becomes the bytes 01 41.
    // An odd length is at least one, so contents[0] exists.
    if (first_group % 2 == 1) {
        int value = hex_value(contents[0]);
        if (value < 0) return std::nullopt;
        bytes += static_cast<char>(value);
        at = 1;
    }
    while (at < contents.size()) {
        if (contents[at] == ' ') {
            ++at;
            continue;
        }
        if (at + 1 >= contents.size()) return std::nullopt;
        // Blanks are skipped only between pairs, so an odd later group fails: in X'41 4 42' the
        // lone 4 is paired with a blank, which has no hex value.
        int high = hex_value(contents[at]);
        int low = hex_value(contents[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return bytes;
}

}  // namespace

std::vector<std::string> split_operands(std::string_view text, size_t most, std::string_view delimiters,
                                        std::initializer_list<Strip> strip) {
    return split_operands_quoted(text, most, delimiters, strip, {}, false);
}

std::vector<std::string> split_operands_quoted(std::string_view text, size_t most, std::string_view delimiters,
                                               std::initializer_list<Strip> strip, std::string_view quotes,
                                               bool trailing_blanks) {
    std::string extra;
    bool has_extra = false;
    if (trailing_blanks) {
        size_t last = text.find_last_not_of(' ');
        size_t end = last == std::string_view::npos ? 0 : last + 1;
        // A single trailing blank makes no extra operand. For "a  " end is 1 and two blanks
        // remain, so extra takes the text from index 2, which is one blank.
        if (text.size() - end >= 2) {
            extra = text.substr(end + 1);
            has_extra = true;
            text = text.substr(0, end);
        }
    }
    auto is_delimiter = [&](char c) { return delimiters.find(c) != std::string_view::npos; };
    auto quote_at = [&](size_t index) { return index < quotes.size() ? quotes[index] : '\0'; };
    std::vector<std::string> operands;
    size_t at = 0;
    while (at < text.size() && is_delimiter(text[at])) ++at;
    while (at < text.size() && operands.size() < most) {
        size_t begin = at;
        // The last permitted operand is taken before any delimiters are skipped. With most 2, "a
        // b c" gives "a" and " b c": the first blank ended "a", the second stays in front.
        if (operands.size() + 1 == most) {
            operands.emplace_back(text.substr(begin));
            break;
        }
        // The extra delimiters of a run stay at the front of the operand that follows it.
        while (at < text.size() && is_delimiter(text[at])) ++at;
        char quote = quote_at(operands.size());
        // Only a quote directly after the delimiters opens a quoted stretch; without a closing
        // quote the operand runs to the end of the text. Characters between the closing quote and
        // the next delimiter still belong to it.
        if (quote != '\0' && at < text.size() && text[at] == quote) {
            size_t closing = text.find(quote, at + 1);
            at = closing == std::string_view::npos ? text.size() : closing + 1;
        }
        while (at < text.size() && !is_delimiter(text[at])) ++at;
        operands.emplace_back(text.substr(begin, at - begin));
        if (at < text.size()) ++at;  // the first delimiter of a gap ends the operand
        // Looks past the gap without moving at: if only delimiters are left, the loop ends and no
        // empty operand is added.
        size_t next = at;
        while (next < text.size() && is_delimiter(text[next])) ++next;
        if (next >= text.size()) break;
    }
    auto how = strip.begin();
    for (size_t i = 0; i < operands.size(); ++i) {
        std::string& operand = operands[i];
        char quote = quote_at(i);
        // Where a quote is set, quote characters are cut from the ends and the position's Strip is
        // not applied; how still advances past that entry, so later positions stay aligned.
        if (quote != '\0') {
            size_t first = operand.find_first_not_of(quote);
            size_t last = operand.find_last_not_of(quote);
            operand = first == std::string::npos ? std::string() : operand.substr(first, last - first + 1);
        } else if (how != strip.end()) {
            strip_blanks(operand, *how);
        }
        if (how != strip.end()) ++how;
    }
    // Added after the stripping loop and outside the limit, so its blanks survive and the result
    // can hold most + 1 operands.
    if (has_extra) operands.push_back(std::move(extra));
    return operands;
}

std::vector<std::string> split_words(std::string_view text, size_t most) {
    // No Strip values are passed because strip_blanks knows blanks only; the loop below trims tabs
    // too.
    auto operands = split_operands(text, most, " \t", {});
    for (std::string& operand : operands) {
        size_t first = operand.find_first_not_of(" \t");
        size_t last = operand.find_last_not_of(" \t");
        operand = first == std::string::npos ? std::string() : operand.substr(first, last - first + 1);
    }
    return operands;
}

// Leading blanks go with the word, but the blank after it stays: "  set x" gives "set" and leaves
// " x". With no word left, both views end up empty. The result points into the caller's characters
// and is valid only as long as they are.
std::string_view take_word(std::string_view& text) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    size_t end = std::min(text.size(), text.find(' '));
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

bool valid_positive_integer(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return std::all_of(text.begin(), text.end(), is_digit);
}

bool valid_signed_integer(std::string_view text) {
    int signs = 0;
    for (char c : text) {
        if (c == '+' || c == '-')
            ++signs;
        else if (!is_digit(c))
            return false;
    }
    return signs <= 1;
}

std::int64_t saturated_number(std::string_view text, std::int64_t limit) {
    // A minus anywhere makes the result negative; other non-digits are passed over, and a text
    // without digits gives 0.
    bool negative = text.find('-') != std::string_view::npos;
    std::int64_t value = 0;
    for (char c : text) {
        if (!is_digit(c)) continue;
        int digit = c - '0';
        // Tested before multiplying, so value * 10 + digit cannot pass the limit. With limit 255
        // and value 25, digit 5 compares 25 with 25 and goes on, while digit 6 compares 25 with 24
        // and saturates.
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::optional<SelectRange> parse_select_range(Editor& editor, std::string_view text) {
    auto operands = split_words(text, 2);
    if (operands.empty()) {
        editor.display_error(Message::too_few_operands);
        return std::nullopt;
    }
    // valid_positive_integer accepts the empty text and a lone '+', so both are refused here.
    if (operands[0].empty() || !valid_positive_integer(operands[0]) || operands[0] == "+") {
        editor.display_error(Message::invalid_number, operands[0]);
        return std::nullopt;
    }
    SelectRange range;
    range.low = static_cast<int>(std::min<std::int64_t>(saturated_number(operands[0]), 255));
    range.high = range.low;
    if (operands.size() == 2) {
        if (operands[1] == "*") {
            range.high = 255;
        } else if (!operands[1].empty() && valid_positive_integer(operands[1]) && operands[1] != "+") {
            range.high = static_cast<int>(std::min<std::int64_t>(saturated_number(operands[1]), 255));
        } else {
            editor.display_error(Message::invalid_number, operands[1]);
            return std::nullopt;
        }
    }
    // Uses the first number before it was capped at 255: "300" has low and high 255 but fails as
    // 300 > 255. A reversed range such as "5 3" fails here as well, while "10 999" becomes 10 to
    // 255.
    if (saturated_number(operands[0]) > range.high) {
        editor.display_error(Message::number_too_large, operands[0]);
        return std::nullopt;
    }
    return range;
}

std::optional<std::string> convert_hex_or_decimal_string(std::string_view text) {
    std::string unchanged(text);
    // The shortest notation with contents, such as X'4', has four characters, so X'' stays as
    // typed.
    if (text.size() <= 3) return unchanged;
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos) return unchanged;
    std::string_view trimmed = text.substr(first, last - first + 1);
    if (trimmed.size() <= 3 || trimmed[1] != '\'' || trimmed.back() != '\'') return unchanged;
    std::string_view contents = trimmed.substr(2, trimmed.size() - 3);
    switch (trimmed[0]) {
    case 'd':
    case 'D': return decimal_bytes(contents);
    case 'x':
    case 'X': return hex_bytes(contents);
    default: return unchanged;
    }
}

NumberBound check_number_bound(std::string_view text, std::int64_t maximum) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return NumberBound::not_a_number;
    std::string most = std::to_string(maximum);
    // Texts of equal length made only of digits sort as their values do, so no conversion is
    // needed: against 255, "256" is too large and "099" is valid.
    if (text.size() != most.size()) return text.size() > most.size() ? NumberBound::too_large : NumberBound::valid;
    return text > std::string_view(most) ? NumberBound::too_large : NumberBound::valid;
}

std::optional<std::int64_t> whole_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Leading zeros add nothing to the value, so they do not count towards its ten digits.
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    // An empty text, including what a lone '+' leaves, is refused, while the loop above keeps one
    // digit so that "000" gives 0.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    // At most ten digits are left and they fit in 64 bits, so the result needs no check.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace pux
