// Handlers of the number functions, DATATYPE, and the conversions between numbers and bytes.
#include <cstdlib>

#include "rexx/arith/numeric_cores.h"
#include "rexx/builtins/arguments.h"
#include "rexx/builtins/conversions.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/builtins/strings.h"
#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"

namespace orvane::builtins {

// Handlers read their arguments through Arguments, fetch the NUMERIC settings in force with
// settings() and leave the arithmetic and byte conversions to the numeric cores. Tests of form go
// through exact_number, which reads a text without rounding, and has_whole_value. D2C and D2X
// share whole_argument for their first operand, as MAX and MIN share extreme. RANDOM draws from
// the C library's process-wide generator, while RANDU advances a state kept in LibraryState, so
// both sequences run on from one call to the next.
std::string_view symbol_kind(Interpreter& interpreter, std::string_view name);

namespace {

CoreSettings settings(FunctionCall& call) {
    return {.numeric = call.interpreter.numeric(), .strict_ansi = call.interpreter.option(strict_ansi)};
}

// Every digit kept: for tests of form and for results that are not rounded.
std::optional<DecimalNumber> exact_number(std::string_view text) {
    // A text cannot hold more digits than it has characters, so this limit is not reached: "12.50"
    // is read with room for 7 digits.
    return read_number(text, static_cast<int>(text.size()) + 2);
}

// Whole when every digit after the point is a zero (1.0 is whole).
bool has_whole_value(const DecimalNumber& n) {
    if (n.is_zero()) return true;
    // The decimal point stands exponent digits into the digit string. 12.50 as digits 1250 with
    // exponent 2 is tested from index 2, meets the 5 and is not whole; a negative exponent means a
    // value below 0.1.
    if (n.exponent < 0) return false;
    for (std::size_t i = static_cast<std::size_t>(n.exponent); i < n.digits.size(); ++i)
        if (n.digits[i] != '0') return false;
    // With exponent 0 the digits all lie behind the point, so a nonzero value cannot be whole.
    return n.exponent > 0;
}

// An empty text fails here, whereas is_binary_string accepts one.
bool all_of(std::string_view text, bool (*test)(char)) {
    if (text.empty()) return false;
    for (char c : text)
        if (!test(c)) return false;
    return true;
}

// Binary digits in groups of four counted from the right; the leftmost group may be shorter.
bool is_binary_string(std::string_view text) {
    if (text.empty()) return true;
    if (is_white_space(text.front()) || is_white_space(text.back())) return false;
    std::size_t digits = 0;
    // "1 0101" passes: four digits are counted when the blank is met. "10 101" fails, since the
    // blank comes after three.
    for (std::size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c == '0' || c == '1')
            ++digits;
        else if (!is_white_space(c) || digits % 4 != 0)
            return false;
    }
    return true;
}

}  // namespace

Result builtin_abs(FunctionCall& call) {
    return Value(absolute_value(Arguments(call).text(1), settings(call)));
}
Result builtin_sign(FunctionCall& call) {
    return Value(number_sign(Arguments(call).text(1), settings(call)));
}

Result builtin_trunc(FunctionCall& call) {
    Arguments args(call);
    Count decimals = args.non_negative_or(2, 0);
    // The count of decimals is tested before the result is built, so an impossible length is
    // refused early.
    checked_size(static_cast<std::uint64_t>(decimals), 1);
    return Value(truncate_number(args.text(1), decimals, settings(call)));
}

Result builtin_format(FunctionCall& call) {
    Arguments args(call);
    // -1 marks a part that was left out, which keeps it apart from an explicit 0.
    Count layout[4] = {args.non_negative_or(2, -1), args.non_negative_or(3, -1), args.non_negative_or(4, -1),
                       args.non_negative_or(5, -1)};
    // The widths are all laid out, so together they must make a string that can be had.
    std::uint64_t width = 0;
    // An omitted part counts as 0 in this sum, though format_number still receives its -1.
    for (Count part : layout) width = checked_size(width, 1, static_cast<std::uint64_t>(std::max<Count>(part, 0)));
    return Value(format_number(args.text(1), layout[0], layout[1], layout[2], layout[3], settings(call)));
}

namespace {

// wanted is the comparison result that lets a candidate replace the best so far: 1 for MAX, -1 for
// MIN.
Result extreme(FunctionCall& call, std::string_view name, int wanted) {
    Arguments args(call);
    if (args.count() == 0) raise_error(40, 3, {name, 1});
    CoreSettings core = settings(call);
    std::optional<DecimalNumber> best;
    for (std::size_t n = 1; n <= args.count(); ++n) {
        // A gap between arguments is an error too, not a value to skip.
        if (!args.exists(n)) raise_error(40, 3, {name, args.count()});
        // Read whole, so that the digits a strict rounding loses are seen.
        DecimalNumber candidate = number_argument(args.text(n), name, {.numeric = core.numeric}, static_cast<int>(n));
        // LOSTDIGITS is raised before the rounding, with the argument as it was written; the
        // comparison then sees the rounded number.
        if (core.strict_ansi) {
            if (loses_digits(candidate, core.numeric.digits))
                call.interpreter.raise_condition(Condition::lostdigits, std::string(args.text(n)));
            round_number(candidate, core.numeric.digits);
        }
        if (!best) {
            best = candidate;
            continue;
        }
        // Compared with all the digits of both, and no fuzz.
        NumericSettings exact{.digits = static_cast<int>(std::max(candidate.digits.size(), best->digits.size())),
                              .fuzz = 0,
                              .form = core.numeric.form};
        // Equal numbers compare as 0 and leave the earlier one in place, so MAX(1, 1.0) gives 1.
        if (compare_numbers(candidate, *best, exact) == wanted) best = candidate;
    }
    // The precision is raised to the digit count where it is smaller, so that it covers the digits
    // of the winner.
    best->precision = std::max(static_cast<int>(best->digits.size()), best->precision);
    return Value(number_to_string(*best, core.numeric.form));
}

}  // namespace

Result builtin_max(FunctionCall& call) {
    return extreme(call, "MAX", 1);
}
Result builtin_min(FunctionCall& call) {
    return extreme(call, "MIN", -1);
}

Result builtin_datatype(FunctionCall& call) {
    Arguments args(call);
    auto text = args.text(1);
    // Without a type letter the answer is NUM or CHAR, and an empty text is CHAR.
    if (!args.exists(2)) return Value(!text.empty() && exact_number(text) ? "NUM" : "CHAR");
    bool answer = false;
    switch (args.option(2, "ABLMNSUWX")) {
    case 'A': answer = all_of(text, is_alnum); break;
    case 'B': answer = is_binary_string(text); break;
    case 'L': answer = all_of(text, is_lower); break;
    case 'M': answer = all_of(text, is_alpha); break;
    case 'N': answer = exact_number(text).has_value(); break;
    // Constants and unset variables count as symbols here; BAD is the one answer that does not.
    case 'S': answer = symbol_kind(call.interpreter, text) != "BAD"; break;
    case 'U': answer = all_of(text, is_upper); break;
    case 'W': {
        auto value = exact_number(text);
        // Rounding comes first, so the answer follows NUMERIC DIGITS: under DIGITS 3, 12.001
        // becomes 12.0 and is whole. 1000 has exponent 4 and fails the range test on the next
        // line.
        if (value) round_number(*value, call.interpreter.numeric().digits);
        answer = value && has_whole_value(*value) && value->exponent <= call.interpreter.numeric().digits;
        break;
    }
    default: answer = hex_to_char(text).has_value();
    }
    return number(answer);
}

Result builtin_random(FunctionCall& call) {
    Arguments args(call);
    Count low = 0, high = 999;
    // A single argument is the upper bound, so RANDOM(5) draws from 0 to 5; otherwise the first
    // argument is the lower one.
    if (args.count() == 1 && args.exists(1)) {
        high = args.non_negative(1);
        if (high > 100000) raise_error(40, 31, {"RANDOM", high});
    } else {
        low = args.non_negative_or(1, 0);
        high = args.non_negative_or(2, 999);
        // Seeding affects later draws of the whole process, not just those of this program.
        if (args.exists(3)) std::srand(static_cast<unsigned>(args.non_negative(3)));
    }
    // This test comes before the subtraction below, so the span is not negative when it is
    // measured.
    if (high < low) raise_error(40, 33, {"RANDOM", low, high});
    if (high - low > 100000) raise_error(40, 32, {"RANDOM", low, high});
    // For 5 and 10 the remainder of 6 runs from 0 to 5 and the result from 5 to 10. Equal bounds
    // divide by 1 and give the bound itself.
    return number(low + std::rand() % (high - low + 1));
}

Result builtin_randu(FunctionCall& call) {
    Arguments args(call);
    // Held by reference, so the step below is stored for the next call.
    auto& state = library_state(call.interpreter).randu_state;
    if (args.exists(1)) {
        auto seed = whole_number(args.text(1));
        if (!seed) args.fail(11, 1);
        // The low 32 bits of the seed go above a fixed low 16 bits, as srand48 does: seed 1 gives
        // 0x1330E.
        state = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*seed)) << 16) + 0x330E;
    }
    // The product may wrap at 64 bits, but that leaves its low 48 bits intact, and the mask keeps
    // just those.
    state = (state * 0x5DEECE66DULL + 0xB) & ((std::uint64_t{1} << 48) - 1);
    char text[64];
    (void)std::snprintf(text, sizeof text, "%.20f", static_cast<double>(state) / 281474976710655.0625);
    return Value(format_number(text, -1, -1, -1, -1, settings(call)));
}

Result builtin_c2d(FunctionCall& call) {
    Arguments args(call);
    auto bytes = args.text(1);
    auto n = args.optional_non_negative(2);
    if ((n && *n == 0) || bytes.empty()) return number(0);
    // A length beyond the data would put zero bytes in front, so the value is read unsigned:
    // C2D('FF'x, 2) is 255, while C2D('FF'x, 1) is -1.
    if (!n || static_cast<std::uint64_t>(*n) > bytes.size())
        return Value(bytes_to_number(bytes, false, "C2D", settings(call)));
    return Value(
        bytes_to_number(bytes.substr(bytes.size() - static_cast<std::size_t>(*n)), true, "C2D", settings(call)));
}

Result builtin_x2d(FunctionCall& call) {
    Arguments args(call);
    auto hex = args.text(1);
    auto bytes = hex_to_char(hex);
    if (!bytes) raise_error(40, 25, {"X2D", hex});
    auto n = args.optional_non_negative(2);
    if (!n) return Value(bytes->empty() ? "0" : bytes_to_number(*bytes, false, "X2D", settings(call)));
    if (*n == 0 || bytes->empty()) return number(0);
    // Writing the bytes out again gives the hex digits without the blanks the argument may
    // contain.
    std::string digits = char_to_hex(*bytes);
    if (hex.size() % 2 != 0 && !hex.empty()) digits.erase(0, 1);  // the nibble X2C added in front
    if (static_cast<std::uint64_t>(*n) > digits.size())
        return Value(bytes_to_number(*bytes, false, "X2D", settings(call)));
    // X2D('18', 1) keeps "8", which the padding turns into "F8", and that reads as -8. X2D('81',
    // 1) keeps "1", becomes "01" and gives 1.
    std::string tail = digits.substr(digits.size() - static_cast<std::size_t>(*n));
    // An odd count: the sign nibble's byte is filled with copies of its top bit.
    if (tail.size() % 2 != 0)
        tail.insert(tail.begin(), std::string_view("01234567").find(tail[0]) != std::string_view::npos ? '0' : 'F');
    return Value(bytes_to_number(*hex_to_char(tail), true, "X2D", settings(call)));
}

namespace {

// Any whole number, also one written with zeros after a point (255.0, or 10/4*2); strictly, only
// one that NUMERIC DIGITS can hold. It comes back without its fraction digits.
DecimalNumber whole_argument(const Arguments& args, FunctionCall& call) {
    auto value = exact_number(args.text(1));
    bool strict = call.interpreter.option(strict_ansi);
    int digits = call.interpreter.numeric().digits;
    // Strictly, rounding precedes the test for wholeness, so fraction digits beyond NUMERIC DIGITS
    // do not count against the argument.
    if (value && strict) round_number(*value, digits);
    if (!value || !has_whole_value(*value)) args.fail(12, 1);
    // Any form of zero becomes one plain digit without a sign, so the callers' tests for a
    // negative number pass it.
    if (value->is_zero()) return DecimalNumber{.digits = "0", .negative = false, .exponent = 1};
    if (strict && value->exponent > digits) args.fail(12, 1);
    // 255.0 as digits 2550 with exponent 3 is cut to 255. A number with fewer digits than its
    // exponent, such as 1E3, is left as it is.
    if (static_cast<std::int64_t>(value->digits.size()) > value->exponent)
        value->digits.resize(static_cast<std::size_t>(value->exponent));
    return *value;
}

}  // namespace

Result builtin_d2c(FunctionCall& call) {
    Arguments args(call);
    DecimalNumber value = whole_argument(args, call);
    auto n = args.optional_non_negative(2);
    // A negative number needs a length, because without one there is no width for its two's
    // complement form.
    if (!n && value.negative && !value.is_zero()) args.fail(13, 1);
    if (n) checked_size(static_cast<std::uint64_t>(*n), 1);
    return Value(number_to_bytes(value, n.value_or(-1)));
}

Result builtin_d2x(FunctionCall& call) {
    Arguments args(call);
    DecimalNumber value = whole_argument(args, call);
    auto n = args.optional_non_negative(2);
    if (!n && value.negative && !value.is_zero()) args.fail(13, 1);
    if (n) checked_size(static_cast<std::uint64_t>(*n), 2);
    // Two hex digits make a byte, so an odd length is rounded up: 3 digits need 2 bytes.
    std::string digits = char_to_hex(number_to_bytes(value, n ? (*n + 1) / 2 : -1));
    // With an odd length the surplus first digit goes, so D2X(-1, 3) cuts FFFF to FFF. Without a
    // length a leading zero goes, 0A becoming A, but the size test leaves a lone 0 standing.
    if (n ? *n % 2 != 0 : digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    return Value(digits);
}

}  // namespace orvane::builtins
