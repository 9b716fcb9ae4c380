#include "rexx/run/interpreter.h"

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <new>

#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/parse/parser.h"
#include "rexx/run/own_stack.h"
#include "rexx/tree/preparsed_image.h"
#include "rexx/values/line_end.h"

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

// An argument that is required must have a value: LEFT(,2) lacks its first. A function without
// arguments still accepts a call whose first argument is omitted, as DIGITS(,1).
void check_argument_count(const ArgumentList& arguments, const BuiltinFunction& f, std::string_view name) {
    auto required = static_cast<std::size_t>(f.min_arguments);
    for (std::size_t n = 0; n < required; ++n)
        if (n >= arguments.size() || !arguments[n]) raise_error(40, 3, {name, f.min_arguments});
    if (arguments.size() <= static_cast<std::size_t>(f.max_arguments)) return;
    if (f.max_arguments > 0 || arguments.front()) raise_error(40, 4, {name, f.max_arguments});
}

}  // namespace

// Makes a level current for as long as the scope lives: a routine call, an external run.
class LevelScope {
public:
    [[gnu::always_inline]] LevelScope(Interpreter& interpreter, ProcedureLevel& level, const std::string& routine)
        : interpreter_(interpreter),
          saved_loops_base_(interpreter.loops_base_),
          saved_time_(interpreter.clause_time_),
          site_{interpreter.current_clause_, interpreter.current_source_, interpreter.current_line_, &routine},
          saved_interpreting_(interpreter.interpreting_) {
        interpreter.call_stack_.push(site_);
        // The level runs with the current settings, so the attention word stays as it is.
        interpreter.level_ = &level;
        interpreter.loops_base_ = interpreter.active_loops_.size();
        // A routine called from interpreted text runs the program's own clauses, at their lines.
        if (saved_interpreting_ != 0) [[unlikely]] {
            interpreter.interpreting_ = 0;
            interpreter.current_source_ = &interpreter.program_->source;
            interpreter.refresh_attention();
        }
    }
    [[gnu::always_inline]] ~LevelScope() {
        interpreter_.leave_all_loops();
        interpreter_.loops_base_ = saved_loops_base_;
        // The calling clause is the one its call site records.
        interpreter_.current_clause_ = site_.clause;
        interpreter_.current_source_ = site_.source;
        // The calling clause goes on describing the instant it first read.
        interpreter_.clause_time_ = saved_time_;
        // The level was made from the one it returns to.
        ProcedureLevel& left = *interpreter_.level_;
        interpreter_.level_ = left.parent;
        interpreter_.call_stack_.pop();
        // A routine that changed none of its settings ran with its caller's, TRACE among them.
        bool settings_back = false;
        if (const LevelSettings* callers = left.callers_settings()) [[unlikely]] {
            interpreter_.settings_ = *callers;
            settings_back = true;
        }
        if ((saved_interpreting_ != 0) | settings_back) [[unlikely]] {
            interpreter_.interpreting_ = saved_interpreting_;
            interpreter_.refresh_attention();
        }
    }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    Interpreter& interpreter_;
    size_t saved_loops_base_;
    Interpreter::ClauseTime saved_time_;
    Interpreter::CallSite site_;
    int saved_interpreting_;
};

std::atomic<uint32_t> Interpreter::attention_ = 0;
static_assert(std::atomic<uint32_t>::is_always_lock_free, "a signal handler sets the attention word");

void Interpreter::request_halt(int signal_number) {
    pending_signal = signal_number;
    if (signal_number != 0)
        attention_.fetch_or(halt_requested);
    else
        attention_.fetch_and(~uint32_t{halt_requested});
}

// Only the bits that differ are changed, so that a routine call at the same settings costs one
// read; the halt request is never touched, so that a signal that arrives meanwhile stays.
void Interpreter::refresh_attention() {
    uint32_t wanted = 0;
    if (pending_call_) wanted |= call_pending;
    if (level_ && settings_.trace != 'N' && settings_.trace != 'O') wanted |= tracing_clauses;
    if (level_ && settings_.interactive) wanted |= pausing;
    if (interpreting_ > 0) wanted |= interpreting;
    set_attention(wanted);
}

void Interpreter::set_attention(uint32_t wanted) {
    if ((attention() & ~uint32_t{halt_requested}) == wanted) return;
    attention_.fetch_and(wanted | halt_requested);
    attention_.fetch_or(wanted);
}

Interpreter::Interpreter(const RunRequest& request, RunServices& services)
    : request_(request), services_(services), restricted_(request.restricted) {}
Interpreter::~Interpreter() = default;

void Interpreter::set_special(Special which, std::optional<Value> value) {
    static constexpr const char* dotted[] = {"", ".RC", ".RESULT", ".SIGL", ".RS", ".MN", ".LINE", ".ENDOFLINE"};
    static constexpr uint32_t plain[] = {0, SymbolSlots::rc, SymbolSlots::result, SymbolSlots::sigl};
    auto index = static_cast<size_t>(which);
    if (!special_records_[index]) special_records_[index] = &specials_->record(dotted[index]);
    special_records_[index]->value = value;
    if (index <= 3) {
        Variable& record = level_->variables->record_at(plain[index]);
        record.value = std::move(value);
        record.dropped = !record.value;
    }
}

// SIGL's line is a machine integer, so neither variable gets a text.
[[gnu::noinline]] void Interpreter::set_sigl_again(int line) {
    constexpr auto index = static_cast<size_t>(Special::sigl);
    // Copied, not moved: an integer without text copies in two words, where a move would leave
    // the shared empty text behind and count it.
    const Value value = Value::from_integer(line);
    if (!special_records_[index]) [[unlikely]]
        special_records_[index] = &specials_->record(".SIGL");
    std::optional<Value>& dotted = special_records_[index]->value;
    if (!dotted || !dotted->is_computed_integer(line)) dotted = value;
    Variable& record = level_->variables->record_at(SymbolSlots::sigl);
    if (!record.value || !record.value->is_computed_integer(line)) record.value = value;
    record.dropped = false;
}

// A SYNTAX handler for error 11 runs where the stack ran short, so the error lends it a sixteenth of
// the limit beyond, enough to call functions there; the loan ends once the stack is back well within
// the limit. A second error 11 inside the loan lends nothing more.
[[gnu::noinline]] void Interpreter::check_stack_closely() {
    auto used = static_cast<size_t>(stack_base_ - stack_position());
    size_t loan = normal_stack_limit_ / 16;
    if (used > stack_limit_) [[unlikely]] {
        if (stack_limit_ == normal_stack_limit_) stack_limit_ += loan;
        set_stack_floor();
        raise_error(11, 0);
    }
    if (stack_limit_ != normal_stack_limit_ && used + loan < normal_stack_limit_) [[unlikely]] {
        stack_limit_ = normal_stack_limit_;
        set_stack_floor();
    }
}

namespace {

// Nested runs (an external routine, a macro started from a handler) share the stack of the
// outermost one, so the limit counts from where that run began.
const char* outermost_stack_base = nullptr;
size_t outermost_stack_limit = 0;
int runs_active = 0;

constexpr size_t error_reserve_size = size_t{1} << 20;
std::unique_ptr<char[]> error_reserve;

// The outermost run has a stack of this size to itself, whatever the stack of the thread that
// starts it; error 11 refuses a routine call before it runs out.
constexpr size_t interpreter_stack_size = size_t{64} << 20;

void mark_stack_base(size_t stack_size) {
    outermost_stack_base = stack_position();
    outermost_stack_limit = stack_size ? stack_size - stack_size / 8 - (256u << 10) : usable_stack();
}

}  // namespace

RunResult Interpreter::run() {
    ++runs_active;
    // A nested run leaves the attention word as the run it interrupted had it.
    struct Active {
        uint32_t outer = attention() & ~uint32_t{halt_requested};
        ~Active() {
            set_attention(outer);
            if (--runs_active == 0) outermost_stack_base = nullptr;
        }
    } active;
    if (runs_active > 1) return run_on_this_stack();
    RunResult result;
    bool ran = run_on_own_stack(interpreter_stack_size, [&] {
        mark_stack_base(interpreter_stack_size);
        result = run_on_this_stack();
    });
    if (ran) return result;
    // Without a thread of its own the run makes do with the caller's stack.
    mark_stack_base(0);
    return run_on_this_stack();
}

void set_aside_error_reserve() {
    if (!error_reserve) error_reserve.reset(new (std::nothrow) char[error_reserve_size]);
}

RunResult Interpreter::run_on_this_stack() {
    set_aside_error_reserve();
    stack_base_ = outermost_stack_base;
    stack_limit_ = outermost_stack_limit;
    normal_stack_limit_ = stack_limit_;
    set_stack_floor();
    // The first level's table lives apart, so that the levels of routine calls, which borrow
    // theirs, keep small frames for deep recursion.
    auto first_table = std::make_unique<VariableTable>(&symbols_);
    ProcedureLevel first;
    first.keep_variables(*first_table);
    settings_.options = initial_options();
    first.own_inherited().environment = request_.environment;
    first.own_inherited().previous_environment = request_.environment;
    first_arguments_.assign(request_.arguments.begin(), request_.arguments.end());
    first.pass_arguments(first_arguments_);
    first.called_as_function = request_.call_type == CallType::function;
    if (request_.caller) first.number = request_.caller->level().number + 1;
    for (Condition c : {Condition::error, Condition::failure, Condition::halt, Condition::novalue, Condition::notready,
                        Condition::syntax, Condition::lostdigits})
        first.own_trap(c).label = condition_names[static_cast<size_t>(c)];
    level_ = &first;
    refresh_attention();
    specials_->record(".ENDOFLINE").value = Value(line_end);
    RunResult result;
    try {
        if (request_.parse_error) throw RexxError(*request_.parse_error);
        if (request_.image) {
            // Bytes that are no image, or a damaged one, are an error: running nothing in
            // silence would pass for success.
            program_ = restore_preparsed_image(request_.source, request_.image_source);
            if (!program_) raise_error(3, 1, {"the pre-parsed image is damaged"});
        } else {
            program_ = parse_program(request_.source, parse_options_from(settings_.options));
        }
        current_source_ = &program_->source;
        services_.program_starting();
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
    try {
        services_.program_ended();
    } catch (RexxError& error) {
        report_error(error);
        result = {.status = -error.number};
    }
    level_ = nullptr;
    refresh_attention();
    return result;
}

void Interpreter::report_error(const RexxError& error) {
    int line = error.line >= 0 ? error.line : current_line_;
    try {
        write_trace_line(main_error_line(error.number, request_.name, line));
        if (error.subcode != 0) write_trace_line(secondary_error_line(error));
    } catch (const std::bad_alloc&) {
        if (!error_reserve) throw;
        error_reserve.reset();
        write_trace_line(main_error_line(error.number, request_.name, line));
        if (error.subcode != 0) write_trace_line(secondary_error_line(error));
    }
}

namespace {
// CONDITION('D') of a trapped error: its secondary line as the user would see it, or the main
// text when there is none.
std::string condition_description(const RexxError& error) {
    return error.subcode ? secondary_error_line(error) : message_text(error.number, 0);
}
}  // namespace

// Offers an error that left a clause to the level's SYNTAX (or HALT) trap: the clause to go on
// from when SIGNAL ON caught it; otherwise the error goes on outward, after the traceback.
size_t Interpreter::offer_error(RexxError& error) {
    if (error.line < 0) error.line = current_line_;
    if (error.offered) throw error;
    error.offered = true;
    Condition condition = error.number == 4 ? Condition::halt : Condition::syntax;
    if (condition == Condition::syntax)
        set_special(Special::mn,
                    Value(error.subcode ? std::to_string(error.number) + "." + std::to_string(error.subcode)
                                        : std::to_string(error.number)));
    const Trap& seen = level_->trap(condition);
    if (!seen.on || !seen.by_signal) {
        if (error.line > 0) print_traceback();
        throw error;
    }
    if (condition == Condition::syntax) set_special(Special::rc, Value::from_integer(error.number));
    level_->set_condition(
        {.condition = condition,
         .by_signal = true,
         .description = condition == Condition::syntax ? condition_description(error) : error.secondary,
         .rc = error.number,
         .subcode = error.subcode,
         .line = error.line});
    Trap& trap = level_->own_trap(condition);
    std::string label = trap.label;
    trap.on = false;
    signal_to_trap(condition, label, error.line);
    return signal_target_;
}

// The clauses of the program from a label (or the start) to a RETURN or the end; SIGNAL and
// SYNTAX traps move within this loop.
Flow Interpreter::run_routine(size_t start) {
    return run_from(start);
}

// The routine's clauses with its traps, inline in an internal call too, so that the call takes
// one frame less.
[[gnu::always_inline]] inline Flow Interpreter::run_from(size_t start) {
    size_t pc = start;
    while (true) {
        try {
            Flow flow = run_clauses(program_->clauses, pc);
            if (flow != Flow::signal) return flow;
            pc = signal_target_;
        } catch (RexxError& error) {
            pc = offer_error(error);
        } catch (const std::bad_alloc&) {
            // Memory shortage is error 5, which a SYNTAX trap catches like any other error.
            RexxError error{.number = 5};
            pc = offer_error(error);
        } catch (ConditionSignal& jump) {
            Trap& trap = level_->own_trap(jump.condition);
            std::string label = trap.label;
            trap.on = false;
            signal_to_trap(jump.condition, label, current_line_);
            pc = signal_target_;
        }
    }
}

// A trap's label that cannot be reached is an error of the clause that raised the condition, and
// is reported while that clause is still the current one.
void Interpreter::signal_to_trap(Condition condition, const std::string& label, int line) {
    try {
        signal_to(condition, label, line);
    } catch (RexxError& error) {
        if (error.line < 0) error.line = current_line_;
        error.offered = true;
        if (error.line > 0) print_traceback();
        throw;
    }
}

// Sets SIGL and finds the label of a SIGNAL, leaving every loop of the routine.
void Interpreter::signal_to(Condition, const std::string& label, int line) {
    set_sigl(line);
    auto it = program_->labels.find(label);
    if (it == program_->labels.end()) {
        if (program_->labels_in_groups.count(label)) raise_error(16, 2, {label});
        raise_error(16, 1, {label});
    }
    signal_target_ = it->second;
    leave_all_loops();
}

// Clauses run back to back, in a loop of their own, while the attention word is clear; once it is
// not, each clause is preceded by what is pending and by its trace, and followed by the
// interactive pause.
Flow Interpreter::run_block(const Block& block, size_t start) {
    return run_clauses(block, start);
}

// The loop itself, inline in run_routine too, so that a routine call takes one frame less.
[[gnu::always_inline]] inline Flow Interpreter::run_clauses(const Block& block, size_t start) {
    // A block without clauses (a loop's, or a program's) ends at once, noticing an interrupt on
    // the way as the end of any other does, so it needs no case of its own.
    // A clause that ran unwatched and switched interactive tracing on still owes its pause.
    bool pause_owed = false;
    size_t i = start;
    const size_t end = block.size();
    while (true) {
        while (attention() == 0) {
            if (i == end) return Flow::next;
            Flow flow = execute_unwatched(*block[i]);
            if (flow != Flow::next) [[unlikely]]
                return flow;
            pause_owed = true;
            ++i;
        }
        if (i == end && (!pause_owed || !(attention() & pausing))) {
            // What became pending in the last clause is delivered before the clause that comes next
            // is chosen: before a loop steps its control variable, and before the program ends.
            if (attention() & (halt_requested | call_pending)) deliver_pending();
            return Flow::next;
        }
        if (pause_owed) {
            pause_owed = false;
            if (settings_.interactive && pause_interactive()) --i;
            continue;
        }
        if (attention() & (halt_requested | call_pending)) deliver_pending();
        Flow flow = execute_watched(*block[i]);
        if (flow != Flow::next) [[unlikely]]
            return flow;
        if (!(settings_.interactive && pauses_after(*block[i]) && pause_interactive())) ++i;
    }
}

// A call of an internal routine has paused inside the routine already.
bool Interpreter::pauses_after(const Clause& clause) {
    return clause.kind != ClauseKind::call || clause.target_kind != CallTarget::internal;
}

void Interpreter::deliver_pending() {
    if (attention() & halt_requested) {
        int number = pending_signal;
        request_halt(0);
        if (!raise_condition(Condition::halt, signal_name(number), 4)) {
            untrapped_halt_ = number;
            raise_error(4, 0);
        }
    }
    if (pending_call_ && !level_->trap(*pending_call_).running) {
        Condition condition = *pending_call_;
        pending_call_.reset();
        refresh_attention();
        run_call_on_handler(condition);
    }
}

bool Interpreter::raise_condition(Condition condition, std::string description, int rc) {
    const Trap& trap = level_->trap(condition);
    if (!trap.on) return false;
    // Raised again while its handler runs: ERROR, FAILURE and NOTREADY are dropped, the others
    // wait until the handler returns.
    bool discard = condition == Condition::error || condition == Condition::failure || condition == Condition::notready;
    if (trap.running && discard) return true;
    ConditionInfo info{.condition = condition,
                       .by_signal = trap.by_signal,
                       .description = std::move(description),
                       .rc = rc,
                       .line = current_line_};
    if (trap.by_signal) {
        level_->set_condition(std::move(info));
        if (condition == Condition::syntax) set_special(Special::rc, Value::from_integer(rc));
        throw ConditionSignal{condition};
    }
    pending_call_ = condition;
    pending_info_ = std::move(info);
    refresh_attention();
    return true;
}

void Interpreter::run_call_on_handler(Condition condition) {
    Trap& trap = level_->own_trap(condition);
    auto it = program_->labels.find(trap.label);
    if (it == program_->labels.end()) {
        if (program_->labels_in_groups.count(trap.label)) raise_error(16, 3, {trap.label});
        raise_error(16, 1, {trap.label});
    }
    trap.running = true;
    ++handlers_running_;
    ConditionInfo info = pending_info_.value_or(ConditionInfo{.condition = condition});
    pending_info_.reset();
    struct Running {
        Trap& trap;
        int& count;
        ~Running() {
            trap.running = false;
            --count;
        }
    } running{trap, handlers_running_};
    // The handler is a routine without arguments; RESULT is not changed by it.
    std::optional<Value> saved_result;
    if (Variable* r = level_->variables->find_at(SymbolSlots::result)) saved_result = r->value;
    ProcedureLevel handler(*level_, ArgumentView());
    handler.called_as_function = level_->called_as_function;
    const int caught_line = info.line;
    handler.set_condition(std::move(info));
    int line = current_line_;
    const std::string routine = trap.label;
    {
        LevelScope scope(*this, handler, routine);
        set_sigl(caught_line);
        run_routine(it->second);
        return_value_.reset();
    }
    current_line_ = line;
    if (Variable* r = level_->variables->find_at(SymbolSlots::result)) r->value = saved_result;
}

Flow Interpreter::call_internal(size_t label_index, const std::string& name, ArgumentView arguments, bool as_function,
                                int line) {
    return enter_internal(label_index, name, arguments, as_function, line);
}

[[gnu::always_inline]] inline Flow Interpreter::enter_internal(size_t label_index, const std::string& name,
                                                               ArgumentView arguments, bool as_function, int line) {
    check_stack();
    ProcedureLevel callee(*level_, arguments);
    // A routine called from a CALL ON handler may catch its caller's condition again.
    if (handlers_running_ > 0)
        for (const Trap& trap : callee.traps())
            if (trap.running) {
                for (Trap& own : callee.own_inherited().traps) own.running = false;
                break;
            }
    callee.called_as_function = as_function;
    set_sigl(line);
    LevelScope scope(*this, callee, name);
    return_value_.reset();
    // While nothing watches the clauses, the labels that the routine starts at have no effect:
    // they are stepped over here. Tracing shows them, so then they run.
    // The index is a label's, so within the program.
    size_t start = label_index;
    if (attention() == 0) [[likely]] {
        const Clause& label = *program_->clauses[start];
        if (label.body_start == 0) [[unlikely]]
            find_routine_entry(label, start);
        start = label.body_start;
        if (label.entry_clauses != 0) start = run_entry_clauses(label, callee);
    }
    Flow flow = run_from(start);
    current_line_ = line;
    return flow;
}

[[gnu::noinline]] void Interpreter::find_routine_entry(const Clause& label, size_t start) {
    const Block& clauses = program_->clauses;
    size_t body = start;
    while (body < clauses.size() && clauses[body]->kind == ClauseKind::label) ++body;
    label.body_start = body;
    if (body >= clauses.size() || clauses[body]->kind != ClauseKind::procedure || !clauses[body]->names.empty()) return;
    label.entry_clauses = 1;
    if (body + 1 >= clauses.size()) return;
    const Clause& parse = *clauses[body + 1];
    if (parse.kind == ClauseKind::parse && parse.parse_source == ParseSource::arg && parse.items.size() == 1 &&
        parse.items[0].kind == TemplateItemKind::target && parse.items[0].target &&
        parse.items[0].target->kind == ExprKind::variable && !parse.items[0].target->special && !parse.parse_lower &&
        !parse.parse_caseless) {
        label.entry_clauses = 2;
        label.entry_target = parse.items[0].target.get();
        label.entry_upper = parse.parse_upper;
    }
}

// PROCEDURE without EXPOSE, and PARSE ARG of one simple variable after it, the way most routines
// begin, done as their clauses do them while nothing watches, without the clause loop: neither
// can fail there, nor read the clause's line or time. A PARSE UPPER of an argument that is not a
// whole number is left to its clause. Gives the first clause still to run.
[[gnu::always_inline]] inline size_t Interpreter::run_entry_clauses(const Clause& label, ProcedureLevel& level) {
    const size_t start = label.body_start;
    level.procedure_allowed = false;
    VariableTable& own = level.borrow_variables(spare_table(level.number));
    level.use_own_variables();
    if (label.entry_clauses == 1) return start + 1;
    const ArgumentView& arguments = level.arguments();
    if (arguments.empty() || !arguments[0] || (label.entry_upper && !arguments[0]->integer())) return start + 1;
    const Expr& target = *label.entry_target;
    Variable& record = target.slot >= 0 ? own.record_at(static_cast<uint32_t>(target.slot)) : variable_record(target);
    record.value = *arguments[0];
    record.dropped = false;
    return start + 2;
}

// The routine or function called checks the stack; the arguments' own depth is the parser's.
// Kept beside the internal call, which it takes inline.
[[gnu::noinline]] Value Interpreter::evaluate_call(const Expr& e) {
    // Neither the target nor the options can change while the arguments are evaluated: a
    // function an argument calls has a level of its own.
    if (e.target == CallTarget::internal && !option(strict_ansi) && e.operands.size() <= FrameArguments::room) {
        FrameArguments arguments;
        evaluate_arguments(e.operands, arguments);
        enter_internal(e.label_index, e.name, arguments.view(), true, current_line_);
    } else {
        ArgumentScope arguments(*this);
        evaluate_arguments(e.operands, arguments.list());
        if (e.target == CallTarget::internal && !option(strict_ansi)) {
            // An internal routine found before: its result is taken straight from RETURN.
            call_internal(e.label_index, e.name, arguments.list(), true, current_line_);
        } else {
            return_value_ = call_function(e, arguments.list(), true);
        }
    }
    if (!return_value_) raise_error(44, 1, {e.name});
    Value result = Value::take(return_value_);
    if (settings_.trace == 'I') [[unlikely]]
        trace_value('F', result.view());
    return result;
}

std::optional<Value> Interpreter::call_function(const Expr& call, ArgumentList& arguments, bool as_function) {
    if (option(strict_ansi) && !call.quoted_name && call.name.ends_with('.')) raise_error(51, 1, {call.name});
    if ((call.target == CallTarget::builtin || call.target == CallTarget::external) &&
        call.lookup_generation != lookup_generation())
        call.target = CallTarget::unresolved;
    if (call.target == CallTarget::unresolved) {
        call.lookup_generation = lookup_generation();
        call.gate_passed = false;
        auto label = call.quoted_name ? program_->labels.end() : program_->labels.find(call.name);
        if (label != program_->labels.end()) {
            call.target = CallTarget::internal;
            call.label_index = label->second;
        } else if (!call.quoted_name && program_->labels_in_groups.count(call.name)) {
            raise_error(16, 3, {call.name});
        } else if (BuiltinLookup lookup = installed_builtin_lookup(); lookup && lookup(call.name)) {
            call.builtin = lookup(call.name);
            call.target = CallTarget::builtin;
        } else {
            call.target = CallTarget::external;
        }
    }
    int line = current_line_;
    switch (call.target) {
    case CallTarget::internal: {
        call_internal(call.label_index, call.name, arguments, as_function, line);
        std::optional<Value> result = std::move(return_value_);
        return_value_.reset();
        return result;
    }
    case CallTarget::builtin: {
        const BuiltinFunction& f = *call.builtin;
        if (f.option >= 0 && !call.gate_passed) {
            // A strict program uses the language's own functions only, whatever the gates say.
            if (option(strict_ansi)) raise_error(90, 1, {call.name});
            if (!option(f.option)) break;
            call.gate_passed = option(cacheext);
        }
        check_argument_count(arguments, f, f.reported_name.empty() ? std::string_view(call.name) : f.reported_name);
        FunctionCall fc{*this, call.name, std::move(arguments)};
        check_stack();
        return f.handler(fc);
    }
    default: break;
    }
    call.target = CallTarget::external;
    return call_external(call.name, arguments, as_function);
}

std::optional<Value> Interpreter::call_external(const std::string& name, const ArgumentList& arguments,
                                                bool as_function) {
    if (restricted_) raise_error(95, 5);
    std::vector<std::optional<std::string>> texts;
    texts.reserve(arguments.size());
    for (const auto& a : arguments) texts.push_back(a ? std::optional<std::string>(a->text()) : std::nullopt);
    check_stack();
    // The call is on the stack while the routine runs, for its traceback and GETCALLSTACK.
    CallSite site{current_clause_, current_source_, current_line_, &name};
    call_stack_.push(site);
    struct PopCall {
        CallStack& stack;
        bool done = false;
        void now() {
            if (!std::exchange(done, true)) stack.pop();
        }
        ~PopCall() { now(); }
    } pop{call_stack_};
    // The routine is a run of its own, started in this run's environment: the caller's ADDRESS is
    // the caller's alone. A name run as a command below goes to the caller's, as any command does.
    ExternalOutcome outcome = services_.call_external(
        name, texts, as_function ? CallType::function : CallType::subroutine, request_.environment);
    if (outcome.status == -3 && option(ext_commands_as_funcs) && !option(strict_ansi)) {
        std::string command = name;
        for (const auto& a : texts)
            if (a) command += " " + *a;
        if (auto captured = services_.command_output(level_->environment().view(), command)) {
            // RC is the command's, as for any command, but without a condition.
            set_special(Special::rc, Value::from_integer(captured->rc));
            outcome.status = 0;
            if (captured->rc >= 0) outcome.result = std::move(captured->output);
        }
    }
    if (outcome.status == -3) raise_error(43, 1, {name});
    if (outcome.status != 0) {
        if (option(halt_on_ext_call_fail) || option(strict_ansi)) raise_error(40, 1, {name});
        // A routine that ended with error n reports n as a command would its return code, once
        // the call has returned.
        pop.now();
        int rc = -outcome.status;
        report_command_result(current_clause_, name, Value::from_integer(rc), rc,
                              rc > 0 ? Condition::error : Condition::failure);
        return std::nullopt;
    }
    if (!outcome.result) return std::nullopt;
    return Value(*outcome.result);
}

std::optional<Interpreter::NumberedLevel> Interpreter::level_numbered(int64_t number) {
    for (Interpreter* run = this; run; run = run->caller())
        for (ProcedureLevel* l = run->level_; l; l = l->parent)
            if (l->number == number) return NumberedLevel{run, l};
    return std::nullopt;
}

namespace {
// Makes a level current for one variable access.
struct CurrentLevel {
    ProcedureLevel*& current;
    ProcedureLevel* saved;
    CurrentLevel(ProcedureLevel*& slot, ProcedureLevel& level) : current(slot), saved(slot) { slot = &level; }
    ~CurrentLevel() { current = saved; }
    CurrentLevel(const CurrentLevel&) = delete;
    CurrentLevel& operator=(const CurrentLevel&) = delete;
};
}  // namespace

std::optional<Value> Interpreter::variable_value_at(ProcedureLevel& level, std::string_view name) {
    CurrentLevel current(level_, level);
    return variable_value(name);
}

void Interpreter::set_variable_at(ProcedureLevel& level, std::string_view name, Value value) {
    CurrentLevel current(level_, level);
    set_variable(name, std::move(value));
}

Flow Interpreter::interpret_text(const std::string& text) {
    check_stack();
    std::unique_ptr<ParsedProgram> parsed;
    try {
        parsed = parse_program(text, parse_options_from(settings_.options));
    } catch (RexxError& error) {
        // A syntax error in the text is an error of the INTERPRET clause; only the catch-all
        // syntax error counts the text's lines on from that clause.
        int clause_line = std::max(current_line_, 0);
        if (error.number == 64 && error.subcode == 1) raise_error(64, 1, {std::max(clause_line - 1, 0) + error.line});
        error.line = current_line_;
        throw;
    }
    // The text's tree lives while it runs: nothing outside keeps a pointer into it once the
    // clause pointers below are restored.
    const ParsedProgram& inner = *parsed;
    int line = current_line_;
    size_t saved_loops_base = loops_base_;
    loops_base_ = active_loops_.size();
    struct Restore {
        Interpreter& self;
        size_t loops_base;
        int line;
        const Clause* clause;
        const std::string* source;
        ~Restore() {
            self.leave_all_loops();
            self.loops_base_ = loops_base;
            self.current_line_ = line;
            self.current_clause_ = clause;
            self.current_source_ = source;
        }
    } restore{*this, saved_loops_base, line, current_clause_, current_source_};
    current_source_ = &inner.source;
    // Interpreted clauses report the line of the INTERPRET clause.
    ++interpreting_;
    refresh_attention();
    struct Leave {
        Interpreter& self;
        ~Leave() {
            --self.interpreting_;
            self.refresh_attention();
        }
    } leave{*this};
    Flow flow = run_block(inner.clauses);
    if (flow == Flow::leave || flow == Flow::iterate) raise_error(28, flow == Flow::leave ? 1 : 2);
    return flow;
}

}  // namespace orvane
