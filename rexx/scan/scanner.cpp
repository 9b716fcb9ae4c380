#include "rexx/scan/scanner.h"

#include "rexx/messages/errors.h"

#include <string>

namespace orvane {

namespace {

// Packs hexadecimal or binary digits, grouped by blanks at group boundaries, into bytes.
std::string convert_radix_string(std::string_view digits, bool hex) {
    const int bits = hex ? 4 : 1;
    const int group = hex ? 2 : 8;
    // Blanks, one or several, may only stand between groups; a leading group may be short.
    std::string packed;
    for (size_t i = 0; i < digits.size(); ++i) {
        unsigned char c = digits[i];
        if (is_blank_char(c)) {
            if (i == 0 || i + 1 == digits.size()) raise_error(15, hex ? 1 : 2, {static_cast<int64_t>(i + 1)});
            continue;
        }
        if (hex ? hex_digit_value(c) < 0 : (c != '0' && c != '1')) raise_error(15, hex ? 3 : 4, {static_cast<char>(c)});
        packed.push_back(static_cast<char>(c));
    }
    // Every blank-separated group but the first must be whole bytes (pairs of hex digits, bytes of bits).
    size_t run = 0, position = 0;
    bool first = true;
    for (size_t i = 0; i <= digits.size(); ++i) {
        if (i == digits.size() || is_blank_char(digits[i])) {
            if (!first && run % static_cast<size_t>(hex ? 2 : 4) != 0)
                raise_error(15, hex ? 1 : 2, {static_cast<int64_t>(position)});
            first = false;
            run = 0;
            position = i + 1;
        } else {
            ++run;
        }
    }
    std::string out;
    size_t lead = packed.size() % static_cast<size_t>(group);
    size_t i = 0;
    auto take = [&](size_t count) {
        int value = 0;
        for (size_t k = 0; k < count; ++k)
            value = (value << bits) | (hex ? hex_digit_value(packed[i++]) : packed[i++] - '0');
        out.push_back(static_cast<char>(value));
    };
    if (lead) take(lead);
    while (i < packed.size()) take(static_cast<size_t>(group));
    return out;
}

}  // namespace

Scanner::Scanner(std::string_view source, bool line_comments) : source_(source), line_comments_(line_comments) {
    // NUL ends text in store; an interpreter line at the top is not REXX.
    if (auto nul = source_.find('\0'); nul != std::string_view::npos) source_ = source_.substr(0, nul);
    // A last line of the single end-of-file byte, with or without a line end, is no part of the
    // program.
    std::string_view body = source_;
    while (body.ends_with('\n') || body.ends_with('\r')) body.remove_suffix(1);
    if (body.ends_with("\x1a") && (body.size() == 1 || body[body.size() - 2] == '\n' || body[body.size() - 2] == '\r'))
        source_ = body.substr(0, body.size() - 1);
    // The first physical line too long to read; reaching it is error 12.
    constexpr size_t longest_line = 100000;
    size_t line_start = 0;
    for (size_t i = 0; i <= source_.size(); ++i) {
        if (i == source_.size() || source_[i] == '\n' || source_[i] == '\r') {
            if (i - line_start > longest_line) {
                too_long_from_ = line_start;
                break;
            }
            line_start = i + 1;
        }
    }
    if (source_.starts_with("#!")) {
        while (pos_ < source_.size() && source_[pos_] != '\n' && source_[pos_] != '\r') ++pos_;
    }
}

void Scanner::skip_block_comment() {
    int start_line = line_;
    int depth = 0;
    while (pos_ < source_.size()) {
        char c = source_[pos_];
        if (c == '/' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '*') {
            ++depth;
            pos_ += 2;
        } else if (c == '*' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '/') {
            pos_ += 2;
            if (--depth == 0) return;
        } else {
            if (c == '\n' || (c == '\r' && (pos_ + 1 == source_.size() || source_[pos_ + 1] != '\n'))) ++line_;
            ++pos_;
        }
    }
    line_ = start_line;
    raise_error(6, 1);
}

void Scanner::skip_blanks_and_comments(bool& saw_blank) {
    while (pos_ < source_.size()) {
        unsigned char c = source_[pos_];
        if (is_blank_char(c) && !(c == '\r' && (pos_ + 1 == source_.size() || source_[pos_ + 1] != '\n'))) {
            ++pos_;
            saw_blank = true;
        } else if (c == '/' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '*') {
            // A comment is filler, not a blank: f/* c */(1) is still a call, 'a'/**/'b' an abuttal.
            skip_block_comment();
        } else if (line_comments_ && c == '-' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '-') {
            while (pos_ < source_.size() && source_[pos_] != '\n' && source_[pos_] != '\r') ++pos_;
        } else {
            return;
        }
    }
}

// A comma followed by nothing but blanks and comments up to the line end joins the next line.
bool Scanner::at_continuation() {
    size_t saved_pos = pos_;
    int saved_line = line_;
    ++pos_;
    bool blank = false;
    skip_blanks_and_comments(blank);
    if (pos_ < source_.size() && (source_[pos_] == '\n' || source_[pos_] == '\r')) {
        // CR LF and LF CR are one line end each.
        char pair = source_[pos_] == '\r' ? '\n' : '\r';
        if (pos_ + 1 < source_.size() && source_[pos_ + 1] == pair) ++pos_;
        ++pos_;
        ++line_;
        return true;
    }
    // A comment that closes on a later line ends the continuation: what follows it there cannot
    // belong to the clause.
    if (line_ != saved_line && pos_ < source_.size()) raise_error(64, 1, {line_});
    pos_ = saved_pos;
    line_ = saved_line;
    return false;
}

Token Scanner::next() {
    if (pos_ >= too_long_from_) [[unlikely]]
        raise_error(12, 0);
    bool blank = false;
    const size_t previous_end = pos_;
    while (true) {
        skip_blanks_and_comments(blank);
        if (pos_ < source_.size() && source_[pos_] == ',' && at_continuation()) {
            blank = true;
            continue;
        }
        break;
    }
    Token token;
    token.line = line_;
    token.offset = pos_;
    token.blank_before = blank;
    token.adjacent = pos_ == previous_end;
    if (pos_ >= source_.size()) {
        if (pos_ == source_.size() + 0 && !last_was_clause_end_) {
            last_was_clause_end_ = true;
            token.kind = TokenKind::clause_end;
            ++pos_;
            return token;
        }
        token.kind = TokenKind::end_of_source;
        return token;
    }
    unsigned char c = source_[pos_];
    last_was_clause_end_ = false;
    if (c == '\n' || c == '\r') {
        if (pos_ + 1 < source_.size() &&
            ((c == '\r' && source_[pos_ + 1] == '\n') || (c == '\n' && source_[pos_ + 1] == '\r')))
            ++pos_;
        ++pos_;
        ++line_;
        token.kind = TokenKind::clause_end;
        last_was_clause_end_ = true;
        return token;
    }
    switch (c) {
    case ';':
        ++pos_;
        token.kind = TokenKind::clause_end;
        last_was_clause_end_ = true;
        return token;
    case ',':
        ++pos_;
        token.kind = TokenKind::comma;
        return token;
    case ':':
        ++pos_;
        token.kind = TokenKind::colon;
        return token;
    case '(':
        ++pos_;
        token.kind = TokenKind::left_paren;
        return token;
    case ')':
        ++pos_;
        token.kind = TokenKind::right_paren;
        return token;
    case '\'':
    case '"': {
        Token s = scan_string(static_cast<char>(c));
        s.line = token.line;
        s.offset = token.offset;
        s.blank_before = blank;
        s.adjacent = token.adjacent;
        return s;
    }
    default: break;
    }
    Token t = is_symbol_char(c) ? scan_symbol() : scan_operator();
    t.line = token.line;
    t.offset = token.offset;
    t.blank_before = blank;
    t.adjacent = token.adjacent;
    return t;
}

Token Scanner::scan_string(char quote) {
    std::string value;
    ++pos_;
    while (true) {
        if (pos_ >= source_.size() || source_[pos_] == '\n' || source_[pos_] == '\r')
            raise_error(6, quote == '\'' ? 2 : 3);
        char c = source_[pos_++];
        if (c == quote) {
            if (pos_ < source_.size() && source_[pos_] == quote) {
                value.push_back(quote);
                ++pos_;
                continue;
            }
            break;
        }
        value.push_back(c);
    }
    // A radix suffix is a single X or B not followed by a symbol character.
    bool radix = false;
    if (pos_ < source_.size() && (to_upper(source_[pos_]) == 'X' || to_upper(source_[pos_]) == 'B') &&
        (pos_ + 1 >= source_.size() || !is_symbol_char(source_[pos_ + 1]))) {
        bool hex = to_upper(source_[pos_]) == 'X';
        ++pos_;
        value = convert_radix_string(value, hex);
        radix = true;
    }
    Token t;
    t.kind = TokenKind::string;
    t.text = std::move(value);
    t.radix = radix;
    return t;
}

Token Scanner::scan_symbol() {
    size_t start = pos_;
    bool numeric = is_digit(source_[pos_]) || source_[pos_] == '.';
    while (pos_ < source_.size()) {
        char c = source_[pos_];
        if (is_symbol_char(c)) {
            ++pos_;
            continue;
        }
        // The sign of an exponent belongs to a number: 1E+5, 2.5e-3.
        if (numeric && (c == '+' || c == '-') && pos_ + 1 < source_.size() && is_digit(source_[pos_ + 1]) &&
            (source_[pos_ - 1] == 'e' || source_[pos_ - 1] == 'E')) {
            std::string_view mantissa = source_.substr(start, pos_ - 1 - start);
            bool plain = !mantissa.empty() && mantissa.find_first_not_of("0123456789.") == std::string_view::npos &&
                         mantissa.find_first_of("0123456789") != std::string_view::npos &&
                         mantissa.find('.') == mantissa.rfind('.');
            if (plain) {
                pos_ += 2;
                while (pos_ < source_.size() && is_digit(source_[pos_])) ++pos_;
                continue;
            }
        }
        break;
    }
    Token t;
    t.kind = TokenKind::symbol;
    t.text.assign(source_.substr(start, pos_ - start));
    for (char& ch : t.text) ch = to_upper(ch);
    // .LINE stands for the number of the line it is written on.
    if (t.text == ".LINE") t.text = std::to_string(line_);
    return t;
}

// The characters of an operator may stand apart, with blanks or comments between them (`> =` is
// `>=`, `| |` is `||`), and the longest operator wins; `^` and `~` are other spellings of `\`.
Token Scanner::scan_operator() {
    static constexpr std::string_view operators[] = {
        "\\==", "\\>>", "\\<<", ">>=", "<<=", "==", "\\=", "<>", "><", ">=", "<=", "=<", ">>", "<<", "\\>", "\\<",
        "**",   "//",   "||",   "&&",  "+",   "-",  "*",   "/",  "%",  "|",  "&",  "\\", "=",  ">",  "<",
    };
    constexpr size_t longest = 3;
    auto operator_char = [](char c) { return c == '^' || c == '~' ? '\\' : c; };
    std::string_view characters = "\\=<>*/|&+-%";
    std::string spelled;
    size_t after[longest];
    int line_after[longest];
    const size_t start = pos_;
    const int start_line = line_;
    while (spelled.size() < longest && pos_ < source_.size() &&
           characters.find(operator_char(source_[pos_])) != std::string_view::npos) {
        // A comment opener is no operator character.
        if (source_[pos_] == '/' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '*') break;
        spelled.push_back(operator_char(source_[pos_++]));
        after[spelled.size() - 1] = pos_;
        line_after[spelled.size() - 1] = line_;
        bool blank = false;
        skip_blanks_and_comments(blank);
    }
    for (std::string_view op : operators) {
        if (std::string_view(spelled).starts_with(op)) {
            pos_ = after[op.size() - 1];
            line_ = line_after[op.size() - 1];
            Token t;
            t.kind = TokenKind::op;
            t.text.assign(op);
            return t;
        }
    }
    pos_ = start;
    line_ = start_line;
    static constexpr char hex[] = "0123456789abcdef";
    unsigned char c = source_[pos_];
    raise_error(13, 1, {std::string{hex[c >> 4], hex[c & 15]}});
}

}  // namespace orvane
