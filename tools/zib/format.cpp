#include "tools/zib/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace zib {

namespace {

using platform::unexpected;

// The format buffer holds this many characters and its terminating NUL.
constexpr size_t format_limit = 16383;

// The position of the first '%' that is not half of a "%%" pair, from start on; npos when none.
size_t find_conversion(std::string_view text, size_t start) {
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

// Literal format text as printf prints it: every "%%" is one '%', and a lone '%' at the end is itself.
std::string literal_text(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return result;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string illegal(std::string_view text, size_t start, size_t offending) {
    return "illegal or unsupported format '" + std::string(text.substr(start, offending - start + 1)) + "'";
}

struct Letter {
    char letter;
    char printed;  // the letter the C library knows it by
    Conversion kind;
    bool long_allowed;
};

constexpr Letter letters[] = {
    {'d', 'd', Conversion::signed_integer, true},    {'i', 'i', Conversion::signed_integer, true},
    {'D', 'd', Conversion::signed_integer, false},   {'o', 'o', Conversion::unsigned_integer, true},
    {'u', 'u', Conversion::unsigned_integer, true},  {'x', 'x', Conversion::unsigned_integer, true},
    {'X', 'X', Conversion::unsigned_integer, true},  {'O', 'o', Conversion::unsigned_integer, false},
    {'U', 'u', Conversion::unsigned_integer, false}, {'c', 'c', Conversion::signed_integer, false},
    {'e', 'e', Conversion::floating, false},         {'E', 'E', Conversion::floating, false},
    {'f', 'f', Conversion::floating, false},         {'g', 'g', Conversion::floating, false},
    {'G', 'G', Conversion::floating, false},
};

const Letter* find_letter(char c) {
    for (const Letter& letter : letters) {
        if (letter.letter == c) return &letter;
    }
    return nullptr;
}

// Reads the conversion that starts at text[start] == '%': flags '#', ' ', '-' or '+' in that order,
// a width, a precision, an optional 'l' and the letter. Returns the conversion as the C library takes
// it, and sets end just past it. The value is always passed as exactly the type the letter wants, so
// the 'l' is dropped and the letters the C library lacks become their lower-case twins.
platform::Expected<std::string, std::string> read_conversion(std::string_view text, size_t start, size_t& end,
                                                             Format& format) {
    enum Stage { percent, alternate, blank, sign, width, point, precision };
    Stage stage = percent;
    size_t i = start + 1;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    for (;;) {
        char c = at(i);
        if (c == '#' && stage < alternate) {
            stage = alternate;
        } else if (c == ' ' && stage < blank) {
            stage = blank;
        } else if ((c == '-' || c == '+') && stage < sign) {
            stage = sign;
        } else if (is_digit(c) && (stage < width || stage == point)) {
            // A width or precision the C library cannot count to would make printf fail on every value.
            long long number = 0;
            for (; is_digit(at(i)); ++i) {
                number = number * 10 + (at(i) - '0');
                if (number > INT_MAX) return unexpected(illegal(text, start, i));
            }
            stage = stage == point ? precision : width;
            continue;
        } else if (c == '.' && stage < point) {
            stage = point;
        } else {
            break;
        }
        ++i;
    }
    size_t flags_end = i;
    bool is_long = at(i) == 'l';
    if (is_long) ++i;
    const Letter* letter = find_letter(at(i));
    if (!letter || (is_long && !letter->long_allowed)) return unexpected(illegal(text, start, i));
    format.kind = letter->kind;
    format.character = letter->letter == 'c';
    end = i + 1;
    return std::string(text.substr(start, flags_end - start)) + letter->printed;
}

// N when the conversion is exactly "%.Nf", else -1.
int plain_fixed_digits(std::string_view conversion) {
    if (conversion.size() < 4 || conversion.substr(0, 2) != "%." || conversion.back() != 'f') return -1;
    int digits = 0;
    auto [end, error] = std::from_chars(conversion.data() + 2, conversion.data() + conversion.size() - 1, digits);
    return error == std::errc() && end == conversion.data() + conversion.size() - 1 ? digits : -1;
}

// A finite double in fixed notation, as printf's "%.Nf" writes it (both round the exact binary
// value), appended to out; false when it is too long for the quick way.
bool append_fixed(std::string& out, double value, int digits) {
    char text[128];
    if (!std::isfinite(value) || digits > 40) return false;
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    if (error != std::errc()) return false;
    out.append(text, end);
    return true;
}

// printf of one value through one conversion, appended to out.
template <typename T>
void append_printf(std::string& out, const std::string& conversion, T value) {
    char small[128];
    int length = std::snprintf(small, sizeof small, conversion.c_str(), value);
    if (length < 0) return;
    if (static_cast<size_t>(length) < sizeof small) {
        out.append(small, static_cast<size_t>(length));
        return;
    }
    size_t old_size = out.size();
    out.resize(old_size + static_cast<size_t>(length) + 1);
    (void)std::snprintf(out.data() + old_size, static_cast<size_t>(length) + 1, conversion.c_str(), value);
    out.resize(old_size + static_cast<size_t>(length));
}

}  // namespace

Format unsigned_format(bool character) {
    return {.conversion = character ? "%c" : "%u", .kind = Conversion::unsigned_integer, .character = character};
}

platform::Expected<Format, std::string> complete_format(std::string_view text, const FormatRequest& request) {
    Format format;
    size_t start = find_conversion(text, 0);
    if (start == std::string_view::npos) {
        format.prefix = literal_text(text);
        if (request.character_mode) {
            format.conversion = "%c";
            format.kind = Conversion::signed_integer;
            format.character = true;
        } else {
            format.conversion = "%." + std::to_string(request.precision) + "f";
            format.kind = Conversion::floating;
            format.fixed_digits = request.precision;
        }
        if (text.size() + format.conversion.size() > format_limit) return unexpected(std::string("-w word too long"));
        return format;
    }
    // A lone '%' closing the text is one more literal percent sign: the format then holds no conversion.
    if (start + 1 == text.size()) {
        if (text.size() + 1 > format_limit) return unexpected(std::string("-w word too long"));
        return Format{.prefix = literal_text(text)};
    }
    size_t end = 0;
    auto conversion = read_conversion(text, start, end, format);
    if (!conversion) return unexpected(conversion.error());
    size_t further = find_conversion(text, end);
    if (further != std::string_view::npos && further + 1 != text.size())
        return unexpected(std::string("too many conversions"));
    if (further != std::string_view::npos && text.size() + 1 > format_limit)
        return unexpected(std::string("-w word too long"));
    format.prefix = literal_text(text.substr(0, start));
    format.conversion = std::move(*conversion);
    format.fixed_digits = plain_fixed_digits(format.conversion);
    format.suffix = literal_text(text.substr(end));
    return format;
}

platform::Expected<void, RangeError> format_value(const Format& format, double value, bool character_mode,
                                                  std::string& out) {
    // The comparisons are written so that a value that is not a number fails them too.
    if (character_mode || format.kind == Conversion::signed_integer) {
        if (!(value >= -2147483648.0 && value <= 2147483647.0)) return unexpected(RangeError{});
        int number = static_cast<int>(value);
        out += format.prefix;
        switch (format.kind) {
        case Conversion::floating: append_printf(out, format.conversion, static_cast<double>(number)); break;
        case Conversion::unsigned_integer: append_printf(out, format.conversion, static_cast<unsigned>(number)); break;
        case Conversion::signed_integer: append_printf(out, format.conversion, number); break;
        case Conversion::none: break;
        }
    } else if (format.kind == Conversion::unsigned_integer) {
        if (!(value >= 0.0 && value <= 4294967295.0)) return unexpected(RangeError{});
        out += format.prefix;
        append_printf(out, format.conversion, static_cast<unsigned>(value));
    } else {
        out += format.prefix;
        if (format.kind == Conversion::floating &&
            !(format.fixed_digits >= 0 && append_fixed(out, value, format.fixed_digits)))
            append_printf(out, format.conversion, value);
    }
    out += format.suffix;
    return {};
}

}  // namespace zib
