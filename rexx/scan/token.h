// One token of REXX source, as the scanner hands it to the parser.
#pragma once

#include <string>

namespace orvane {

enum class TokenKind {
    symbol,  // text upper-cased; a number is a symbol that starts with a digit or '.'
    string,  // text is the string's value (hex and binary strings already converted)
    op,      // an operator, text as written without blanks: + - * / % // ** || & | && \ = == ...
    left_paren,
    right_paren,
    comma,
    colon,
    clause_end,  // ';' or a line end that is not continued
    end_of_source,
};

struct Token {
    TokenKind kind = TokenKind::end_of_source;
    std::string text;
    int line = 0;
    size_t offset = 0;          // where it starts in the source, for clause texts
    bool blank_before = false;  // white space came between it and the previous token
    bool adjacent = false;      // nothing at all, not even a comment, came between them
    bool radix = false;         // a hexadecimal or binary string, which calls as a symbol does
    bool is(TokenKind k) const { return kind == k; }
    bool is_symbol(std::string_view word) const { return kind == TokenKind::symbol && text == word; }
    bool is_op(std::string_view o) const { return kind == TokenKind::op && text == o; }
};

}  // namespace orvane
