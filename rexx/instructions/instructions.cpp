// The instructions: one case of the clause interpreter for each, the longer ones in functions of
// their own.
#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "rexx/instructions/parse_template.h"
#include "rexx/memory/text_size.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/interpreter.h"
#include "rexx/values/characters.h"
#include "rexx/version.h"

namespace orvane {

namespace {

// The words of a text, for indirect DROP and EXPOSE lists.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_white_space(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_white_space(text[i])) ++i;
        if (i > start) words.push_back(upper_case(text.substr(start, i - start)));
    }
    return words;
}

}  // namespace

[[gnu::noinline]] Flow Interpreter::execute_watched(const Clause& clause) {
    // Labels before the instruction of a THEN, ELSE or WHEN do nothing but show in the trace.
    for (const auto& label : clause.leading_labels) execute_watched(*label);
    if (interpreting_ == 0) current_line_ = clause.line;
    current_clause_ = &clause;
    clause_time_.reset();
    if (settings_.trace != 'N' && settings_.trace != 'O') trace_clause(clause);
    return perform(clause);
}

// The instructions that loops and routines run most are dispatched here; the rest go to a
// function of their own, so that this one stays small and cheap to enter.
Flow Interpreter::perform(const Clause& clause) {
    switch (clause.kind) {
    case ClauseKind::nop:
    case ClauseKind::label: return Flow::next;
    case ClauseKind::assignment: execute_assignment(clause); return Flow::next;
    case ClauseKind::if_then: {
        bool condition = evaluate_condition(*clause.expression, TruthContext::if_clause);
        if (condition) return execute(*clause.then_branch);
        if (clause.else_branch) return execute(*clause.else_branch);
        return Flow::next;
    }
    case ClauseKind::do_group: return execute_do(clause);
    case ClauseKind::call: execute_call(clause); return Flow::next;
    case ClauseKind::return_:
        if (clause.expression) {
            // A variable or a literal, untraced, is copied straight from its place; anything else
            // is copied for the reason a call copies it back out: a computed integer is two words.
            const Value* at_hand = tracing() ? nullptr : value_at_hand(*clause.expression);
            if (at_hand) {
                return_value_ = *at_hand;
            } else {
                const Value value = evaluate_operation(*clause.expression);
                return_value_ = value;
            }
        } else {
            return_value_.reset();
        }
        if (level_->parent == nullptr) [[unlikely]]
            exit_run();
        return Flow::return_;
    case ClauseKind::procedure: execute_procedure(clause); return Flow::next;
    case ClauseKind::parse: execute_parse(clause); return Flow::next;
    default: return execute_instruction(clause);
    }
}

// RETURN at the outermost level ends the run as EXIT does.
[[gnu::noinline]] void Interpreter::exit_run() {
    throw ExitRequest{return_value_};
}

[[gnu::noinline]] Flow Interpreter::execute_instruction(const Clause& clause) {
    switch (clause.kind) {
    case ClauseKind::say:
        services_.say(clause.expression ? evaluate(*clause.expression).view() : std::string_view());
        return Flow::next;
    case ClauseKind::command: execute_command(clause); return Flow::next;
    case ClauseKind::select: return execute_select(clause);
    case ClauseKind::exit: {
        ExitRequest exit;
        if (clause.expression) exit.result = evaluate(*clause.expression);
        throw exit;
    }
    case ClauseKind::leave:
    case ClauseKind::iterate: {
        bool leave = clause.kind == ClauseKind::leave;
        if (loop_count() == 0) raise_error(28, leave ? 1 : 2);
        if (!clause.name.empty()) {
            bool found = false;
            for (size_t i = loops_base_; i < active_loops_.size(); ++i) {
                const Clause* loop = active_loops_[i];
                const Expr* control = loop->loop.control.get();
                if (control &&
                    (control->kind == ExprKind::compound ? compound_name(*control) : control->name) == clause.name)
                    found = true;
            }
            if (!found) raise_error(28, leave ? 3 : 4, {clause.name});
        }
        flow_name_ = clause.name;
        return leave ? Flow::leave : Flow::iterate;
    }
    case ClauseKind::signal: signal_to(Condition::error, clause.name, clause.line); return Flow::signal;
    case ClauseKind::signal_value: {
        std::string label = evaluate(*clause.expression).text();
        signal_to(Condition::error, label, clause.line);
        return Flow::signal;
    }
    case ClauseKind::signal_on:
    case ClauseKind::signal_off:
    case ClauseKind::call_on:
    case ClauseKind::call_off: {
        size_t index = 0;
        while (clause.name != condition_names[index]) ++index;
        Trap& trap = level_->own_trap(static_cast<Condition>(index));
        trap.on = clause.kind == ClauseKind::signal_on || clause.kind == ClauseKind::call_on;
        trap.by_signal = clause.kind == ClauseKind::signal_on || clause.kind == ClauseKind::signal_off;
        trap.running = false;
        trap.label = trap.on ? upper_case(clause.label) : condition_names[index];
        if (trap.on) trap.label = clause.label;
        return Flow::next;
    }
    case ClauseKind::interpret: return interpret_text(evaluate(*clause.expression).text());
    case ClauseKind::drop:
        for (size_t i = 0; i < clause.names.size(); ++i) {
            const Expr& name = *clause.names[i];
            if (clause.indirect[i]) {
                Value list = evaluate(name);
                for (const std::string& word : words_of(list.view())) drop_variable(word);
            } else if (name.kind == ExprKind::compound) {
                drop_variable(compound_name(name));
            } else {
                drop_variable(name.name);
            }
        }
        return Flow::next;
    case ClauseKind::upper:
        if (option(strict_ansi)) raise_error(90, 2, {"UPPER"});
        for (size_t i = 0; i < clause.names.size(); ++i) {
            const Expr& name = *clause.names[i];
            if (clause.indirect[i]) {
                Value list = evaluate(name);
                for (const std::string& word : words_of(list.view()))
                    if (std::optional<Value> v = variable_value(word)) set_variable(word, Value(upper_case(v->view())));
                continue;
            }
            if (name.kind == ExprKind::stem) raise_error(32, 0);
            // An unset variable is traced and offered to NOVALUE, and stays unset.
            Value v = evaluate(name);
            if (fetch(name)) assign(name, Value(upper_case(v.view())));
        }
        return Flow::next;
    case ClauseKind::push:
    case ClauseKind::queue:
        services_.push(clause.expression ? evaluate(*clause.expression).view() : std::string_view(),
                       clause.kind == ClauseKind::push);
        return Flow::next;
    case ClauseKind::numeric_digits:
    case ClauseKind::numeric_fuzz:
    case ClauseKind::numeric_form: execute_numeric(clause); return Flow::next;
    case ClauseKind::options: {
        const Value words = evaluate(*clause.expression);
        own_settings().options = apply_options(settings_.options, words.view());
        return Flow::next;
    }
    case ClauseKind::address: execute_address(clause); return Flow::next;
    case ClauseKind::trace: execute_trace(clause); return Flow::next;
    default: return Flow::next;
    }
}

// Kept out of execute, so that the frames of deep recursion stay small.
[[gnu::noinline]] void Interpreter::execute_assignment(const Clause& clause) {
    const Expr& target = *clause.target;
    const Expr& value = *clause.expression;
    // v = v || x appends in place when v holds the only reference to its text; traced results
    // take the general path, which shows every step.
    if (target.kind == ExprKind::variable && value.kind == ExprKind::binary && value.op == Operator::concat_abut &&
        value.operands[0]->kind == ExprKind::variable && value.operands[0]->name == target.name &&
        (value.operands[1]->kind == ExprKind::literal || value.operands[1]->kind == ExprKind::variable) &&
        !tracing_results()) {
        Value tail = evaluate(*value.operands[1]);
        Variable& record = variable_record(target);
        if (record.value) {
            checked_size(record.value->size(), 1, tail.size());
            Value text = std::move(*record.value);
            record.value.reset();
            text.append(tail.view());
            record.value = std::move(text);
            return;
        }
    }
    assign(target, evaluate(value));
}

void Interpreter::execute_numeric(const Clause& clause) {
    NumericSettings& numeric = own_settings().numeric;
    if (clause.kind == ClauseKind::numeric_form) {
        if (!clause.expression) {
            numeric.form = clause.engineering ? NumericForm::engineering : NumericForm::scientific;
            return;
        }
        std::string text = upper_case(evaluate(*clause.expression).view());
        if (text == "SCIENTIFIC" || text == "S")
            numeric.form = NumericForm::scientific;
        else if (text == "ENGINEERING" || text == "E")
            numeric.form = NumericForm::engineering;
        else
            raise_error(33, 0);
        return;
    }
    bool digits = clause.kind == ClauseKind::numeric_digits;
    int64_t n = digits ? 9 : 0;
    if (clause.expression) {
        Value v = evaluate(*clause.expression);
        n = whole_number(v, 26, digits ? 5 : 6);
        if (n < 0) raise_error(26, digits ? 5 : 6, {v.text()});
    }
    if (digits) {
        if (n <= numeric.fuzz) raise_error(33, 1, {n, static_cast<int64_t>(numeric.fuzz)});
        if (n > largest_digits) raise_error(33, 2, {n, largest_digits});
        numeric.digits = static_cast<int>(n);
    } else {
        if (n >= numeric.digits) raise_error(33, 1, {static_cast<int64_t>(numeric.digits), n});
        numeric.fuzz = static_cast<int>(n);
    }
    settings_.numeric_changed();
}

Flow Interpreter::execute_select(const Clause& clause) {
    bool tracing = settings_.trace != 'N' && settings_.trace != 'O';
    for (const WhenBranch& when : clause.whens) {
        if (!when.condition) continue;  // a label among the WHENs
        current_line_ = interpreting_ ? current_line_ : when.line;
        if (tracing) [[unlikely]]
            trace_place({.line = when.line, .start = when.source_start});
        // Left set when the test fails with an error, for the traceback printed after it; a
        // SELECT in a function that the test calls puts back the one it found.
        const Clause* outer_when_of = std::exchange(testing_when_of_, &clause);
        size_t outer_when_start = std::exchange(testing_when_start_, when.source_start);
        bool chosen = evaluate_condition(*when.condition, TruthContext::when_clause);
        testing_when_of_ = outer_when_of;
        testing_when_start_ = outer_when_start;
        if (chosen) return execute(*when.action);
    }
    if (!clause.otherwise) raise_error(7, 0);
    if (tracing) [[unlikely]]
        trace_place(clause.otherwise_place);
    return run_block(*clause.otherwise);
}

// The step of a simple control variable that holds a whole number, by a whole step, while the sum
// stays within the precision: made on the variable's record in place. False when the step needs the
// general path (a compound or unset variable, a decimal, a sum beyond DIGITS, TRACE I).
bool Interpreter::step_in_place(const Loop& loop, const std::optional<Value>& by) {
    if (loop.control->kind != ExprKind::variable || settings_.trace == 'I') return false;
    Variable& record = variable_record(*loop.control);
    if (!record.value) return false;
    auto c = record.value->integer();
    auto b = by ? by->integer() : std::optional<int64_t>(1);
    int64_t bound = power_of_ten(settings_.numeric.digits);
    if (!c || !b || *c >= bound || *c <= -bound || *b >= bound || *b <= -bound || *c + *b >= bound || *c + *b <= -bound)
        return false;
    record.value = Value::from_integer(*c + *b);
    record.dropped = false;
    return true;
}

Flow Interpreter::execute_do(const Clause& clause) {
    const Loop& loop = clause.loop;
    if (loop.kind == LoopKind::once) return run_block(clause.body);

    int64_t count = -1;  // repetitions left, for DO n and FOR
    std::optional<Value> to, by;
    bool descending = false;
    if (loop.kind == LoopKind::count) {
        Value v = evaluate(*loop.count);
        count = whole_number(v, 26, 2);
        if (count < 0) raise_error(33, 0);
    }
    if (loop.kind == LoopKind::controlled) {
        Value start = evaluate(*loop.start);
        if (!start.integer()) number_of(start, loop.start.get());
        for (char which : loop.order) {
            if (which == 'T') {
                to = evaluate(*loop.to);
                if (!to->integer()) number_of(*to, loop.to.get());
            } else if (which == 'B') {
                by = evaluate(*loop.by);
                if (!by->integer()) number_of(*by, loop.by.get());
            } else {
                Value v = evaluate(*loop.for_count);
                count = whole_number(v, 26, 3);
                if (count < 0) raise_error(33, 0);
            }
        }
        // The start value is kept as its number's text.
        DecimalNumber s = number_of(start, loop.start.get());
        assign(*loop.control, start.integer() ? Value::from_integer(*start.integer())
                                              : number_value(add_numbers(s, DecimalNumber{}, settings_.numeric)));
        if (by) {
            DecimalNumber b = number_of(*by, loop.by.get());
            descending = b.negative && !b.is_zero();
        }
    }
    active_loops_.push_back(&clause);
    struct PopLoop {
        std::vector<const Clause*>& loops;
        size_t size;
        ~PopLoop() {
            if (loops.size() >= size) loops.resize(size - 1);
        }
    } pop{active_loops_, active_loops_.size()};

    auto control_name = [&] {
        return loop.control->kind == ExprKind::compound ? compound_name(*loop.control) : loop.control->name;
    };
    bool first = true;
    while (true) {
        // The end of each pass shows the END clause, and the DO clause again at the depth of the
        // loop itself; then the UNTIL test and the step.
        if (!first) {
            // The UNTIL test and the step belong to the DO clause, and its errors name it.
            current_clause_ = &clause;
            if (interpreting_ == 0) current_line_ = clause.line;
            if (settings_.trace != 'N' && settings_.trace != 'O') [[unlikely]] {
                trace_place(clause.end_place);
                trace_place({.line = clause.line, .start = clause.source_start}, -1);
            }
            if (loop.until_condition) {
                clause_time_.reset();
                if (evaluate_condition(*loop.until_condition, TruthContext::until_clause)) break;
            }
        }
        if (!first && loop.kind == LoopKind::controlled && !step_in_place(loop, by)) {
            // Step the control variable.
            auto fetched = fetch(*loop.control);
            Value current = fetched ? std::move(*fetched) : Value(control_name());
            Value next;
            auto c = current.integer();
            int64_t bound = power_of_ten(settings_.numeric.digits);
            auto b = by ? by->integer() : std::optional<int64_t>(1);
            if (c && b && *c<bound&& * c> - bound && *b<bound&& * b> - bound && *c + *b<bound&& * c + *b> - bound) {
                next = Value::from_integer(*c + *b);
            } else {
                // The step is an addition, and its operands may lose digits as any other's.
                DecimalNumber cn = number_of(current, nullptr);
                check_lost_digits(cn, *loop.control, current);
                DecimalNumber stepped;
                if (by) {
                    DecimalNumber bn = number_of(*by, loop.by.get());
                    check_lost_digits(bn, *loop.by, *by);
                    stepped = add_numbers(cn, bn, settings_.numeric);
                } else {
                    stepped = increment_number(cn, settings_.numeric);
                }
                round_number(stepped, settings_.numeric.digits);
                next = number_value(stepped);
            }
            if (settings_.trace == 'I') [[unlikely]]
                trace_value('V', next.view());
            assign(*loop.control, next);
        }
        first = false;
        if (loop.kind == LoopKind::controlled && to) {
            // A simple control variable is read in place; any other is fetched.
            std::optional<Value> fetched;
            const Value* current = nullptr;
            if (loop.control->kind == ExprKind::variable) {
                const Variable& record = variable_record(*loop.control);
                if (record.value) current = &*record.value;
            }
            if (!current) {
                fetched = fetch(*loop.control);
                if (!fetched) fetched = Value(control_name());
                current = &*fetched;
            }
            auto c = current->integer(), t = to->integer();
            int order;
            int64_t compare_bound = power_of_ten(settings_.numeric.digits - settings_.numeric.fuzz);
            if (c && t && *c<compare_bound&& * c> - compare_bound && *t<compare_bound&& * t> - compare_bound)
                order = *c < *t ? -1 : *c > *t ? 1 : 0;
            else
                order = compare_numbers(number_of(*current, nullptr), number_of(*to, nullptr), settings_.numeric);
            if (descending ? order < 0 : order > 0) break;
        }
        if (count >= 0) {
            if (count == 0) break;
            --count;
        }
        if (loop.while_condition) {
            clause_time_.reset();
            if (!evaluate_condition(*loop.while_condition, TruthContext::while_clause)) break;
        }
        Flow flow = run_block(clause.body);
        if (flow == Flow::leave || flow == Flow::iterate) {
            bool mine = flow_name_.empty() || (loop.control && control_name() == flow_name_);
            if (!mine) return flow;
            flow_name_.clear();
            // The target loop's DO clause shows where control goes: a LEAVE shows it at the loop's
            // own depth, which it has left, an ITERATE inside the body it goes on with.
            if (settings_.trace != 'N' && settings_.trace != 'O') [[unlikely]]
                trace_place({.line = clause.line, .start = clause.source_start}, flow == Flow::leave ? -1 : 0);
            if (flow == Flow::leave) break;
        } else if (flow != Flow::next) {
            return flow;
        }
    }
    return Flow::next;
}

void Interpreter::execute_procedure(const Clause& clause) {
    if (!level_->procedure_allowed || level_->parent == nullptr) raise_error(17, 1);
    level_->procedure_allowed = false;
    VariableTable& own = level_->borrow_variables(spare_table(level_->number));
    if (!clause.names.empty()) expose_names(clause, own);
    level_->use_own_variables();
}

// The longest word an indirect EXPOSE list may hold.
constexpr size_t max_exposed_word = 63;

// PROCEDURE EXPOSE: the caller's records of the names go into the level's own table.
[[gnu::noinline]] void Interpreter::expose_names(const Clause& clause, VariableTable& own) {
    VariableTable& caller = *level_->variables;
    auto expose = [&](const std::string& name) {
        size_t dot = name.find('.');
        if (dot == std::string::npos || dot + 1 == name.size()) {
            own.share(name, caller.shared_record(name));
            return;
        }
        // One element: the caller's stem keeps its default for it.
        auto caller_stem = caller.shared_record(name.substr(0, dot + 1));
        auto record = tail_record(caller_stem, name.substr(dot + 1));
        own.record(name.substr(0, dot + 1)).stem->tails[name.substr(dot + 1)] = record;
    };
    for (size_t i = 0; i < clause.names.size(); ++i) {
        const Expr& name = *clause.names[i];
        std::string full = name.name;
        if (name.kind == ExprKind::compound) {
            // The tail is derived from what is exposed so far, so that EXPOSE I A.I shares A.(I).
            for (size_t k = 0; k < name.tail.size(); ++k) {
                const TailPart& part = name.tail[k];
                if (k) full.push_back('.');
                Variable* v = part.is_constant ? nullptr : own.find(part.text);
                full += v && v->value ? std::string(v->value->view()) : part.text;
            }
        }
        expose(full);
        if (clause.indirect[i]) {
            auto list = caller.find(full);
            if (list && list->value)
                for (const std::string& word : words_of(list->value->view())) {
                    if (word.size() > max_exposed_word) raise_error(30, 0);
                    expose(upper_case(word));
                }
        }
    }
}

void Interpreter::execute_call(const Clause& clause) {
    ArgumentScope arguments(*this);
    evaluate_arguments(clause.arguments, arguments.list());
    Expr call;
    call.kind = ExprKind::call;
    call.name = clause.name;
    call.quoted_name = clause.indirect[0];
    call.target = clause.target_kind;
    call.builtin = clause.builtin;
    call.label_index = clause.label_index;
    call.lookup_generation = clause.lookup_generation;
    call.gate_passed = clause.gate_passed;
    auto result = call_function(call, arguments.list(), false);
    clause.target_kind = call.target;
    clause.builtin = call.builtin;
    clause.label_index = call.label_index;
    clause.lookup_generation = call.lookup_generation;
    clause.gate_passed = call.gate_passed;
    set_special(Special::result, std::move(result));
}

void Interpreter::execute_command(const Clause& clause) {
    run_command(clause, level_->environment(), evaluate(*clause.expression));
}

namespace {

// RC as the command gave it. A return code written as the plain digits of its number is held as
// that number, which needs no text until someone reads one, as most programs never do.
Value return_code(const CommandOutcome& outcome) {
    if (outcome.rc_text.empty()) return Value::from_integer(outcome.rc);
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, outcome.rc).ptr;
    if (outcome.rc_text == std::string_view(digits, static_cast<size_t>(end - digits)))
        return Value::from_integer(outcome.rc);
    return Value(outcome.rc_text);
}

}  // namespace

// Sends a command to an environment, sets RC and .RS and raises FAILURE or ERROR: only the trap
// of that one condition is asked.
// The environment is a copy of its own: the command may change the level's while it runs.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Interpreter::run_command(const Clause& clause, Value environment, const Value& command) {
    CommandOutcome outcome = clause.redirection
                                 ? services_.redirected_command(environment.view(), command.view(), *clause.redirection)
                                 : services_.command(environment.view(), command.view());
    bool failed = outcome.failure;
    bool erred = !failed && outcome.error.value_or(outcome.rc != 0);
    std::optional<Condition> raised;
    if (failed || erred) raised = failed ? Condition::failure : Condition::error;
    report_command_result(&clause, command.view(), return_code(outcome), outcome.rc, raised);
    if (outcome.report_streams) outcome.report_streams();
}

// RC and .RS after a command, or after an external routine that failed, and the condition raised.
void Interpreter::report_command_result(const Clause* clause, std::string_view description, Value rc_value, int rc,
                                        std::optional<Condition> raised) {
    set_special(Special::rc, std::move(rc_value));
    set_special(Special::rs, Value::from_integer(!raised ? 0 : *raised == Condition::failure ? -1 : 1));
    if (!raised) return;
    if (clause) trace_command_rc(*clause, rc);
    raise_condition(*raised, std::string(description), rc);
}

void Interpreter::execute_address(const Clause& clause) {
    if (clause.target) {
        if (clause.parenthesised && option(strict_ansi)) raise_error(90, 2, {"ADDRESS \"(\"...\")\""});
        {
            ProcedureLevel::Inherited& own = level_->own_inherited();
            own.previous_environment = own.environment;
        }
        Value environment(evaluate(*clause.target).view());
        level_->own_inherited().environment = std::move(environment);
        if (clause.redirection) services_.set_redirection(level_->environment().view(), *clause.redirection);
        return;
    }
    if (clause.name.empty()) {
        ProcedureLevel::Inherited& own = level_->own_inherited();
        std::swap(own.environment, own.previous_environment);
        return;
    }
    if (!clause.expression) {
        if (clause.redirection) services_.set_redirection(clause.name, *clause.redirection);
        ProcedureLevel::Inherited& own = level_->own_inherited();
        own.previous_environment = own.environment;
        own.environment = clause.name;
        return;
    }
    run_command(clause, clause.name, evaluate(*clause.expression));
}

namespace {

// Hands the pieces of a PARSE to the program's variables.
class ParseTargets final : public TemplateActions {
public:
    ParseTargets(Interpreter& interpreter, const Clause& clause) : interpreter_(interpreter), clause_(clause) {
        caseless = clause.parse_caseless;
    }
    void assign(const TemplateItem& target, std::string_view piece) override {
        // A placeholder's piece is only seen when it is traced.
        bool traced = interpreter_.tracing_results();
        if (target.kind == TemplateItemKind::placeholder && !traced) return;
        Value value = clause_.parse_upper   ? Value(upper_case(piece))
                      : clause_.parse_lower ? Value(lower_case(piece))
                                            : Value(piece);
        if (traced) interpreter_.trace_value(target.kind == TemplateItemKind::placeholder ? '.' : '>', value.view());
        if (target.kind == TemplateItemKind::target) interpreter_.assign(*target.target, std::move(value));
    }
    std::string evaluate(const Expr& e) override { return interpreter_.evaluate(e).text(); }
    int64_t whole_number(const std::string& text) override { return interpreter_.whole_number(Value(text), 26, 4); }

private:
    Interpreter& interpreter_;
    const Clause& clause_;
};

}  // namespace

void Interpreter::execute_parse(const Clause& clause) {
    // PARSE ARG N, the most common form, takes the argument's value itself: no copy, and a number
    // stays a number.
    if (clause.parse_source == ParseSource::arg && clause.items.size() == 1 &&
        clause.items[0].kind == TemplateItemKind::target && !clause.parse_lower && !clause.parse_caseless &&
        (!tracing() || !tracing_results()) && !level_->arguments().empty() && level_->arguments()[0]) {
        const Value& argument = *level_->arguments()[0];
        const Expr& target = *clause.items[0].target;
        if (!clause.parse_upper || argument.integer()) {
            if (target.kind == ExprKind::variable) {
                Variable& record = variable_record(target);
                record.value = argument;
                record.dropped = false;
            } else {
                assign(target, argument);
            }
            return;
        }
    }
    parse_with_items(clause);
}

// Every other PARSE, kept apart so that the common one above stays cheap to enter.
[[gnu::noinline]] void Interpreter::parse_with_items(const Clause& clause) {
    if ((clause.parse_lower || clause.parse_caseless) && option(strict_ansi))
        raise_error(90, 2, {clause.parse_lower ? "PARSE LOWER" : "PARSE CASELESS"});
    // Every source but ARG is one string, which the template's first part takes.
    std::optional<Value> owned;
    const ArgumentView* arguments = nullptr;
    switch (clause.parse_source) {
    case ParseSource::arg: arguments = &level_->arguments(); break;
    case ParseSource::pull: owned.emplace(services_.pull().value_or("")); break;
    case ParseSource::linein: owned.emplace(services_.read_input_line().value_or("")); break;
    case ParseSource::source: owned.emplace(source_description(request_.call_type, request_.name)); break;
    case ParseSource::version: owned.emplace(version_text); break;
    case ParseSource::value:
    case ParseSource::var: owned.emplace(evaluate(*clause.expression)); break;
    }
    auto source_of = [&](size_t part) -> std::string_view {
        if (arguments) {
            if (part < arguments->size() && (*arguments)[part]) return (*arguments)[part]->view();
            return {};
        }
        return part == 0 && owned ? owned->view() : std::string_view();
    };
    ParseTargets targets(*this, clause);
    size_t begin = 0, part = 0;
    const auto& items = clause.items;
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].kind == TemplateItemKind::comma) {
            parse_with_template(source_of(part), items, begin, i, targets);
            begin = i + 1;
            ++part;
        }
    }
}

}  // namespace orvane
