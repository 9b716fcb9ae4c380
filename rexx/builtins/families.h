// The handlers of the built-in table, one family to a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rexx/eval/function_call.h"

namespace orvane::builtins {

using Result = std::optional<Value>;

// Strings
Result builtin_abbrev(FunctionCall&);
Result builtin_center(FunctionCall&);
Result builtin_changestr(FunctionCall&);
Result builtin_compare(FunctionCall&);
Result builtin_compress(FunctionCall&);
Result builtin_copies(FunctionCall&);
Result builtin_countstr(FunctionCall&);
Result builtin_delstr(FunctionCall&);
Result builtin_index(FunctionCall&);
Result builtin_insert(FunctionCall&);
Result builtin_lastpos(FunctionCall&);
Result builtin_left(FunctionCall&);
Result builtin_length(FunctionCall&);
Result builtin_lower(FunctionCall&);
Result builtin_overlay(FunctionCall&);
Result builtin_pos(FunctionCall&);
Result builtin_reverse(FunctionCall&);
Result builtin_right(FunctionCall&);
Result builtin_strip(FunctionCall&);
Result builtin_substr(FunctionCall&);
Result builtin_translate(FunctionCall&);
Result builtin_trim(FunctionCall&);
Result builtin_upper(FunctionCall&);
Result builtin_verify(FunctionCall&);
Result builtin_xrange(FunctionCall&);

// Words
Result builtin_delword(FunctionCall&);
Result builtin_find(FunctionCall&);
Result builtin_justify(FunctionCall&);
Result builtin_space(FunctionCall&);
Result builtin_subword(FunctionCall&);
Result builtin_word(FunctionCall&);
Result builtin_wordindex(FunctionCall&);
Result builtin_wordlength(FunctionCall&);
Result builtin_wordpos(FunctionCall&);
Result builtin_words(FunctionCall&);

// Conversions and bits
Result builtin_b2c(FunctionCall&);
// Fails with 40.24 when a character is neither a binary digit nor white space, or when white space
// splits a nibble. An empty string gives an empty string.
Result builtin_b2x(FunctionCall&);
// Takes two strings and an optional pad, and the result is as long as the longer string. BITOR and
// BITXOR share the same path.
Result builtin_bitand(FunctionCall&);
// Returns a copy with one bit inverted, so applying it twice with the same number gives back the
// first string.
Result builtin_bitchg(FunctionCall&);
// Clearing a bit that is already 0 returns the string unchanged, which is not an error.
Result builtin_bitclr(FunctionCall&);
// Gives the number of the lowest bit that differs, or -1 for equal strings, so 0 means a
// difference in the last bit.
Result builtin_bitcomp(FunctionCall&);
Result builtin_bitor(FunctionCall&);
// Cannot lengthen the string: a bit beyond its left end is error 40.0. Setting bit 0 of the byte
// 00 gives 01.
Result builtin_bitset(FunctionCall&);
Result builtin_bittst(FunctionCall&);
Result builtin_bitxor(FunctionCall&);
// Gives eight digits for each byte with leading zeros kept, so the letter A is 01000001.
Result builtin_c2b(FunctionCall&);
// Gives two capital digits for each byte and no white space, a form that X2C turns back into the
// same bytes.
Result builtin_c2x(FunctionCall&);
// Looser than X2C about the last group: 4 1 is accepted here and gives 01000001.
Result builtin_x2b(FunctionCall&);
// Refuses 4 1 with error 40.25 because the second group is odd, but reads a lone F as the byte 0F.
Result builtin_x2c(FunctionCall&);

// Queues and buffers
Result builtin_buftype(FunctionCall&);
Result builtin_desbuf(FunctionCall&);
Result builtin_dropbuf(FunctionCall&);
Result builtin_makebuf(FunctionCall&);
Result builtin_queued(FunctionCall&);
Result builtin_rxqueue(FunctionCall&);

// Streams
Result builtin_charin(FunctionCall&);
Result builtin_charout(FunctionCall&);
Result builtin_chars(FunctionCall&);
Result builtin_linein(FunctionCall&);
Result builtin_lineout(FunctionCall&);
Result builtin_lines(FunctionCall&);
Result builtin_qualify(FunctionCall&);
Result builtin_stream(FunctionCall&);

// Numbers
Result builtin_abs(FunctionCall&);
Result builtin_c2d(FunctionCall&);
Result builtin_d2c(FunctionCall&);
Result builtin_d2x(FunctionCall&);
Result builtin_datatype(FunctionCall&);
Result builtin_format(FunctionCall&);
Result builtin_max(FunctionCall&);
Result builtin_min(FunctionCall&);
Result builtin_random(FunctionCall&);
Result builtin_randu(FunctionCall&);
Result builtin_sign(FunctionCall&);
Result builtin_trunc(FunctionCall&);
Result builtin_x2d(FunctionCall&);

// Calendar
Result builtin_date(FunctionCall&);
// Options E and R keep the start of the elapsed clock in the interpreter's settings, so their
// results depend on earlier calls.
Result builtin_time(FunctionCall&);

// The process environment, through the application's environment exit when it has one.
std::string environment_variable(FunctionCall& call, std::string_view name);
std::string set_environment_variable(FunctionCall& call, std::string_view name, std::string_view value);

// The operating system and the application
Result builtin_beep(FunctionCall&);
Result builtin_cd(FunctionCall&);
Result builtin_crypt(FunctionCall&);
Result builtin_directory(FunctionCall&);
Result builtin_filespec(FunctionCall&);
Result builtin_fork(FunctionCall&);
Result builtin_getenv(FunctionCall&);
Result builtin_getpath(FunctionCall&);
Result builtin_getpid(FunctionCall&);
Result builtin_gettid(FunctionCall&);
Result builtin_popen(FunctionCall&);
Result builtin_putenv(FunctionCall&);
Result builtin_rxfuncadd(FunctionCall&);
Result builtin_rxfuncdrop(FunctionCall&);
Result builtin_rxfuncerrmsg(FunctionCall&);
Result builtin_rxfuncquery(FunctionCall&);
Result builtin_sleep(FunctionCall&);
Result builtin_state(FunctionCall&);
Result builtin_trace(FunctionCall&);
Result builtin_traceback(FunctionCall&);
Result builtin_uname(FunctionCall&);
Result builtin_unixerror(FunctionCall&);
Result builtin_userid(FunctionCall&);

// Extensions: memory, files, hashing
Result builtin_close(FunctionCall&);
// Without AREXX semantics it takes no argument and returns an empty string; with them it needs a
// logical name and returns 1 or 0.
Result builtin_eof(FunctionCall&);
Result builtin_exists(FunctionCall&);
Result builtin_export(FunctionCall&);
// Returns -1 without an argument and an empty string once the block is gone. Freeing the same
// address twice is error 40.0.
Result builtin_freespace(FunctionCall&);
// The size must be at least 1. The address returned is a handle to look up, not a pointer, so
// adding to it does not reach into the block.
Result builtin_getspace(FunctionCall&);
Result builtin_hash(FunctionCall&);
// Reads from the start of the block, and a length beyond its end is error 40.0, not a shorter
// result.
Result builtin_import(FunctionCall&);
// Both forms return 1 or 0, so a file that cannot be opened is seen in the result.
Result builtin_open(FunctionCall&);
Result builtin_readch(FunctionCall&);
// Returns an empty string both for an empty line and at the end of the file, so a reading loop has
// to ask EOF.
Result builtin_readln(FunctionCall&);
Result builtin_seek(FunctionCall&);
// With a name it answers 1 or 0, and without one it lists the logical names in the pool, not the
// paths behind them.
Result builtin_show(FunctionCall&);
// Returns the bytes that were overwritten, unlike EXPORT, which returns the number written.
Result builtin_storage(FunctionCall&);
// Returns the number of bytes written, or 0 when the flush after the write fails.
Result builtin_writech(FunctionCall&);
Result builtin_writeln(FunctionCall&);

// The running program
Result builtin_address(FunctionCall&);
Result builtin_arg(FunctionCall&);
Result builtin_condition(FunctionCall&);
Result builtin_digits(FunctionCall&);
Result builtin_errortext(FunctionCall&);
Result builtin_form(FunctionCall&);
Result builtin_fuzz(FunctionCall&);
Result builtin_getcallstack(FunctionCall&);
Result builtin_poolid(FunctionCall&);
Result builtin_sourceline(FunctionCall&);
Result builtin_symbol(FunctionCall&);
Result builtin_value(FunctionCall&);

}  // namespace orvane::builtins
