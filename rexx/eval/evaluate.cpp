// Expression evaluation: symbols, calls and every operator. Integer operands within the current
// precision take a machine-integer path that gives exactly what the decimal path would.
#include <algorithm>
#include <array>

#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/interpreter.h"
#include "rexx/values/characters.h"

namespace orvane {

namespace {

bool is_blank(char c) {
    return c == ' ';
}

// The text without the white space (or, with trim<is_blank>, the blanks) around it.
template <bool (*is_trimmed)(char) = is_white_space>
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_trimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_trimmed(s.back())) s.remove_suffix(1);
    return s;
}

// Whether -bound < n < bound, for a bound of at least 1, in one comparison: exactly then does
// n + bound - 1, read unsigned, fall within 0 to 2 * bound - 2.
[[gnu::always_inline]] inline bool within(int64_t n, int64_t bound) {
    const auto reach = static_cast<uint64_t>(bound - 1);
    return static_cast<uint64_t>(n) + reach <= 2 * reach;
}

[[gnu::always_inline]] inline std::optional<int64_t> small_integer(const Value& v, int64_t bound) {
    auto n = v.integer();
    if (!n || !within(*n, bound)) return std::nullopt;
    return n;
}

// A product of a number of many digits and a whole number that fits a limb, made on the limbs
// that the number is kept as: a running product stays limbs from one step to the next, and no
// digits are read or written on the way. A number of fewer digits than a machine integer holds
// is multiplied as quickly on its digits, so under DIGITS of 18 or fewer nothing is asked.
constexpr int long_number_digits = 19;

std::optional<LimbNumber> word_product(const Value& left, const Value& right, const NumericSettings& numeric) {
    for (auto [number, word] : {std::pair{&left, &right}, std::pair{&right, &left}}) {
        auto n = word->integer();
        if (!n) continue;
        const LimbNumber* limbs = number->limb_number(long_number_digits, static_cast<size_t>(numeric.digits));
        if (!limbs) continue;
        if (auto product = multiply_by_word(*limbs, *n, numeric)) return product;
    }
    return std::nullopt;
}

// The limbs of a whole number of at least long_number_digits and at most `most` digits, held with
// its coefficient the number itself; none for any other value. A number read from text is made
// limbs only once it is seen to be one, so that long fractions never are.
const LimbNumber* whole_limbs_of(const Value& v, size_t most) {
    if (const LimbNumber* kept = v.kept_limbs()) {
        bool fits = is_plain_whole(*kept) && kept->exponent >= long_number_digits &&
                    kept->exponent <= static_cast<int64_t>(most);
        return fits ? kept : nullptr;
    }
    const DecimalNumber* n = v.number();
    if (!n || n->digits.size() < long_number_digits || n->digits.size() > most || n->digits[0] == '0' ||
        n->exponent != static_cast<int64_t>(n->digits.size()))
        return nullptr;
    return v.limb_number(long_number_digits, most);
}

// Sums, differences, quotients and remainders of long whole numbers, made on the limbs they are
// kept as, so that a loop over scaled whole numbers reads and writes no digits: the operands are
// whole numbers of at most DIGITS digits, one of them long (the other may be a small integer),
// and a quotient's divisor fits a limb. None when the digit path is needed.
std::optional<LimbNumber> whole_limb_operation(Operator op, const Value& left, const Value& right,
                                               const NumericSettings& numeric) {
    auto most = static_cast<size_t>(numeric.digits);
    if (op == Operator::integer_divide || op == Operator::remainder) {
        auto word = right.integer();
        if (!word) return std::nullopt;
        const LimbNumber* a = whole_limbs_of(left, most);
        if (!a) return std::nullopt;
        return divide_whole_by_word(
            *a, *word, op == Operator::integer_divide ? DivisionKind::integer_divide : DivisionKind::remainder,
            numeric);
    }
    if (op != Operator::add && op != Operator::subtract) return std::nullopt;
    LimbNumber small_left, small_right;
    auto operand = [&](const Value& v, LimbNumber& small) -> const LimbNumber* {
        if (auto n = v.integer()) {
            small = whole_limbs(*n, numeric.digits);
            return &small;
        }
        return whole_limbs_of(v, most);
    };
    const LimbNumber* a = operand(left, small_left);
    const LimbNumber* b = a ? operand(right, small_right) : nullptr;
    if (!b || (a == &small_left && b == &small_right)) return std::nullopt;
    return add_whole_limbs(*a, *b, op == Operator::subtract, numeric);
}

// The order of a number kept as limbs and a small integer where their signs and sizes decide it,
// as they do in compare_numbers, so that no digits are made; none when the digits must be seen.
std::optional<int> limb_order(const LimbNumber& a, int64_t n) {
    if (a.coefficient.empty()) return std::nullopt;
    int sign = a.negative ? -1 : 1;
    if (n == 0 || a.negative != (n < 0)) return sign;
    int64_t places = 1;
    for (uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); v >= 10; v /= 10) ++places;
    if (a.exponent == places) return std::nullopt;
    return a.exponent > places ? sign : -sign;
}

std::optional<int> limb_order(const Value& left, const Value& right) {
    if (const LimbNumber* a = left.kept_limbs()) {
        if (auto n = right.integer()) return limb_order(*a, *n);
    } else if (const LimbNumber* b = right.kept_limbs()) {
        if (auto n = left.integer()) {
            if (auto order = limb_order(*b, *n)) return -*order;
        }
    }
    return std::nullopt;
}

const Value& truth(bool b) {
    static const Value one("1"), zero("0");
    return b ? one : zero;
}

}  // namespace

DecimalNumber Interpreter::number_of(const Value& v, const Expr* node) {
    if (node && node->kind == ExprKind::literal) {
        if (!node->number_checked) {
            node->number_checked = true;
            node->number = read_number(v.view(), settings_.numeric.digits);
        }
        if (node->number) {
            DecimalNumber n = *node->number;
            n.precision = settings_.numeric.digits;
            return n;
        }
    }
    // What a prefix + or - made is its whole operand, whatever digits its text shows, also once
    // it is assigned.
    if (const DecimalNumber* kept = v.exact_number()) {
        DecimalNumber n = *kept;
        n.precision = settings_.numeric.digits;
        return n;
    }
    // The finer texts of 41 stay unused: the number alone says what went wrong.
    raise_error(41, 0);
}

Value Interpreter::number_value(DecimalNumber n) {
    if (n.is_whole() && static_cast<int64_t>(n.digits.size()) <= std::min(settings_.numeric.digits, 18) &&
        n.exponent <= std::min(settings_.numeric.digits, 18)) {
        if (auto whole = whole_number_value(n)) return Value::from_integer(*whole);
    }
    return Value::from_number(std::move(n), settings_.numeric.form);
}

bool Interpreter::logical_value(const Value& v, const Expr& source, TruthContext context, std::string_view op) {
    if (v.size() == 1 && (v.view()[0] == '0' || v.view()[0] == '1')) return v.view()[0] == '1';
    // A function's result or a joined string is a truth value only as the one character 0 or 1.
    bool joined =
        source.kind == ExprKind::binary && (source.op == Operator::concat_abut || source.op == Operator::concat_blank);
    if (source.kind == ExprKind::call || joined) raise_error(34, 0);
    // Under STRICT_ANSI a variable, or a literal of other than one character, must be exactly 0 or
    // 1, and the error says where the value was read.
    bool named = source.kind == ExprKind::variable || source.kind == ExprKind::stem ||
                 source.kind == ExprKind::compound || (source.kind == ExprKind::literal && v.size() != 1);
    if (named && option(strict_ansi)) {
        int subcode = static_cast<int>(context);
        if (context == TruthContext::left_operand || context == TruthContext::right_operand)
            raise_error(34, subcode, {op, v.view()});
        raise_error(34, subcode, {v.view()});
    }
    auto n = read_plain_integer(trim(v.view()));
    if (n && (*n == 0 || *n == 1)) return *n == 1;
    raise_error(34, 0);
}

int64_t Interpreter::whole_number(const Value& v, int error_number, int subcode) {
    if (auto n = v.integer()) return *n;
    DecimalNumber n;
    if (parse_number(v.view(), n, settings_.numeric.digits) == NumberParse::ok) {
        DecimalNumber rounded = n;
        round_number(rounded, settings_.numeric.digits);
        if (auto whole = whole_number_value(rounded)) return *whole;
    }
    raise_error(error_number, subcode, {v.text()});
}

Value Interpreter::novalue(const Expr& symbol, const std::string& name) {
    (void)symbol;
    if (level_->trap(Condition::novalue).on) raise_condition(Condition::novalue, name);
    return Value(name);
}

// Each symbol of the tail shows its value, or its name when it has none, and a tail that took a
// value shows the name it derived.
void Interpreter::trace_compound_name(const Expr& compound) {
    bool substituted = false;
    for (const TailPart& part : compound.tail) {
        if (part.is_constant) continue;
        const Variable* v = tail_variable(part);
        if (v && v->value) {
            substituted = true;
            trace_value('V', v->value->view());
        } else {
            trace_value('L', part.text);
        }
    }
    if (substituted) trace_value('C', compound_name(compound));
}

std::string Interpreter::derive_tail(const Expr& compound) {
    std::string tail;
    for (size_t i = 0; i < compound.tail.size(); ++i) {
        if (i) tail.push_back('.');
        const TailPart& part = compound.tail[i];
        if (part.is_constant) {
            tail += part.text;
            continue;
        }
        const Variable* v = tail_variable(part);
        if (v && v->value)
            tail += v->value->view();
        else
            tail += part.text;
    }
    return tail;
}

std::string Interpreter::compound_name(const Expr& compound) {
    return compound.name + derive_tail(compound);
}

std::optional<Value> Interpreter::fetch(const Expr& symbol) {
    switch (symbol.kind) {
    case ExprKind::variable: return variable_record(symbol).value;
    case ExprKind::stem: return variable_record(symbol).stem->default_value;
    case ExprKind::compound: {
        std::string tail = derive_tail(symbol);
        return compound_value(variable_record(symbol), tail);
    }
    default: return symbol.value;
    }
}

void Interpreter::assign(const Expr& symbol, Value value) {
    switch (symbol.kind) {
    case ExprKind::variable: {
        Variable& record = variable_record(symbol);
        record.value = std::move(value);
        record.dropped = false;
        return;
    }
    case ExprKind::stem: assign_stem(variable_record(symbol), std::move(value)); return;
    case ExprKind::compound: {
        std::string tail = derive_tail(symbol);
        auto record = tail_record(shared_variable_record(symbol), tail);
        record->value = std::move(value);
        record->dropped = false;
        return;
    }
    default: raise_error(31, 1, {symbol.name});
    }
}

std::optional<Value> Interpreter::variable_value(std::string_view name) {
    std::string upper = upper_case(name);
    size_t dot = upper.find('.');
    if (dot == 0) {
        Variable* v = specials_->find(upper);
        return v ? v->value : std::nullopt;
    }
    if (dot == std::string::npos) {
        Variable* v = level_->variables->find(upper);
        return v ? v->value : std::nullopt;
    }
    std::string stem_name = upper.substr(0, dot + 1);
    Variable& stem = level_->variables->record(stem_name);
    if (dot + 1 == upper.size()) return stem.stem->default_value;
    // Tail symbols are substituted.
    Expr e;
    e.kind = ExprKind::compound;
    e.name = stem_name;
    e.tail = split_compound_tail(std::string_view(upper).substr(dot + 1));
    return compound_value(stem, derive_tail(e));
}

void Interpreter::set_variable(std::string_view name, Value value) {
    std::string upper = upper_case(name);
    size_t dot = upper.find('.');
    Expr e;
    e.name = upper;
    if (dot == std::string::npos) {
        e.kind = ExprKind::variable;
    } else if (dot + 1 == upper.size()) {
        e.kind = ExprKind::stem;
    } else {
        e.kind = ExprKind::compound;
        e.name = upper.substr(0, dot + 1);
        e.tail = split_compound_tail(std::string_view(upper).substr(dot + 1));
    }
    assign(e, std::move(value));
}

void Interpreter::drop_variable(std::string_view name) {
    std::string upper = upper_case(name);
    size_t dot = upper.find('.');
    if (dot == std::string::npos) {
        Variable& v = level_->variables->record(upper);
        v.value.reset();
        v.dropped = true;
        return;
    }
    auto stem = level_->variables->shared_record(upper.substr(0, dot + 1));
    if (dot + 1 == upper.size()) {
        drop_stem(*stem);
        return;
    }
    auto record = tail_record(stem, upper.substr(dot + 1));
    record->value.reset();
    record->dropped = true;
}

namespace {

bool is_arithmetic(Operator op) {
    return op >= Operator::add && op <= Operator::power;
}
bool is_normal_comparison(Operator op) {
    return op >= Operator::equal && op <= Operator::less_equal;
}
bool is_strict_comparison(Operator op) {
    return op >= Operator::strict_equal && op <= Operator::strict_less_equal;
}

// Whether a comparison holds for an order of -1, 0 or 1: bit order + 1 of the operator's mask.
// Kept inline and without branches, as every IF on two numbers ends here: one load from a table
// that every operator indexes.
[[gnu::always_inline]] inline bool comparison_holds(Operator op, int order) {
    constexpr uint8_t below = 1, same = 2, above = 4;
    static constexpr auto masks = [] {
        std::array<uint8_t, 32> m{};
        m.fill(below | same);  // <= and its strict form
        auto set = [&m](Operator a, Operator b, uint8_t mask) {
            m[static_cast<size_t>(a)] = mask;
            m[static_cast<size_t>(b)] = mask;
        };
        set(Operator::equal, Operator::strict_equal, same);
        set(Operator::not_equal, Operator::strict_not_equal, below | above);
        set(Operator::greater, Operator::strict_greater, above);
        set(Operator::less, Operator::strict_less, below);
        set(Operator::greater_equal, Operator::strict_greater_equal, same | above);
        return m;
    }();
    static_assert(static_cast<size_t>(Operator::logical_not) < masks.size());
    return (masks[static_cast<size_t>(op) & (masks.size() - 1)] >> (order + 1)) & 1;
}

// -1, 0 or 1 as a is below, equal to or above b, without branches.
[[gnu::always_inline]] inline int integer_order(int64_t a, int64_t b) {
    return static_cast<int>(a > b) - static_cast<int>(a < b);
}

int byte_order(std::string_view a, std::string_view b) {
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Machine arithmetic for operands below the bound; none when the result needs the decimal path.
[[gnu::always_inline]] inline std::optional<int64_t> integer_operation(Operator op, int64_t a, int64_t b,
                                                                       int64_t bound) {
    int64_t r = 0;
    switch (op) {
    case Operator::add: r = a + b; break;
    case Operator::subtract: r = a - b; break;
    case Operator::multiply:
        if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
        break;
    case Operator::integer_divide:
        if (b == 0) return std::nullopt;
        r = a / b;
        break;
    case Operator::remainder:
        if (b == 0) return std::nullopt;
        r = a % b;
        break;
    case Operator::divide:
        if (b == 0 || a % b != 0) return std::nullopt;
        r = a / b;
        break;
    default: return std::nullopt;
    }
    if (!within(r, bound)) return std::nullopt;
    return r;
}

// Both operands plain integers within the precision: + - * % // / and the normal comparisons
// are answered here, exactly as the full path answers them; none when that path is needed. The
// answer is a number or a truth, so that the caller makes its value once, in place.
struct IntegerAnswer {
    enum class Kind { none, number, truth } kind = Kind::none;
    int64_t n = 0;
};

[[gnu::always_inline]] inline IntegerAnswer integer_result(Operator op, const Value& left, const Value& right,
                                                           const LevelSettings::IntegerBounds& bounds) {
    if (op >= Operator::add && op < Operator::power) {
        int64_t bound = bounds.arithmetic;
        auto a = small_integer(left, bound);
        auto b = a ? small_integer(right, bound) : std::nullopt;
        if (!b) return {};
        if (auto r = integer_operation(op, *a, *b, bound)) return {IntegerAnswer::Kind::number, *r};
        return {};
    }
    if (is_normal_comparison(op)) {
        int64_t bound = bounds.comparison;
        auto a = small_integer(left, bound);
        auto b = a ? small_integer(right, bound) : std::nullopt;
        if (!b) return {};
        return {IntegerAnswer::Kind::truth, comparison_holds(op, integer_order(*a, *b))};
    }
    return {};
}

}  // namespace

// The common cases, a literal and a variable that has a value, are answered here with little
// to save; the rest goes to functions of their own, which keeps this frame small for deep
// recursion.
Value Interpreter::evaluate(const Expr& e) {
    switch (e.kind) {
    case ExprKind::literal:
        if (tracing() && settings_.trace == 'I') [[unlikely]]
            trace_value('L', e.value.view());
        return e.value;
    case ExprKind::variable: {
        const Variable& record = variable_record(e);
        if (record.value && !tracing()) [[likely]]
            return *record.value;
        return evaluate_variable(e);
    }
    case ExprKind::stem:
    case ExprKind::compound: return evaluate_compound(e);
    case ExprKind::call: return evaluate_call(e);
    case ExprKind::prefix: return evaluate_prefix(e);
    case ExprKind::binary: return evaluate_binary(e);
    }
    return e.value;
}

[[gnu::noinline]] Value Interpreter::evaluate_variable(const Expr& e) {
    const Variable& record = variable_record(e);
    if (record.value) {
        if (tracing_results()) [[unlikely]]
            trace_value('V', record.value->view());
        return *record.value;
    }
    if (tracing_results()) [[unlikely]]
        trace_value('L', e.name);
    return novalue(e, e.name);
}

[[gnu::noinline]] Value Interpreter::evaluate_compound(const Expr& e) {
    if (e.kind == ExprKind::compound && settings_.trace == 'I') [[unlikely]]
        trace_compound_name(e);
    if (auto v = fetch(e)) {
        if (tracing_results()) [[unlikely]]
            trace_value('V', v->view());
        return *v;
    }
    std::string name = e.kind == ExprKind::stem ? e.name : compound_name(e);
    if (tracing_results()) [[unlikely]]
        trace_value('L', name);
    return novalue(e, name);
}

[[gnu::noinline]] Value Interpreter::evaluate_prefix(const Expr& e) {
    Value operand = evaluate(*e.operands[0]);
    if (settings_.trace == 'I') [[unlikely]] {
        Value result = apply_prefix(e, operand);
        trace_value(e.op == Operator::logical_not ? 'U' : 'P', result.view());
        return result;
    }
    return apply_prefix(e, operand);
}

// The left operand is held by value while the right one is evaluated, so a function on the right
// that changes or drops the left's variable cannot change what the left operand was.
// A literal's value, or the value of a variable that has one, read in place without a copy; null
// when tracing must see the operand or the variable has no value.
[[gnu::always_inline]] inline const Value* Interpreter::value_in_place(const Expr& e) {
    if (e.kind == ExprKind::literal) return &e.value;
    if (e.kind != ExprKind::variable) return nullptr;
    const Variable& record = variable_record(e);
    return record.value ? &*record.value : nullptr;
}

// A literal that reads as a whole number keeps that number for as long as the program runs, so a
// variable beside one needs only its own value read.
[[gnu::noinline]] void Interpreter::find_operand_shape(const Expr& e) {
    const Expr& left = *e.operands[0];
    const Expr& right = *e.operands[1];
    e.shape = OperandShape::other;
    if (left.kind == ExprKind::variable && right.kind == ExprKind::literal) {
        if (auto n = right.value.integer()) {
            e.literal_integer = *n;
            e.shape = OperandShape::variable_literal;
        }
    } else if (left.kind == ExprKind::literal && right.kind == ExprKind::variable) {
        if (auto n = left.value.integer()) {
            e.literal_integer = *n;
            e.shape = OperandShape::literal_variable;
        }
    }
}

[[gnu::always_inline]] inline bool Interpreter::integers_at_hand(const Expr& e, int64_t& x, int64_t& y) {
    switch (e.shape) {
    case OperandShape::variable_literal: {
        const Value* a = variable_at_hand(*e.operands[0]);
        y = e.literal_integer;
        return a && a->known_integer(x);
    }
    case OperandShape::literal_variable: {
        const Value* b = variable_at_hand(*e.operands[1]);
        x = e.literal_integer;
        return b && b->known_integer(y);
    }
    case OperandShape::unknown: find_operand_shape(e); break;
    case OperandShape::other: break;
    }
    const Value* a = value_at_hand(*e.operands[0]);
    const Value* b = a ? value_at_hand(*e.operands[1]) : nullptr;
    return b && a->known_integer(x) && b->known_integer(y);
}

// Two integers already known, literals or variables, under + - * % // / or a normal comparison:
// answered here as the full path would answer them; anything else goes on to the full path.
[[gnu::noinline]] Value Interpreter::evaluate_binary_at_hand(const Expr& e) {
    if (!tracing()) [[likely]] {
        int64_t x = 0, y = 0;
        if (integers_at_hand(e, x, y)) {
            if (e.op >= Operator::add && e.op < Operator::power) {
                int64_t bound = settings_.integer_bounds.arithmetic;
                if (within(x, bound) && within(y, bound))
                    if (auto r = integer_operation(e.op, x, y, bound)) return Value::from_integer(*r);
            } else if (is_normal_comparison(e.op)) {
                int64_t bound = settings_.integer_bounds.comparison;
                if (within(x, bound) && within(y, bound)) return truth(comparison_holds(e.op, integer_order(x, y)));
            }
        }
    }
    return evaluate_binary_fully(e);
}

[[gnu::noinline]] Value Interpreter::evaluate_binary_fully(const Expr& e) {
    // Two operands that are literals or variables cannot change each other, so both are read in
    // place.
    if (!tracing() || !tracing_results()) [[likely]] {
        if (const Value* a = value_in_place(*e.operands[0])) {
            if (const Value* b = value_in_place(*e.operands[1])) {
                IntegerAnswer r = integer_result(e.op, *a, *b, settings_.integer_bounds);
                if (r.kind == IntegerAnswer::Kind::number) return Value::from_integer(r.n);
                if (r.kind == IntegerAnswer::Kind::truth) return truth(r.n != 0);
                return apply_operator(e, *a, *b);
            }
        }
    }
    Value left = evaluate_operation(*e.operands[0]);
    Value right = evaluate_operation(*e.operands[1]);
    return combine_operands(e, left, right);
}

// Neither operand is read in place, so both are evaluated first; the common answer, two computed
// integers under + - * % // /, is made here in a frame of its own, which holds the two values
// and little else.
[[gnu::noinline]] Value Interpreter::evaluate_binary_computed(const Expr& e) {
    Value left = evaluate_operation(*e.operands[0]);
    Value right = evaluate_operation(*e.operands[1]);
    int64_t x = 0, y = 0;
    if (e.op >= Operator::add && e.op < Operator::power && settings_.trace != 'I' && left.known_integer(x) &&
        right.known_integer(y)) [[likely]] {
        int64_t bound = settings_.integer_bounds.arithmetic;
        if (within(x, bound) && within(y, bound))
            if (auto r = integer_operation(e.op, x, y, bound)) return Value::from_integer(*r);
    }
    return combine_operands(e, left, right);
}

// What an operator makes of its two evaluated operands; the left one may become the result.
[[gnu::noinline]] Value Interpreter::combine_operands(const Expr& e, Value& left, Value& right) {
    if (settings_.trace != 'I') [[likely]] {
        IntegerAnswer r = integer_result(e.op, left, right, settings_.integer_bounds);
        if (r.kind == IntegerAnswer::Kind::number) return Value::from_integer(r.n);
        if (r.kind == IntegerAnswer::Kind::truth) return truth(r.n != 0);
        // The left operand is this evaluation's own: a join made just before ('a' || b || c) takes
        // the right one into its block when it has room.
        if (e.op == Operator::concat_abut || e.op == Operator::concat_blank) {
            bool blank = e.op == Operator::concat_blank;
            checked_size(left.size(), 1, right.size() + (blank ? 1 : 0));
            left.append(right.view(), blank);
            return std::move(left);
        }
    } else {
        Value result = apply_operator(e, left, right);
        bool logical = e.op == Operator::logical_and || e.op == Operator::logical_or || e.op == Operator::logical_xor;
        trace_value(logical ? 'U' : 'O', result.view());
        return result;
    }
    return apply_operator(e, left, right);
}

// The truth of IF, WHEN, WHILE and UNTIL: a comparison of two small integers read in place is
// answered without making its "1" or "0".
bool Interpreter::evaluate_condition(const Expr& e, TruthContext context) {
    if (e.kind == ExprKind::binary && is_normal_comparison(e.op) && !tracing()) [[likely]] {
        int64_t x = 0, y = 0;
        if (integers_at_hand(e, x, y)) {
            int64_t bound = settings_.integer_bounds.comparison;
            if (within(x, bound) && within(y, bound)) return comparison_holds(e.op, integer_order(x, y));
        }
    }
    return evaluate_condition_fully(e, context);
}

[[gnu::noinline]] bool Interpreter::evaluate_condition_fully(const Expr& e, TruthContext context) {
    if (e.kind == ExprKind::binary && is_normal_comparison(e.op) && (!tracing() || !tracing_results())) {
        const Value* a = value_in_place(*e.operands[0]);
        const Value* b = a ? value_in_place(*e.operands[1]) : nullptr;
        if (b) {
            int64_t bound = settings_.integer_bounds.comparison;
            auto x = small_integer(*a, bound);
            auto y = x ? small_integer(*b, bound) : std::nullopt;
            if (y) return comparison_holds(e.op, integer_order(*x, *y));
        }
    }
    return evaluated_condition(e, context);
}

[[gnu::noinline]] bool Interpreter::evaluated_condition(const Expr& e, TruthContext context) {
    return logical_value(evaluate(e), e, context);
}

Value Interpreter::apply_prefix(const Expr& e, const Value& operand) {
    {
        if (e.op == Operator::logical_not)
            return truth(!logical_value(operand, *e.operands[0], TruthContext::right_operand, "\\"));
        int digits = std::min(settings_.numeric.digits, 18);
        if (auto n = small_integer(operand, power_of_ten(digits))) {
            return Value::from_integer(e.op == Operator::minus ? -*n : *n);
        }
        DecimalNumber n =
            plus_number(number_of(operand, e.operands[0].get()), e.op == Operator::minus, settings_.numeric);
        if (static_cast<int64_t>(n.digits.size()) > settings_.numeric.digits)
            return Value::from_whole_number(std::move(n), settings_.numeric.form);
        return number_value(std::move(n));
    }
}

namespace {
// How a LOSTDIGITS description names an operand: a symbol or literal as written, a compound
// variable by its stem and tail symbols, anything else by its value.
std::string operand_text(const Expr& operand, const Value& value) {
    switch (operand.kind) {
    case ExprKind::variable:
    case ExprKind::stem: return operand.name;
    case ExprKind::literal: return value.text();
    case ExprKind::compound: {
        std::string name = operand.name;
        for (size_t k = 0; k < operand.tail.size(); ++k) {
            if (k) name.push_back('.');
            name += operand.tail[k].text;
        }
        return name;
    }
    default: return value.text();
    }
}
}  // namespace

void Interpreter::check_lost_digits(const DecimalNumber& n, const Expr& operand, const Value& value) {
    if (level_->trap(Condition::lostdigits).on && loses_digits(n, settings_.numeric.digits))
        raise_condition(Condition::lostdigits, operand_text(operand, value));
}

// Kept out of evaluate, so that the frames of deep recursion stay small.
[[gnu::noinline]] Value Interpreter::apply_operator(const Expr& e, const Value& left, const Value& right) {
    if (e.op == Operator::concat_abut || e.op == Operator::concat_blank) {
        std::string_view a = left.view(), b = right.view();
        std::string joined;
        bool blank = e.op == Operator::concat_blank;
        joined.reserve(checked_size(a.size(), 1, b.size() + (blank ? 1 : 0)));
        joined.append(a);
        if (blank) joined.push_back(' ');
        joined.append(b);
        return Value(joined);
    }
    const NumericSettings& numeric = settings_.numeric;
    if (is_arithmetic(e.op)) {
        int digits = std::min(numeric.digits, 18);
        int64_t bound = power_of_ten(digits);
        if (e.op != Operator::power) {
            auto a = small_integer(left, bound);
            auto b = a ? small_integer(right, bound) : std::nullopt;
            if (b) {
                if (auto r = integer_operation(e.op, *a, *b, bound)) return Value::from_integer(*r);
            }
        }
        if (e.op == Operator::multiply && numeric.digits >= long_number_digits) {
            if (auto product = word_product(left, right, numeric)) {
                if (product->exponent <= 18) return number_value(decimal_from_limbs(*product));
                return Value::from_limbs(std::move(*product), numeric.form);
            }
        }
        if (numeric.digits >= long_number_digits) {
            if (auto r = whole_limb_operation(e.op, left, right, numeric)) {
                if (r->exponent <= 18) return number_value(decimal_from_limbs(*r));
                return Value::from_limbs(std::move(*r), numeric.form);
            }
        }
        DecimalNumber a = number_of(left, e.operands[0].get());
        DecimalNumber b = number_of(right, e.operands[1].get());
        check_lost_digits(a, *e.operands[0], left);
        check_lost_digits(b, *e.operands[1], right);
        DecimalNumber r;
        switch (e.op) {
        case Operator::add: r = add_numbers(a, b, numeric); break;
        case Operator::subtract: r = subtract_numbers(a, b, numeric); break;
        case Operator::multiply: r = multiply_numbers(a, b, numeric); break;
        case Operator::divide: r = divide_numbers(a, b, DivisionKind::divide, numeric); break;
        case Operator::integer_divide: r = divide_numbers(a, b, DivisionKind::integer_divide, numeric); break;
        case Operator::remainder: r = divide_numbers(a, b, DivisionKind::remainder, numeric); break;
        default: r = power_numbers(a, b, numeric); break;
        }
        return number_value(std::move(r));
    }
    if (is_strict_comparison(e.op)) {
        std::string_view a = left.view(), b = right.view();
        if (e.op == Operator::strict_equal || e.op == Operator::strict_not_equal)
            return truth(comparison_holds(e.op, a == b ? 0 : 1));
        return truth(comparison_holds(e.op, byte_order(a, b)));
    }
    if (is_normal_comparison(e.op)) {
        int order;
        int compared = numeric.digits - numeric.fuzz;
        int64_t bound = power_of_ten(std::min(compared, 18));
        auto a = small_integer(left, bound);
        auto b = a ? small_integer(right, bound) : std::nullopt;
        if (b) {
            order = *a < *b ? -1 : *a > *b ? 1 : 0;
        } else if (auto by_size = limb_order(left, right)) {
            order = *by_size;
        } else {
            const DecimalNumber* x = left.exact_number();
            const DecimalNumber* y = x ? right.exact_number() : nullptr;
            if (y)
                order = compare_numbers(*x, *y, numeric);
            else if (option(strict_ansi) || option(strict_white_space_comparisons))
                order = byte_order(trim<is_blank>(left.view()), trim<is_blank>(right.view()));
            else
                order = byte_order(trim(left.view()), trim(right.view()));
        }
        return truth(comparison_holds(e.op, order));
    }
    bool a = logical_value(left, *e.operands[0], TruthContext::left_operand, e.name);
    bool b = logical_value(right, *e.operands[1], TruthContext::right_operand, e.name);
    bool r = e.op == Operator::logical_and ? (a && b) : e.op == Operator::logical_or ? (a || b) : (a != b);
    return truth(r);
}

}  // namespace orvane
