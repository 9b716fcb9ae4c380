#include "rexx/arith/decimal.h"

#include "rexx/arith/limbs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "rexx/arith/limb_spans.h"
#include "rexx/messages/errors.h"
#include "rexx/values/characters.h"

namespace orvane {

namespace {

void check_exponent(const DecimalNumber& n) {
    if (n.exponent < -max_exponent || n.exponent > max_exponent) raise_error(42, 0);
}

DecimalNumber zero(int precision) {
    return DecimalNumber{.precision = precision};
}

// Cuts to `keep` digits and rounds half up on the first dropped digit; a carry out of the first
// digit makes the digits "1" followed by zeros and raises the exponent.
void cut_and_round(DecimalNumber& n, size_t keep) {
    if (n.digits.size() <= keep) return;
    bool up = n.digits[keep] >= '5';
    n.digits.resize(keep);
    if (!up) return;
    for (size_t i = keep; i-- > 0;) {
        if (n.digits[i] != '9') {
            ++n.digits[i];
            return;
        }
        n.digits[i] = '0';
    }
    if (n.digits.empty())
        n.digits = "1";
    else
        n.digits.insert(n.digits.begin(), '1'), n.digits.pop_back();
    ++n.exponent;
}

// The first `limit` significant digits of an operand: the operands of + - * are cut, not rounded.
std::string_view significant(const DecimalNumber& n, size_t limit) {
    std::string_view d = n.digits;
    size_t first = d.find_first_not_of('0');
    if (first == std::string_view::npos) return "0";
    return d.substr(first, limit);
}

// Removes zeros after the point, never into the integer part.
void drop_fraction_zeros(DecimalNumber& n) {
    int64_t keep = std::max<int64_t>(n.exponent, 1);
    while (static_cast<int64_t>(n.digits.size()) > keep && n.digits.back() == '0') n.digits.pop_back();
}

}  // namespace

NumberParse parse_number(std::string_view text, DecimalNumber& out, int precision) {
    out = DecimalNumber{.precision = precision};
    size_t i = 0, end = text.size();
    while (i < end && is_white_space(text[i])) ++i;
    if (i == end) return NumberParse::not_a_number;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i++] == '-';
        while (i < end && is_white_space(text[i])) ++i;
        if (i == end) return NumberParse::not_a_number;
    }
    while (end > i && is_white_space(text[end - 1])) --end;
    // The digits are taken a run at a time: numbers of many thousand digits are read often.
    auto digit_run = [&](size_t from) {
        while (from < end && is_digit(text[from])) ++from;
        return from;
    };
    size_t integer_begin = i, integer_end = digit_run(i);
    size_t fraction_begin = integer_end, fraction_end = integer_end;
    if (fraction_begin < end && text[fraction_begin] == '.') fraction_end = digit_run(++fraction_begin);
    i = fraction_end;
    bool seen_digit = integer_end > integer_begin || fraction_end > fraction_begin;
    std::string digits;
    int64_t exponent = 0;
    size_t first = integer_begin;
    while (first < integer_end && text[first] == '0') ++first;
    if (first < integer_end) {
        exponent = static_cast<int64_t>(integer_end - first);
        digits.reserve(integer_end - first + fraction_end - fraction_begin);
        digits.append(text.substr(first, integer_end - first));
        digits.append(text.substr(fraction_begin, fraction_end - fraction_begin));
    } else {
        first = fraction_begin;
        while (first < fraction_end && text[first] == '0') ++first;
        exponent = -static_cast<int64_t>(first - fraction_begin);
        digits.assign(text.substr(first, fraction_end - first));
    }
    if (!seen_digit) return NumberParse::not_a_number;
    if (i < end) {
        if (text[i] != 'e' && text[i] != 'E') return NumberParse::not_a_number;
        ++i;
        bool exponent_negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        if (i == end) return NumberParse::not_a_number;
        int64_t value = 0;
        for (; i < end; ++i) {
            if (!is_digit(text[i])) return NumberParse::not_a_number;
            if (value > 99999999) return NumberParse::exponent_too_large;
            value = value * 10 + (text[i] - '0');
        }
        exponent += exponent_negative ? -value : value;
    }
    if (digits.empty()) return NumberParse::ok;
    if (exponent < -max_exponent || exponent > max_exponent) return NumberParse::exponent_too_large;
    out.digits = std::move(digits);
    out.negative = negative;
    out.exponent = exponent;
    return NumberParse::ok;
}

std::optional<DecimalNumber> read_number(std::string_view text, int precision) {
    DecimalNumber n;
    if (parse_number(text, n, precision) != NumberParse::ok) return std::nullopt;
    return n;
}

void strip_leading_zeros(DecimalNumber& n) {
    size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        n.digits = "0";
        n.negative = false;
        n.exponent = 1;
        return;
    }
    n.digits.erase(0, first);
    n.exponent -= static_cast<int64_t>(first);
}

void round_number(DecimalNumber& n, int digits) {
    size_t zeros = std::min(n.digits.find_first_not_of('0'), n.digits.size());
    cut_and_round(n, zeros + static_cast<size_t>(digits));
}

std::string number_to_string(const DecimalNumber& number, NumericForm form) {
    // A number already stripped and within its precision is written as it stands, uncopied.
    bool as_it_stands = !number.digits.empty() && number.digits[0] != '0' &&
                        (number.precision <= 0 || static_cast<int64_t>(number.digits.size()) <= number.precision);
    DecimalNumber adjusted;
    if (!as_it_stands) {
        adjusted = number;
        strip_leading_zeros(adjusted);
        if (adjusted.is_zero()) return "0";
    }
    const DecimalNumber& n = as_it_stands ? number : adjusted;
    int64_t p = n.precision > 0 ? n.precision : static_cast<int64_t>(n.digits.size());
    if (!as_it_stands) cut_and_round(adjusted, static_cast<size_t>(p));
    int64_t e = n.exponent - 1;
    if (e < -6 || e >= p) {
        if (form == NumericForm::engineering) e -= ((e % 3) + 3) % 3;
        if (e < -999999999 || e > 999999999) raise_error(42, 0);
    } else {
        e = 0;
    }
    std::string out;
    if (n.negative) out.push_back('-');
    int64_t integer_digits = n.exponent - e;
    int64_t size = static_cast<int64_t>(n.digits.size());
    if (integer_digits <= 0) {
        out.push_back('0');
    } else {
        out.append(n.digits, 0, static_cast<size_t>(std::min(integer_digits, size)));
        if (integer_digits > size) out.append(static_cast<size_t>(integer_digits - size), '0');
    }
    if (size > std::max<int64_t>(integer_digits, 0)) {
        out.push_back('.');
        if (integer_digits < 0) {
            out.append(static_cast<size_t>(-integer_digits), '0');
            out.append(n.digits);
        } else {
            out.append(n.digits, static_cast<size_t>(integer_digits));
        }
    }
    if (e != 0) out += (e > 0 ? "E+" : "E-") + std::to_string(std::llabs(e));
    return out;
}

namespace {

// Whether the text of a number of `size` digits, the first not zero, shows every digit and no
// padding zeros.
bool text_shows_digits(int64_t size, int64_t exponent, int precision, NumericForm form) {
    if (precision > 0 && size > precision) return false;
    int64_t p = precision > 0 ? precision : size;
    int64_t e = exponent - 1;
    if (e < -6 || e >= p) {
        if (form == NumericForm::engineering) e -= ((e % 3) + 3) % 3;
    } else {
        e = 0;
    }
    return exponent - e <= size;
}

}  // namespace

bool reads_back_unchanged(const DecimalNumber& n, NumericForm form) {
    if (n.is_zero()) return !n.negative && n.exponent == 1;
    if (n.digits[0] == '0') return false;
    return text_shows_digits(static_cast<int64_t>(n.digits.size()), n.exponent, n.precision, form);
}

bool reads_back_unchanged(const LimbNumber& n, NumericForm form) {
    return text_shows_digits(static_cast<int64_t>(digit_count(n.coefficient)), n.exponent, n.precision, form);
}

size_t number_text_bound(const LimbNumber& n) {
    // Plain notation writes at most the larger of the digits and the places before the point, and
    // only when the exponent is within the precision; the rest is a sign, a point, the zeros after
    // it, an exponent part and up to three places before the point in engineering notation.
    size_t size = digit_count(n.coefficient);
    int64_t p = n.precision > 0 ? n.precision : static_cast<int64_t>(size);
    size_t places = static_cast<size_t>(std::clamp<int64_t>(n.exponent, 0, p));
    return std::max(size, places) + 24;
}

DecimalNumber decimal_from_limbs(const LimbNumber& n) {
    return DecimalNumber{.digits = digits_from_limbs(n.coefficient),
                         .negative = n.negative,
                         .exponent = n.exponent,
                         .precision = n.precision};
}

LimbNumber limbs_from_decimal(const DecimalNumber& n) {
    return LimbNumber{.coefficient = limbs_from_digits(n.digits),
                      .negative = n.negative,
                      .exponent = n.exponent,
                      .precision = n.precision};
}

bool loses_digits(const DecimalNumber& n, int digits) {
    std::string_view d = n.digits;
    size_t first = d.find_first_not_of('0');
    if (first == std::string_view::npos) return false;
    d.remove_prefix(first);
    if (d.size() <= static_cast<size_t>(digits)) return false;
    return d.find_first_not_of('0', static_cast<size_t>(digits)) != std::string_view::npos;
}

namespace {

// The places of the work (1 to its end; place 0 is room for a carry) that the other operand's
// digits reach when they stand `shift` places to the right of the base's: the first and the last.
// Below the last the base's digits stand unchanged; above the first only a carry or borrow moves,
// and it stops at the first place it leaves unchanged.
std::pair<int64_t, int64_t> reached_places(const std::string& work, std::string_view other, int64_t shift) {
    int64_t width = static_cast<int64_t>(work.size()) - 1;
    return {std::max<int64_t>(shift + 1, 1), std::min(width, shift + static_cast<int64_t>(other.size()))};
}

// Eight places at a time, as the bytes of a machine word with the last place in its lowest byte,
// less '0': each byte is a digit. A carry or borrow between places is one between bytes: an addend
// raised by 246 in each byte carries out of a byte exactly when its digit sum reaches 10, and a
// difference borrows out of a byte exactly when it is below 0; either way the byte is then 246
// above or (after the borrow) 246 below what it should hold less 256, and is set right in one step.
constexpr uint64_t ascii_zeros = 0x3030303030303030, byte_ones = 0x0101010101010101;
constexpr uint64_t byte_bias = 246 * byte_ones;

uint64_t load_places(const char* first) {
    uint64_t word = 0;
    std::memcpy(&word, first, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word - ascii_zeros;
}

void store_places(char* first, uint64_t digits) {
    uint64_t word = digits + ascii_zeros;
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(first, &word, sizeof word);
}

// The bytes that a carry or borrow left, one bit each: from the bits where one entered the next
// byte, and the carry or borrow out of the word.
uint64_t bytes_passed_on(uint64_t a, uint64_t b, uint64_t result, bool out) {
    return (((a ^ b ^ result) >> 8) & byte_ones) | (static_cast<uint64_t>(out) << 56);
}

// Adds the other operand's digits into the work; the carry out of place 1.
int add_places(std::string& work, std::string_view other, int64_t shift) {
    auto [first, last] = reached_places(work, other, shift);
    char* w = work.data();
    int carry = 0;
    int64_t pos = last;
    for (; pos - 7 >= first; pos -= 8) {
        uint64_t a = load_places(w + pos - 7) + byte_bias;
        uint64_t b = load_places(other.data() + (pos - 8 - shift));
        uint64_t sum = 0;
        bool out = __builtin_add_overflow(a, b, &sum);
        out |= __builtin_add_overflow(sum, static_cast<uint64_t>(carry), &sum);
        uint64_t carried = bytes_passed_on(a, b, sum, out);
        store_places(w + pos - 7, sum - (carried ^ byte_ones) * 246);
        carry = out;
    }
    for (; pos >= first; --pos) {
        int v = (w[pos] - '0') + (other[static_cast<size_t>(pos - 1 - shift)] - '0') + carry;
        carry = v > 9;
        w[pos] = static_cast<char>('0' + v - 10 * carry);
    }
    for (pos = std::min(first, static_cast<int64_t>(work.size())) - 1; carry && pos >= 1; --pos) {
        carry = w[pos] == '9';
        w[pos] = carry ? '0' : static_cast<char>(w[pos] + 1);
    }
    return carry;
}

// Subtracts the other operand's digits from the work; the borrow out of place 1.
int subtract_places(std::string& work, std::string_view other, int64_t shift) {
    auto [first, last] = reached_places(work, other, shift);
    char* w = work.data();
    int borrow = 0;
    int64_t pos = last;
    for (; pos - 7 >= first; pos -= 8) {
        uint64_t a = load_places(w + pos - 7);
        uint64_t b = load_places(other.data() + (pos - 8 - shift));
        uint64_t difference = 0;
        bool out = __builtin_sub_overflow(a, b, &difference);
        out |= __builtin_sub_overflow(difference, static_cast<uint64_t>(borrow), &difference);
        store_places(w + pos - 7, difference - bytes_passed_on(a, b, difference, out) * 246);
        borrow = out;
    }
    for (; pos >= first; --pos) {
        int v = (w[pos] - '0') - (other[static_cast<size_t>(pos - 1 - shift)] - '0') - borrow;
        borrow = v < 0;
        w[pos] = static_cast<char>('0' + v + 10 * borrow);
    }
    for (pos = std::min(first, static_cast<int64_t>(work.size())) - 1; borrow && pos >= 1; --pos) {
        borrow = w[pos] == '0';
        w[pos] = borrow ? '9' : static_cast<char>(w[pos] - 1);
    }
    return borrow;
}

}  // namespace

DecimalNumber add_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric) {
    if (a.is_zero() || b.is_zero()) {
        DecimalNumber r = a.is_zero() ? b : a;
        r.precision = numeric.digits;
        if (r.is_zero()) r.negative = false;
        return r;
    }
    const DecimalNumber& base = a.exponent >= b.exponent ? a : b;
    const DecimalNumber& other = a.exponent >= b.exponent ? b : a;
    size_t limit = static_cast<size_t>(numeric.digits) + 1;
    std::string_view base_digits = significant(base, limit);
    std::string_view other_digits = other.digits;
    int64_t shift = base.exponent - other.exponent;
    int64_t reach =
        std::max<int64_t>(static_cast<int64_t>(base_digits.size()), shift + static_cast<int64_t>(other_digits.size()));
    size_t width = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(limit), reach));
    std::string work(width + 1, '0');
    std::copy(base_digits.begin(), base_digits.end(), work.begin() + 1);
    bool subtract = a.negative != b.negative;
    int carry = subtract ? subtract_places(work, other_digits, shift) : add_places(work, other_digits, shift);
    bool negative = base.negative;
    if (subtract && carry) {
        // The difference changed sign: take the ten's complement.
        int borrow = 0;
        for (size_t pos = width; pos >= 1; --pos) {
            int v = 0 - (work[pos] - '0') - borrow;
            borrow = v < 0;
            work[pos] = static_cast<char>('0' + (v + 10) % 10);
        }
        negative = !negative;
    }
    DecimalNumber r{.negative = negative, .exponent = base.exponent, .precision = numeric.digits};
    if (!subtract && carry) {
        work[0] = '1';
        r.digits = work;
        ++r.exponent;
    } else {
        r.digits = work.substr(1);
    }
    // Leading zeros are not significant: a difference near cancellation keeps DIGITS digits.
    strip_leading_zeros(r);
    cut_and_round(r, static_cast<size_t>(numeric.digits));
    check_exponent(r);
    return r;
}

DecimalNumber subtract_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric) {
    DecimalNumber negated = b;
    if (!negated.is_zero()) negated.negative = !negated.negative;
    return add_numbers(a, negated, numeric);
}

namespace {

// The full product of the cut operands, before rounding and before its leading zero is stripped.
DecimalNumber product(const DecimalNumber& a, const DecimalNumber& b, size_t limit, int precision) {
    std::string_view x = significant(a, limit), y = significant(b, limit);
    int64_t ex = a.exponent - static_cast<int64_t>(std::min(a.digits.find_first_not_of('0'), a.digits.size()));
    int64_t ey = b.exponent - static_cast<int64_t>(std::min(b.digits.find_first_not_of('0'), b.digits.size()));
    DecimalNumber r{.negative = a.negative != b.negative, .exponent = ex + ey, .precision = precision};
    size_t width = x.size() + y.size();
    if (x.size() < y.size()) std::swap(x, y);
    if (y.size() <= limb_digits) {
        uint32_t word = 0;
        for (char c : y) word = word * 10 + static_cast<uint32_t>(c - '0');
        r.digits = multiply_digits_by_word(x, word, width);
    } else {
        r.digits = digits_from_limbs(multiply_limbs(limbs_from_digits(x), limbs_from_digits(y)), width);
    }
    return r;
}

}  // namespace

DecimalNumber multiply_numbers(const DecimalNumber& a, const DecimalNumber& b, const NumericSettings& numeric) {
    if (a.is_zero() || b.is_zero()) return zero(numeric.digits);
    DecimalNumber r = product(a, b, static_cast<size_t>(numeric.digits) + 1, numeric.digits);
    round_number(r, numeric.digits);
    strip_leading_zeros(r);
    check_exponent(r);
    return r;
}

std::optional<LimbNumber> multiply_by_word(const LimbNumber& a, int64_t word, const NumericSettings& numeric) {
    uint64_t magnitude = word < 0 ? 0 - static_cast<uint64_t>(word) : static_cast<uint64_t>(word);
    if (magnitude == 0 || magnitude >= limb_base) return std::nullopt;
    int64_t word_digits = 1;
    for (uint64_t v = magnitude; v >= 10; v /= 10) ++word_digits;
    auto a_digits = static_cast<int64_t>(digit_count(a.coefficient));
    if (a_digits > numeric.digits || word_digits > numeric.digits) return std::nullopt;
    LimbNumber r{.coefficient = multiply_limbs_by_word(a.coefficient, static_cast<uint32_t>(magnitude)),
                 .negative = a.negative != (word < 0),
                 .precision = numeric.digits};
    // As on digits: the product takes the width of both operands, its leading zero (if any) is
    // not significant, and rounding to DIGITS may carry into a new first digit.
    int64_t width = a_digits + word_digits;
    auto size = static_cast<int64_t>(digit_count(r.coefficient));
    r.exponent = a.exponent + word_digits - (width - size);
    if (size > numeric.digits) {
        round_off_digits(r.coefficient, static_cast<size_t>(size - numeric.digits));
        // A carry through every digit rounds up the product's leading zero, which is there
        // whenever operands of at most DIGITS digits give DIGITS nines and more: the digits keep
        // it, a "1" and DIGITS zeros.
        if (static_cast<int64_t>(digit_count(r.coefficient)) > numeric.digits) ++r.exponent;
    }
    if (r.exponent < -max_exponent || r.exponent > max_exponent) raise_error(42, 0);
    return r;
}

DecimalNumber divide_numbers(const DecimalNumber& a, const DecimalNumber& b, DivisionKind kind,
                             const NumericSettings& numeric) {
    if (b.is_zero()) raise_error(42, 3);
    DecimalNumber dividend = a, divisor = b;
    strip_leading_zeros(dividend);
    strip_leading_zeros(divisor);
    std::string divisor_digits = divisor.digits;
    while (divisor_digits.size() > 1 && divisor_digits.back() == '0') divisor_digits.pop_back();
    // The divisor without trailing zeros: their places only shift the quotient.
    int64_t n = static_cast<int64_t>(divisor_digits.size());
    int64_t m = static_cast<int64_t>(dividend.digits.size());
    int64_t first_weight = dividend.exponent - divisor.exponent + n - 1;
    bool whole = kind != DivisionKind::divide;
    size_t max_digits = static_cast<size_t>(numeric.digits) + 1;

    if (dividend.is_zero()) return zero(numeric.digits);
    // The quotient's digits are those of the long division that brings the dividend's digits (then
    // zeros) down one at a time: the first n - 1 are zeros, and one more when the dividend's first
    // n digits are less than the divisor. A whole quotient ends at the units; any other has
    // DIGITS + 1 significant digits, ending early once the remainder is 0 and the dividend used up.
    std::string_view head = std::string_view(dividend.digits).substr(0, static_cast<size_t>(n));
    std::string padded_head = std::string(head) + std::string(static_cast<size_t>(n) - head.size(), '0');
    int64_t leading_zeros = padded_head < divisor_digits ? n : n - 1;
    int64_t count = whole ? std::max<int64_t>(first_weight + 1, 0) : leading_zeros + static_cast<int64_t>(max_digits);
    if (whole && count - leading_zeros > numeric.digits) {
        // The integer quotient would need exponential notation.
        raise_error(26, kind == DivisionKind::integer_divide ? 11 : 12,
                    {number_to_string(a), number_to_string(b), numeric.digits});
    }
    std::string brought_down = dividend.digits.substr(0, static_cast<size_t>(std::min(count, m)));
    if (count > m) brought_down.append(static_cast<size_t>(count - m), '0');
    LimbDivision division = divide_limbs(limbs_from_digits(brought_down), limbs_from_digits(divisor_digits));
    std::string quotient = digits_from_limbs(division.quotient, static_cast<size_t>(count));
    // An exact quotient ends where the dividend is used up by the divisor as written: its trailing
    // zeros take the last of the dividend's digits.
    int64_t divisor_zeros = static_cast<int64_t>(divisor.digits.size()) - n;
    if (!whole && division.remainder.empty())
        while (static_cast<int64_t>(quotient.size()) > m - divisor_zeros && quotient.back() == '0') quotient.pop_back();
    std::string remainder = digits_from_limbs(division.remainder);
    int64_t k = static_cast<int64_t>(quotient.size());
    DecimalNumber q{.negative = a.negative != b.negative, .exponent = first_weight + 1, .precision = numeric.digits};
    q.digits = quotient.empty() ? "0" : quotient;
    if (quotient.empty()) q.exponent = 1;
    strip_leading_zeros(q);
    if (kind == DivisionKind::remainder) {
        // What is left: the running remainder followed by the dividend digits not yet brought down,
        // at the dividend's own places.
        DecimalNumber r{.negative = a.negative, .precision = numeric.digits};
        std::string rest = k < m ? dividend.digits.substr(static_cast<size_t>(k)) : std::string();
        r.digits = remainder + rest;
        int64_t last_place = dividend.exponent - std::max(k, m);
        r.exponent = static_cast<int64_t>(r.digits.size()) + last_place;
        strip_leading_zeros(r);
        // The remainder reaches the units, so places the dividend left implied are zeros it shows,
        // as many as DIGITS has room for.
        int64_t implied = r.exponent - static_cast<int64_t>(r.digits.size());
        int64_t room = numeric.digits - static_cast<int64_t>(r.digits.size());
        if (!r.is_zero() && implied > 0 && room > 0) r.digits.append(static_cast<size_t>(std::min(implied, room)), '0');
        round_number(r, numeric.digits);
        drop_fraction_zeros(r);
        check_exponent(r);
        return r;
    }
    round_number(q, numeric.digits);
    drop_fraction_zeros(q);
    if (q.is_zero()) q.negative = false;
    check_exponent(q);
    return q;
}

bool is_plain_whole(const LimbNumber& n) {
    return n.coefficient.empty() ? n.exponent == 1 : static_cast<int64_t>(digit_count(n.coefficient)) == n.exponent;
}

namespace {

bool whole_within(const LimbNumber& n, const NumericSettings& numeric) {
    return is_plain_whole(n) && n.exponent <= numeric.digits;
}

LimbNumber plain_whole(Limbs coefficient, bool negative, int precision) {
    if (coefficient.empty()) return LimbNumber{.precision = precision};
    auto size = static_cast<int64_t>(digit_count(coefficient));
    return LimbNumber{
        .coefficient = std::move(coefficient), .negative = negative, .exponent = size, .precision = precision};
}

}  // namespace

std::optional<LimbNumber> divide_whole_by_word(const LimbNumber& a, int64_t word, DivisionKind kind,
                                               const NumericSettings& numeric) {
    uint64_t magnitude = word < 0 ? 0 - static_cast<uint64_t>(word) : static_cast<uint64_t>(word);
    if (kind == DivisionKind::divide || magnitude == 0 || magnitude >= limb_base || !whole_within(a, numeric) ||
        numeric.digits < static_cast<int>(limb_digits))
        return std::nullopt;
    // The quotient of a whole number of at most DIGITS digits has no more digits than it, so no
    // quotient needs exponential notation and neither answer is rounded.
    Limbs quotient = a.coefficient;
    uint32_t remainder = limb_spans::divide_by_word(quotient, static_cast<uint32_t>(magnitude));
    if (kind == DivisionKind::integer_divide)
        return plain_whole(std::move(quotient), a.negative != (word < 0), numeric.digits);
    Limbs rest;
    if (remainder != 0) rest.push_back(remainder);
    return plain_whole(std::move(rest), a.negative, numeric.digits);
}

std::optional<LimbNumber> add_whole_limbs(const LimbNumber& a, const LimbNumber& b, bool subtract,
                                          const NumericSettings& numeric) {
    if (!whole_within(a, numeric) || !whole_within(b, numeric)) return std::nullopt;
    bool b_negative = b.negative != subtract;
    const LimbNumber* larger = &a;
    const LimbNumber* smaller = &b;
    bool negative = a.negative;
    if (a.negative == b_negative) {
        if (a.coefficient.size() < b.coefficient.size()) std::swap(larger, smaller);
        Limbs sum(larger->coefficient.size() + 1, 0);
        std::copy(larger->coefficient.begin(), larger->coefficient.end(), sum.begin());
        limb_spans::add_in_place(sum, smaller->coefficient);
        if (sum.back() == 0) sum.pop_back();
        LimbNumber r = plain_whole(std::move(sum), negative, numeric.digits);
        // A sum of DIGITS + 1 digits is rounded: the digit path makes it.
        if (r.exponent > numeric.digits) return std::nullopt;
        return r;
    }
    int order = limb_spans::compare(a.coefficient, b.coefficient);
    if (order == 0) return LimbNumber{.precision = numeric.digits};
    if (order < 0) {
        std::swap(larger, smaller);
        negative = b_negative;
    }
    Limbs difference = larger->coefficient;
    limb_spans::subtract_in_place(difference, smaller->coefficient);
    while (!difference.empty() && difference.back() == 0) difference.pop_back();
    return plain_whole(std::move(difference), negative, numeric.digits);
}

LimbNumber whole_limbs(int64_t n, int precision) {
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    Limbs limbs;
    for (; magnitude != 0; magnitude /= limb_base) limbs.push_back(static_cast<uint32_t>(magnitude % limb_base));
    return plain_whole(std::move(limbs), n < 0, precision);
}

DecimalNumber power_numbers(const DecimalNumber& base, const DecimalNumber& exponent, const NumericSettings& numeric) {
    auto power = whole_number_value(exponent);
    if (!power || *power > 2147483647 || *power < -2147483647) raise_error(26, 0);
    uint64_t bits = static_cast<uint64_t>(std::llabs(*power));
    DecimalNumber accumulator = number_from_integer(1, numeric.digits);
    if (bits == 0) return accumulator;
    if (*power < 0 && base.is_zero()) raise_error(42, 3);
    size_t limit = static_cast<size_t>(numeric.digits) + 1;
    auto multiply = [&](const DecimalNumber& x, const DecimalNumber& y) {
        if (x.is_zero() || y.is_zero()) return zero(numeric.digits);
        DecimalNumber r = product(x, y, limit, numeric.digits);
        round_number(r, numeric.digits);
        check_exponent(r);  // before the leading zero goes
        strip_leading_zeros(r);
        return r;
    };
    int top = 63;
    while (!((bits >> top) & 1)) --top;
    for (int bit = top; bit >= 0; --bit) {
        if ((bits >> bit) & 1) accumulator = multiply(accumulator, base);
        if (bit != 0) accumulator = multiply(accumulator, accumulator);
    }
    if (*power < 0)
        return divide_numbers(number_from_integer(1, numeric.digits), accumulator, DivisionKind::divide, numeric);
    accumulator.precision = numeric.digits;
    drop_fraction_zeros(accumulator);
    return accumulator;
}

DecimalNumber increment_number(const DecimalNumber& n, const NumericSettings& numeric) {
    if (static_cast<int64_t>(n.digits.size()) == n.exponent && static_cast<int>(n.digits.size()) < numeric.digits) {
        DecimalNumber r = n;
        r.precision = numeric.digits;
        if (!r.negative) {
            size_t i = r.digits.size();
            while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
            if (i == 0)
                r.digits.insert(r.digits.begin(), '1'), ++r.exponent;
            else
                ++r.digits[i - 1];
        } else {
            size_t i = r.digits.size();
            while (i > 0 && r.digits[i - 1] == '0') r.digits[--i] = '9';
            --r.digits[i - 1];
            strip_leading_zeros(r);
        }
        return r;
    }
    DecimalNumber r = add_numbers(n, number_from_integer(1, numeric.digits), numeric);
    round_number(r, numeric.digits);
    return r;
}

DecimalNumber plus_number(const DecimalNumber& n, bool negate, const NumericSettings& numeric) {
    DecimalNumber r = n;
    strip_leading_zeros(r);
    if (negate) r.negative = !r.negative;
    if (r.is_zero()) r.negative = false;
    r.precision = numeric.digits;
    return r;
}

int compare_numbers(const DecimalNumber& x, const DecimalNumber& y, const NumericSettings& numeric) {
    // Only a number with leading zeros (zero among them) is copied to strip them: comparisons of
    // long numbers are frequent, and most are already stripped.
    DecimalNumber x_stripped, y_stripped;
    auto stripped = [](const DecimalNumber& n, DecimalNumber& copy) -> const DecimalNumber& {
        if (n.digits.empty() || n.digits[0] != '0') return n;
        copy = n;
        strip_leading_zeros(copy);
        return copy;
    };
    const DecimalNumber& a = stripped(x, x_stripped);
    const DecimalNumber& b = stripped(y, y_stripped);
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    if (a.is_zero() || b.is_zero()) {
        if (a.is_zero() && b.is_zero()) return 0;
        if (a.is_zero()) return b.negative ? 1 : -1;
        return a.negative ? -1 : 1;
    }
    int sign = a.negative ? -1 : 1;
    if (a.exponent != b.exponent) return a.exponent > b.exponent ? sign : -sign;
    size_t compared = static_cast<size_t>(std::max(numeric.digits - numeric.fuzz, 1));
    size_t span = std::min(std::max(a.digits.size(), b.digits.size()), compared);
    auto digit = [](const std::string& d, size_t i) { return i < d.size() ? d[i] : '0'; };
    size_t common = std::min({span, a.digits.size(), b.digits.size()});
    size_t i = static_cast<size_t>(
        std::mismatch(a.digits.begin(), a.digits.begin() + static_cast<std::ptrdiff_t>(common), b.digits.begin())
            .first -
        a.digits.begin());
    for (; i < span; ++i) {
        char da = digit(a.digits, i), db = digit(b.digits, i);
        if (da != db) return da > db ? sign : -sign;
    }
    bool up_a = digit(a.digits, span) >= '5', up_b = digit(b.digits, span) >= '5';
    if (up_a == up_b) return 0;
    return up_a ? sign : -sign;
}

std::optional<int64_t> whole_number_value(const DecimalNumber& number) {
    DecimalNumber n = number;
    strip_leading_zeros(n);
    if (n.is_zero()) return 0;
    if (n.exponent <= 0 || n.exponent > 18) {
        return n.exponent <= 0 ? std::nullopt : std::optional<int64_t>();
    }
    size_t integer_digits = static_cast<size_t>(n.exponent);
    for (size_t i = integer_digits; i < n.digits.size(); ++i)
        if (n.digits[i] != '0') return std::nullopt;
    int64_t value = 0;
    for (size_t i = 0; i < integer_digits; ++i) value = value * 10 + (i < n.digits.size() ? n.digits[i] - '0' : 0);
    return n.negative ? -value : value;
}

DecimalNumber number_from_integer(int64_t value, int precision) {
    DecimalNumber n{.negative = value < 0, .precision = precision};
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    n.digits = std::to_string(magnitude);
    n.exponent = static_cast<int64_t>(n.digits.size());
    if (magnitude == 0) n.negative = false;
    return n;
}

}  // namespace orvane
