#include "qyrn/core/parser.h"

#include "qyrn/core/arguments.h"
#include "qyrn/core/blocks.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"

namespace qyrn {
namespace {

// After a block, a '(' met before the next of stops opens the next block of the chain (DO, ELSE).
size_t next_block(std::string_view text, size_t from, bool after_block, std::string_view stops) {
    if (!after_block) return find_block_start(text, from);
    std::string set = "(";
    set += stops;
    size_t at = find_first_of_unquoted(text, set, from);
    if (at != npos && text[at] == '(') return at;
    return find_block_start(text, from);
}

constexpr std::string_view redirection_delimiters = " ;,\t\"\n";

// Takes the redirections out of the text; none after an error.
std::optional<ParsedLine> parse_output(Interpreter& interpreter, std::string& text) {
    ParsedLine line;
    if (text.find_first_of("12<>") == std::string::npos) return line;
    std::string result;
    size_t segment = 0, scan = 0;
    // The next block is found once and kept until the scan passes it.
    size_t block = next_block(text, 0, false, "12<>&|");
    while (true) {
        size_t c = find_first_of_unquoted(text, "12<>", scan);
        if (c == npos) {
            result.append(text, segment);
            text = std::move(result);
            return line;
        }
        if (block != npos && block <= c) {
            size_t end = find_chain_end_from(text, block);
            if (end == npos) {
                report(interpreter, Error::malformed_blocks, std::string_view(text).substr(segment));
                return std::nullopt;
            }
            scan = end + 1;
            block = next_block(text, scan, true, "12<>&|");
            continue;
        }
        result.append(text, segment, c - segment);
        char sign = text[c];
        size_t after = c + 1;
        bool output;
        if ((sign == '1' || sign == '2') && text.compare(after, 1, ">") != 0) {
            result += sign;
            segment = scan = after;
            continue;
        }
        if (sign == '2' && text.compare(after, 3, ">&1") == 0) {
            line.redirect_output = line.redirect_error = true;
            segment = scan = c + 4;
            continue;
        }
        if (sign == '1' || sign == '2') {
            ++after;
            output = true;
        } else {
            output = sign == '>';
        }
        std::optional<std::string>& target = output ? line.output : line.input;
        if (target) {
            report(interpreter, Error::redirection_repeated, std::string_view(text).substr(after));
            return std::nullopt;
        }
        bool append = output && after < text.size() && text[after] == '>';
        if (append) ++after;
        size_t name_end = after;
        auto name = next_argument(interpreter, text, name_end, redirection_delimiters);
        if (!name) {
            report(interpreter, Error::invalid_redirection, std::string_view(text).substr(after));
            return std::nullopt;
        }
        if (output) {
            if (!append) line.create = true;
            if (sign == '2')
                line.redirect_error = true;
            else
                line.redirect_output = true;
        }
        target = std::move(*name);
        segment = scan = name_end;
        if (block != npos && block < scan) block = next_block(text, scan, false, "12<>&|");
    }
}

}  // namespace

std::optional<std::vector<Link>> parse_operators(Interpreter& interpreter, std::string_view text) {
    std::vector<Link> chain(1);
    if (text.find_first_of("|&") == npos) {
        chain.back().text = text;
        return chain;
    }
    Joint pending = Joint::then;
    size_t segment = 0, scan = 0;
    size_t block = next_block(text, 0, false, "|&");
    while (true) {
        size_t c = find_first_of_unquoted(text, "|&", scan);
        if (c == npos) {
            chain.back().text = text.substr(segment);
            chain.back().joint = pending;
            return chain;
        }
        if (block != npos && block <= c) {
            size_t end = find_chain_end_from(text, block);
            if (end == npos) {
                report(interpreter, Error::malformed_blocks, text.substr(segment));
                return std::nullopt;
            }
            scan = end + 1;
            block = next_block(text, scan, true, "|&");
            continue;
        }
        chain.back().text = text.substr(segment, c - segment);
        chain.back().joint = pending;
        chain.emplace_back();
        bool doubled = c + 1 < text.size() && text[c + 1] == text[c];
        if (text[c] == '&')
            pending = doubled ? Joint::and_then : Joint::then;
        else
            pending = doubled ? Joint::or_else : Joint::pipe;
        segment = scan = c + (doubled ? 2 : 1);
    }
}

std::optional<ParsedLine> parse_line(Interpreter& interpreter, std::string text) {
    auto line = parse_output(interpreter, text);
    if (!line) return std::nullopt;
    auto chain = parse_operators(interpreter, text);
    if (!chain) return std::nullopt;
    line->chain = std::move(*chain);
    return line;
}

}  // namespace qyrn
