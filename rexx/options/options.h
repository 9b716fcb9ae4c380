// The OPTIONS switches of a procedure level: a set of bits named by keywords, some of which stand
// for a list of others.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

enum OptionBit : int {
    flushstack = 0,
    lineouttrunc = 1,
    buftype_bif = 2,
    desbuf_bif = 3,
    dropbuf_bif = 4,
    makebuf_bif = 5,
    cacheext = 6,
    prune_trace = 7,
    ext_commands_as_funcs = 8,
    stdout_for_stderr = 9,
    trace_html = 10,
    fast_lines_bif_default = 11,
    strict_ansi = 12,
    internal_queues = 13,
    orvane_bifs = 14,
    strict_white_space_comparisons = 15,
    arexx_semantics = 16,
    arexx_bifs = 17,
    broken_address_command = 18,
    calls_as_funcs = 19,
    queues_301 = 20,
    halt_on_ext_call_fail = 21,
    single_interpreter = 22,
    single_line_comments = 23,
};

inline bool option_on(uint32_t set, int bit) {
    return (set >> bit) & 1;
}

// The set of a program's first level: the defaults, then ORVANE_OPTIONS, read once per process.
uint32_t initial_options();

// Applies the keywords of an OPTIONS text; unknown words are ignored.
uint32_t apply_options(uint32_t set, std::string_view text, bool invert = false);

}  // namespace orvane
