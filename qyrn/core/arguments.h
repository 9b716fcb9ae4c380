// Taking words and blocks from command text. Every argument a command sees passes through here,
// which is where parameters, FOR variables and !name! get their values, and where the one rule
// lives that tells a switch from a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

class Interpreter;

inline constexpr std::string_view standard_delimiters = " ;,\t\"\n";

struct Extent {
    size_t start;
    size_t end;  // the delimiter that ended the word, or the text's size
};

// The bounds of the next word (no copy, no expansion), or none when only separators remain.
std::optional<Extent> argument_extent(std::string_view text, size_t from,
                                      std::string_view delimiters = standard_delimiters);
// The word of an extent with its enclosing quotes dropped, still unexpanded.
std::string_view unquoted_word(std::string_view text, const Extent& extent, std::string_view delimiters);

// Reads a command's words one by one, each expanded and unescaped.
class Words {
public:
    Words(Interpreter& interpreter, std::string_view text, size_t from = 0,
          std::string_view delimiters = standard_delimiters)
        : interpreter_(interpreter), text_(text), position_(from), delimiters_(delimiters) {}

    std::optional<std::string> next();
    // The next word cut to size - 1 bytes, as a keyword buffer of that size holds it.
    std::optional<std::string> next_cut(size_t size);
    bool more() const;
    size_t position() const { return position_; }
    // The text from where the last word began.
    size_t word_start() const { return word_start_; }
    std::string_view rest() const { return text_.substr(std::min(position_, text_.size())); }

private:
    Interpreter& interpreter_;
    std::string_view text_;
    size_t position_;
    size_t word_start_ = 0;
    std::string_view delimiters_;
};

std::optional<std::string> next_argument(Interpreter& interpreter, std::string_view text, size_t& position,
                                         std::string_view delimiters = standard_delimiters);

// A switch matches only as a whole word, ignoring case; a word with a second '/' is a path.
bool is_switch(std::string_view word, std::string_view name);
// "/A", "/A:letters" or "/Aletters" with letters only of ADHIRS-: the letters.
std::optional<std::string> attribute_switch(std::string_view word);
bool is_path_like(std::string_view word);
// "/Tn" or "/T:n" (a digit or ':' after the letter): the text after the letter and its ':'.
std::optional<std::string> tab_switch(std::string_view word);

// A command word and the text that followed it, joined by one blank: the one separator that ended
// the word gives way to it, so that what the rest holds after that separator is kept as written.
std::string join_command(std::string_view word, std::string_view rest);

// The text of a block: after its '(' up to its ')', or the rest of the line up to an LF.
struct Block {
    size_t start;
    size_t end;    // the ')' or the line's end
    size_t after;  // past the ')' (or the LF)
    bool parenthesised;
};
Block block_extent(std::string_view text, size_t from);
// From text (or after a leading ')') to just after the end of its first chain, or the line's end.
Block block_chain_extent(std::string_view text, size_t from);

}  // namespace qyrn
