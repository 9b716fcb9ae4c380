#include "qyrn/core/arguments.h"

#include "qyrn/core/blocks.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/interpreter.h"

namespace qyrn {

std::optional<Extent> argument_extent(std::string_view text, size_t from, std::string_view delimiters) {
    size_t start = skip_delimiters(text, from);
    // A caller's own delimiters (':' of FOR) separate words too: a word is never empty.
    while (start < text.size() && text[start] != '"' && delimiters.find(text[start]) != npos)
        start = skip_delimiters(text, start + 1);
    if (start >= text.size()) return std::nullopt;
    size_t end = find_first_of(text, delimiters, start);
    while (end != npos && text[end] == '"') {
        size_t close = find_first_of(text, "\"", end + 1);
        if (close == npos) {
            end = npos;
            break;
        }
        end = find_first_of(text, delimiters, close + 1);
    }
    return Extent{start, end == npos ? text.size() : end};
}

std::string_view unquoted_word(std::string_view text, const Extent& extent, std::string_view delimiters) {
    std::string_view word = text.substr(extent.start, extent.end - extent.start);
    if (extent.end < text.size() && delimiters.find(text[extent.end]) != npos) {
        if (!word.empty() && word.front() == '"') word.remove_prefix(1);
        if (!word.empty() && word.back() == '"') word.remove_suffix(1);
        return word;
    }
    if (!word.empty() && word.front() == '"') {
        size_t last = find_last_of(text, "\"");
        if (last == text.size() - 1 && last > extent.start)
            return text.substr(extent.start + 1, last - extent.start - 1);
        return word.substr(1);
    }
    return word;
}

std::optional<std::string> next_argument(Interpreter& interpreter, std::string_view text, size_t& position,
                                         std::string_view delimiters) {
    while (true) {
        auto extent = argument_extent(text, position, delimiters);
        if (!extent) {
            position = text.size();
            return std::nullopt;
        }
        std::string_view word = unquoted_word(text, *extent, delimiters);
        position = extent->end;
        if (word == "^") continue;
        return expand_text(interpreter, word);
    }
}

std::optional<std::string> Words::next() {
    if (position_ >= text_.size()) return std::nullopt;
    word_start_ = skip_delimiters(text_, position_);
    return next_argument(interpreter_, text_, position_, delimiters_);
}

std::optional<std::string> Words::next_cut(size_t size) {
    auto word = next();
    if (word && word->size() > size - 1) word->resize(size - 1);
    return word;
}

bool Words::more() const {
    return argument_extent(text_, position_, delimiters_).has_value();
}

bool is_path_like(std::string_view word) {
    return word.size() > 1 && word.find('/', 1) != npos;
}

bool is_switch(std::string_view word, std::string_view name) {
    return equals_ignore_case(word, name);
}

std::optional<std::string> attribute_switch(std::string_view word) {
    if (word.size() < 2 || word[0] != '/' || (word[1] != 'a' && word[1] != 'A')) return std::nullopt;
    std::string_view letters = word.substr(2);
    if (!letters.empty() && letters[0] == ':')
        letters.remove_prefix(1);
    else if (letters.find_first_not_of("ADHIRSadhirs-") != npos)
        return std::nullopt;
    if (is_path_like(word)) return std::nullopt;
    return std::string(letters);
}

std::optional<std::string> tab_switch(std::string_view word) {
    if (word.size() < 3 || word[0] != '/' || (word[1] != 't' && word[1] != 'T') || is_path_like(word))
        return std::nullopt;
    if (word[2] == ':') return std::string(word.substr(3));
    if (word[2] >= '0' && word[2] <= '9') return std::string(word.substr(2));
    return std::nullopt;
}

Block block_extent(std::string_view text, size_t from) {
    size_t start = skip_delimiters(text, from);
    if (start < text.size() && text[start] == '(') {
        size_t close = find_block_end(text, start);
        if (close != npos) return {start + 1, close, close + 1, true};
    }
    size_t lf = text.find('\n', start);
    if (lf == npos) return {start, text.size(), text.size(), false};
    return {start, lf, lf + 1, false};
}

Block block_chain_extent(std::string_view text, size_t from) {
    size_t start = from;
    if (start < text.size() && text[start] == ')') ++start;
    size_t open = find_block_start(text, start);
    size_t lf = text.find('\n', start);
    if (open != npos && (lf == npos || open < lf)) {
        size_t end = find_chain_end_from(text, open);
        if (end != npos) return {start, end + 1, end + 1, true};
    }
    if (lf == npos) return {start, text.size(), text.size(), false};
    return {start, lf, lf + 1, false};
}

std::string join_command(std::string_view word, std::string_view rest) {
    if (!rest.empty() && is_separator(rest[0])) rest.remove_prefix(1);
    std::string command(word);
    command += ' ';
    command += rest;
    return command;
}

}  // namespace qyrn
