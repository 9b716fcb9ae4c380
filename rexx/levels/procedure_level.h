// A procedure level: what a routine call gives its own copy of (NUMERIC settings, OPTIONS,
// condition traps, TRACE, the ADDRESS environments, its arguments) and the variables it sees.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rexx/arith/numeric_settings.h"
#include "rexx/eval/function_call.h"
#include "rexx/memory/pool.h"
#include "rexx/values/value.h"
#include "rexx/vars/variables.h"

namespace orvane {

enum class Condition { error, failure, halt, novalue, notready, syntax, lostdigits };
inline constexpr const char* condition_names[] = {"ERROR",    "FAILURE", "HALT",      "NOVALUE",
                                                  "NOTREADY", "SYNTAX",  "LOSTDIGITS"};

struct Trap {
    bool on = false;
    bool by_signal = false;
    bool running = false;  // a CALL ON handler for it is running
    std::string label;
};

// The condition a trap caught, for CONDITION() and the handler.
struct ConditionInfo {
    Condition condition = Condition::error;
    bool by_signal = false;
    std::string description;
    int rc = 0;  // RC, or the error number of a SYNTAX condition
    int subcode = 0;
    int line = 0;
};

// The settings that a routine starts with from its caller and that its changes leave unchanged for
// the caller: NUMERIC, OPTIONS, TRACE and the elapsed-time clock. The run holds those of the level
// now running; a level keeps its caller's only once it changes one (see ProcedureLevel), so that a
// routine call copies none of them.
struct LevelSettings : PoolAllocated {
    NumericSettings numeric;
    uint32_t options = 0;
    // The magnitudes below which whole numbers take machine arithmetic (10 to the power DIGITS) and
    // machine comparison (to DIGITS - FUZZ), each cut to 18: computed when NUMERIC changes, not at
    // every operator.
    struct IntegerBounds {
        int64_t arithmetic = power_of_ten(9);
        int64_t comparison = power_of_ten(9);
    } integer_bounds;
    void numeric_changed() {
        integer_bounds = {.arithmetic = power_of_ten(std::min(numeric.digits, 18)),
                          .comparison = power_of_ten(std::min(numeric.digits - numeric.fuzz, 18))};
    }
    char trace = 'N';
    bool interactive = false;
    // TIME('E') and TIME('R'): when the elapsed-time clock started, in microseconds.
    std::optional<int64_t> elapsed_clock;
};

struct ProcedureLevel : PoolAllocated {
    // Every member has its own initialiser; a provided constructor keeps a routine call from
    // zeroing the whole record first.
    ProcedureLevel() {}
    // A routine's level sees its caller's variables and runs with its caller's settings. Made in
    // one step from the caller's.
    ProcedureLevel(ProcedureLevel& caller, ArgumentView passed)
        : variables(caller.variables),
          inherited(caller.inherited),
          procedure_allowed(true),
          number(caller.number + 1),
          parent(&caller),
          arguments_(passed) {}
    ProcedureLevel(const ProcedureLevel&) = delete;
    ProcedureLevel& operator=(const ProcedureLevel&) = delete;
    // Inline, as every routine call ends here.
    [[gnu::always_inline]] ~ProcedureLevel() {
        if (lent_variables) lent_variables->empty_for_reuse();
    }
    // The first level of a run: a table that the run keeps apart, for as long as the level lives.
    void keep_variables(VariableTable& table) { variables = &table; }
    // PROCEDURE: a table that the run keeps for the levels of this depth, emptied when the level
    // ends, so that a routine call neither makes nor frees its table and the records of its names.
    // The level goes on seeing its caller's until it uses its own.
    VariableTable& borrow_variables(VariableTable& table) {
        lent_variables = &table;
        return table;
    }
    void use_own_variables() { variables = lent_variables; }

    VariableTable* variables = nullptr;  // its own, or its caller's
    // What a routine starts with from its caller, the condition traps and the ADDRESS
    // environments, held in one block: the caller's until this level changes one of them, so that
    // a routine call copies one pointer for all of them and its changes stay its own. A caller
    // outlives the levels it calls and runs no clause while they do, so its block cannot change or
    // go under them.
    struct Inherited : PoolAllocated {
        std::array<Trap, 7> traps;
        Value environment, previous_environment;
    };
    const Inherited* inherited = nullptr;
    const std::array<Trap, 7>& traps() const { return inherited->traps; }
    const Trap& trap(Condition c) const { return inherited->traps[static_cast<size_t>(c)]; }
    Trap& own_trap(Condition c) { return own_inherited().traps[static_cast<size_t>(c)]; }
    const Value& environment() const { return inherited->environment; }
    const Value& previous_environment() const { return inherited->previous_environment; }
    Inherited& own_inherited() {
        std::unique_ptr<Inherited>& block = rare().own_block;
        if (!block) [[unlikely]] {
            block = inherited ? std::make_unique<Inherited>(*inherited) : std::make_unique<Inherited>();
            inherited = block.get();
        }
        return *block;
    }
    // The condition this level's CALL ON handler caught, or the last one that SIGNAL ON took here;
    // null when none.
    const ConditionInfo* condition() const { return rare_ ? rare_->condition.get() : nullptr; }
    void set_condition(ConditionInfo info) { rare().condition = std::make_unique<ConditionInfo>(std::move(info)); }
    // The settings the caller ran with, kept when this level first changes one of its own and put
    // back when it returns; null while it runs with its caller's.
    const LevelSettings* callers_settings() const { return rare_ ? rare_->callers_settings.get() : nullptr; }
    void keep_callers_settings(const LevelSettings& settings) {
        if (!rare().callers_settings) rare_->callers_settings = std::make_unique<LevelSettings>(settings);
    }
    // The arguments of the call, in a list or an array of the caller's that outlives the level.
    const ArgumentView& arguments() const { return arguments_; }
    void pass_arguments(ArgumentView list) { arguments_ = list; }
    bool called_as_function = false;
    bool procedure_allowed = false;  // PROCEDURE may still run here
    int number = 1;
    ProcedureLevel* parent = nullptr;

private:
    // What few levels have, in one block made when first needed, so that a routine call's frame
    // stays small and its end tests one pointer for all of it.
    struct Rare : PoolAllocated {
        std::unique_ptr<ConditionInfo> condition;
        std::unique_ptr<Inherited> own_block;  // this level's traps and environments, once it changed one
        std::unique_ptr<LevelSettings> callers_settings;
    };
    Rare& rare() {
        if (!rare_) [[unlikely]]
            rare_ = std::make_unique<Rare>();
        return *rare_;
    }
    std::unique_ptr<Rare> rare_;
    VariableTable* lent_variables = nullptr;
    ArgumentView arguments_;
};

}  // namespace orvane
