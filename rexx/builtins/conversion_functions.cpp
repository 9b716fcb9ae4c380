// Handlers of the conversion and bit family.
#include "rexx/builtins/arguments.h"
#include "rexx/builtins/conversions.h"
#include "rexx/builtins/families.h"
#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"

namespace orvane::builtins {

namespace {

// The name is a parameter because B2C shares this step. There the digits come from binary_to_hex,
// whose output is always well formed, so for B2C this error cannot arise.
std::string hex_to_char_or_fail(std::string_view hex, std::string_view name) {
    auto bytes = hex_to_char(hex);
    if (!bytes) raise_error(40, 25, {name, hex});
    return *bytes;
}

std::string binary_to_hex_or_fail(std::string_view binary) {
    auto hex = binary_to_hex(binary);
    if (!hex) raise_error(40, 24, {"B2X", binary});
    return *hex;
}

std::string hex_to_binary_or_fail(std::string_view hex) {
    auto binary = hex_to_binary(hex);
    if (!binary) raise_error(40, 25, {"X2B", hex});
    return *binary;
}

// The pad stays optional down to combine_bits, where a missing pad and a NUL pad give different
// results.
Result bits(FunctionCall& call, BitOperation operation) {
    Arguments args(call);
    return Value(combine_bits(args.text(1), args.text(2), args.optional_character(3), operation));
}

// A bit number: any whole number (40.11), not negative (40.13), inside the string (40.0).
Count bit_number(const Arguments& args) {
    Count bit = args.whole(2);
    if (bit < 0) args.fail(13, 2);
    // Dividing by 8 gives the byte counted from the right. A string of two bytes takes bits 0 to
    // 15; bit 16 gives byte 2 and fails, and an empty string has no valid bit.
    if (static_cast<std::uint64_t>(bit) / 8 >= args.text(1).size()) raise_error(40, 0);
    return bit;
}

Result change(FunctionCall& call, BitChange how) {
    Arguments args(call);
    // The result can be used without a test because bit_number has already checked the number
    // against the same string.
    return Value(*change_bit(args.text(1), bit_number(args), how));
}

}  // namespace

Result builtin_c2x(FunctionCall& call) {
    return Value(char_to_hex(Arguments(call).text(1)));
}
Result builtin_x2c(FunctionCall& call) {
    return Value(hex_to_char_or_fail(Arguments(call).text(1), "X2C"));
}
Result builtin_b2x(FunctionCall& call) {
    return Value(binary_to_hex_or_fail(Arguments(call).text(1)));
}
Result builtin_x2b(FunctionCall& call) {
    return Value(hex_to_binary_or_fail(Arguments(call).text(1)));
}
Result builtin_b2c(FunctionCall& call) {
    // Works by way of hexadecimal: 1000001 is filled to 01000001, becomes 41 and then the one byte
    // A.
    return Value(hex_to_char_or_fail(binary_to_hex_or_fail(Arguments(call).text(1)), "X2C"));
}
Result builtin_c2b(FunctionCall& call) {
    auto bytes = Arguments(call).text(1);
    // Called for its check alone, with eight digits to a byte, before the hexadecimal text in
    // between is built.
    checked_size(bytes.size(), 8);
    return Value(hex_to_binary_or_fail(char_to_hex(bytes)));
}

Result builtin_bitand(FunctionCall& call) {
    return bits(call, BitOperation::and_);
}
Result builtin_bitor(FunctionCall& call) {
    return bits(call, BitOperation::or_);
}
Result builtin_bitxor(FunctionCall& call) {
    return bits(call, BitOperation::xor_);
}

Result builtin_bittst(FunctionCall& call) {
    Arguments args(call);
    // As in change, bit_number has ruled out the empty result, so the dereference holds.
    return number(*test_bit(args.text(1), bit_number(args)));
}
Result builtin_bitset(FunctionCall& call) {
    return change(call, BitChange::set);
}
Result builtin_bitclr(FunctionCall& call) {
    return change(call, BitChange::clear);
}
Result builtin_bitchg(FunctionCall& call) {
    return change(call, BitChange::invert);
}

Result builtin_bitcomp(FunctionCall& call) {
    Arguments args(call);
    // An omitted or empty pad becomes NUL here, unlike in BITAND and its relatives, where an
    // omitted pad leaves the longer string's tail alone.
    auto pad = args.text(3);
    return number(compare_bits(args.text(1), args.text(2), pad.empty() ? '\0' : pad[0]));
}

}  // namespace orvane::builtins
