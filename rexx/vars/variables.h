// The variables of a procedure level: simple variables, stems with their default value and the
// tails below them, each found by its name's slot. Records are shared between levels by PROCEDURE
// EXPOSE; a record is never removed from its table while the table lives.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rexx/memory/local_shared.h"
#include "rexx/memory/pool.h"
#include "rexx/values/value.h"
#include "rexx/vars/symbol_slots.h"

namespace orvane {

struct Stem;

struct Variable {
    std::optional<Value> value;
    std::unique_ptr<Stem> stem;  // for a stem record (X.)
    // For a tail record: the stem it was made in, whose default it falls back on while it has no
    // value of its own and was not dropped.
    LocalWeak<Variable> owner;
    bool dropped = false;
};

struct Stem {
    std::optional<Value> default_value;
    std::unordered_map<std::string, LocalShared<Variable>> tails;
};

class VariableTable {
public:
    // A table without slots (the special variables) finds every record by name.
    explicit VariableTable(SymbolSlots* slots = nullptr);
    ~VariableTable();
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    // The record of a slot, made when missing: what the program's symbols use.
    Variable& record_at(uint32_t slot) { return *shared_at(slot); }
    LocalShared<Variable>& shared_at(uint32_t slot) {
        if (slot < used_ && records_[slot]) [[likely]]
            return records_[slot];
        return made_at(slot);
    }

    // The record of a slot, or null when the table has none yet.
    Variable* find_at(uint32_t slot) const { return slot < used_ ? records_[slot].get() : nullptr; }

    // The record of a simple name or a stem name ("X."), made when missing.
    Variable& record(std::string_view name) { return *entry(name); }
    LocalShared<Variable> shared_record(std::string_view name) { return entry(name); }
    Variable* find(std::string_view name);
    // Puts another level's record under a name (PROCEDURE EXPOSE).
    void share(std::string_view name, LocalShared<Variable> record) { entry(name) = std::move(record); }

    // Visits every record, for the variable pool's walk.
    template <typename F>
    void for_each(F&& visit) const {
        for (uint32_t i = 0; i < used_; ++i)
            if (records_[i]) visit(slots_->name(i), *records_[i]);
        if (named_)
            for (const auto& [name, record] : *named_) visit(name, *record);
    }

private:
    LocalShared<Variable>& entry(std::string_view name);
    LocalShared<Variable>& made_at(uint32_t slot);
    void grow(uint32_t slot);

    SymbolSlots* slots_;
    // The records by slot: in the table itself while the slots are few, as most levels' are, so
    // that a routine call makes its table in one allocation; in a block of the pool beyond. Only
    // the entries up to the highest slot used are ever built, so a table costs what it holds.
    static constexpr uint32_t near_count = 12;
    using Entry = LocalShared<Variable>;
    alignas(Entry) unsigned char near_[near_count * sizeof(Entry)];
    Entry* near() { return std::launder(reinterpret_cast<Entry*>(near_)); }
    Entry* records_ = near();
    uint32_t capacity_ = near_count;
    uint32_t used_ = 0;  // entries built
    // A table without slots finds its records here.
    std::unique_ptr<std::unordered_map<std::string, LocalShared<Variable>>> named_;
};

// The tail record of a stem, made when missing.
LocalShared<Variable> tail_record(const LocalShared<Variable>& stem, const std::string& tail);

// A compound variable's value: its own, or the stem's default; none when unset.
std::optional<Value> compound_value(const Variable& stem_record, const std::string& tail);
// A stem assignment gives every tail the new default.
void assign_stem(Variable& stem_record, Value value);
void drop_stem(Variable& stem_record);

}  // namespace orvane
