/*
 * Builds or checks a printf conversion, keeps its parts in a NumberFormat, and renders doubles
 * with it. setnumformat composes the text from a digit count and a type letter, while
 * parsenumformat takes a ready text and measures it against what library_types found the C library
 * able to print. format_number passes the stored text straight to snprintf with one double, so it
 * must hold exactly one floating-point conversion.
 */
#include "units/number_format.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace units {

// For 'e' and 'E' the precision counts only the digits after the point, and one more stands before
// it, so 8 significant digits become "%.7e", whereas 'g' keeps "%.8g".
NumberFormat setnumformat(int digits, char type) {
    NumberFormat format;
    format.type = type;
    format.digits = digits;
    if (type == 'e' || type == 'E') --format.digits;
    format.text = fmt::format("%.{}{}", format.digits, type);
    return format;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string format_number(const NumberFormat& format, double value) {
    // The first call only measures. The second needs one byte more for the terminating null, which
    // the last resize drops again.
    int size = std::snprintf(nullptr, 0, format.text.c_str(), value);
    if (size < 0) return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    (void)std::snprintf(text.data(), text.size(), format.text.c_str(), value);
    text.resize(static_cast<size_t>(size));
    return text;
}

namespace {

struct LibraryTypes {
    std::string valid = "gGeEf";
    bool grouping = false;
};

const LibraryTypes& library_types() {
    static const LibraryTypes types = [] {
        LibraryTypes found;
        char buffer[64];
        const char* upper_f = "%.1F";
        (void)std::snprintf(buffer, sizeof buffer, upper_f, 1.2);
        // The middle character is left out of the test because the decimal point depends on the
        // locale: "1.2" and "1,2" both pass.
        if (std::strlen(buffer) == 3 && buffer[0] == '1' && buffer[2] == '2') found.valid += "F";
        const char* hex = "%.0a";
        (void)std::snprintf(buffer, sizeof buffer, hex, 2.0);
        if (std::strcmp(buffer, "0x1p+1") == 0) found.valid += "aA";
        const char* grouped = "%'.0f";
        (void)std::snprintf(buffer, sizeof buffer, grouped, 1234.0);
        // Grouped output such as "1,234" has '2' in third place, plain "1234" has '3'. The answer
        // is kept for the whole run, so the locale in force at the first call decides it.
        found.grouping = std::strlen(buffer) > 2 && buffer[0] == '1' && buffer[2] == '2';
        return found;
    }();
    return types;
}

}  // namespace
#pragma GCC diagnostic pop

// The widest field a format may ask for: the C library cannot write a number longer than an int
// counts, and an answer it cannot write would be printed as nothing.
constexpr long longest_field = INT_MAX - (DBL_MAX_10_EXP + 8);

// The character checks count errors and go on, so one call can report several. The field-by-field
// parse runs only if they found none, and format is written only on success.
bool parsenumformat(std::string_view program, const std::string& text, NumberFormat& format) {
    const LibraryTypes& types = library_types();
    int errors = 0;
    size_t at = 0;
    if (text.empty() || text.front() != '%') {
        fmt::print(stderr, "{}: number format specification must start with '%'\n", program);
        ++errors;
    } else {
        at = 1;
        if (text.find('%', 1) != std::string::npos) {
            fmt::print(stderr, "{}: only one '%' allowed in number format specification\n", program);
            ++errors;
        }
    }
    if (std::count(text.begin(), text.end(), '.') > 1) {
        fmt::print(stderr, "{}: only one '.' allowed in number format specification\n", program);
        ++errors;
    }
    while (at < text.size() && std::strchr("+-# 0'", text[at])) {
        if (text[at] == '\'' && !types.grouping) {
            fmt::print(stderr, "{}: digit-grouping flag (') not supported\n", program);
            ++errors;
        }
        ++at;
    }
    // A failed search gives npos, the largest size_t, so the minimum is the earlier pair if there
    // is one. Pairs go first so that "%llf" is reported with "ll", not 'l'.
    size_t pair = std::min(text.find("hh"), text.find("ll"));
    if (pair != std::string::npos) {
        fmt::print(stderr, "{}: type length modifier ({}) not supported\n", program, text.substr(pair, 2));
        ++errors;
    } else if (size_t modifier = text.find_first_of("hjLltz"); modifier != std::string::npos) {
        fmt::print(stderr, "{}: type length modifier ({}) not supported\n", program, text[modifier]);
        ++errors;
    } else {
        static constexpr std::string_view allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYXabcdefghijklmnopqrstuvwxyx.01234567890";
        size_t bad = text.find_first_not_of(allowed, at);
        if (bad != std::string::npos) {
            fmt::print(stderr, "{}: invalid character ({}) in width, precision, or type\n", program, text[bad]);
            ++errors;
        }
    }
    if (errors == 0) {
        const char* rest = text.c_str() + at;
        char* end = nullptr;
        // In "%10.3f" this reads 10 and stops at the point; the precision step then reads 3 and
        // leaves rest on 'f'.
        long width = std::strtol(rest, &end, 10);
        if (end == rest) width = 0;
        rest = end;
        // C's default when no precision is given. A point without digits means zero, as in "%.f".
        long precision = 6;
        if (*rest == '.') {
            ++rest;
            precision = std::isdigit(static_cast<unsigned char>(*rest)) ? std::strtol(rest, &end, 10) : 0;
            if (std::isdigit(static_cast<unsigned char>(*rest))) rest = end;
        }
        if (width > longest_field || precision > longest_field) {
            ++errors;
        } else if (*rest == '\0') {
            fmt::print(stderr, "{}: missing format type\n", program);
            ++errors;
        } else if (types.valid.find(*rest) == std::string::npos) {
            fmt::print(stderr, "{}: invalid format type ({})--valid types are [{}]\n", program, *rest, types.valid);
            ++errors;
        } else if (rest[1] != '\0') {
            fmt::print(stderr, "{}: invalid character(s) ({}) after format type\n", program, rest + 1);
            ++errors;
        } else {
            format.type = *rest;
            // C prints 'g' with precision zero as if it were one, so digits records 1 while text
            // keeps the user's spelling.
            if (precision == 0 && (format.type == 'g' || format.type == 'G')) precision = 1;
            format.digits = static_cast<int>(precision);
            format.width = static_cast<int>(width);
            format.text = text;
        }
    }
    if (errors > 0) {
        fmt::print(stderr, "{}: invalid number format specification ({})\n", program, text);
        fmt::print(stderr, "{}: valid specification is %[flags][width][.precision]type\n", program);
        return false;
    }
    return true;
}

double round_to_displayed(const NumberFormat& format, double value, bool* shows_non_digits) {
    // The negated comparison also catches NaN, for which a plain test against infinity would fail.
    if (!(std::fabs(value) <= DBL_MAX)) {
        if (shows_non_digits) *shows_non_digits = true;
        return value;
    }
    std::string shown = format_number(format, value);
    // Padding spaces from a width count as non-digits too.
    if (shows_non_digits) *shows_non_digits = shown.find_first_not_of("0123456789") != std::string::npos;
    return std::strtod(shown.c_str(), nullptr);
}

}  // namespace units
