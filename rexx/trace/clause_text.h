// The source text of a clause as trace lines and tracebacks show it: from where the clause starts
// to its ';', its label colon or its line end, with continued lines joined by a blank.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

std::string clause_source_text(std::string_view source, size_t start);

// "     5 *-* say x", "       >V>   \"3\"" and the other trace line layouts; `depth` is the
// indentation in blanks.
std::string clause_trace_line(int line, bool same_line, int depth, std::string_view text);
std::string value_trace_line(char tag, int depth, std::string_view value);
std::string traceback_line(int line, int indentation, std::string_view text, bool pruned);

}  // namespace orvane
