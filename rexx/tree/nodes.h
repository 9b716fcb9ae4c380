// The parsed program: expressions and clauses as the parser builds them and the clause interpreter
// runs them. Nodes own their children; a node may cache what it resolved on first use (a literal's
// number, a symbol's variable, a call's target) because a program is run many times.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rexx/arith/decimal.h"
#include "rexx/memory/pool.h"
#include "rexx/run/services.h"
#include "rexx/values/hashes.h"
#include "rexx/values/value.h"

namespace orvane {

struct Variable;
struct BuiltinFunction;

// Where a truth value is read; the finer texts of error 34 say which.
enum class TruthContext { if_clause = 1, when_clause, while_clause, until_clause, left_operand, right_operand };

enum class ExprKind {
    literal,   // a string or a constant symbol
    variable,  // a simple symbol
    stem,      // a stem symbol: X.
    compound,  // X.tail
    call,      // a function call
    prefix,    // + - \ applied to one operand
    binary,    // every infix operator
};

enum class Operator {
    none,
    add,
    subtract,
    multiply,
    divide,
    integer_divide,
    remainder,
    power,
    concat_blank,
    concat_abut,
    equal,
    not_equal,
    greater,
    less,
    greater_equal,
    less_equal,
    strict_equal,
    strict_not_equal,
    strict_greater,
    strict_less,
    strict_greater_equal,
    strict_less_equal,
    logical_and,
    logical_or,
    logical_xor,
    plus,
    minus,
    logical_not,
};

// One part of a compound symbol's tail: a constant (digits, empty) or a variable's name.
struct TailPart {
    std::string text;
    bool is_constant = true;
    mutable int32_t slot = -1;  // a variable's slot in the run, found on first use
};

// The parts of a compound symbol's tail (the text after the stem's point), cut at each point. A
// run of constant parts is one part: the tail of A.1.5.X is "1.5" and X.
std::vector<TailPart> split_compound_tail(std::string_view tail);

enum class CallTarget { unresolved, internal, builtin, external };

// What a binary operator's operands are, found on its first evaluation: a simple variable beside
// a literal that is a whole number lets the integer path read the literal's integer from the node.
enum class OperandShape : uint8_t { unknown, other, variable_literal, literal_variable };

struct Expr : PoolAllocated {
    ExprKind kind = ExprKind::literal;
    Operator op = Operator::none;
    std::string name;  // symbol name, function name or the operator's text
    Value value;       // a literal's value
    std::vector<TailPart> tail;
    std::vector<std::unique_ptr<Expr>> operands;  // operands or arguments; a null argument is omitted
    bool quoted_name = false;                     // a function named by a string skips internal labels
    bool special = false;                         // .RC and the other dotted names of the run
    // An argument of literals and concatenations, computed when parsed: `value` is its result and
    // the only operand the expression as written, which a pre-parsed image keeps.
    bool folded = false;
    int line = 0;

    // Caches filled on first use.
    mutable std::optional<DecimalNumber> number;  // a literal's number
    mutable bool number_checked = false;
    mutable int32_t slot = -1;  // a variable's or stem's slot in the run (not for the dotted names)
    mutable CallTarget target = CallTarget::unresolved;
    mutable const BuiltinFunction* builtin = nullptr;
    mutable size_t label_index = 0;
    mutable uint64_t lookup_generation = 0;  // of the lookup that resolved a built-in or external target
    mutable bool gate_passed = false;        // a gated built-in kept under OPTIONS CACHEEXT: not tested again
    mutable OperandShape shape = OperandShape::unknown;  // a binary operator's
    mutable int64_t literal_integer = 0;                 // the literal operand's, for the shapes with one
};

// A symbol as it was written: the name, and for a compound the stem and its tail parts.
std::string symbol_text(const Expr& symbol);

enum class ClauseKind {
    nop,
    label,
    assignment,
    command,
    say,
    address,
    call,
    call_on,
    call_off,
    do_group,
    drop,
    exit,
    if_then,
    interpret,
    iterate,
    leave,
    numeric_digits,
    numeric_fuzz,
    numeric_form,
    options,
    parse,
    procedure,
    push,
    queue,
    return_,
    select,
    signal,
    signal_value,
    signal_on,
    signal_off,
    trace,
    upper,
};

enum class ParseSource { arg, pull, linein, source, value, var, version };

enum class TemplateItemKind {
    target,
    placeholder,
    literal,
    variable_pattern,
    absolute,
    relative_plus,
    relative_minus,
    comma
};

struct TemplateItem {
    TemplateItemKind kind = TemplateItemKind::target;
    std::unique_ptr<Expr> target;    // the variable of a target or a variable pattern
    std::string text;                // a literal pattern
    std::unique_ptr<Expr> position;  // a positional pattern's number or (expression)
};

enum class LoopKind { once, forever, count, controlled, over_conditions };

struct Clause;
using Block = std::vector<std::unique_ptr<Clause>>;

struct Loop {
    LoopKind kind = LoopKind::once;
    std::unique_ptr<Expr> control;  // the control variable (simple or compound)
    std::unique_ptr<Expr> start, to, by, for_count, count;
    std::unique_ptr<Expr> while_condition, until_condition;
    // The order TO, BY and FOR were written in decides the order they are evaluated.
    std::vector<char> order;
};

// Where a clause that has no record of its own (WHEN, OTHERWISE, END) stands, for tracing.
struct SourcePlace {
    int line = 0;
    size_t start = 0;
};

// One entry of a SELECT's list: a WHEN, or a label written among them (no condition, the label
// as its action).
struct WhenBranch {
    std::unique_ptr<Expr> condition;
    std::unique_ptr<Clause> action;
    std::vector<std::unique_ptr<Clause>> labels_before_then;
    int line = 0;
    size_t source_start = 0;
};

struct Clause : PoolAllocated {
    ClauseKind kind = ClauseKind::nop;
    int line = 0;
    size_t source_start = 0, source_end = 0;  // the clause's text in the source

    std::unique_ptr<Expr> target;                  // assignment's variable; NUMERIC and the like use expression
    std::unique_ptr<Expr> expression;              // most clauses' expression
    std::string name;                              // label, environment, routine, condition, keyword
    std::string label;                             // NAME label of CALL ON and SIGNAL ON
    std::vector<std::unique_ptr<Expr>> arguments;  // CALL arguments
    std::vector<std::unique_ptr<Expr>> names;      // DROP, PROCEDURE EXPOSE, UPPER
    std::vector<bool> indirect;                    // (list) entries of DROP and EXPOSE

    // PARSE, ARG, PULL
    ParseSource parse_source = ParseSource::arg;
    bool parse_upper = false, parse_lower = false, parse_caseless = false;
    std::vector<TemplateItem> items;

    // DO, SELECT, IF
    Loop loop;
    Block body;
    std::vector<WhenBranch> whens;
    std::unique_ptr<Block> otherwise;
    SourcePlace otherwise_place, end_place;  // the OTHERWISE of a SELECT; the END of a DO
    std::unique_ptr<Clause> then_branch, else_branch;
    Block labels_before_then;  // IF
    // Labels written before the one instruction of a THEN, an ELSE or a WHEN; they belong to it.
    Block leading_labels;
    bool in_group = false;                   // a label inside DO, SELECT or IF cannot be reached
    std::optional<Redirection> redirection;  // ADDRESS ... WITH
    std::string end_name;                    // the symbol written after a DO's END
    bool pull_instruction = false;           // PULL, which runs as PARSE UPPER PULL
    bool engineering = false;
    bool parenthesised = false;  // ADDRESS (expression), as against ADDRESS VALUE

    // For a label: the first clause after the labels that start there, found on the first call
    // through it; 0 until then.
    mutable size_t body_start = 0;
    // For a label: how many of the clauses at its body_start a call runs itself, found with it: 1
    // for a PROCEDURE without EXPOSE, 2 when PARSE ARG of one simple variable follows it.
    mutable uint8_t entry_clauses = 0;
    // For a label whose PARSE ARG a call runs: that clause's target, and whether it is PARSE UPPER.
    mutable const Expr* entry_target = nullptr;
    mutable bool entry_upper = false;

    // Caches for CALL.
    mutable CallTarget target_kind = CallTarget::unresolved;
    mutable const BuiltinFunction* builtin = nullptr;
    mutable size_t label_index = 0;
    mutable uint64_t lookup_generation = 0;  // of the lookup that resolved a built-in or external target
    mutable bool gate_passed = false;        // a gated built-in kept under OPTIONS CACHEEXT: not tested again
    mutable OperandShape shape = OperandShape::unknown;  // a binary operator's
    mutable int64_t literal_integer = 0;                 // the literal operand's, for the shapes with one
};

struct ParsedProgram {
    std::string source;
    std::vector<std::string_view> lines;  // for SOURCELINE and tracing
    Block clauses;
    // First occurrence of each label, upper case, to its index in `clauses`.
    // Labels match ignoring case.
    std::unordered_map<std::string, size_t, CaselessTextHash, CaselessTextEqual> labels;
    std::unordered_map<std::string, bool, CaselessTextHash, CaselessTextEqual> labels_in_groups;
};

}  // namespace orvane
