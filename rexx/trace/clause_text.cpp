/*
 * Cuts one clause out of program source and lays out the lines that show it in a trace or
 * traceback. The text builders share no state; each returns a new string. Clause, value and
 * traceback lines all put a three-character marker after seven columns, so nested output lines up.
 */
#include "rexx/trace/clause_text.h"

namespace orvane {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

// A number wider than the field is kept whole, so it pushes the rest of its line right.
std::string right_aligned(int n, size_t width) {
    std::string text = std::to_string(n);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string clause_source_text(std::string_view source, size_t start) {
    std::string text;
    size_t i = start;
    while (i < source.size() && is_blank(source[i])) ++i;
    char quote = 0;
    constexpr size_t limit = 100000;
    while (i < source.size() && text.size() < limit) {
        char c = source[i];
        if (quote) {
            // An unclosed quote ends with its line instead of swallowing the following ones.
            if (is_line_end(c)) break;
            // A doubled quote closes and at once reopens the string, so 'it''s' stays whole.
            if (c == quote) quote = 0;
            text.push_back(c);
            ++i;
            continue;
        }
        if (is_line_end(c) || c == ';') break;
        if (c == '\'' || c == '"') quote = c;
        // A label is a clause of its own and keeps its colon.
        if (c == ':') {
            text.push_back(c);
            break;
        }
        if (c == ',') {
            size_t j = i + 1;
            while (j < source.size() && is_blank(source[j])) ++j;
            // A comma with only blanks after it continues the clause: "say a,", then "  b" gives
            // "say a b".
            if (j == source.size() || is_line_end(source[j])) {
                text.push_back(' ');
                if (j < source.size() && j + 1 < source.size() && source[j] == '\r' && source[j + 1] == '\n') ++j;
                i = j + 1;
                while (i < source.size() && is_blank(source[i])) ++i;
                continue;
            }
        }
        text.push_back(c);
        ++i;
    }
    while (!text.empty() && is_blank(text.back())) text.pop_back();
    return text;
}

std::string clause_trace_line(int line, bool same_line, int depth, std::string_view text) {
    std::string out = same_line ? std::string(7, ' ') : right_aligned(line, 6) + " ";
    out += "*-* ";
    out.append(static_cast<size_t>(depth), ' ');
    out += text;
    return out;
}

std::string value_trace_line(char tag, int depth, std::string_view value) {
    std::string out = "       >";
    out.push_back(tag);
    out += "> ";
    out.append(static_cast<size_t>(depth), ' ');
    out += "  \"";
    out += value;
    out += "\"";
    return out;
}

std::string traceback_line(int line, int indentation, std::string_view text, bool pruned) {
    std::string out = right_aligned(line, 6) + " +++ ";
    if (pruned) {
        out += "[...] ";
        // Pruned lines ignore the caller's indentation.
        indentation = 30;
    }
    out.append(static_cast<size_t>(indentation), ' ');
    out += text;
    return out;
}

}  // namespace orvane
