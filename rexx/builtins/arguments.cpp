/*
 * Reads a built-in's arguments by number, counting from 1, and turns them into whole numbers,
 * single characters or option letters. The numeric readers rest on whole_number; those with a
 * lower bound go through whole_value first and then test their own limit. A bad value leaves
 * through raise_error, mostly by way of fail, so code after a check can take the value as good.
 */
#include "rexx/builtins/arguments.h"

#include <limits>

#include "rexx/arith/decimal.h"
#include "rexx/builtins/strings.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/interpreter.h"

namespace orvane::builtins {

std::optional<Count> whole_number(std::string_view text) {
    // Every digit is kept so that 1.00000000001 is not mistaken for 1.
    auto number = read_number(text, static_cast<int>(text.size()) + 1);
    if (!number) return std::nullopt;
    return whole_number_value(*number);
}

std::string_view Arguments::text(std::size_t n) const {
    return exists(n) ? call_.arguments[n - 1]->view() : std::string_view();
}

std::optional<std::string_view> Arguments::optional_text(std::size_t n) const {
    if (!exists(n)) return std::nullopt;
    return call_.arguments[n - 1]->view();
}

// text(n) reads an omitted argument as empty, so the error can also be raised for one that was not
// given.
void Arguments::fail(int subcode, std::size_t n) const {
    raise_error(40, subcode, {name_, n, text(n)});
}

std::optional<Count> Arguments::whole_value(std::size_t n, Width width) const {
    if (!exists(n)) return std::nullopt;
    auto value = whole_number(text(n));
    if (!value) fail(12, n);
    // The value is read in 64 bits and held to 32 here, so 2147483648 fails with 12 unless the
    // caller asked for bits64.
    if (width == Width::bits32 &&
        (*value > std::numeric_limits<std::int32_t>::max() || *value < std::numeric_limits<std::int32_t>::min()))
        fail(12, n);
    return value;
}

// An omitted argument gives 0, which a given one cannot, as optional_positive refuses values below
// 1.
Count Arguments::positive(std::size_t n) const {
    return optional_positive(n).value_or(0);
}
Count Arguments::non_negative(std::size_t n) const {
    return optional_non_negative(n).value_or(0);
}

std::optional<Count> Arguments::optional_positive(std::size_t n) const {
    auto value = whole_value(n);
    if (value && *value < 1) fail(14, n);
    return value;
}

std::optional<Count> Arguments::optional_positive_offset(std::size_t n) const {
    auto value = whole_value(n, Width::bits64);
    if (value && *value < 1) fail(14, n);
    return value;
}

std::optional<Count> Arguments::optional_non_negative(std::size_t n) const {
    auto value = whole_value(n);
    if (value && *value < 0) fail(13, n);
    return value;
}

Count Arguments::whole(std::size_t n) const {
    auto value = whole_number(text(n));
    if (!value) fail(11, n);
    return *value;
}

char Arguments::character(std::size_t n) const {
    if (text(n).size() != 1) fail(23, n);
    return text(n)[0];
}

std::optional<char> Arguments::optional_character(std::size_t n) const {
    if (!exists(n)) return std::nullopt;
    return character(n);
}

char Arguments::option(std::size_t n, std::string_view letters, std::string_view extension) const {
    auto word = text(n);
    if (word.empty()) raise_error(40, 21, {name_, n});
    // Just the first letter counts, and letters is searched before extension, so a letter found in
    // both passes even under strict_ansi.
    char letter = to_upper(word[0]);
    if (letters.find(letter) != std::string_view::npos) return letter;
    bool strict = call_.interpreter.option(strict_ansi);
    if (!extension.empty() && extension.find(letter) != std::string_view::npos) {
        if (strict) raise_error(90, 3, {name_, n, letters, word});
        return letter;
    }
    std::string listed(letters);
    // Under strict_ansi the message lists the standard letters alone.
    if (!strict) listed += extension;
    raise_error(40, 28, {name_, n, listed, word});
}

}  // namespace orvane::builtins
