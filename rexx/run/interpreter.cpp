#include "rexx/run/interpreter.h"

#include <sys/resource.h>

#include <algorithm>

#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/parse/parser.h"

namespace orvane {

namespace {

volatile std::sig_atomic_t pending_signal = 0;

const char* signal_name(int number) {
    if (number == SIGINT) return "SIGINT";
    if (number == SIGTERM) return "SIGTERM";
    if (number == SIGHUP) return "SIGHUP";
    return "";
}

// How deep the C++ stack may grow under one run before calls are refused with error 11.
size_t usable_stack() {
    rlimit limit{};
    size_t total = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) total = limit.rlim_cur;
    return total - total / 8 - (256u << 10);
}

}  // namespace

// Makes a level current for as long as the scope lives: a routine call, an external run.
class LevelScope {
public:
    LevelScope(Interpreter& interpreter, ProcedureLevel& level)
        : interpreter_(interpreter), saved_(interpreter.level_), saved_loops_(std::move(interpreter.active_loops_)) {
        interpreter.level_ = &level;
        interpreter.active_loops_.clear();
        ++interpreter.call_depth_;
    }
    ~LevelScope() {
        interpreter_.level_ = saved_;
        interpreter_.active_loops_ = std::move(saved_loops_);
        --interpreter_.call_depth_;
    }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    Interpreter& interpreter_;
    ProcedureLevel* saved_;
    std::vector<const Clause*> saved_loops_;
};

void Interpreter::request_halt(int signal_number) {
    pending_signal = signal_number;
}

Interpreter::Interpreter(const RunRequest& request, RunServices& services) : request_(request), services_(services) {}
Interpreter::~Interpreter() = default;

void Interpreter::check_stack() {
    char here;
    if (stack_base_ && static_cast<size_t>(stack_base_ - &here) > stack_limit_) raise_error(11, 0);
}

RunResult Interpreter::run() {
    char base;
    stack_base_ = &base;
    stack_limit_ = usable_stack();
    ProcedureLevel first;
    first.variables = std::make_shared<VariableTable>();
    first.options = initial_options();
    first.environment = request_.environment;
    first.previous_environment = request_.environment;
    first.arguments.assign(request_.arguments.begin(), request_.arguments.end());
    first.called_as_function = request_.call_type == CallType::function;
    for (Condition c : {Condition::error, Condition::failure, Condition::halt, Condition::novalue, Condition::notready,
                        Condition::syntax, Condition::lostdigits})
        first.traps[static_cast<size_t>(c)].label = condition_names[static_cast<size_t>(c)];
    level_ = &first;
    RunResult result;
    try {
        program_ = parse_program(request_.source, {.line_comments = option_on(first.options, single_line_comments) &&
                                                                    !option_on(first.options, strict_ansi)});
        Flow flow = run_routine(0);
        (void)flow;
        if (return_value_) result.result = return_value_->text();
    } catch (ExitRequest& exit) {
        if (exit.result) result.result = exit.result->text();
    } catch (RexxError& error) {
        report_error(error);
        result.status = -error.number;
        result.result.reset();
    } catch (const std::bad_alloc&) {
        RexxError error{.number = 5};
        report_error(error);
        result.status = -5;
    }
    level_ = nullptr;
    return result;
}

void Interpreter::report_error(const RexxError& error) {
    int line = error.line >= 0 ? error.line : current_line_;
    services_.trace_line(main_error_line(error.number, request_.name, line));
    if (error.subcode != 0) services_.trace_line(secondary_error_line(error));
}

// The clauses of the program from a label (or the start) to a RETURN or the end; SIGNAL and
// SYNTAX traps move within this loop.
Flow Interpreter::run_routine(size_t start) {
    size_t pc = start;
    while (true) {
        try {
            Flow flow = run_block(program_->clauses, pc);
            if (flow != Flow::signal) return flow;
            pc = signal_target_;
        } catch (RexxError& error) {
            if (error.line < 0) error.line = current_line_;
            if (error.offered) throw;
            error.offered = true;
            Condition condition = error.number == 4 ? Condition::halt : Condition::syntax;
            Trap& trap = level_->traps[static_cast<size_t>(condition)];
            if (!trap.on || !trap.by_signal) throw;
            if (condition == Condition::syntax) {
                std::string mn = error.subcode ? std::to_string(error.number) + "." + std::to_string(error.subcode)
                                               : std::to_string(error.number);
                level_->variables->record("RC").value = Value::from_integer(error.number);
                (void)mn;
            }
            level_->condition = ConditionInfo{.condition = condition,
                                              .by_signal = true,
                                              .description = error.secondary,
                                              .rc = error.number,
                                              .line = error.line};
            std::string label = trap.label;
            trap.on = false;
            signal_to(condition, label, error.line);
            pc = signal_target_;
        } catch (ConditionSignal& jump) {
            Trap& trap = level_->traps[static_cast<size_t>(jump.condition)];
            std::string label = trap.label;
            trap.on = false;
            signal_to(jump.condition, label, current_line_);
            pc = signal_target_;
        }
    }
}

// Sets SIGL and finds the label of a SIGNAL, leaving every loop of the routine.
void Interpreter::signal_to(Condition, const std::string& label, int line) {
    level_->variables->record("SIGL").value = Value::from_integer(line);
    auto it = program_->labels.find(label);
    if (it == program_->labels.end()) {
        if (program_->labels_in_groups.count(label)) raise_error(16, 2, {label});
        raise_error(16, 1, {label});
    }
    signal_target_ = it->second;
    active_loops_.clear();
}

Flow Interpreter::run_block(const Block& block, size_t start) {
    for (size_t i = start; i < block.size(); ++i) {
        const Clause& clause = *block[i];
        if (pending_signal != 0 || pending_call_) [[unlikely]]
            deliver_pending();
        Flow flow = execute(clause);
        if (flow != Flow::next) [[unlikely]]
            return flow;
    }
    return Flow::next;
}

void Interpreter::deliver_pending() {
    if (pending_signal != 0) {
        int number = pending_signal;
        pending_signal = 0;
        if (!raise_condition(Condition::halt, signal_name(number), 4)) raise_error(4, 0);
    }
    if (pending_call_) {
        Condition condition = *pending_call_;
        pending_call_.reset();
        run_call_on_handler(condition);
    }
}

bool Interpreter::raise_condition(Condition condition, std::string description, int rc) {
    Trap& trap = level_->traps[static_cast<size_t>(condition)];
    if (!trap.on) return false;
    if (trap.running) return true;  // raised again while its handler runs: dropped
    ConditionInfo info{.condition = condition,
                       .by_signal = trap.by_signal,
                       .description = std::move(description),
                       .rc = rc,
                       .line = current_line_};
    if (trap.by_signal) {
        level_->condition = std::move(info);
        if (condition == Condition::syntax) level_->variables->record("RC").value = Value::from_integer(rc);
        throw ConditionSignal{condition};
    }
    pending_call_ = condition;
    pending_description_ = info.description;
    pending_rc_ = rc;
    level_->condition = std::move(info);
    return true;
}

void Interpreter::run_call_on_handler(Condition condition) {
    Trap& trap = level_->traps[static_cast<size_t>(condition)];
    auto it = program_->labels.find(trap.label);
    if (it == program_->labels.end()) raise_error(16, 1, {trap.label});
    trap.running = true;
    ConditionInfo info = level_->condition.value_or(ConditionInfo{.condition = condition});
    struct Running {
        Trap& trap;
        ~Running() { trap.running = false; }
    } running{trap};
    // The handler is a routine without arguments; RESULT is not changed by it.
    std::optional<Value> saved_result;
    if (Variable* r = level_->variables->find("RESULT")) saved_result = r->value;
    ProcedureLevel handler = *level_;
    handler.parent = level_;
    handler.arguments.clear();
    handler.number = level_->number + 1;
    handler.procedure_allowed = true;
    handler.condition = info;
    handler.call_line = current_line_;
    int line = current_line_;
    {
        LevelScope scope(*this, handler);
        handler.variables->record("SIGL").value = Value::from_integer(line);
        run_routine(it->second);
        return_value_.reset();
    }
    current_line_ = line;
    if (Variable* r = level_->variables->find("RESULT")) r->value = saved_result;
}

Flow Interpreter::call_internal(size_t label_index, std::vector<std::optional<Value>> arguments, bool as_function,
                                int line) {
    check_stack();
    auto callee_level = std::make_unique<ProcedureLevel>();
    ProcedureLevel& callee = *callee_level;
    callee.variables = level_->variables;
    callee.numeric = level_->numeric;
    callee.options = level_->options;
    callee.traps = level_->traps;
    for (Trap& trap : callee.traps) trap.running = false;
    callee.trace = level_->trace;
    callee.interactive = level_->interactive;
    callee.environment = level_->environment;
    callee.previous_environment = level_->previous_environment;
    callee.arguments = std::move(arguments);
    callee.called_as_function = as_function;
    callee.procedure_allowed = true;
    callee.number = level_->number + 1;
    callee.call_line = line;
    callee.parent = level_;
    level_->variables->record("SIGL").value = Value::from_integer(line);
    LevelScope scope(*this, callee);
    return_value_.reset();
    Flow flow = run_routine(label_index);
    current_line_ = line;
    return flow;
}

std::optional<Value> Interpreter::call_function(const Expr& call, std::vector<std::optional<Value>> arguments,
                                                bool as_function) {
    if (call.target == CallTarget::unresolved) {
        auto label = call.quoted_name ? program_->labels.end() : program_->labels.find(call.name);
        if (label != program_->labels.end()) {
            call.target = CallTarget::internal;
            call.label_index = label->second;
        } else if (BuiltinLookup lookup = installed_builtin_lookup(); lookup && (call.builtin = lookup(call.name))) {
            call.target = CallTarget::builtin;
        } else {
            call.target = CallTarget::external;
        }
    }
    int line = current_line_;
    switch (call.target) {
    case CallTarget::internal: {
        if (program_->labels_in_groups.count(call.name) && !program_->labels.count(call.name))
            raise_error(16, 3, {call.name});
        call_internal(call.label_index, std::move(arguments), as_function, line);
        std::optional<Value> result = std::move(return_value_);
        return_value_.reset();
        return result;
    }
    case CallTarget::builtin: {
        const BuiltinFunction& f = *call.builtin;
        if (f.option >= 0 && !option(f.option)) break;
        if (static_cast<int>(arguments.size()) < f.min_arguments) raise_error(40, 3, {call.name, f.min_arguments});
        if (static_cast<int>(arguments.size()) > f.max_arguments) raise_error(40, 4, {call.name, f.max_arguments});
        FunctionCall fc{*this, call.name, std::move(arguments)};
        check_stack();
        return f.handler(fc);
    }
    default: break;
    }
    raise_error(43, 1, {call.name});
}

Flow Interpreter::interpret_text(const std::string& text) {
    check_stack();
    auto parsed = parse_program(text, {.line_comments = option(single_line_comments) && !option(strict_ansi)});
    const ParsedProgram& inner = *parsed;
    interpreted_.push_back(std::move(parsed));
    int line = current_line_;
    auto saved_loops = std::move(active_loops_);
    active_loops_.clear();
    struct Restore {
        Interpreter& self;
        std::vector<const Clause*>& loops;
        int line;
        ~Restore() {
            self.active_loops_ = std::move(loops);
            self.current_line_ = line;
        }
    } restore{*this, saved_loops, line};
    // Interpreted clauses report the line of the INTERPRET clause.
    ++interpreting_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{interpreting_};
    Flow flow = run_block(inner.clauses);
    if (flow == Flow::leave || flow == Flow::iterate) raise_error(28, flow == Flow::leave ? 1 : 2);
    return flow;
}

}  // namespace orvane
