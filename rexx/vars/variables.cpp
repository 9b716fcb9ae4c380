#include "rexx/vars/variables.h"

#include <algorithm>
#include <memory>

namespace orvane {

namespace {
// The records of simple variables whose table went while nobody else held them, kept for the
// next table: a routine makes and drops the same few variables at every call. A stem record may
// still be watched by its tails, so it is never kept.
class SpareRecords {
public:
    ~SpareRecords() {
        while (count_ > 0) records_[--count_].reset();
    }
    void keep(LocalShared<Variable>& record) {
        if (count_ == limit || record.use_count() != 1 || record->stem) return;
        record->value.reset();
        record->owner.reset();
        record->dropped = false;
        records_[count_++] = std::move(record);
    }
    LocalShared<Variable> take() {
        if (count_ == 0) return make_local_shared<Variable>();
        return std::move(records_[--count_]);
    }

private:
    static constexpr size_t limit = 64;
    LocalShared<Variable> records_[limit];
    size_t count_ = 0;
};
SpareRecords spare_records;

}  // namespace

VariableTable::VariableTable(SymbolSlots* slots) : slots_(slots) {}

VariableTable::~VariableTable() {
    for (uint32_t i = 0; i < used_; ++i)
        if (records_[i]) spare_records.keep(records_[i]);
    std::destroy_n(records_, used_);
    if (records_ != near()) PoolAllocator<Entry>().deallocate(records_, capacity_);
}

namespace {
LocalShared<Variable> new_record(std::string_view name) {
    if (!name.empty() && name.back() == '.') {
        auto record = make_local_shared<Variable>();
        record->stem = std::make_unique<Stem>();
        return record;
    }
    return spare_records.take();
}
}  // namespace

LocalShared<Variable>& VariableTable::made_at(uint32_t slot) {
    if (slot >= capacity_) grow(slot);
    if (slot >= used_) {
        std::uninitialized_value_construct(records_ + used_, records_ + slot + 1);
        used_ = slot + 1;
    }
    LocalShared<Variable>& record = records_[slot];
    record = new_record(slots_->name(slot));
    return record;
}

// The block doubles, and covers at least every slot the run has given so far, so that a level
// that reaches new names one by one grows only a few times.
void VariableTable::grow(uint32_t slot) {
    uint32_t capacity = std::max({slot + 1, capacity_ * 2, static_cast<uint32_t>(slots_->size())});
    PoolAllocator<Entry> allocator;
    Entry* grown = allocator.allocate(capacity);
    std::uninitialized_move_n(records_, used_, grown);
    std::destroy_n(records_, used_);
    if (records_ != near()) allocator.deallocate(records_, capacity_);
    records_ = grown;
    capacity_ = capacity;
}

LocalShared<Variable>& VariableTable::entry(std::string_view name) {
    if (slots_) return shared_at(slots_->slot(name));
    if (!named_) named_ = std::make_unique<std::unordered_map<std::string, LocalShared<Variable>>>();
    auto [it, made] = named_->try_emplace(std::string(name));
    if (made) it->second = new_record(name);
    return it->second;
}

Variable* VariableTable::find(std::string_view name) {
    if (!slots_) {
        if (!named_) return nullptr;
        auto it = named_->find(std::string(name));
        return it == named_->end() ? nullptr : it->second.get();
    }
    return find_at(slots_->slot(name));
}

LocalShared<Variable> tail_record(const LocalShared<Variable>& stem, const std::string& tail) {
    auto [it, made] = stem->stem->tails.try_emplace(tail);
    if (made) {
        it->second = make_local_shared<Variable>();
        it->second->owner = stem;
    }
    return it->second;
}

std::optional<Value> compound_value(const Variable& stem_record, const std::string& tail) {
    const Stem& stem = *stem_record.stem;
    auto it = stem.tails.find(tail);
    if (it == stem.tails.end()) return stem.default_value;
    const Variable& record = *it->second;
    if (record.value) return record.value;
    if (record.dropped) return std::nullopt;
    if (auto owner = record.owner.lock(); owner && owner->stem) return owner->stem->default_value;
    return stem.default_value;
}

// Tails that another level shares stay in the table, so that the link between the two levels
// survives; the others go, and the default stands for them.
void assign_stem(Variable& stem_record, Value value) {
    auto& tails = stem_record.stem->tails;
    std::erase_if(tails, [&](auto& entry) {
        if (entry.second.use_count() == 1) return true;
        entry.second->value = value;
        entry.second->dropped = false;
        return false;
    });
    stem_record.stem->default_value = std::move(value);
}

void drop_stem(Variable& stem_record) {
    auto& tails = stem_record.stem->tails;
    std::erase_if(tails, [](auto& entry) {
        if (entry.second.use_count() == 1) return true;
        entry.second->value.reset();
        entry.second->dropped = false;
        return false;
    });
    stem_record.stem->default_value.reset();
}

}  // namespace orvane
