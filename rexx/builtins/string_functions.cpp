// Handlers of the string family: read the arguments, call the pure function.
#include "rexx/builtins/families.h"

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/strings.h"

namespace orvane::builtins {

// The optional minimum length is handed on unresolved, so abbrev itself falls back to the size of
// the second argument.
Result builtin_abbrev(FunctionCall& call) {
    Arguments args(call);
    return number(abbrev(args.text(1), args.text(2), args.optional_non_negative(3)));
}

// The length goes through non_negative, so 0 is accepted and yields an empty string.
Result builtin_center(FunctionCall& call) {
    Arguments args(call, "CENTER");
    return Value(center(args.text(1), args.non_negative(2), args.pad(3)));
}

Result builtin_changestr(FunctionCall& call) {
    Arguments args(call);
    return Value(change_string(args.text(1), args.text(2), args.text(3)));
}

Result builtin_compare(FunctionCall& call) {
    Arguments args(call);
    return number(compare(args.text(1), args.text(2), args.pad(3)));
}

Result builtin_compress(FunctionCall& call) {
    Arguments args(call);
    // Without a second argument the list is one blank, so blanks are what gets removed. A list
    // that is given replaces this default, so blanks then stay unless the list contains one.
    return Value(compress(args.text(1), args.optional_text(2).value_or(" ")));
}

Result builtin_copies(FunctionCall& call) {
    Arguments args(call);
    return Value(copies(args.text(1), args.non_negative(2)));
}

Result builtin_countstr(FunctionCall& call) {
    Arguments args(call);
    return number(count_string(args.text(1), args.text(2)));
}

Result builtin_delstr(FunctionCall& call) {
    Arguments args(call);
    return Value(delete_string(args.text(1), args.positive(2), args.optional_non_negative(3)));
}

// Same search as builtin_pos with the first two arguments the other way round: here the text to
// search comes first and the string looked for second. position wants the needle first, hence
// args.text(2) before args.text(1).
Result builtin_index(FunctionCall& call) {
    Arguments args(call, "POS");
    return number(position(args.text(2), args.text(1), args.positive_or(3, 1)));
}

Result builtin_insert(FunctionCall& call) {
    Arguments args(call);
    // An omitted position is 0, which puts the new text in front of the target. An omitted length
    // stays an empty optional, because only insert knows that it then means the full size of the
    // inserted text.
    return Value(
        insert(args.text(1), args.text(2), args.non_negative_or(3, 0), args.optional_non_negative(4), args.pad(5)));
}

Result builtin_lastpos(FunctionCall& call) {
    Arguments args(call);
    return number(last_position(args.text(1), args.text(2), args.optional_positive(3)));
}

Result builtin_left(FunctionCall& call) {
    Arguments args(call);
    return Value(left(args.text(1), args.non_negative(2), args.pad(3)));
}

Result builtin_length(FunctionCall& call) {
    Arguments args(call);
    // The result counts bytes, as the text is a byte string.
    return number(static_cast<Count>(args.text(1).size()));
}

namespace {
// Shared body of the two handlers below, which differ only in the mapping they pass. An omitted
// start is 1 and an omitted length stays empty, which together map the whole text.
Result case_mapping(FunctionCall& call, CaseMapping mapping) {
    Arguments args(call);
    return Value(map_case(args.text(1), mapping, args.positive_or(2, 1), args.optional_non_negative(3), args.pad(4)));
}
}  // namespace

Result builtin_lower(FunctionCall& call) {
    return case_mapping(call, CaseMapping::lower);
}
Result builtin_upper(FunctionCall& call) {
    return case_mapping(call, CaseMapping::upper);
}

Result builtin_overlay(FunctionCall& call) {
    Arguments args(call);
    // Unlike in insert, the position is that of the first byte replaced, so it is at least 1 and
    // defaults to 1.
    return Value(
        overlay(args.text(1), args.text(2), args.positive_or(3, 1), args.optional_non_negative(4), args.pad(5)));
}

Result builtin_pos(FunctionCall& call) {
    Arguments args(call);
    return number(position(args.text(1), args.text(2), args.positive_or(3, 1)));
}

Result builtin_reverse(FunctionCall& call) {
    Arguments args(call);
    return Value(reverse(args.text(1)));
}

Result builtin_right(FunctionCall& call) {
    Arguments args(call);
    return Value(right(args.text(1), args.non_negative(2), args.pad(3)));
}

Result builtin_strip(FunctionCall& call) {
    Arguments args(call, "STRIP");
    // option_or gets the accepted letters and the default, B. The choice below tests only L and T,
    // so B falls to the last branch and strips both ends.
    char side = args.option_or(2, "LTB", 'B');
    return Value(strip(args.text(1),
                       side == 'L'   ? StripSide::leading
                       : side == 'T' ? StripSide::trailing
                                     : StripSide::both,
                       args.pad(3)));
}

Result builtin_trim(FunctionCall& call) {
    Arguments args(call);
    return Value(strip(args.text(1), StripSide::both, ' '));
}

// The start has no default here, but the length may be left out, and substring then returns the
// rest of the text without padding.
Result builtin_substr(FunctionCall& call) {
    Arguments args(call);
    return Value(substring(args.text(1), args.positive(2), args.optional_non_negative(3), args.pad(4)));
}

Result builtin_translate(FunctionCall& call) {
    Arguments args(call);
    // Both tables stay optional rather than turning into empty strings, since translate treats an
    // absent table differently from an empty one.
    return Value(translate(args.text(1), args.optional_text(2), args.optional_text(3), args.pad(4)));
}

Result builtin_verify(FunctionCall& call) {
    Arguments args(call);
    // N, the default, looks for the first byte that is not in the reference; M looks for the first
    // one that is.
    char mode = args.option_or(3, "MN", 'N');
    return number(verify(args.text(1), args.text(2), mode == 'M' ? VerifyMode::match : VerifyMode::nomatch,
                         args.positive_or(4, 1)));
}

Result builtin_xrange(FunctionCall& call) {
    Arguments args(call);
    // The casts bring both ends into 0 to 255 even where char is signed. With neither argument
    // given the range runs from 00 to FF and the result has 256 bytes.
    auto first = static_cast<unsigned char>(args.optional_character(1).value_or('\x00'));
    auto last = static_cast<unsigned char>(args.optional_character(2).value_or('\xff'));
    return Value(xrange(first, last));
}

}  // namespace orvane::builtins
