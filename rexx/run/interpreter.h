// One run of a REXX program: the procedure levels, the clause interpreter, expression evaluation
// and the instructions. Built-in functions reach the running program through the public part.
#pragma once

#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rexx/eval/function_call.h"
#include "rexx/levels/procedure_level.h"
#include "rexx/messages/errors.h"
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
    const NumericSettings& numeric() const { return level_->numeric; }
    bool option(int bit) const { return (level_->options >> bit) & 1; }
    const std::string& program_name() const { return request_.name; }
    CallType call_type() const { return request_.call_type; }
    const ParsedProgram& program() const { return *program_; }
    int current_line() const { return current_line_; }

    // Variables of the current level by name, tails substituted (VALUE, SYMBOL and the pool).
    std::optional<Value> variable_value(std::string_view name);
    void set_variable(std::string_view name, Value value);
    void drop_variable(std::string_view name);

    // Raises a condition; a SIGNAL ON trap leaves the clause, a CALL ON trap runs before the next
    // clause. Returns whether the condition was trapped.
    bool raise_condition(Condition condition, std::string description, int rc = 0);

    // Called from signal handlers and the application's halt request.
    static void request_halt(int signal_number);

    // Evaluation, for the pieces of this run.
    Value evaluate(const Expr& e);
    std::optional<Value> call_function(const Expr& call, std::vector<std::optional<Value>> arguments, bool as_function);
    Flow run_block(const Block& block, size_t start = 0);
    Flow execute(const Clause& clause);
    Flow interpret_text(const std::string& text);

    // Variables through the tree.
    std::optional<Value> fetch(const Expr& symbol);
    void assign(const Expr& symbol, Value value);
    std::string compound_name(const Expr& compound);  // X.tail with the tail substituted
    std::string derive_tail(const Expr& compound);

    // Numbers.
    DecimalNumber number_of(const Value& v, const Expr* node, int subcode, std::string_view op);
    Value number_value(const DecimalNumber& n);
    int64_t whole_number(const Value& v, int error_number, int subcode);
    bool logical_value(const Value& v);

    // Interpreter state for instructions.
    std::optional<Value> return_value_;
    std::string flow_name_;  // LEAVE and ITERATE: the control variable named, or empty
    size_t signal_target_ = 0;
    int current_line_ = 0;
    int call_depth_ = 0;
    int interpreting_ = 0;
    const char* stack_base_ = nullptr;
    size_t stack_limit_ = 0;
    void check_stack();

    // Loops running in this routine, innermost last, for LEAVE and ITERATE checks.
    std::vector<const Clause*> active_loops_;

private:
    friend class LevelScope;
    Flow run_routine(size_t start);
    Flow call_internal(size_t label_index, std::vector<std::optional<Value>> arguments, bool as_function, int line);
    void deliver_pending();
    void report_error(const RexxError& error);
    void signal_to(Condition condition, const std::string& label, int line);
    void run_call_on_handler(Condition condition);
    Value novalue(const Expr& symbol, std::string name);

    // Instructions with more than a few lines of their own.
    Flow execute_do(const Clause& clause);
    Flow execute_select(const Clause& clause);
    void execute_parse(const Clause& clause);
    void execute_procedure(const Clause& clause);
    void execute_call(const Clause& clause);
    void execute_command(const Clause& clause);
    void execute_address(const Clause& clause);
    void execute_trace(const Clause& clause);
    void execute_numeric(const Clause& clause);
    void trace_clause(const Clause& clause);

    const RunRequest& request_;
    RunServices& services_;
    std::unique_ptr<ParsedProgram> program_;
    std::vector<std::unique_ptr<ParsedProgram>> interpreted_;  // INTERPRET texts live as long as the run
    ProcedureLevel* level_ = nullptr;
    int level_count_ = 0;
    std::optional<Condition> pending_call_;
    std::string pending_description_;
    int pending_rc_ = 0;
};

}  // namespace orvane
