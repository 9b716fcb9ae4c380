/*
 * Evaluates a unit expression while parsing it, without building a tree. The lexer in Parser
 * delivers tokens through a one-token lookahead, and a recursive descent over the grammar combines
 * UnitProducts on the way back up. parseexpression is the way in: it turns an Abort thrown at any
 * depth into a result code and hands over the product on success. The count of live products and
 * the nesting depth sit in the Calculator, not in the Parser, so a parse started inside another
 * one draws on the same limits.
 */
#include "units/parser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "units/functions.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

// Nesting deeper than this, over all parses in progress, ends the parse as a syntax error, so that
// no text can exhaust the stack.
constexpr int depth_limit = 1500;
// At most this many products may be held at once by all parses in progress; the limit is what stops
// a function defined in terms of itself.
constexpr int product_limit = 100;

// A product held by a parse; it counts towards the limit for as long as it lives.
class Counted {
public:
    // New products come from here because the constructor is private, so none can escape the
    // limit. An empty result means the limit is reached, and the caller must turn it into
    // parser_memory or a badmemory token.
    static std::optional<Counted> make(Calculator& calc) {
        if (calc.live_products >= product_limit) return std::nullopt;
        return Counted(calc);
    }
    // The count moves along with the product. The source is left with a null calc_, so its
    // destructor subtracts nothing and a product counts once however often it is moved.
    Counted(Counted&& other) noexcept : product(std::move(other.product)), calc_(std::exchange(other.calc_, nullptr)) {}
    Counted& operator=(Counted&& other) noexcept {
        if (this != &other) {
            // The product being overwritten ends here, so its share of the count is given back
            // before the other's is taken over.
            if (calc_) --calc_->live_products;
            product = std::move(other.product);
            calc_ = std::exchange(other.calc_, nullptr);
        }
        return *this;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
        if (calc_) --calc_->live_products;
    }

    UnitProduct product;

private:
    explicit Counted(Calculator& calc) : calc_(&calc) { ++calc.live_products; }
    Calculator* calc_;
};

// Which meaning '-' and '*' have is settled in the lexer: minus or hyphen, star or tightstar,
// according to the settings. The kinds badmemory to noprevious carry lexical faults, which primary
// turns into result codes. A default token has kind end, which fits no rule and so leads to a
// parse error.
enum class Kind {
    end,
    open,
    close,
    number,
    unit,
    builtin,
    function,
    power,
    tightstar,
    star,
    slash,
    bar,
    sqrt,
    cuberoot,
    hyphen,
    endline,
    tilde,
    badmemory,
    badnumber,
    baddigits,
    noprevious,
    plus,
    minus,
};

// Owns its counted product, so a token can be moved but not copied. The two pointers are borrowed.
struct Token {
    Kind kind = Kind::end;
    double number = 0;
    std::optional<Counted> unit;
    const BuiltinFunction* builtin = nullptr;
    const FunctionDef* function = nullptr;
};

// Leaves the parse; the products it held are released as the stack unwinds.
struct Abort {
    ResultCode code;
};

class Parser {
public:
    Parser(Calculator& calc, std::string_view text) : calc_(calc), text_(text) {}

    std::optional<Counted> run() {
        // Text that is empty or all spaces gives a freshly made product instead of an error.
        if (peek().kind == Kind::endline) {
            auto one = Counted::make(calc_);
            if (!one) throw Abort{ResultCode::parser_memory};
            return one;
        }
        std::optional<Counted> value = topexpr();
        // The whole text has to be used up. In "3 )" the expression stops before the parenthesis,
        // and this test rejects the rest.
        if (peek().kind != Kind::endline) throw Abort{ResultCode::parse_error};
        return value;
    }

    // Where the lexer stands, which is beyond the lookahead token and not just beyond the last one
    // taken; -1 once the text has run out.
    int position() const { return position_; }

private:
    // The lexer.
    Token next_token() {
        Token token;
        if (position_ < 0) return token;
        while (static_cast<size_t>(position_) < text_.size() && text_[position_] == ' ') ++position_;
        if (static_cast<size_t>(position_) >= text_.size()) {
            position_ = -1;
            token.kind = Kind::endline;
            return token;
        }
        const char* at = text_.c_str() + position_;
        // Must come before the switch, which would take the first '*' for a multiplication.
        // Reading at[1] stays within the string because a null ends it.
        if (at[0] == '*' && at[1] == '*') {
            position_ += 2;
            token.kind = Kind::power;
            return token;
        }
        switch (*at) {
        case '-':
            ++position_;
            token.kind = calc_.settings.minus ? Kind::minus : Kind::hyphen;
            return token;
        case '*':
            ++position_;
            token.kind = calc_.settings.oldstar ? Kind::tightstar : Kind::star;
            return token;
        case '_':
            ++position_;
            if (!calc_.previous_result) {
                token.kind = Kind::noprevious;
                return token;
            }
            return unit_token(*calc_.previous_result);
        case '/': return single(Kind::slash);
        case '|': return single(Kind::bar);
        case '+': return single(Kind::plus);
        case '(': return single(Kind::open);
        case ')': return single(Kind::close);
        case '^': return single(Kind::power);
        case '~': return single(Kind::tilde);
        default: break;
        }
        if (number_characters.find(*at) != std::string_view::npos) {
            char* end = nullptr;
            double value = std::strtod(at, &end);
            if (end != at) {
                position_ += static_cast<int>(end - at);
                // A number that runs straight into another number character is marked as
                // malformed; otherwise the rest would be read as a second number and multiplied
                // in.
                if (*end != '\0' && number_characters.find(*end) != std::string_view::npos) {
                    token.kind = Kind::badnumber;
                } else {
                    token.kind = Kind::number;
                    token.number = value;
                }
                return token;
            }
        }
        size_t n = std::strcspn(at, "~;+-*/|\t\n^ ()");
        // A length of 0 means a character that no rule accepts, such as a tab. The default token
        // returned here makes the parse fail.
        if (n == 0 || *at == '.' || *at == ',' || *at == '_') {
            ++position_;
            return token;
        }
        std::string_view run(at, n);
        if (run.back() == '.' || run.back() == ',' || run.back() == '_') {
            position_ += static_cast<int>(n);
            return token;
        }
        // The order of these lookups decides who owns a shared name: reserved words, built-ins,
        // the current parameter, then defined functions. A parameter therefore hides a defined
        // function but not a built-in. What is left is taken for a unit name, without asking here
        // whether it exists.
        if (run == "sqrt" || run == "cuberoot" || run == "per") {
            position_ += static_cast<int>(n);
            token.kind = run == "sqrt" ? Kind::sqrt : run == "cuberoot" ? Kind::cuberoot : Kind::slash;
            return token;
        }
        if (const BuiltinFunction* builtin = find_builtin(run)) {
            position_ += static_cast<int>(n);
            token.kind = Kind::builtin;
            token.builtin = builtin;
            return token;
        }
        if (calc_.parameter && run == calc_.parameter->name) {
            auto value = Counted::make(calc_);
            if (!value) {
                token.kind = Kind::badmemory;
                return token;
            }
            position_ += static_cast<int>(n);
            value->product = calc_.parameter->value;
            token.kind = Kind::unit;
            token.unit = std::move(value);
            return token;
        }
        if (const FunctionDef* function = calc_.database.findfunction(run)) {
            position_ += static_cast<int>(n);
            token.kind = Kind::function;
            token.function = function;
            return token;
        }
        position_ += static_cast<int>(n);
        int power = 1;
        std::string_view base = run;
        char last = run.back();
        // A single final digit from 2 to 9 is an exponent: "cm3" puts "cm" in the numerator three
        // times. A final 0 or 1 stays part of the name.
        if (last >= '2' && last <= '9') {
            size_t start = run.find_last_not_of(number_characters);
            // Digits after an underscore belong to the name, so "x_12" is one unit to the first
            // power.
            bool subscripted = start != std::string_view::npos && run[start] == '_' && start + 1 < run.size();
            if (!subscripted) {
                // Two digits at the end, as in "m12", are refused instead of being read as unit
                // "m1" squared.
                if (run.size() > 1 && number_characters.find(run[run.size() - 2]) != std::string_view::npos) {
                    token.kind = Kind::baddigits;
                    return token;
                }
                power = last - '0';
                base = run.substr(0, run.size() - 1);
            }
        }
        auto value = Counted::make(calc_);
        if (!value) {
            token.kind = Kind::badmemory;
            return token;
        }
        value->product.numerator.assign(static_cast<size_t>(power), std::string(base));
        token.kind = Kind::unit;
        token.unit = std::move(value);
        return token;
    }

    Token single(Kind kind) {
        ++position_;
        Token token;
        token.kind = kind;
        return token;
    }

    Token unit_token(const UnitProduct& value) {
        Token token;
        auto product = Counted::make(calc_);
        if (!product) {
            token.kind = Kind::badmemory;
            return token;
        }
        product->product = value;
        token.kind = Kind::unit;
        token.unit = std::move(product);
        return token;
    }

    // Reads a token only when the buffer is empty. The reference is void after the next take, so
    // callers copy the kind first if they need it later.
    Token& peek() {
        if (!lookahead_) lookahead_ = next_token();
        return *lookahead_;
    }
    Token take() {
        Token token = std::move(peek());
        // Without the reset the next peek would return the moved-from token again.
        lookahead_.reset();
        return token;
    }
    void expect(Kind kind) {
        if (take().kind != kind) throw Abort{ResultCode::parse_error};
    }
    static void check(ResultCode code) {
        if (code != ResultCode::success) throw Abort{code};
    }

    // Guards the nesting of every parse in progress.
    class Deeper {
    public:
        explicit Deeper(Calculator& calc) : calc_(calc) {
            if (++calc_.parse_depth > depth_limit) {
                // The destructor does not run for an object whose constructor throws, so the step
                // has to be undone by hand.
                --calc_.parse_depth;
                throw Abort{ResultCode::parse_error};
            }
        }
        ~Deeper() { --calc_.parse_depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Calculator& calc_;
    };

    // The grammar, from the loosest binding to the tightest.
    std::optional<Counted> topexpr() {
        // A leading slash inverts what follows: "/a b" is one over a times b. It covers one
        // unitexpr and is accepted only at the very start, so "/a + b" and "(/a)" are parse
        // errors.
        if (peek().kind == Kind::slash) {
            take();
            std::optional<Counted> value = unitexpr();
            flipproduct(value->product);
            return value;
        }
        return sumexpr(1);
    }

    // Higher levels bind tighter, and 0 marks a token that ends the expression. With tightstar
    // "a/b*c" means a/(b*c); with star it means (a/b)*c.
    static int level(Kind kind) {
        switch (kind) {
        case Kind::plus:
        case Kind::minus: return 1;
        case Kind::star:
        case Kind::slash: return 2;
        case Kind::tightstar: return 3;
        default: return 0;
        }
    }

    std::optional<Counted> sumexpr(int min_level) {
        Deeper deeper(calc_);
        std::optional<Counted> left = signed_operand();
        for (;;) {
            Kind op = peek().kind;
            int op_level = level(op);
            if (op_level == 0 || op_level < min_level) return left;
            take();
            // Asking for a higher level on the right leaves operators of equal level to this loop,
            // so they group to the left: with '-' as subtraction, "8-3-2" is 5 and then 3, not 7.
            std::optional<Counted> right = sumexpr(op_level + 1);
            switch (op) {
            // Subtraction is adding the negated right side, so the fall into the next case is
            // needed.
            case Kind::minus: right->product.factor = -right->product.factor; [[fallthrough]];
            case Kind::plus: check(sumproducts(calc_, left->product, right->product)); break;
            case Kind::slash: check(productdivide(left->product, right->product)); break;
            default: check(productmultiply(left->product, right->product)); break;
            }
        }
    }

    std::optional<Counted> signed_operand() {
        Kind kind = peek().kind;
        // Both kinds are accepted, so a leading '-' negates even when '-' between units
        // multiplies. The sign covers the whole unitexpr after it.
        if (kind != Kind::minus && kind != Kind::hyphen) return unitexpr();
        take();
        std::optional<Counted> value = unitexpr();
        value->product.factor = -value->product.factor;
        return value;
    }

    std::optional<Counted> unitexpr() {
        std::optional<Counted> left = juxtaposition();
        // As a product operator '-' binds tighter than '*' and '/', so "a/b-c" divides a by the
        // product of b and c.
        while (peek().kind == Kind::hyphen) {
            take();
            std::optional<Counted> right = juxtaposition();
            check(productmultiply(left->product, right->product));
        }
        return left;
    }

    // The fault kinds count as operands so that juxtaposition passes them to primary, which throws
    // their own codes. Left out, they would end the expression and be reported as a plain parse
    // error.
    static bool starts_operand(Kind kind) {
        switch (kind) {
        case Kind::number:
        case Kind::unit:
        case Kind::open:
        case Kind::sqrt:
        case Kind::cuberoot:
        case Kind::builtin:
        case Kind::function:
        case Kind::tilde:
        case Kind::badnumber:
        case Kind::badmemory:
        case Kind::baddigits:
        case Kind::noprevious: return true;
        default: return false;
        }
    }

    std::optional<Counted> juxtaposition() {
        std::optional<Counted> left = power();
        // Operands side by side multiply before any '*' or '/' is applied: "1/2 m" is 1/(2 m),
        // while "1|2 m" is half a metre.
        while (starts_operand(peek().kind)) {
            std::optional<Counted> right = power();
            check(productmultiply(left->product, right->product));
        }
        return left;
    }

    std::optional<Counted> power() {
        // Exponents recurse here without passing through sumexpr, so a long chain of '^' needs its
        // own guard.
        Deeper deeper(calc_);
        std::optional<Counted> base = primary();
        if (peek().kind != Kind::power) return base;
        take();
        bool negative = false;
        if (peek().kind == Kind::minus || peek().kind == Kind::hyphen) {
            take();
            negative = true;
        }
        // Recursion makes powers group to the right: "2^3^2" is 2 to the 9th.
        std::optional<Counted> exponent = power();
        if (negative) exponent->product.factor = -exponent->product.factor;
        check(raisepower(calc_, base->product, exponent->product));
        return base;
    }

    std::optional<Counted> number_product(double value) {
        auto product = Counted::make(calc_);
        if (!product) throw Abort{ResultCode::parser_memory};
        product->product.factor = value;
        return product;
    }

    std::optional<Counted> parenexpr() {
        expect(Kind::open);
        std::optional<Counted> value = sumexpr(1);
        expect(Kind::close);
        return value;
    }

    std::optional<Counted> primary() {
        Token token = take();
        switch (token.kind) {
        case Kind::number: {
            double value = token.number;
            // The bar divides plain numbers before anything else happens: "3|4|2" gives 0.375. A
            // unit or parenthesis after it is a parse error.
            while (peek().kind == Kind::bar) {
                take();
                Token divisor = take();
                if (divisor.kind != Kind::number) throw Abort{ResultCode::parse_error};
                value /= divisor.number;
            }
            return number_product(value);
        }
        case Kind::unit: return std::move(token.unit);
        case Kind::open: {
            // parenexpr expects to read the parenthesis itself, so the token is put back. The slot
            // is free because take emptied it and nothing has been peeked since.
            lookahead_ = std::move(token);
            return parenexpr();
        }
        case Kind::sqrt:
        case Kind::cuberoot: {
            // The argument must stand in parentheses, so "sqrt 4" fails. The function then changes
            // the argument's product in place, which keeps the live count from growing.
            std::optional<Counted> value = parenexpr();
            check(takeroot(calc_, value->product, token.kind == Kind::sqrt ? 2 : 3));
            return value;
        }
        case Kind::builtin: {
            std::optional<Counted> value = parenexpr();
            check(applybuiltin(calc_, value->product, *token.builtin));
            return value;
        }
        case Kind::function: {
            std::optional<Counted> value = parenexpr();
            check(applyfunction(calc_, value->product, *token.function, Direction::forward, false));
            return value;
        }
        case Kind::tilde: {
            Token next = take();
            // A name that is not a known function reaches this point as a unit, hence the more
            // exact code. A built-in after '~' falls to the general parse error.
            if (next.kind == Kind::unit) throw Abort{ResultCode::unknown_function};
            if (next.kind != Kind::function) throw Abort{ResultCode::parse_error};
            std::optional<Counted> value = parenexpr();
            check(applyfunction(calc_, value->product, *next.function, Direction::inverse, false));
            return value;
        }
        case Kind::badnumber: throw Abort{ResultCode::malformed_number};
        case Kind::badmemory: throw Abort{ResultCode::parser_memory};
        case Kind::baddigits: throw Abort{ResultCode::final_digit};
        case Kind::noprevious: throw Abort{ResultCode::no_previous_result};
        default: throw Abort{ResultCode::parse_error};
        }
    }

    Calculator& calc_;
    // An own copy, because strtod and strcspn need a terminating null, which a string_view does
    // not promise.
    std::string text_;
    int position_ = 0;
    std::optional<Token> lookahead_;
};

}  // namespace

ResultCode parseexpression(Calculator& calc, UnitProduct& product, std::string_view text, std::string* error_text,
                           int* error_position) {
    // Outer parses may still hold products, so the count to return to is this one and not zero.
    int live_before = calc.live_products;
    clearproduct(product);
    // Cleared so that a value found afterwards stems from this evaluation. "1e999", for example,
    // makes strtod set ERANGE, and the infinity it returns is then rejected.
    errno = 0;
    Parser parser(calc, text);
    ResultCode code = ResultCode::success;
    std::optional<Counted> result;
    try {
        result = parser.run();
    } catch (const Abort& abort) {
        code = abort.code;
    }
    int error_number = errno;
    if (code != ResultCode::success || error_number != 0) {
        // The grammar was satisfied but errno was set on the way, so the result is dropped and
        // reported as a bad argument.
        if (code == ResultCode::success) {
            result.reset();
            code = ResultCode::bad_argument;
        }
        // When errno is set, the system's wording is given even if the parse failed with a code of
        // its own; the returned code stays the same.
        if (error_text)
            *error_text = code == ResultCode::bad_argument || error_number != 0 ? std::strerror(error_number)
                                                                                : std::string(result_text(code));
        if (error_position) *error_position = parser.position() < 0 ? static_cast<int>(text.size()) : parser.position();
        return code;
    }
    if (error_text) error_text->clear();
    product = std::move(result->product);
    // The moved-from holder still counts as live, so it has to go before the comparison below.
    result.reset();
    if (calc.live_products != live_before)
        fmt::print(stderr, "units: Parser leaked memory without error: {} in {} out\n", live_before,
                   calc.live_products);
    return ResultCode::success;
}

}  // namespace units
