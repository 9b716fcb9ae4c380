/*
 * Turns the words of an OPTIONS text into changes to a 32-bit set. Each word is looked up in a
 * sorted table, where it either names one bit or stands for a list of other words, which goes
 * through the same function again. The first set of a process is built the same way, from fixed
 * defaults and then the environment.
 */
#include "rexx/options/options.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "rexx/values/characters.h"

namespace orvane {

namespace {

// bit is a shift count into a uint32_t, so it has to stay below 32.
struct OptionKeyword {
    std::string_view name;
    int bit;  // -1: the alias text stands for the word
    std::string_view alias = {};
};

// Must stay sorted by name in byte order, since the lookup is a binary search. A keyword that
// itself began with NO could not be found, because that prefix is cut off first. An alias must not
// lead back to itself, or apply_options would recurse without end.
constexpr OptionKeyword keywords[] = {
    {"ANSI", -1,
     "NOCALLS_AS_FUNCS NOEXT_COMMANDS_AS_FUNCS FAST_LINES_BIF_DEFAULT STRICT_ANSI STRICT_WHITE_SPACE_COMPARISONS "
     "NOSINGLE_LINE_COMMENTS"},
    {"AREXX_BIFS", arexx_bifs},
    {"AREXX_SEMANTICS", arexx_semantics},
    {"BROKEN_ADDRESS_COMMAND", broken_address_command},
    {"BUFFERS", -1, "BUFTYPE_BIF DESBUF_BIF DROPBUF_BIF MAKEBUF_BIF"},
    {"BUFTYPE_BIF", buftype_bif},
    {"CACHEEXT", cacheext},
    {"CALLS_AS_FUNCS", calls_as_funcs},
    {"DESBUF_BIF", desbuf_bif},
    {"DROPBUF_BIF", dropbuf_bif},
    {"EXT_COMMANDS_AS_FUNCS", ext_commands_as_funcs},
    {"FAST_LINES_BIF_DEFAULT", fast_lines_bif_default},
    {"FLUSHSTACK", flushstack},
    {"HALT_ON_EXT_CALL_FAIL", halt_on_ext_call_fail},
    {"INTERNAL_QUEUES", internal_queues},
    {"LINEOUTTRUNC", lineouttrunc},
    {"MAKEBUF_BIF", makebuf_bif},
    {"ORVANE", -1, "NOCALLS_AS_FUNCS EXT_COMMANDS_AS_FUNCS FAST_LINES_BIF_DEFAULT NOHALT_ON_EXT_CALL_FAIL"},
    {"ORVANE_BIFS", orvane_bifs},
    {"PRUNE_TRACE", prune_trace},
    {"QUEUES_301", queues_301},
    {"SAA", -1, "NOCALLS_AS_FUNCS NOEXT_COMMANDS_AS_FUNCS"},
    {"SINGLE_INTERPRETER", single_interpreter},
    {"SINGLE_LINE_COMMENTS", single_line_comments},
    {"STDOUT_FOR_STDERR", stdout_for_stderr},
    {"STRICT_ANSI", strict_ansi},
    {"STRICT_WHITE_SPACE_COMPARISONS", strict_white_space_comparisons},
    {"TRACE_HTML", trace_html},
    {"TRL1", -1, "NOCALLS_AS_FUNCS NOEXT_COMMANDS_AS_FUNCS"},
    {"TRL2", -1, "NOCALLS_AS_FUNCS NOEXT_COMMANDS_AS_FUNCS"},
};

}  // namespace

// Words apply from left to right, so the last mention wins: "TRACE_HTML NOTRACE_HTML" leaves the
// bit off. invert swaps on and off for the whole text.
uint32_t apply_options(uint32_t set, std::string_view text, bool invert) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_white_space(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_white_space(text[i])) ++i;
        if (start == i) break;
        std::string word = upper_case(text.substr(start, i - start));
        bool negated = word.size() > 2 && word.starts_with("NO");
        if (negated) word.erase(0, 2);
        auto it = std::lower_bound(std::begin(keywords), std::end(keywords), word,
                                   [](const OptionKeyword& k, const std::string& w) { return k.name < w; });
        // lower_bound gives the first name not below the word, so "CACHE" lands on CACHEEXT and
        // has to be turned away here.
        if (it == std::end(keywords) || it->name != word) continue;
        if (it->bit < 0) {
            // Two negations cancel: NOSAA applies "NOCALLS_AS_FUNCS NOEXT_COMMANDS_AS_FUNCS"
            // inverted, which turns both bits on.
            set = apply_options(set, it->alias, invert != negated);
        } else if (negated == invert) {
            set |= 1u << it->bit;
        } else {
            set &= ~(1u << it->bit);
        }
    }
    return set;
}

uint32_t initial_options() {
    static const uint32_t set = [] {
        uint32_t bits = 0;
        for (int bit : {lineouttrunc, buftype_bif, desbuf_bif, dropbuf_bif, makebuf_bif, prune_trace,
                        ext_commands_as_funcs, fast_lines_bif_default, orvane_bifs, single_line_comments})
            bits |= 1u << bit;
        // Applied on top of the defaults, so NOBUFTYPE_BIF can clear one of them.
        if (const char* text = std::getenv("ORVANE_OPTIONS")) bits = apply_options(bits, text);
        return bits;
    }();
    return set;
}

}  // namespace orvane
