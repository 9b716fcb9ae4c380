#include "qyrn/core/int_eval.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

namespace qyrn {
namespace {

enum class Token {
    number,
    end_of_line,
    plus,
    minus,
    times,
    divide,
    remainder,
    open,
    close,
    logical_not,
    complement,
    logical_or,
    logical_and,
    bit_or,
    bit_and,
    bit_xor,
    shift_left,
    shift_right,
    end
};

struct Lexeme {
    Token token;
    std::int32_t value = 0;
};

std::int32_t wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::int32_t number_value(const std::string& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 0);
    if (v > INT_MAX) return INT_MAX;
    return static_cast<std::int32_t>(v);
}

class Scanner {
public:
    Scanner(std::string_view text, const std::function<std::int32_t(const std::string&)>& variable,
            std::string& ignored)
        : text_(text), variable_(variable), ignored_(ignored) {}

    Lexeme next() {
        while (position_ < text_.size()) {
            char c = text_[position_];
            if (c == ' ' || c == '\t') {
                ++position_;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                size_t start = position_;
                while (position_ < text_.size() &&
                       (std::isalnum(static_cast<unsigned char>(text_[position_])) || text_[position_] == '_'))
                    ++position_;
                return {Token::number, variable_(std::string(text_.substr(start, position_ - start)))};
            }
            if (std::isdigit(static_cast<unsigned char>(c))) {
                size_t start = position_;
                // "0x" and a hexadecimal digit; a capital X begins a name instead.
                if (c == '0' && position_ + 2 < text_.size() && text_[position_ + 1] == 'x' &&
                    std::isxdigit(static_cast<unsigned char>(text_[position_ + 2]))) {
                    position_ += 2;
                    while (position_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[position_])))
                        ++position_;
                } else {
                    while (position_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[position_])))
                        ++position_;
                }
                return {Token::number, number_value(std::string(text_.substr(start, position_ - start)))};
            }
            ++position_;
            char d = position_ < text_.size() ? text_[position_] : '\0';
            auto pair = [&](Token t) {
                ++position_;
                return Lexeme{t};
            };
            switch (c) {
            case '\n': return {Token::end_of_line};
            case '+': return {Token::plus};
            case '-': return {Token::minus};
            case '*': return {Token::times};
            case '/': return {Token::divide};
            case '%': return {Token::remainder};
            case '(': return {Token::open};
            case ')': return {Token::close};
            case '!': return {Token::logical_not};
            case '~': return {Token::complement};
            case '^': return {Token::bit_xor};
            case '|': return d == '|' ? pair(Token::logical_or) : Lexeme{Token::bit_or};
            case '&': return d == '&' ? pair(Token::logical_and) : Lexeme{Token::bit_and};
            case '<':
                if (d == '<') return pair(Token::shift_left);
                break;
            case '>':
                if (d == '>') return pair(Token::shift_right);
                break;
            }
            ignored_ += c;
        }
        return {Token::end};
    }

private:
    std::string_view text_;
    size_t position_ = 0;
    const std::function<std::int32_t(const std::string&)>& variable_;
    std::string& ignored_;
};

struct SyntaxError {};

class Parser {
public:
    explicit Parser(Scanner& scanner) : scanner_(scanner) { advance(); }

    // Lines until the input ends; the last complete one gives the value.
    IntEvalResult::State run(std::int32_t& result) {
        try {
            while (current_.token != Token::end) {
                if (current_.token == Token::end_of_line) {
                    advance();
                    continue;
                }
                std::int32_t v = expression(0);
                if (current_.token != Token::end_of_line) throw SyntaxError{};
                result = v;
                advance();
            }
        } catch (const SyntaxError&) {
            return IntEvalResult::State::syntax_error;
        }
        return divided_by_zero_ ? IntEvalResult::State::divide_by_zero : IntEvalResult::State::ok;
    }

private:
    static int level(Token t) {
        switch (t) {
        case Token::logical_or:
        case Token::bit_or: return 1;
        case Token::bit_xor: return 2;
        case Token::logical_and:
        case Token::bit_and: return 3;
        case Token::shift_left:
        case Token::shift_right: return 4;
        case Token::plus:
        case Token::minus: return 5;
        case Token::times:
        case Token::divide:
        case Token::remainder: return 6;
        default: return 0;
        }
    }

    void advance() { current_ = scanner_.next(); }

    std::int32_t expression(int minimum) {
        std::int32_t left = prefix();
        while (int l = level(current_.token)) {
            if (l <= minimum) break;
            Token op = current_.token;
            advance();
            std::int32_t right = expression(l);
            left = apply(op, left, right);
        }
        return left;
    }

    std::int32_t prefix() {
        Lexeme lexeme = current_;
        switch (lexeme.token) {
        case Token::number: advance(); return lexeme.value;
        case Token::minus: advance(); return wrap(-static_cast<std::int64_t>(prefix()));
        case Token::logical_not: advance(); return prefix() == 0;
        case Token::complement: advance(); return ~prefix();
        case Token::open: {
            advance();
            std::int32_t inner = expression(0);
            if (current_.token != Token::close) throw SyntaxError{};
            advance();
            return inner;
        }
        default: throw SyntaxError{};
        }
    }

    std::int32_t apply(Token op, std::int32_t a, std::int32_t b) {
        switch (op) {
        case Token::plus: return wrap(std::int64_t{a} + b);
        case Token::minus: return wrap(std::int64_t{a} - b);
        case Token::times: return wrap(std::int64_t{a} * b);
        case Token::divide:
        case Token::remainder:
            if (b == 0) {
                divided_by_zero_ = true;
                return 0;
            }
            if (a == INT_MIN && b == -1) return op == Token::divide ? INT_MIN : 0;
            return op == Token::divide ? a / b : a % b;
        case Token::shift_left: {
            // The bits shift within 32 and what leaves them is lost, as in a 32-bit register.
            std::uint32_t shifted = static_cast<std::uint32_t>(a) << (b & 31);
            return wrap(shifted);
        }
        case Token::shift_right: return a >> (b & 31);
        case Token::logical_and: return a != 0 && b != 0;
        case Token::bit_and: return a & b;
        case Token::bit_xor: return a ^ b;
        case Token::logical_or: return a != 0 || b != 0;
        case Token::bit_or: return a | b;
        default: return 0;
        }
    }

    Scanner& scanner_;
    Lexeme current_{Token::end};
    bool divided_by_zero_ = false;
};

}  // namespace

IntEvalResult int_eval(std::string_view text, const std::function<std::int32_t(const std::string&)>& variable) {
    IntEvalResult result;
    Scanner scanner(text, variable, result.ignored);
    Parser parser(scanner);
    // After an error the value stays that of the last line completed before it.
    result.state = parser.run(result.value);
    return result;
}

}  // namespace qyrn
