// The variables of a procedure level: simple variables, stems with their default value and the
// tails below them. Records are shared between levels by PROCEDURE EXPOSE; a record is never
// removed from its table while the table lives, so a symbol node may cache it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rexx/memory/local_shared.h"
#include "rexx/values/value.h"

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
    VariableTable();
    ~VariableTable();
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;
    uint64_t generation() const { return generation_; }

    // The record of a simple name or a stem name ("X."), made when missing. A routine's few
    // variables are found here, without a call.
    Variable& record(const std::string& name) {
        if (!records_) {
            for (size_t i = 0; i < few_count_; ++i)
                if (same_name(few()[i].first, name)) return *few()[i].second;
            if (few_count_ < few_limit) return *made(insert_few(name), name);
        }
        return found_or_made(name);
    }
    LocalShared<Variable> shared_record(const std::string& name);
    Variable* find(const std::string& name) const;
    // Puts another level's record under a name (PROCEDURE EXPOSE).
    void share(const std::string& name, LocalShared<Variable> record);

    // Visits every record, for the variable pool's walk.
    template <typename F>
    void for_each(F&& visit) const {
        for (size_t i = 0; i < few_count_; ++i) visit(few()[i].first, *few()[i].second);
        if (records_)
            for (const auto& [name, record] : *records_) visit(name, *record);
    }

private:
    static bool same_name(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    Variable& found_or_made(const std::string& name);
    // A new entry among the few, and a new record for an entry.
    LocalShared<Variable>& insert_few(const std::string& name) {
        Entry* entry = new (few() + few_count_) Entry(name, nullptr);
        ++few_count_;
        return entry->second;
    }
    static LocalShared<Variable>& made(LocalShared<Variable>& slot, const std::string& name);
    LocalShared<Variable>* slot(const std::string& name);
    LocalShared<Variable>& insert(const std::string& name);

    // A routine's few variables are found by a short scan of the table itself, which a routine
    // call makes and drops without a further allocation; a table that grows past them moves into
    // the hash table. Only the entries in use are ever built, so an empty table costs nothing to
    // make or drop.
    static constexpr size_t few_limit = 8;
    using Entry = std::pair<std::string, LocalShared<Variable>>;
    Entry* few() { return std::launder(reinterpret_cast<Entry*>(few_storage_)); }
    const Entry* few() const { return std::launder(reinterpret_cast<const Entry*>(few_storage_)); }
    alignas(Entry) unsigned char few_storage_[few_limit * sizeof(Entry)];
    size_t few_count_ = 0;
    // Made when the few entries overflow; a table never goes back to them.
    std::unique_ptr<std::unordered_map<std::string, LocalShared<Variable>>> records_;
    uint64_t generation_;
};

// The tail record of a stem, made when missing.
LocalShared<Variable> tail_record(const LocalShared<Variable>& stem, const std::string& tail);

// A compound variable's value: its own, or the stem's default; none when unset.
std::optional<Value> compound_value(const Variable& stem_record, const std::string& tail);
// A stem assignment gives every tail the new default.
void assign_stem(Variable& stem_record, Value value);
void drop_stem(Variable& stem_record);

}  // namespace orvane
