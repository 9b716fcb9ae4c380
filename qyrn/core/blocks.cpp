#include "qyrn/core/blocks.h"

namespace qyrn {
namespace {

bool word_then_blank(std::string_view text, size_t at, std::string_view word) {
    return starts_with_ignore_case(text.substr(at), word) && at + word.size() < text.size() &&
           is_blank(text[at + word.size()]);
}

// Blocks nest no deeper than this: a deeper one is malformed, so neither the search nor the run of
// a hostile line can use up the stack.
constexpr int max_block_depth = 200;
// What the searches below give for a block nested too deeply; npos means not closed.
constexpr size_t too_deep = npos - 1;

size_t chain_end(std::string_view text, size_t open, bool nested, int depth);

size_t block_end(std::string_view text, size_t open, int depth) {
    if (depth >= max_block_depth) return too_deep;
    size_t end = find_first_of_unquoted(text, ")", open + 1);
    size_t position = open + 1;
    while (end != npos) {
        // Only a block opening before this ')' matters, so the search stops there.
        size_t nested = find_block_start(text.substr(0, end), position);
        if (nested == npos) return end;
        size_t nested_end = chain_end(text, nested, true, depth + 1);
        if (nested_end == npos || nested_end == too_deep) return nested_end;
        position = nested_end + 1;
        end = find_first_of_unquoted(text, ")", position);
    }
    return npos;
}

size_t chain_end(std::string_view text, size_t open, bool nested, int depth) {
    while (true) {
        size_t end = block_end(text, open, depth);
        if (end == npos || end == too_deep) return end;
        size_t next = find_block_on_same_line(text, end + 1, nested);
        if (next == npos) return end;
        open = next;
    }
}

}  // namespace

size_t find_block_start(std::string_view text, size_t from) {
    if (text.find('(', from) == npos || find_first_of_unquoted(text, "(", from) == npos) return npos;
    size_t position = from;
    while (position < text.size()) {
        size_t command = skip_command_blanks(text, position);
        size_t candidate = npos;
        if (word_then_blank(text, command, "FOR") || word_then_blank(text, command, "IF")) {
            candidate = find_first_of_unquoted(text, "(", command + 2);
            if (candidate == npos) return npos;
        } else if (command < text.size() && text[command] == '(') {
            return command;
        }
        size_t separator = find_first_of_unquoted(text, "&|\n", command);
        if (separator == npos) return candidate;
        if (candidate != npos && candidate < separator) return candidate;
        position = separator + 1;
        if (position < text.size() && (text[position] == '&' || text[position] == '|') &&
            text[position] == text[separator])
            ++position;
    }
    return npos;
}

size_t find_block_on_same_line(std::string_view text, size_t from, bool nested) {
    // An operator between two blocks makes them two commands, not one chain.
    size_t at = find_first_of_unquoted(text, nested ? "()\n&|" : "(\n&|", from);
    return at != npos && text[at] == '(' ? at : npos;
}

size_t find_block_end(std::string_view text, size_t open) {
    size_t end = block_end(text, open, 0);
    return end == too_deep ? npos : end;
}

size_t find_chain_end_from(std::string_view text, size_t open, bool nested) {
    size_t end = chain_end(text, open, nested, 0);
    return end == too_deep ? npos : end;
}

size_t find_block_chain_end(std::string_view text, size_t from) {
    size_t open = find_block_start(text, from);
    return open == npos ? npos : find_chain_end_from(text, open);
}

bool is_line_complete(std::string_view text) {
    if (text.find_first_of("(^") == npos) return true;
    size_t from = 0;
    for (size_t open; (open = find_block_start(text, from)) != npos;) {
        size_t end = chain_end(text, open, false, 0);
        if (end == npos) return false;
        // Read no further for a block that can never be run: the parser reports the line.
        if (end == too_deep) return true;
        from = end + 1;
    }
    size_t lf = text.find('\n', from);
    if (lf == npos) return true;
    // Complete when some LF from there on is not escaped by a caret.
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '^') {
            ++i;
            continue;
        }
        if (text[i] == '\n') return true;
    }
    return false;
}

std::vector<std::string> split_block_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = position;
        size_t open = find_block_on_same_line(text, position, false);
        size_t lf = find_first_of(text, "\n", position);
        if (open != npos && (lf == npos || open < lf)) {
            // A command of the line opens a block before its LF: the line runs to the chain's end.
            size_t start = find_block_start(text, position);
            if (start != npos && (lf == npos || start < lf)) {
                size_t chain = find_chain_end_from(text, start, false);
                end = chain == npos ? text.size() : chain + 1;
            }
        }
        size_t line_end = find_first_of(text, "\n", end);
        line_end = line_end == npos ? text.size() : line_end + 1;
        std::string_view line = text.substr(position, line_end - position);
        if (!is_empty_line(line)) lines.emplace_back(line);
        position = line_end;
    }
    return lines;
}

bool is_empty_line(std::string_view line) {
    return line.find_first_not_of(" \t,;\n@") == npos;
}

}  // namespace qyrn
