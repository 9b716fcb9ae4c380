// IF: string equality, keyword comparisons, DEFINED, EXIST, ERRORLEVEL and bracket expressions,
// with ELSE after a block.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/blocks.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/runner.h"
#include "qyrn/libQyrn/file_search.h"

namespace qyrn {
namespace {

// Works out one condition and runs either the command part after it or the part after ELSE.
// command_if strips the switch and NOT, then passes the rest to keyword_condition or
// operand_condition, which return a value with the offset where the command begins; run_branches
// starts from that offset. A bracket expression is collected as a list of words, which
// evaluate_words splits at its operators until evaluate_term can judge a single comparison.
// Throughout, 1 is true, 0 is false and -1 is an error that keeps both branches from running.
constexpr int ignore_case = 1;
// The switch, keyword and operator words are read into a small buffer: longer ones are cut to ten
// characters and so match nothing.
constexpr size_t keyword_buffer = 11;

bool exists(std::string_view pattern) {
    return !find_matching_files(pattern, search::first_only | search::no_stat).empty();
}

// The values are compared as text for equality, so 01 does not match a level of 1, and an unset
// variable is false.
bool errorlevel_is(Interpreter& interpreter, std::string_view value) {
    const std::string* level = interpreter.variables.find("ERRORLEVEL");
    return level && equals_ignore_case(*level, value);
}

// Empty text counts as 0, and base 0 accepts prefixes: 0x10 reads as 16. The whole text must be a
// number, so 08 fails, since the leading 0 makes it octal and 8 is left over.
bool read_integer(const std::string& text, long long& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 0);
    return *end == '\0';
}

bool read_double(const std::string& text, double& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// 1 true, 0 false, -1 after a reported error.
int compare_operands(Interpreter& interpreter, std::string_view op, const std::string& left, const std::string& right,
                     int flags) {
    // The prefix f picks floating point, as in FGEQ; no name in the list starts with f, so
    // removing it leaves no doubt.
    bool floating = !op.empty() && (op[0] == 'f' || op[0] == 'F');
    if (floating) op.remove_prefix(1);
    // The order matters: indexes 0 and 1 are the equality operators that may fall back to text,
    // and the switches below rely on the rest.
    static constexpr std::string_view names[] = {"EQU", "NEQ", "GEQ", "GTR", "LEQ", "LSS"};
    int which = -1;
    for (int i = 0; i < 6; ++i)
        if (equals_ignore_case(op, names[i])) which = i;
    if (which < 0) {
        report(interpreter, Error::unexpected, op);
        return -1;
    }
    if (floating) {
        double a, b;
        if (!read_double(left, a) || !read_double(right, b)) {
            report(interpreter, Error::comparison_forbids_strings, op);
            return -1;
        }
        int e1, e2;
        // Compares the fractions once b is scaled to a's exponent, so the tolerance follows the
        // size of a. For 1000 and 1000.00000000001 the fractions differ by about 1e-14 and count
        // as equal; for 1 and 1.00000000001 they differ by 5e-12 and do not. The ordering
        // operators compare exactly.
        double m1 = std::frexp(a, &e1), m2 = std::frexp(b, &e2);
        bool equal = std::fabs(m1 - std::ldexp(m2, e2 - e1)) <= 1e-13;
        switch (which) {
        case 0: return equal;
        case 1: return !equal;
        case 2: return a >= b;
        case 3: return a > b;
        case 4: return a <= b;
        default: return a < b;
        }
    }
    long long a, b;
    if (!read_integer(left, a) || !read_integer(right, b)) {
        // EQU and NEQ compare the operands as text when either is no integer, so 08 EQU 8 is
        // false; the ordering operators have no meaning for text and report an error.
        if (which > 1) {
            report(interpreter, Error::comparison_forbids_strings, op);
            return -1;
        }
        bool equal = (flags & ignore_case) ? equals_ignore_case(left, right) : left == right;
        return which == 0 ? equal : !equal;
    }
    switch (which) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a > b;
    case 4: return a <= b;
    default: return a < b;
    }
}

using WordList = std::vector<std::string>;
using WordSpan = std::span<const std::string>;

// Brackets nest no deeper than this in one expression; a deeper one is invalid.
constexpr int max_bracket_depth = 200;

// Judges a comparison without brackets, AND or OR: an optional NOT, then a keyword with one
// operand or three words a OP b. Words left over make it invalid.
int evaluate_term(Interpreter& interpreter, WordSpan words, int flags) {
    bool negate = false;
    if (!words.empty() && equals_ignore_case(words[0], "NOT")) {
        negate = true;
        words = words.subspan(1);
    }
    if (words.empty()) return -1;
    int result;
    size_t used;
    if (equals_ignore_case(words[0], "DEFINED") || equals_ignore_case(words[0], "EXIST") ||
        equals_ignore_case(words[0], "ERRORLEVEL")) {
        if (words.size() < 2) return -1;
        const std::string& operand = words[1];
        if (equals_ignore_case(words[0], "DEFINED"))
            result = interpreter.variables.find(operand) != nullptr;
        else if (equals_ignore_case(words[0], "EXIST"))
            result = exists(operand);
        else
            result = errorlevel_is(interpreter, operand);
        used = 2;
    } else {
        if (words.size() < 3) return -1;
        result = compare_operands(interpreter, words[1], words[0], words[2], flags);
        if (result < 0) return -1;
        used = 3;
    }
    if (words.size() > used) return -1;
    return negate ? !result : result;
}

// The words inside the outer brackets, for as long as one bracket group holds them all.
WordSpan without_outer_brackets(WordSpan words) {
    auto matching_close = [&]() -> size_t {
        int depth = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "[") ++depth;
            if (words[i] == "]" && --depth == 0) return i;
        }
        return npos;
    };
    // Looking at both ends is not enough: [ a ] AND [ b ] also starts and ends with brackets, but
    // its first group closes early and nothing is removed.
    while (words.size() >= 2 && words.front() == "[" && matching_close() == words.size() - 1)
        words = words.subspan(1, words.size() - 2);
    return words;
}

// The first op that stands outside every bracket group, or npos.
size_t top_level(WordSpan words, std::string_view op) {
    int depth = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "[") ++depth;
        if (words[i] == "]") --depth;
        if (depth == 0 && equals_ignore_case(words[i], op)) return i;
    }
    return npos;
}

// AND splits first, so it binds less tightly than OR. A chain of one operator is walked in a loop,
// each operand evaluated in turn with none skipped, so a long chain costs no stack.
int evaluate_words(Interpreter& interpreter, WordSpan words, int flags) {
    words = without_outer_brackets(words);
    for (std::string_view op : {"AND", "OR"}) {
        size_t at = top_level(words, op);
        if (at == npos) continue;
        bool is_and = op == "AND", failed = false, all = true, any = false;
        auto take = [&](int value) {
            failed |= value < 0;
            all &= value == 1;
            any |= value == 1;
        };
        while (true) {
            if (at == 0 || at + 1 == words.size()) return -1;
            take(evaluate_words(interpreter, words.first(at), flags));
            words = without_outer_brackets(words.subspan(at + 1));
            size_t next_and = top_level(words, "AND");
            // Removing brackets may bring another operator to the top: in a OR [ b AND c ] the
            // rest becomes b AND c. An OR chain must stop there and evaluate that rest as one
            // operand, while an AND chain may simply walk on.
            at = is_and ? next_and : next_and == npos ? top_level(words, "OR") : npos;
            if (at == npos) break;
        }
        take(evaluate_words(interpreter, words, flags));
        // An invalid operand outweighs the others, whatever they gave.
        if (failed) return -1;
        return is_and ? all : any;
    }
    // No operator is left at the top here, so a remaining bracket means a group with words beside
    // it that nothing joins to it.
    for (const std::string& w : words)
        if (w == "[" || w == "]") return -1;
    return evaluate_term(interpreter, words, flags);
}

// Reads the words from the "[" at position to the "]" that balances it.
std::optional<WordList> bracket_words(Interpreter& interpreter, std::string_view text, size_t& position) {
    WordList words;
    int depth = 0;
    while (auto word = next_argument(interpreter, text, position)) {
        // The limit is what bounds the recursion in evaluate_words, as nested groups make it call
        // itself.
        if (*word == "[" && ++depth > max_bracket_depth) return std::nullopt;
        if (*word == "]") --depth;
        words.push_back(std::move(*word));
        if (depth == 0) return words;
    }
    return std::nullopt;
}

void run_part(Interpreter& interpreter, std::string_view text, const Block& block) {
    exec_block(interpreter, text.substr(block.start, block.end - block.start));
}

// A condition's value (1 true, 0 false, -1 after a reported error) and where its command part begins.
struct Condition {
    int value;
    size_t after;
};

Condition keyword_condition(Interpreter& interpreter, const std::string& keyword, Words& words) {
    auto operand = words.next();
    if (!operand) {
        report(interpreter, Error::expected_more, "IF");
        return {-1, 0};
    }
    int value;
    if (equals_ignore_case(keyword, "EXIST"))
        value = exists(*operand);
    else if (equals_ignore_case(keyword, "DEFINED"))
        value = interpreter.variables.find(*operand) != nullptr;
    else
        value = errorlevel_is(interpreter, *operand);
    return {value, words.position()};
}

// Each side of the word's first unquoted "==" is an argument of its own (an absent one is empty).
int equality(Interpreter& interpreter, std::string_view raw, size_t equals, int flags) {
    auto side = [&](std::string_view part) {
        size_t p = 0;
        auto value = next_argument(interpreter, part, p);
        return value ? *value : std::string();
    };
    std::string left = side(raw.substr(0, equals)), right = side(raw.substr(equals + 2));
    return (flags & ignore_case) ? equals_ignore_case(left, right) : left == right;
}

// A single = is passed over: in a=b==c the search stops at 1, finds b after it, goes on and
// returns 3, so the sides are a=b and c.
size_t first_double_equals(std::string_view raw) {
    size_t equals = find_first_of_unquoted(raw, "=");
    while (equals != npos && (equals + 1 >= raw.size() || raw[equals + 1] != '='))
        equals = find_first_of_unquoted(raw, "=", equals + 1);
    return equals;
}

// The forms that begin with an operand: [ ... ], a==b, and a OP b.
Condition operand_condition(Interpreter& interpreter, std::string_view text, size_t start, int flags) {
    size_t position = start;
    auto extent = argument_extent(text, position);
    std::string_view raw = text.substr(extent->start, extent->end - extent->start);
    if (raw == "[") {
        auto list = bracket_words(interpreter, text, position);
        int value = list ? evaluate_words(interpreter, *list, flags) : -1;
        // evaluate_words can give -1 without a message, so the error is reported here.
        if (value < 0) report(interpreter, Error::invalid_if_expression, text.substr(start));
        return {value, position};
    }
    if (size_t equals = first_double_equals(raw); equals != npos)
        return {equality(interpreter, raw, equals, flags), extent->end};
    auto left = next_argument(interpreter, text, position);
    Words rest(interpreter, text, position);
    auto op = rest.next_cut(keyword_buffer);
    auto right = op ? rest.next() : std::nullopt;
    if (!left || !op || !right) {
        report(interpreter, Error::expected_more, "IF");
        return {-1, 0};
    }
    return {compare_operands(interpreter, *op, *left, *right, flags), rest.position()};
}

// Runs the command part when the condition holds, else what follows ELSE.
void run_branches(Interpreter& interpreter, std::string_view text, size_t after, bool condition) {
    Block body = block_extent(text, after);
    if (condition) {
        run_part(interpreter, text, body);
        return;
    }
    size_t next = text.find_first_not_of(" \t,;\n", body.after);
    // Only a false condition looks for ELSE; without one there is nothing to run.
    if (next == npos || !starts_with_ignore_case(text.substr(next), "ELSE")) return;
    size_t else_end = next + 4;
    // ELSE must be a whole word, so a command such as elsewhere is not mistaken for it.
    if (else_end < text.size() && !is_separator(text[else_end])) return;
    size_t branch = text.find_first_not_of(" \t,;\n", else_end);
    if (branch == npos) return;
    // ELSE IF is run with its whole chain, so that the nested IF sees the ELSE parts that follow
    // it. The separator test keeps a command such as ifconfig out.
    if (starts_with_ignore_case(text.substr(branch), "if") && branch + 2 < text.size() &&
        is_separator(text[branch + 2])) {
        Block chain = block_chain_extent(text, branch);
        exec_block(interpreter, text.substr(branch, chain.end - branch));
        return;
    }
    run_part(interpreter, text, block_extent(text, branch));
}

}  // namespace

int command_if(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    Words words(interpreter, text, 2);
    int flags = 0;
    bool negate = false;
    auto word = words.next_cut(keyword_buffer);
    if (word && *word == "/?") {
        show_help(interpreter, Help::if_command);
        return 0;
    }
    // The order is fixed: /i comes before NOT, and both before the condition.
    if (word && equals_ignore_case(*word, "/i")) {
        flags |= ignore_case;
        word = words.next_cut(keyword_buffer);
    }
    if (word && equals_ignore_case(*word, "NOT")) {
        negate = true;
        word = words.next_cut(keyword_buffer);
    }
    if (!word) {
        report(interpreter, Error::expected_more, "IF");
        return -1;
    }
    bool keyword = equals_ignore_case(*word, "EXIST") || equals_ignore_case(*word, "DEFINED") ||
                   equals_ignore_case(*word, "ERRORLEVEL");
    if (keyword && (flags & ignore_case)) {
        report(interpreter, Error::incompatible, "'/i' (DEFINED, EXIST, ERRORLEVEL)");
        return -1;
    }
    Condition condition = keyword ? keyword_condition(interpreter, *word, words)
                                  : operand_condition(interpreter, text, words.word_start(), flags);
    // An error leaves here first, because -1 would otherwise count as a true condition.
    if (condition.value < 0) return -1;
    run_branches(interpreter, text, condition.after, negate ? !condition.value : condition.value);
    return 0;
}

}  // namespace qyrn
