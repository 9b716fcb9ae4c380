// One run of a REXX program: the procedure levels, the clause interpreter, expression evaluation
// and the instructions. Built-in functions reach the running program through the public part.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rexx/eval/function_call.h"
#include "rexx/levels/procedure_level.h"
#include "rexx/memory/local_shared.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/own_stack.h"
#include "rexx/run/run_program.h"
#include "rexx/run/services.h"
#include "rexx/tree/nodes.h"

namespace orvane {

// How a clause list ended, when not by running off its end.
enum class Flow { next, leave, iterate, return_, signal };

// EXIT: leaves every routine and INTERPRET of the run at once.
struct ExitRequest {
    std::optional<Value> result;
};

// A SIGNAL ON trap that fired inside an expression or instruction: the clause is abandoned and
// control goes to the label in the routine's own clause loop.
struct ConditionSignal {
    Condition condition;
};

class Interpreter {
public:
    Interpreter(const RunRequest& request, RunServices& services);
    ~Interpreter();

    RunResult run();

    // What built-in functions use.
    RunServices& services() { return services_; }
    ProcedureLevel& level() { return *level_; }
    const NumericSettings& numeric() const { return settings_.numeric; }
    bool option(int bit) const { return (settings_.options >> bit) & 1; }
    // The settings of the level now running. A routine runs with its caller's until it changes
    // one: own_settings, which every change goes through, then has its level keep the caller's,
    // which come back when the routine returns.
    const LevelSettings& settings() const { return settings_; }
    LevelSettings& own_settings() {
        if (level_->parent && !level_->callers_settings()) [[unlikely]]
            level_->keep_callers_settings(settings_);
        return settings_;
    }
    const std::string& program_name() const { return request_.name; }
    CallType call_type() const { return request_.call_type; }
    const ParsedProgram& program() const { return *program_; }
    int current_line() const { return current_line_; }

    // The special variables: .RC, .RESULT and .SIGL go with RC, RESULT and SIGL of the current
    // level; .RS, .MN, .LINE and .ENDOFLINE stand alone.
    enum class Special { rc = 1, result, sigl, rs, mn, line, endofline };
    void set_special(Special which, std::optional<Value> value);
    // Every call sets SIGL; a routine that calls twice from one line (f(n - 1) + f(n - 2)) finds
    // both variables holding it already, which is settled here without a call.
    // A routine's own table, emptied since its last call, has the record without a value.
    [[gnu::always_inline]] void set_sigl(int line) {
        const Variable* dotted = special_records_[static_cast<size_t>(Special::sigl)];
        Variable* plain = level_->variables->made_at_or_null(SymbolSlots::sigl);
        if (dotted && plain && dotted->value && dotted->value->is_computed_integer(line)) [[likely]] {
            if (plain->value && plain->value->is_computed_integer(line)) return;
            if (!plain->value) {
                plain->value.emplace(Value::Integer{line});
                plain->dropped = false;
                return;
            }
        }
        set_sigl_again(line);
    }
    void set_sigl_again(int line);
    VariableTable& specials() { return *specials_; }

    // Variables of the current level by name, tails substituted (VALUE, SYMBOL and the pool).
    std::optional<Value> variable_value(std::string_view name);
    void set_variable(std::string_view name, Value value);
    void drop_variable(std::string_view name);

    // The condition that the running handler caught (CONDITION()): this level's, or the nearest
    // caller's; null when none.
    const ConditionInfo* condition_info() const {
        for (const ProcedureLevel* l = level_; l; l = l->parent)
            if (const ConditionInfo* info = l->condition()) return info;
        return nullptr;
    }

    // Raises a condition; a SIGNAL ON trap leaves the clause, a CALL ON trap runs before the next
    // clause. Returns whether the condition was trapped.
    bool raise_condition(Condition condition, std::string description, int rc = 0);

    // Called from signal handlers and the application's halt request; 0 withdraws a request.
    static void request_halt(int signal_number);
    // The signal whose HALT this run did not trap, and which ended it; 0 when none did.
    int untrapped_halt() const { return untrapped_halt_; }

    // What the clause loop must look at besides running the clause: one word, tested once for
    // each clause, which a signal handler may set from any thread. The bits other than the halt
    // request describe the current run and level and follow them (refresh_attention).
    enum AttentionBit : uint32_t {
        halt_requested = 1,
        call_pending = 2,     // a CALL ON handler waits for the next clause
        tracing_clauses = 4,  // the level traces (not N or O)
        pausing = 8,          // interactive tracing
        interpreting = 16,    // clauses of INTERPRET report the line of the INTERPRET
    };
    static uint32_t attention() { return attention_.load(std::memory_order_relaxed); }
    // Whether the level traces at all: the hot paths ask this one bit before the setting.
    static bool tracing() { return attention() & tracing_clauses; }
    void refresh_attention();

    // Evaluation, for the pieces of this run.
    Value evaluate(const Expr& e);
    // The same, where a call or an operator is the likely expression: those go straight to their
    // own functions, without the frame of evaluate on the way.
    [[gnu::always_inline]] Value evaluate_operation(const Expr& e) {
        if (e.kind == ExprKind::binary) return evaluate_binary(e);
        if (e.kind == ExprKind::call) return evaluate_call(e);
        return evaluate(e);
    }
    Value evaluate_variable(const Expr& e);
    Value evaluate_compound(const Expr& e);
    Value evaluate_call(const Expr& e);
    Value evaluate_prefix(const Expr& e);
    // Operands that are literals or simple variables may take the integer path, in a frame that
    // saves nothing; any other operator goes to the full path at once. A variable beside a literal,
    // once seen, is known by the operator's node alone.
    [[gnu::always_inline]] Value evaluate_binary(const Expr& e) {
        if (e.shape >= OperandShape::variable_literal ||
            (e.operands[0]->kind <= ExprKind::variable && e.operands[1]->kind <= ExprKind::variable))
            return evaluate_binary_at_hand(e);
        if (e.operands[0]->kind > ExprKind::variable && e.operands[1]->kind > ExprKind::variable)
            return evaluate_binary_computed(e);
        return evaluate_binary_fully(e);
    }
    Value evaluate_binary_at_hand(const Expr& e);
    Value evaluate_binary_fully(const Expr& e);
    // Two operands that are neither literals nor simple variables, such as calls.
    Value evaluate_binary_computed(const Expr& e);
    Value combine_operands(const Expr& e, Value& left, Value& right);
    const Value* value_in_place(const Expr& e);
    // A literal's value, or the value of a variable whose record is made and set, read without a
    // call of any kind; null for everything else.
    const Value* value_at_hand(const Expr& e) {
        if (e.kind == ExprKind::literal) return &e.value;
        if (e.kind != ExprKind::variable || e.slot < 0) return nullptr;
        const Variable* record = level_->variables->made_at_or_null(static_cast<uint32_t>(e.slot));
        return record && record->value ? &*record->value : nullptr;
    }
    // The value of a simple variable whose record is made and set, as value_at_hand reads it.
    const Value* variable_at_hand(const Expr& e) {
        if (e.slot < 0) return nullptr;
        const Variable* record = level_->variables->made_at_or_null(static_cast<uint32_t>(e.slot));
        return record && record->value ? &*record->value : nullptr;
    }
    // Both operands of a binary operator as integers already known, read in place; false when
    // either is not one, or not yet known to be one.
    bool integers_at_hand(const Expr& e, int64_t& x, int64_t& y);
    void find_operand_shape(const Expr& e);
    bool evaluate_condition(const Expr& e, TruthContext context);
    bool evaluate_condition_fully(const Expr& e, TruthContext context);
    bool evaluated_condition(const Expr& e, TruthContext context);
    Value apply_operator(const Expr& e, const Value& left, const Value& right);
    // Raises LOSTDIGITS, when it is trapped, for an operand with more significant digits than
    // DIGITS, naming it as the operand's node shows it.
    void check_lost_digits(const DecimalNumber& n, const Expr& operand, const Value& value);
    Value apply_prefix(const Expr& e, const Value& operand);
    void trace_compound_name(const Expr& compound);
    // A built-in takes the list's values for its own.
    std::optional<Value> call_function(const Expr& call, ArgumentList& arguments, bool as_function);
    Flow run_block(const Block& block, size_t start = 0);
    // A clause on its own (the instruction of THEN, ELSE, WHEN): traced when the level traces.
    Flow execute(const Clause& clause) {
        if (attention() & (tracing_clauses | interpreting)) [[unlikely]]
            return execute_watched(clause);
        return execute_unwatched(clause);
    }
    // Inline where the clause loop and THEN, ELSE and WHEN run it, so that a clause costs one call.
    Flow execute_unwatched(const Clause& clause) {
        current_line_ = clause.line;
        current_clause_ = &clause;
        clause_time_.reset();
        return perform(clause);
    }
    Flow execute_watched(const Clause& clause);
    Flow interpret_text(const std::string& text);

    // Variables through the tree. The record of a simple symbol or a stem: by its slot, found on
    // first use; the dotted names, which have none, are the run's own.
    Variable& variable_record(const Expr& symbol) {
        if (symbol.slot < 0) [[unlikely]]
            return first_variable_record(symbol);
        return level_->variables->record_at(static_cast<uint32_t>(symbol.slot));
    }
    // Only the tables own records: the reference handed out here takes no share of its own.
    [[gnu::noinline]] Variable& first_variable_record(const Expr& symbol) {
        if (symbol.special) return specials_->record(symbol.name);
        symbol.slot = static_cast<int32_t>(symbols_.slot(symbol.name));
        return level_->variables->record_at(static_cast<uint32_t>(symbol.slot));
    }
    VariableRef shared_variable_record(const Expr& symbol) {
        if (symbol.special) [[unlikely]]
            return specials_->shared_record(symbol.name);
        if (symbol.slot < 0) [[unlikely]]
            symbol.slot = static_cast<int32_t>(symbols_.slot(symbol.name));
        return level_->variables->shared_at(static_cast<uint32_t>(symbol.slot));
    }
    // The variable a symbol of a compound's tail names, or null when the level has none.
    const Variable* tail_variable(const TailPart& part) {
        if (part.slot < 0) [[unlikely]]
            part.slot = static_cast<int32_t>(symbols_.slot(part.text));
        return level_->variables->find_at(static_cast<uint32_t>(part.slot));
    }
    SymbolSlots& symbols() { return symbols_; }
    std::optional<Value> fetch(const Expr& symbol);
    void assign(const Expr& symbol, Value value);
    std::string compound_name(const Expr& compound);  // X.tail with the tail substituted
    std::string derive_tail(const Expr& compound);

    // Numbers.
    // The number of an operand; error 41 when it is none. A literal keeps its number.
    DecimalNumber number_of(const Value& v, const Expr* node);
    Value number_value(DecimalNumber n);
    int64_t whole_number(const Value& v, int error_number, int subcode);
    bool logical_value(const Value& v, const Expr& source, TruthContext context, std::string_view op = {});

    // Interpreter state for instructions.
    std::optional<Value> return_value_;
    std::string flow_name_;  // LEAVE and ITERATE: the control variable named, or empty
    size_t signal_target_ = 0;
    int current_line_ = 0;
    int untrapped_halt_ = 0;
    // The WHEN of this SELECT clause whose condition is being tested: its text, not the SELECT's,
    // stands for the clause in a traceback.
    const Clause* testing_when_of_ = nullptr;
    size_t testing_when_start_ = 0;
    int interpreting_ = 0;
    const char* stack_base_ = nullptr;
    size_t stack_limit_ = 0;
    // The limit as the run began; error 11 lends the routine that met it room beyond it.
    size_t normal_stack_limit_ = 0;
    // Refuses a call once the stack has grown past the limit (error 11), and ends a loan of room
    // beyond it; the common case, well within the limit and no loan, is one comparison here.
    void check_stack() {
        if (reinterpret_cast<uintptr_t>(stack_position()) < stack_floor_) [[unlikely]]
            check_stack_closely();
    }
    void check_stack_closely();
    // The lowest stack address a call starts at without a closer look: the limit below the base;
    // during a loan every address, so that each call sees whether the loan has ended; without a
    // base none.
    uintptr_t stack_floor_ = 0;
    void set_stack_floor() {
        auto base = reinterpret_cast<uintptr_t>(stack_base_);
        if (!stack_base_)
            stack_floor_ = 0;
        else if (stack_limit_ != normal_stack_limit_)
            stack_floor_ = UINTPTR_MAX;
        else
            stack_floor_ = base > stack_limit_ ? base - stack_limit_ : 0;
    }

    // The argument lists of the calls being made, one for each depth of nesting. A list keeps its
    // place while deeper ones are added and its room between calls, so that a call in a loop or a
    // recursion allocates none; the level of an internal routine reads its caller's list in place.
    std::vector<std::unique_ptr<ArgumentList>> argument_lists_;
    ArgumentList first_arguments_;  // the run's own
    size_t arguments_in_use_ = 0;
    // Holds the next list for one call and gives it back emptied, however the call ends.
    class ArgumentScope {
    public:
        explicit ArgumentScope(Interpreter& interpreter) : interpreter_(interpreter) {
            if (interpreter.arguments_in_use_ == interpreter.argument_lists_.size())
                interpreter.argument_lists_.push_back(std::make_unique<ArgumentList>());
            list_ = interpreter.argument_lists_[interpreter.arguments_in_use_++].get();
        }
        ~ArgumentScope() {
            list_->clear();
            --interpreter_.arguments_in_use_;
        }
        ArgumentScope(const ArgumentScope&) = delete;
        ArgumentScope& operator=(const ArgumentScope&) = delete;
        ArgumentList& list() { return *list_; }

    private:
        Interpreter& interpreter_;
        ArgumentList* list_;
    };
    // The arguments of an internal function call of a few, in the call's own frame, so that the
    // call neither takes a list nor empties one; they are destroyed with the frame, however the
    // call ends.
    class FrameArguments {
    public:
        static constexpr size_t room = 3;
        FrameArguments() noexcept {}
        ~FrameArguments() { std::destroy_n(slots(), count_); }
        FrameArguments(const FrameArguments&) = delete;
        FrameArguments& operator=(const FrameArguments&) = delete;
        void emplace_back() noexcept { std::construct_at(slots() + count_++); }
        void emplace_back(const Value& value) noexcept { std::construct_at(slots() + count_++, value); }
        ArgumentView view() const noexcept { return {slots(), count_}; }

    private:
        std::optional<Value>* slots() noexcept { return std::launder(reinterpret_cast<std::optional<Value>*>(room_)); }
        const std::optional<Value>* slots() const noexcept {
            return std::launder(reinterpret_cast<const std::optional<Value>*>(room_));
        }
        alignas(std::optional<Value>) unsigned char room_[room * sizeof(std::optional<Value>)];
        size_t count_ = 0;
    };
    // Omitted arguments stay empty; constant ones were computed when the program was read. Kept
    // inline, as a call costs a frame in every nested function call.
    template <typename List>
    [[gnu::always_inline]] void evaluate_arguments(const std::vector<std::unique_ptr<Expr>>& written, List& arguments) {
        // No reserve: a list keeps its room from one call to the next.
        for (const auto& argument : written) {
            if (!argument) {
                arguments.emplace_back();
            } else if (argument->folded) {
                arguments.emplace_back(argument->value);
            } else {
                // Copied, not moved, as RETURN copies: a computed integer is two words.
                const Value value = evaluate_operation(*argument);
                arguments.emplace_back(value);
            }
        }
    }

    // Loops running, innermost last: those of the current routine (or INTERPRET) start at
    // loops_base_, for LEAVE and ITERATE checks; they also indent trace lines. The callers' loops
    // stay below, so that a routine call moves no list.
    std::vector<const Clause*> active_loops_;
    size_t loops_base_ = 0;
    size_t loop_count() const { return active_loops_.size() - loops_base_; }
    // Only ever shortens the list, which erase says without the growing path resize carries.
    void leave_all_loops() {
        if (active_loops_.size() > loops_base_)
            active_loops_.erase(active_loops_.begin() + static_cast<std::ptrdiff_t>(loops_base_), active_loops_.end());
    }

    // The clauses that made the active calls, for the traceback. Each site lives in the frame of
    // its call, linked to the one outside it, so that a call records itself without a list to grow.
    struct CallSite {
        const Clause* clause;
        const std::string* source;
        int line;
        const std::string* routine;  // the name called, as the call's node or trap holds it
        const CallSite* outer = nullptr;
    };
    class CallStack {
    public:
        void push(CallSite& site) {
            site.outer = innermost_;
            innermost_ = &site;
            ++size_;
        }
        void pop() {
            innermost_ = innermost_->outer;
            --size_;
        }
        size_t size() const { return size_; }
        // The sites innermost first.
        template <typename F>
        void for_each(F&& visit) const {
            for (const CallSite* site = innermost_; site; site = site->outer) visit(*site);
        }

    private:
        const CallSite* innermost_ = nullptr;
        size_t size_ = 0;
    };
    CallStack call_stack_;
    const Clause* current_clause_ = nullptr;
    const std::string* current_source_ = nullptr;
    // The run this one is nested in (an external routine, a macro a handler started), or null.
    Interpreter* caller() const { return request_.caller; }

    // The instant that DATE and TIME describe, in microseconds since 1970: read by the first of
    // them in each execution of a clause (each WHILE or UNTIL test is one of its own) and kept
    // while that clause runs, across the routines it calls. One word, so that forgetting it at
    // every clause is one store.
    class ClauseTime {
    public:
        void reset() noexcept { microseconds_ = unread; }
        explicit operator bool() const noexcept { return microseconds_ != unread; }
        int64_t operator*() const noexcept { return microseconds_; }
        ClauseTime& operator=(int64_t microseconds) noexcept {
            microseconds_ = microseconds;
            return *this;
        }

    private:
        static constexpr int64_t unread = INT64_MIN;
        int64_t microseconds_ = unread;
    };
    ClauseTime clause_time_;

    // A level of this run or of a run it is nested in by its number, or null; 0 selects none.
    struct NumberedLevel {
        Interpreter* run;
        ProcedureLevel* level;
    };
    std::optional<NumberedLevel> level_numbered(int64_t number);
    // Variables of another level (VALUE with a pool number): that level is current meanwhile.
    std::optional<Value> variable_value_at(ProcedureLevel& level, std::string_view name);
    void set_variable_at(ProcedureLevel& level, std::string_view name, Value value);

    // Tracing. Every trace and error line goes out here.
    void write_trace_line(std::string_view line) {
        services_.styled_trace_line(line, level_ && option(stdout_for_stderr), level_ && option(trace_html));
    }
    void trace_value(char tag, std::string_view value);
    void trace_command_rc(const Clause& clause, int rc);
    void print_traceback();
    bool pause_interactive();  // true when the clause is to run again
    void set_trace_setting(std::string_view setting);
    void set_trace_letter(char letter);
    int trace_depth() const { return static_cast<int>(call_stack_.size() + loop_count()); }
    bool tracing_results() const { return settings_.trace == 'R' || settings_.trace == 'I'; }
    int last_traced_line_ = -1;
    int64_t skip_count_ = 0;
    bool suppressed_ = false;
    bool in_pause_ = false;
    int intro_state_ = 1;
    bool clause_traced_ = false;  // the clause just run showed its line: an interactive pause may follow

private:
    friend class LevelScope;
    RunResult run_on_this_stack();
    Flow run_routine(size_t start);
    Flow run_from(size_t start);
    Flow run_clauses(const Block& block, size_t start);
    size_t offer_error(RexxError& error);
    std::optional<Value> call_external(const std::string& name, const ArgumentList& arguments, bool as_function);
    Flow call_internal(size_t label_index, const std::string& name, ArgumentView arguments, bool as_function, int line);
    Flow enter_internal(size_t label_index, const std::string& name, ArgumentView arguments, bool as_function,
                        int line);
    void find_routine_entry(const Clause& label, size_t start);
    size_t run_entry_clauses(const Clause& label, ProcedureLevel& level);
    void report_error(const RexxError& error);
    void signal_to(Condition condition, const std::string& label, int line);
    void signal_to_trap(Condition condition, const std::string& label, int line);
    void run_call_on_handler(Condition condition);
    Value novalue(const Expr& symbol, const std::string& name);

    static std::atomic<uint32_t> attention_;
    static void set_attention(uint32_t bits);  // every bit but the halt request
    void deliver_pending();

    // Instructions with more than a few lines of their own.
    Flow perform(const Clause& clause);
    Flow execute_instruction(const Clause& clause);
    [[noreturn]] void exit_run();
    Flow execute_do(const Clause& clause);
    bool step_in_place(const Loop& loop, const std::optional<Value>& by);
    Flow execute_select(const Clause& clause);
    void execute_parse(const Clause& clause);
    void parse_with_items(const Clause& clause);
    void execute_procedure(const Clause& clause);
    void expose_names(const Clause& clause, VariableTable& own);
    void execute_call(const Clause& clause);
    void execute_command(const Clause& clause);
    void run_command(const Clause& clause, Value environment, const Value& command);
    static bool pauses_after(const Clause& clause);
    void report_command_result(const Clause* clause, std::string_view description, Value rc_value, int rc,
                               std::optional<Condition> raised);
    void execute_address(const Clause& clause);
    void execute_trace(const Clause& clause);
    void execute_numeric(const Clause& clause);
    void execute_assignment(const Clause& clause);
    void trace_clause(const Clause& clause);
    void write_clause_trace(const Clause& clause, int indent = 0);
    void trace_place(SourcePlace where, int indent = 0);
    void write_place_trace(SourcePlace where, int indent);

    const RunRequest& request_;
    RunServices& services_;
    std::unique_ptr<ParsedProgram> program_;
    SymbolSlots symbols_;
    LocalShared<VariableTable> specials_ = make_local_shared<VariableTable>();
    Variable* special_records_[8] = {};

    // The variable tables of PROCEDURE, one for each level number: only one level of a number is
    // active at a time, and it empties its table when it ends.
    std::vector<std::unique_ptr<VariableTable>> spare_tables_;
    VariableTable& spare_table(int number) {
        auto index = static_cast<size_t>(number);
        if (index < spare_tables_.size() && spare_tables_[index]) [[likely]]
            return *spare_tables_[index];
        return new_spare_table(index);
    }
    [[gnu::noinline]] VariableTable& new_spare_table(size_t index) {
        if (index >= spare_tables_.size()) spare_tables_.resize(index + 1);
        if (!spare_tables_[index]) spare_tables_[index] = std::make_unique<VariableTable>(&symbols_);
        return *spare_tables_[index];
    }

    ProcedureLevel* level_ = nullptr;
    LevelSettings settings_;
    int level_count_ = 0;
    std::optional<Condition> pending_call_;
    std::optional<ConditionInfo> pending_info_;  // what the handler of pending_call_ will see
    bool restricted_ = false;
    int handlers_running_ = 0;  // CALL ON handlers now running
};

}  // namespace orvane
