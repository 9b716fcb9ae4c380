// Cuts REXX source into tokens, lazily, so that the first error in reading order is the one raised.
// Comments (nested /* */ and, when enabled, -- to the end of the line) are dropped, a trailing comma
// continues a clause on the next line, and every line end that is not continued ends a clause.
#pragma once

#include <string_view>

#include "rexx/scan/token.h"
#include "rexx/values/characters.h"

namespace orvane {

class Scanner {
public:
    Scanner(std::string_view source, bool line_comments);

    Token next();
    int line() const { return line_; }

private:
    void skip_blanks_and_comments(bool& saw_blank);
    void skip_block_comment();
    bool at_continuation();
    Token scan_string(char quote);
    Token scan_symbol();
    Token scan_operator();

    std::string_view source_;
    size_t pos_ = 0;
    int line_ = 1;
    bool line_comments_;
    bool last_was_clause_end_ = true;
    size_t too_long_from_ = static_cast<size_t>(-1);
};

// The characters of the language's symbols and blanks.
inline bool is_symbol_char(unsigned char c) {
    return is_alnum(static_cast<char>(c)) || c == '.' || c == '!' || c == '?' || c == '_' || c == '#' || c == '$' ||
           c == '@';
}
inline bool is_blank_char(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace orvane
