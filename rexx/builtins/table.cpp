/*
 * Maps the name of a built-in function to the row that says which handler runs it, which OPTIONS
 * bit gates it and how many arguments it takes. The rows are a compile-time constant sorted by
 * name, and two compile-time checks keep them fit for binary search. An interpreter reaches them
 * through find_builtin, which install_builtins hands over as a plain function, while builtin_table
 * shows the whole list to code that wants to walk it. Nothing here runs a handler, tests an option
 * or counts arguments: a lookup only yields the row, and its caller acts on the fields. The rows
 * never change, so lookups share no mutable state.
 */
#include "rexx/builtins/table.h"

#include <algorithm>
#include <array>

#include "rexx/builtins/families.h"

namespace orvane::builtins {

namespace {

// MAX, MIN and the functions that ignore their arguments take any number of them.
constexpr int any = 1 << 30;

constexpr auto table = std::to_array<BuiltinFunction>({
    {.name = "ABBREV", .min_arguments = 2, .max_arguments = 3, .handler = builtin_abbrev},
    {.name = "ABS", .min_arguments = 1, .max_arguments = 1, .handler = builtin_abs},
    {.name = "ADDRESS", .min_arguments = 0, .max_arguments = 1, .handler = builtin_address},
    {.name = "ARG", .min_arguments = 0, .max_arguments = 2, .handler = builtin_arg},
    {.name = "B2C", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_b2c},
    {.name = "B2X", .min_arguments = 1, .max_arguments = 1, .handler = builtin_b2x},
    {.name = "BEEP", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_beep},
    {.name = "BITAND", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitand},
    {.name = "BITCHG", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitchg},
    {.name = "BITCLR", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitclr},
    {.name = "BITCOMP", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_bitcomp},
    {.name = "BITOR", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitor},
    {.name = "BITSET", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bitset},
    {.name = "BITTST", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_bittst},
    {.name = "BITXOR", .min_arguments = 1, .max_arguments = 3, .handler = builtin_bitxor},
    {.name = "BUFTYPE", .option = buftype_bif, .min_arguments = 0, .max_arguments = 0, .handler = builtin_buftype},
    {.name = "C2B", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_c2b},
    {.name = "C2D", .min_arguments = 1, .max_arguments = 2, .handler = builtin_c2d},
    {.name = "C2X", .min_arguments = 1, .max_arguments = 1, .handler = builtin_c2x},
    {.name = "CD", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_cd},
    {.name = "CENTER", .min_arguments = 2, .max_arguments = 3, .handler = builtin_center},
    {.name = "CENTRE", .min_arguments = 2, .max_arguments = 3, .handler = builtin_center, .reported_name = "CENTER"},
    {.name = "CHANGESTR", .min_arguments = 3, .max_arguments = 3, .handler = builtin_changestr},
    {.name = "CHARIN", .min_arguments = 0, .max_arguments = 3, .handler = builtin_charin},
    {.name = "CHAROUT", .min_arguments = 0, .max_arguments = 3, .handler = builtin_charout},
    {.name = "CHARS", .min_arguments = 0, .max_arguments = 2, .handler = builtin_chars},
    {.name = "CHDIR",
     .option = orvane_bifs,
     .min_arguments = 1,
     .max_arguments = 1,
     .handler = builtin_cd,
     .reported_name = "CD"},
    {.name = "CLOSE", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_close},
    {.name = "COMPARE", .min_arguments = 2, .max_arguments = 3, .handler = builtin_compare},
    {.name = "COMPRESS", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_compress},
    {.name = "CONDITION", .min_arguments = 0, .max_arguments = 1, .handler = builtin_condition},
    {.name = "COPIES", .min_arguments = 2, .max_arguments = 2, .handler = builtin_copies},
    {.name = "COUNTSTR", .min_arguments = 2, .max_arguments = 2, .handler = builtin_countstr},
    {.name = "CRYPT", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_crypt},
    {.name = "D2C", .min_arguments = 1, .max_arguments = 2, .handler = builtin_d2c},
    {.name = "D2X", .min_arguments = 1, .max_arguments = 2, .handler = builtin_d2x},
    {.name = "DATATYPE", .min_arguments = 1, .max_arguments = 2, .handler = builtin_datatype},
    {.name = "DATE", .min_arguments = 0, .max_arguments = 3, .handler = builtin_date},
    {.name = "DELSTR", .min_arguments = 2, .max_arguments = 3, .handler = builtin_delstr},
    {.name = "DELWORD", .min_arguments = 2, .max_arguments = 3, .handler = builtin_delword},
    {.name = "DESBUF", .option = desbuf_bif, .min_arguments = 0, .max_arguments = 0, .handler = builtin_desbuf},
    {.name = "DIGITS", .min_arguments = 0, .max_arguments = 0, .handler = builtin_digits},
    {.name = "DIRECTORY", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 1, .handler = builtin_directory},
    {.name = "DROPBUF", .option = dropbuf_bif, .min_arguments = 0, .max_arguments = 1, .handler = builtin_dropbuf},
    {.name = "EOF", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 1, .handler = builtin_eof},
    {.name = "ERRORTEXT", .min_arguments = 1, .max_arguments = 2, .handler = builtin_errortext},
    {.name = "EXISTS", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_exists},
    {.name = "EXPORT", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 4, .handler = builtin_export},
    {.name = "FILESPEC", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_filespec},
    {.name = "FIND", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_find},
    {.name = "FORK", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 0, .handler = builtin_fork},
    {.name = "FORM", .min_arguments = 0, .max_arguments = 0, .handler = builtin_form},
    {.name = "FORMAT", .min_arguments = 1, .max_arguments = 5, .handler = builtin_format},
    {.name = "FREESPACE", .option = arexx_bifs, .min_arguments = 0, .max_arguments = 2, .handler = builtin_freespace},
    {.name = "FUZZ", .min_arguments = 0, .max_arguments = 0, .handler = builtin_fuzz},
    {.name = "GETCALLSTACK",
     .option = orvane_bifs,
     .min_arguments = 1,
     .max_arguments = 1,
     .handler = builtin_getcallstack},
    {.name = "GETENV", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_getenv},
    {.name = "GETPATH", .option = orvane_bifs, .min_arguments = 0, .max_arguments = any, .handler = builtin_getpath},
    {.name = "GETPID", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 0, .handler = builtin_getpid},
    {.name = "GETSPACE", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_getspace},
    {.name = "GETTID", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 0, .handler = builtin_gettid},
    {.name = "HASH", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_hash},
    {.name = "IMPORT", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_import},
    {.name = "INDEX", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_index},
    {.name = "INSERT", .min_arguments = 2, .max_arguments = 5, .handler = builtin_insert},
    {.name = "JUSTIFY", .option = orvane_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_justify},
    {.name = "LASTPOS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_lastpos},
    {.name = "LEFT", .min_arguments = 2, .max_arguments = 3, .handler = builtin_left},
    {.name = "LENGTH", .min_arguments = 1, .max_arguments = 1, .handler = builtin_length},
    {.name = "LINEIN", .min_arguments = 0, .max_arguments = 3, .handler = builtin_linein},
    {.name = "LINEOUT", .min_arguments = 0, .max_arguments = 3, .handler = builtin_lineout},
    {.name = "LINES", .min_arguments = 0, .max_arguments = 2, .handler = builtin_lines},
    {.name = "LOWER", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 4, .handler = builtin_lower},
    {.name = "MAKEBUF", .option = makebuf_bif, .min_arguments = 0, .max_arguments = 0, .handler = builtin_makebuf},
    {.name = "MAX", .min_arguments = 0, .max_arguments = any, .handler = builtin_max},
    {.name = "MIN", .min_arguments = 0, .max_arguments = any, .handler = builtin_min},
    {.name = "OPEN", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 3, .handler = builtin_open},
    {.name = "OVERLAY", .min_arguments = 2, .max_arguments = 5, .handler = builtin_overlay},
    {.name = "POOLID", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 0, .handler = builtin_poolid},
    {.name = "POPEN", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_popen},
    {.name = "POS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_pos},
    {.name = "PUTENV", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_putenv},
    {.name = "QUALIFY", .min_arguments = 1, .max_arguments = 1, .handler = builtin_qualify},
    {.name = "QUEUED", .min_arguments = 0, .max_arguments = 0, .handler = builtin_queued},
    {.name = "RANDOM", .min_arguments = 0, .max_arguments = 3, .handler = builtin_random},
    {.name = "RANDU", .option = arexx_bifs, .min_arguments = 0, .max_arguments = 1, .handler = builtin_randu},
    {.name = "READCH", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 2, .handler = builtin_readch},
    {.name = "READLN", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_readln},
    {.name = "REVERSE", .min_arguments = 1, .max_arguments = 1, .handler = builtin_reverse},
    {.name = "RIGHT", .min_arguments = 2, .max_arguments = 3, .handler = builtin_right},
    {.name = "RXFUNCADD", .min_arguments = 2, .max_arguments = 3, .handler = builtin_rxfuncadd},
    {.name = "RXFUNCDROP", .min_arguments = 1, .max_arguments = 1, .handler = builtin_rxfuncdrop},
    {.name = "RXFUNCERRMSG",
     .option = orvane_bifs,
     .min_arguments = 0,
     .max_arguments = 0,
     .handler = builtin_rxfuncerrmsg},
    {.name = "RXFUNCQUERY", .min_arguments = 1, .max_arguments = 1, .handler = builtin_rxfuncquery},
    {.name = "RXQUEUE", .min_arguments = 1, .max_arguments = 3, .handler = builtin_rxqueue},
    {.name = "SEEK", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 3, .handler = builtin_seek},
    {.name = "SHOW", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 3, .handler = builtin_show},
    {.name = "SIGN", .min_arguments = 1, .max_arguments = 1, .handler = builtin_sign},
    {.name = "SLEEP", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_sleep},
    {.name = "SOURCELINE", .min_arguments = 0, .max_arguments = 1, .handler = builtin_sourceline},
    {.name = "SPACE", .min_arguments = 1, .max_arguments = 3, .handler = builtin_space},
    {.name = "STATE", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_state},
    {.name = "STORAGE", .option = arexx_bifs, .min_arguments = 0, .max_arguments = 4, .handler = builtin_storage},
    {.name = "STREAM", .min_arguments = 0, .max_arguments = 3, .handler = builtin_stream},
    {.name = "STRIP", .min_arguments = 1, .max_arguments = 3, .handler = builtin_strip},
    {.name = "SUBSTR", .min_arguments = 2, .max_arguments = 4, .handler = builtin_substr},
    {.name = "SUBWORD", .min_arguments = 2, .max_arguments = 3, .handler = builtin_subword},
    {.name = "SYMBOL", .min_arguments = 1, .max_arguments = 1, .handler = builtin_symbol},
    {.name = "TIME", .min_arguments = 0, .max_arguments = 3, .handler = builtin_time},
    {.name = "TRACE", .min_arguments = 0, .max_arguments = 1, .handler = builtin_trace},
    {.name = "TRACEBACK",
     .option = orvane_bifs,
     .min_arguments = 0,
     .max_arguments = any,
     .handler = builtin_traceback},
    {.name = "TRANSLATE", .min_arguments = 1, .max_arguments = 4, .handler = builtin_translate},
    {.name = "TRIM", .option = arexx_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_trim},
    {.name = "TRUNC", .min_arguments = 1, .max_arguments = 2, .handler = builtin_trunc},
    {.name = "UNAME", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 1, .handler = builtin_uname},
    {.name = "UNIXERROR", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 1, .handler = builtin_unixerror},
    {.name = "UPPER", .option = orvane_bifs, .min_arguments = 1, .max_arguments = 4, .handler = builtin_upper},
    {.name = "USERID", .option = orvane_bifs, .min_arguments = 0, .max_arguments = 0, .handler = builtin_userid},
    {.name = "VALUE", .min_arguments = 1, .max_arguments = 3, .handler = builtin_value},
    {.name = "VERIFY", .min_arguments = 2, .max_arguments = 4, .handler = builtin_verify},
    {.name = "WORD", .min_arguments = 2, .max_arguments = 2, .handler = builtin_word},
    {.name = "WORDINDEX", .min_arguments = 2, .max_arguments = 2, .handler = builtin_wordindex},
    {.name = "WORDLENGTH", .min_arguments = 2, .max_arguments = 2, .handler = builtin_wordlength},
    {.name = "WORDPOS", .min_arguments = 2, .max_arguments = 3, .handler = builtin_wordpos},
    {.name = "WORDS", .min_arguments = 1, .max_arguments = 1, .handler = builtin_words},
    {.name = "WRITECH", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_writech},
    {.name = "WRITELN", .option = arexx_bifs, .min_arguments = 2, .max_arguments = 2, .handler = builtin_writeln},
    {.name = "X2B", .min_arguments = 1, .max_arguments = 1, .handler = builtin_x2b},
    {.name = "X2C", .min_arguments = 1, .max_arguments = 1, .handler = builtin_x2c},
    {.name = "X2D", .min_arguments = 1, .max_arguments = 2, .handler = builtin_x2d},
    {.name = "XRANGE", .min_arguments = 0, .max_arguments = 2, .handler = builtin_xrange},
});

// Names compare byte by byte, so digits sort before letters and a name sorts before its own
// extensions: B2X stands before BEEP, D2X before DATATYPE, and TRACE before TRACEBACK. A row in
// the wrong place would make the binary search miss it or its neighbours, with nothing to show for
// it at run time but an unknown function, so the build stops here instead. The empty braces stand
// for the default less-than comparison, and the last argument makes the name the sort key.
static_assert(std::ranges::is_sorted(table, {}, &BuiltinFunction::name), "the lookup is a binary search");
// The check above lets equal neighbours pass, so this one rules them out. Once the rows are
// sorted, two rows with one name must lie side by side, and looking at adjacent pairs is enough to
// find a duplicate. Without it a second row of the same name would compile but never be reached,
// because lower_bound stops at the first of them. Together the two checks give the strictly
// ascending order that the header promises.
static_assert(std::ranges::adjacent_find(table, {}, &BuiltinFunction::name) == table.end());

}  // namespace

// The table itself has internal linkage, so this view is how other source files can walk the rows,
// for instance to list the names. It gives the rows whatever their option gate, so a caller that
// wants just the functions available under the current options has to filter them by the option
// member. Rows that share a handler, such as CENTER and CENTRE, appear separately.
std::span<const BuiltinFunction> builtin_table() {
    // The array converts to a span that points at it, and no row is copied. The array has static
    // storage duration, so the span, and pointers taken from it, stay valid until the program
    // ends.
    return table;
}

// The match is exact and case matters, so the caller must fold the name to upper case first:
// "substr" finds nothing where "SUBSTR" finds its row. The option gate is not looked at, so the
// row of a gated function comes back even when its option is off, and the caller has to test
// option as well as the argument counts. An alias gives its own row, so CENTRE yields the row
// named CENTRE, not the one named CENTER. The result points into the constant table: it stays
// valid for the whole run and must not be freed.
const BuiltinFunction* find_builtin(std::string_view name) {
    // This finds the first row whose name is not below the wanted one, which is not yet a match.
    // For "CENTRAL" it stops at CENTRE, since A sorts before E in the sixth place, and for an
    // empty name it stops at the first row, ABBREV.
    auto row = std::ranges::lower_bound(table, name, {}, &BuiltinFunction::name);
    // The test against end() has to come first, because a name that sorts after XRANGE, such as
    // "ZONE", leaves row past the last element, where it must not be dereferenced. The comparison
    // of names then turns a near miss such as CENTRE for "CENTRAL" into null. Dereferencing and
    // taking the address makes a plain pointer of the iterator, whose type the standard library is
    // free to choose.
    return row != table.end() && row->name == name ? &*row : nullptr;
}

// Call this before making the first interpreter that should know the built-in functions. The table
// is a compile-time constant, so no other setup in this file has to come first, and a repeated
// call passes the same function again.
void install_builtins() {
    // The evaluator gets a function to call, not the table, so a different search or row order can
    // be put behind find_builtin without a change on that side, as long as its signature stays the
    // same.
    install_builtin_lookup(find_builtin);
}

}  // namespace orvane::builtins
