// The variables of a procedure level: simple variables, stems with their default value and the
// tails below them, each found by its name's slot. Records are shared between levels by PROCEDURE
// EXPOSE; a record is never removed from its table while the table lives.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rexx/memory/pool.h"
#include "rexx/values/value.h"
#include "rexx/vars/symbol_slots.h"

namespace orvane {

struct Stem;

struct Variable : PoolAllocated {
    std::optional<Value> value;
    std::unique_ptr<Stem> stem;  // for a stem record (X.)
    // For a tail record: the stem it was made in, whose default it falls back on while it has no
    // value of its own and was not dropped. A tail is shared only with the levels that a call
    // made below the stem's own (EXPOSE of one element), so the stem outlives it.
    const Variable* owner = nullptr;
    bool dropped = false;
    uint32_t references = 0;  // the tables and stems that hold the record
};

// A counted reference to a record. The count is the record's own, without atomic operations:
// one run uses its variables on one thread, and a routine call makes and drops several.
class VariableRef {
public:
    VariableRef() noexcept = default;
    static VariableRef make() { return VariableRef(new Variable); }
    VariableRef(const VariableRef& other) noexcept : record_(other.record_) {
        if (record_) ++record_->references;
    }
    VariableRef(VariableRef&& other) noexcept : record_(other.record_) { other.record_ = nullptr; }
    VariableRef& operator=(VariableRef other) noexcept {
        std::swap(record_, other.record_);
        return *this;
    }
    ~VariableRef() { reset(); }
    void reset() noexcept {
        if (record_ && --record_->references == 0) delete record_;
        record_ = nullptr;
    }
    Variable* get() const noexcept { return record_; }
    Variable& operator*() const noexcept { return *record_; }
    Variable* operator->() const noexcept { return record_; }
    explicit operator bool() const noexcept { return record_ != nullptr; }
    uint32_t use_count() const noexcept { return record_ ? record_->references : 0; }

private:
    explicit VariableRef(Variable* record) noexcept : record_(record) { record_->references = 1; }
    Variable* record_ = nullptr;
};

// Tails are compared on their length and first byte before their bytes: in a stem of short tails
// ("1", "2", ...) most candidates of a lookup differ there.
struct TailEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        return a.size() == b.size() &&
               (a.empty() || (a.front() == b.front() && std::memcmp(a.data(), b.data(), a.size()) == 0));
    }
};

struct Stem {
    std::optional<Value> default_value;
    std::unordered_map<std::string, VariableRef, std::hash<std::string>, TailEqual> tails;
};

class VariableTable {
public:
    // A table without slots (the special variables) finds every record by name.
    // The entries of the fixed slots (RC, RESULT, SIGL) are built with it, as calls and commands
    // set those in most levels, so that the first name of the routine's own usually adds one.
    explicit VariableTable(SymbolSlots* slots = nullptr) : slots_(slots) {
        std::uninitialized_value_construct_n(near(), fixed_count);
        used_ = fixed_count;
    }
    ~VariableTable();
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    // The record of a slot, made when missing: what the program's symbols use.
    Variable& record_at(uint32_t slot) { return *shared_at(slot); }
    VariableRef& shared_at(uint32_t slot) {
        if (slot < used_ && records_[slot]) [[likely]]
            return records_[slot];
        return made_at(slot);
    }

    // The record of a slot among the entries built, or null: no map is looked at.
    Variable* made_at_or_null(uint32_t slot) const { return slot < used_ ? records_[slot].get() : nullptr; }

    // The record of a slot, or null when the table has none yet.
    Variable* find_at(uint32_t slot) const { return slot < used_ ? records_[slot].get() : find_far(slot); }

    // The record of a simple name or a stem name ("X."), made when missing.
    Variable& record(std::string_view name) { return *entry(name); }
    VariableRef shared_record(std::string_view name) { return entry(name); }
    Variable* find(std::string_view name);
    // Puts another level's record under a name (PROCEDURE EXPOSE).
    void share(std::string_view name, VariableRef record) { entry(name) = std::move(record); }

    // Leaves the table as a new one would read, for the next level to use: a record that only
    // this table holds stays in its place without a value, so that the next level's names find
    // their records made; records shared with others, and stems, go.
    void empty_for_reuse() noexcept;

    // Visits every record, for the variable pool's walk.
    template <typename F>
    void for_each(F&& visit) const {
        for (uint32_t i = 0; i < used_; ++i)
            if (records_[i]) visit(slots_->name(i), *records_[i]);
        if (far_)
            for (const auto& [slot, record] : *far_) visit(slots_->name(slot), *record);
        if (named_)
            for (const auto& [name, record] : *named_) visit(name, *record);
    }

private:
    [[gnu::noinline]] void drop_maps() noexcept;
    [[gnu::noinline]] void empty_from(size_t first) noexcept;
    VariableRef& entry(std::string_view name);
    VariableRef& made_at(uint32_t slot);
    [[gnu::noinline]] void build_to(uint32_t slot);
    void grow(uint32_t slot);
    Variable* find_far(uint32_t slot) const;
    VariableRef& far_record(uint32_t slot);
    void take_far_records(uint32_t slot);

    SymbolSlots* slots_;
    // The records by slot: in the table itself while the slots are few, as most levels' are, so
    // that a routine call makes its table in one allocation; in a block of the pool beyond. Only
    // the entries up to the highest slot used are ever built, so a table costs what it holds.
    static constexpr uint32_t near_count = 12;
    static constexpr uint32_t fixed_count = SymbolSlots::sigl + 1;
    using Entry = VariableRef;
    alignas(Entry) unsigned char near_[near_count * sizeof(Entry)];
    Entry* near() { return std::launder(reinterpret_cast<Entry*>(near_)); }
    Entry* records_ = near();
    uint32_t capacity_ = near_count;
    uint32_t used_ = 0;  // entries built
    // The slots of the entries that hold a record, in the order they were made: what emptying visits.
    std::vector<uint32_t, PoolAllocator<uint32_t>> made_;
    // Slots further than this beyond the entries built are kept in a map, and move into the
    // entries when those grow to cover them.
    static constexpr uint32_t sparse_gap = 1024;
    std::unique_ptr<std::unordered_map<uint32_t, VariableRef>> far_;
    // A table without slots finds its records here.
    std::unique_ptr<std::unordered_map<std::string, VariableRef>> named_;
};

// The tail record of a stem, made when missing.
VariableRef tail_record(Variable& stem, const std::string& tail);
inline VariableRef tail_record(const VariableRef& stem, const std::string& tail) {
    return tail_record(*stem, tail);
}

// A compound variable's value: its own, or the stem's default; none when unset.
std::optional<Value> compound_value(const Variable& stem_record, const std::string& tail);
// A stem assignment gives every tail the new default.
void assign_stem(Variable& stem_record, Value value);
void drop_stem(Variable& stem_record);

}  // namespace orvane
