// Handlers of the word family.
#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/words.h"

namespace orvane::builtins {

Result builtin_words(FunctionCall& call) {
    return number(word_count(Arguments(call).text(1)));
}

Result builtin_word(FunctionCall& call) {
    Arguments args(call);
    return Value(word(args.text(1), args.positive(2)));
}

Result builtin_wordindex(FunctionCall& call) {
    Arguments args(call);
    return number(word_index(args.text(1), args.positive(2)));
}

Result builtin_wordlength(FunctionCall& call) {
    Arguments args(call);
    return number(word_length(args.text(1), args.positive(2)));
}

Result builtin_subword(FunctionCall& call) {
    Arguments args(call);
    // An omitted third argument arrives as no value and means all the remaining words, which
    // differs from an explicit 0, which selects none.
    return Value(subword(args.text(1), args.positive(2), args.optional_non_negative(3)));
}

Result builtin_delword(FunctionCall& call) {
    Arguments args(call);
    return Value(delete_words(args.text(1), args.positive(2), args.optional_non_negative(3)));
}

Result builtin_wordpos(FunctionCall& call) {
    Arguments args(call);
    return number(word_position(args.text(1), args.text(2), args.positive_or(3, 1)));
}

Result builtin_find(FunctionCall& call) {
    Arguments args(call, "WORDPOS");
    // FIND takes the text first and the phrase second, the reverse of WORDPOS, so the two are
    // swapped here: FIND('to be or', 'be') searches 'to be or' for 'be' and gives 2.
    return number(word_position(args.text(2), args.text(1), args.positive_or(3, 1)));
}

Result builtin_space(FunctionCall& call) {
    Arguments args(call);
    // The gap defaults to 1, but an explicit 0 is let through and joins the words with nothing
    // between them.
    return Value(space(args.text(1), args.non_negative_or(2, 1), args.pad(3)));
}

Result builtin_justify(FunctionCall& call) {
    Arguments args(call);
    return Value(justify(args.text(1), args.non_negative(2), args.pad(3)));
}

}  // namespace orvane::builtins
