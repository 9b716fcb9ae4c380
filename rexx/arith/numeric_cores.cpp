/*
 * Turns number text into the results of TRUNC, SIGN, ABS and FORMAT, and converts between whole
 * numbers and big-endian two's complement bytes. The four text functions first pass through
 * number_argument, which parses the text or raises the error. They then work on a digit string
 * whose exponent counts the digits before the decimal point, so "1234" with exponent 2 is 12.34
 * and a negative exponent means zeros after the point. The byte conversions multiply or divide a
 * string of digits by 256 one byte at a time, so no machine word limits their length.
 */
#include "rexx/arith/numeric_cores.h"

#include <algorithm>

#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"

namespace orvane {

namespace {

// The exponent counts from the front of the digits, so dropping zeros at the back leaves the value
// unchanged. One digit is kept, so the string does not become empty here.
void strip_trailing_zeros(DecimalNumber& n) {
    while (n.digits.size() > 1 && n.digits.back() == '0') n.digits.pop_back();
}

// True for an empty string too, which lets truncate_number pass an integer part that has no
// digits.
bool all_zero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Multiplies a decimal digit string by a small factor and adds a small value.
void multiply_add(std::string& digits, int factor, int add) {
    // The carry starts as the value to add. For "12" with factor 256 and add 5, the 2 gives 517
    // (digit 7, carry 51) and the 1 gives 307 (digit 7, carry 30); the loop below then puts 0 and
    // 3 in front, for "3077".
    int carry = add;
    for (size_t i = digits.size(); i-- > 0;) {
        int v = (digits[i] - '0') * factor + carry;
        digits[i] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    while (carry) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// Divides a decimal digit string by a small divisor in place, giving the remainder.
int divide_small(std::string& digits, int divisor) {
    // Long division from the top digit. The remainder stays below the divisor, so each quotient is
    // a single digit: "300" by 256 becomes "001" with remainder 44.
    int remainder = 0;
    for (char& c : digits) {
        int v = remainder * 10 + (c - '0');
        c = static_cast<char>('0' + v / divisor);
        remainder = v % divisor;
    }
    // Zero must come out as exactly "0", since number_to_bytes stops on that text.
    size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    return remainder;
}

}  // namespace

// An exponent out of range has its own error, apart from text that is no number. The operand is
// rounded to the current digits only in strict mode; otherwise the callers see every digit given.
DecimalNumber number_argument(std::string_view text, std::string_view function, const CoreSettings& settings,
                              int argument) {
    DecimalNumber n;
    NumberParse parsed = parse_number(text, n, settings.numeric.digits);
    if (parsed == NumberParse::exponent_too_large) raise_error(40, 9, {function, argument, 9, text});
    if (parsed != NumberParse::ok) raise_error(40, 11, {function, argument, text});
    strip_leading_zeros(n);
    if (settings.strict_ansi) round_number(n, settings.numeric.digits);
    return n;
}

std::string truncate_number(std::string_view text, int64_t decimals, const CoreSettings& settings) {
    DecimalNumber n = number_argument(text, "TRUNC", settings);
    // A large exponent writes out all its zeros, which must fit in a result.
    checked_size(static_cast<uint64_t>(std::max<int64_t>(n.exponent, 0)), 1, static_cast<uint64_t>(decimals));
    int64_t size = static_cast<int64_t>(n.digits.size());
    std::string integer, fraction;
    // With a positive exponent the integer part is that many leading digits, filled with zeros
    // when the digits run out: "12" with exponent 4 is 1200.
    if (n.exponent > 0) {
        integer = n.digits.substr(0, static_cast<size_t>(std::min(n.exponent, size)));
        if (n.exponent > size) integer.append(static_cast<size_t>(n.exponent - size), '0');
    }
    if (decimals > 0) fraction.reserve(static_cast<size_t>(decimals));
    for (int64_t i = 0; i < decimals; ++i) {
        int64_t index = n.exponent + i;  // position in the digits of fraction digit i
        // An index below zero is a zero between the point and the first digit, and one past the
        // end is padding. For 0.05 the exponent is -1, so fraction digit 0 is '0' and digit 1 is
        // '5'.
        fraction.push_back(index >= 0 && index < size ? n.digits[static_cast<size_t>(index)] : '0');
    }
    // The sign depends on what is left after cutting: -0.04 to one decimal is "0.0", without a
    // minus.
    bool zero = all_zero(integer) && all_zero(fraction);
    std::string out = (n.negative && !zero) ? "-" : "";
    out += integer.empty() ? "0" : integer;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::string number_sign(std::string_view text, const CoreSettings& settings) {
    DecimalNumber n = number_argument(text, "SIGN", settings);
    if (n.is_zero()) return "0";
    return n.negative ? "-1" : "1";
}

std::string absolute_value(std::string_view text, const CoreSettings& settings) {
    DecimalNumber n = number_argument(text, "ABS", settings);
    n.negative = false;
    // Outside strict mode the operand was not rounded, so the precision is raised to cover all its
    // digits.
    if (!settings.strict_ansi) n.precision = std::max<int>(static_cast<int>(n.digits.size()), n.precision);
    return number_to_string(n, settings.numeric.form);
}

// A negative before, after, exponent_places or trigger stands for an omitted argument. The
// exponent e is settled first, then the fraction is rounded, then the parts are laid out; rounding
// can change both the digits and e, so the layout must come last.
std::string format_number(std::string_view text, int64_t before, int64_t after, int64_t exponent_places,
                          int64_t trigger, const CoreSettings& settings) {
    DecimalNumber n = number_argument(text, "FORMAT", settings);
    const NumericSettings& numeric = settings.numeric;
    if (before < 0 && after < 0 && exponent_places < 0 && trigger < 0) {
        n.precision = numeric.digits;
        return number_to_string(n, numeric.form);
    }
    if (trigger < 0) trigger = numeric.digits;
    // Without this an omitted `after` would count trailing zeros as decimal places.
    strip_trailing_zeros(n);
    auto exponential_for = [&](const DecimalNumber& m) {
        // Zero exponent places ask for plain notation at any size, while a trigger of 0 outside
        // strict mode asks for an exponent whatever the size. Zero itself is never exponential.
        bool plain = (exponent_places == 0 || (m.exponent > -6 && m.exponent <= trigger)) &&
                     (trigger != 0 || settings.strict_ansi);
        return !plain && !m.is_zero();
    };
    auto exponent_for = [&](const DecimalNumber& m) -> int64_t {
        if (!exponential_for(m)) return 0;
        int64_t e = m.exponent - 1;
        // Rounds down to a multiple of three, also below zero where % gives a negative result: 5
        // becomes 3 and -4 becomes -6.
        if (numeric.form == NumericForm::engineering) e -= ((e % 3) + 3) % 3;
        return e;
    };
    int64_t e = exponent_for(n);
    int64_t size = static_cast<int64_t>(n.digits.size());
    int64_t fraction_digits = size - (n.exponent - e);
    if (after < 0) after = std::max<int64_t>(fraction_digits, 0);
    if (fraction_digits > after) {
        // The count of leading digits that survive. Below zero, even the first digit lies past the
        // rounding place, so the result is zero; at exactly zero the first digit still decides,
        // and 0.06 to one place becomes 0.1.
        int64_t keep = (n.exponent - e) + after;
        if (keep < 0) {
            n = DecimalNumber{};
        } else {
            bool up = n.digits[static_cast<size_t>(keep)] >= '5';
            n.digits.resize(static_cast<size_t>(keep));
            if (up) {
                size_t i = n.digits.size();
                while (i > 0 && n.digits[i - 1] == '9') n.digits[--i] = '0';
                // The carry ran through every kept digit: 9.96 to one place keeps "99", which
                // becomes "100" with the exponent one higher, for 10.0.
                if (i == 0) {
                    n.digits.insert(n.digits.begin(), '1');
                    ++n.exponent;
                    // Rounding may push a plain number over the trigger: 999.6 to no places with
                    // trigger 3 becomes 1000 and is written with e = 3, as 1E+3.
                    if (e == 0 && exponent_places != 0 && n.exponent > trigger) e = exponent_for(n);
                } else {
                    ++n.digits[i - 1];
                }
            }
            if (n.digits.empty() || all_zero(n.digits)) n = DecimalNumber{};
        }
    }
    if (n.is_zero()) n.negative = false;
    int64_t integer_digits = n.exponent - e;
    // As in TRUNC, the integer's zeros and the places after the point must fit in a result.
    checked_size(static_cast<uint64_t>(std::max<int64_t>(integer_digits, 0)), 1,
                 static_cast<uint64_t>(std::max<int64_t>(after, 0)));
    std::string integer;
    if (integer_digits > 0) {
        int64_t have = static_cast<int64_t>(n.digits.size());
        integer = n.digits.substr(0, static_cast<size_t>(std::min(integer_digits, have)));
        if (integer_digits > have) integer.append(static_cast<size_t>(integer_digits - have), '0');
    }
    if (n.is_zero()) integer = "0";
    if (integer.empty()) integer = "0";
    // The minus sign takes one of the `before` places, so -3.14 with 4 places gets two blanks in
    // front.
    int64_t needed = static_cast<int64_t>(integer.size()) + (n.negative ? 1 : 0);
    if (before < 0) before = needed;
    if (before < needed) raise_error(40, 38, {"FORMAT", 2, text});
    std::string out(static_cast<size_t>(before - needed), ' ');
    if (n.negative) out.push_back('-');
    out += integer;
    if (after > 0) {
        // All at once, so that a length no memory can hold fails at once instead of by growing.
        out.reserve(out.size() + 1 + static_cast<size_t>(after));
        out.push_back('.');
        for (int64_t i = 0; i < after; ++i) {
            int64_t index = integer_digits + i;
            bool present = !n.is_zero() && index >= 0 && index < static_cast<int64_t>(n.digits.size());
            out.push_back(present ? n.digits[static_cast<size_t>(index)] : '0');
        }
    }
    // An e of 0 means either plain notation or an exponent that happens to be zero. The latter
    // gets blanks as wide as the "E", the sign and the exponent's places, so that columns line up.
    bool exponential = exponential_for(n);
    if (e != 0) {
        std::string digits = std::to_string(e < 0 ? -e : e);
        if (exponent_places >= 0 && exponent_places < static_cast<int64_t>(digits.size()))
            raise_error(40, 38, {"FORMAT", 4, text});
        if (exponent_places > static_cast<int64_t>(digits.size()))
            digits.insert(0, static_cast<size_t>(exponent_places) - digits.size(), '0');
        out += std::string("E") + (e < 0 ? "-" : "+") + digits;
    } else if (exponential && exponent_places > 0) {
        out.append(static_cast<size_t>(exponent_places) + 2, ' ');
    }
    return out;
}

// A count of 0 gives no bytes before wholeness is even checked, and a negative count gives as many
// bytes as the value needs. A fixed count keeps the lowest bytes, so 300 in one byte is 2C, or
// fills the top with the sign.
std::string number_to_bytes(const DecimalNumber& number, int64_t count) {
    if (count == 0) return {};
    auto whole = number;
    strip_leading_zeros(whole);
    if (!whole.is_whole()) raise_error(26, 0);
    std::string magnitude =
        whole.is_zero()
            ? "0"
            : whole.digits.substr(
                  0, static_cast<size_t>(std::min<int64_t>(whole.exponent, static_cast<int64_t>(whole.digits.size()))));
    if (!whole.is_zero() && whole.exponent > static_cast<int64_t>(whole.digits.size()))
        magnitude.append(static_cast<size_t>(whole.exponent) - whole.digits.size(), '0');
    std::string bytes;
    bool negative = whole.negative && !whole.is_zero();
    // Two's complement: the bytes of magnitude - 1, inverted.
    if (negative) {
        std::string reduced = magnitude;
        size_t i = reduced.size();
        while (i > 0 && reduced[i - 1] == '0') reduced[--i] = '9';
        // A digit other than zero exists here because zero does not count as negative, so i is at
        // least 1. "1000" becomes "0999", then "999".
        --reduced[i - 1];
        size_t first = reduced.find_first_not_of('0');
        magnitude = first == std::string::npos ? "0" : reduced.substr(first);
    }
    // The bytes are made from the lowest up; once the magnitude is used up the rest are all sign.
    while (magnitude != "0" && (count < 0 || static_cast<int64_t>(bytes.size()) < count)) {
        int byte = divide_small(magnitude, 256);
        bytes.push_back(static_cast<char>(negative ? 255 - byte : byte));
    }
    char sign = negative ? '\xff' : '\0';
    // With a free length, zero and -1 have made no bytes yet and get one sign byte. A negative
    // number whose top bit is clear needs another: -129 yields 7F, then FF, while -128 is 80
    // alone. A positive number gets no extra byte, so 255 is FF.
    if (count >= 0)
        bytes.resize(static_cast<size_t>(count), sign);
    else if (bytes.empty() || (negative && !(static_cast<unsigned char>(bytes.back()) & 0x80)))
        bytes.push_back(sign);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// For a negative value the inverted bytes are accumulated and one is added at the end: signed FE
// inverts to 1, so the result is -2. No bytes at all give "0". In strict mode a result longer than
// the current digits is an error, not rounded.
std::string bytes_to_number(std::string_view bytes, bool is_signed, std::string_view function,
                            const CoreSettings& settings) {
    bool negative = is_signed && !bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 0x80);
    std::string digits = "0";
    for (unsigned char c : bytes) multiply_add(digits, 256, negative ? 255 - c : c);
    if (negative) {
        // The value is -(inverted + 1).
        multiply_add(digits, 1, 1);
    }
    size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    if (settings.strict_ansi && static_cast<int>(digits.size()) > settings.numeric.digits)
        raise_error(40, 35, {function, std::string(negative ? "-" : "") + digits});
    return (negative && digits != "0" ? "-" : "") + digits;
}

}  // namespace orvane
