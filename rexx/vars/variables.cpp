#include "rexx/vars/variables.h"

#include <algorithm>
#include <memory>

namespace orvane {

VariableTable::~VariableTable() {
    std::destroy_n(records_, used_);
    if (records_ != near()) PoolAllocator<Entry>().deallocate(records_, capacity_);
}

// Only the records made are visited, however far apart their slots: a routine of a few names in a
// run of many empties as quickly as in a run of few. A record that others hold too, a stem, or a
// value whose text goes with it, is left to a loop of its own, so that this one calls nothing and
// saves no registers.
void VariableTable::empty_for_reuse() noexcept {
    Entry* const records = records_;
    const uint32_t* const made = made_.data();
    const size_t count = made_.size();
    for (size_t i = 0; i < count; ++i) {
        Variable* record = records[made[i]].get();
        if (!record || record->references != 1 || record->stem) [[unlikely]]
            return empty_from(i);
        if (std::optional<Value>& value = record->value) {
            if (value->holds_last_share()) [[unlikely]]
                return empty_from(i);
            value->give_up_share();
            value.reset();
        }
        record->dropped = false;
    }
    if (far_ || named_) [[unlikely]]
        drop_maps();
}

void VariableTable::empty_from(size_t first) noexcept {
    size_t kept = first;
    for (size_t i = first; i < made_.size(); ++i) {
        const uint32_t slot = made_[i];
        Variable* record = records_[slot].get();
        if (!record) continue;
        if (record->references == 1 && !record->stem) {
            record->value.reset();
            record->dropped = false;
            made_[kept++] = slot;
        } else {
            records_[slot].reset();
        }
    }
    made_.resize(kept);
    drop_maps();
}

// Apart from the loop above, so that emptying a table without maps has a small frame.
void VariableTable::drop_maps() noexcept {
    far_.reset();
    named_.reset();
}

namespace {
[[gnu::noinline]] VariableRef new_stem_record() {
    VariableRef record = VariableRef::make();
    record->stem = std::make_unique<Stem>();
    return record;
}

// A simple variable's record is made inline; a stem's, which needs its map, out of the way.
[[gnu::always_inline]] inline VariableRef new_record(bool stem) {
    if (stem) [[unlikely]]
        return new_stem_record();
    return VariableRef::make();
}
}  // namespace

// A run that made many names before a routine's own were first used gives the routine high slots:
// those far beyond what the level holds go to a map, so that a call never builds entries for
// every name of the run.
// The next slot in room already held, as a routine's names usually come, is built inline; the
// rest out of the way.
VariableRef& VariableTable::made_at(uint32_t slot) {
    if (slot == used_ && slot < capacity_ && !far_) [[likely]] {
        std::construct_at(records_ + slot);
        used_ = slot + 1;
    } else if (slot >= used_) {
        if (slot >= capacity_ && slot - used_ > sparse_gap) return far_record(slot);
        build_to(slot);
    }
    VariableRef& record = records_[slot];
    if (!record) {
        record = new_record(slots_->is_stem(slot));
        made_.push_back(slot);
    }
    return record;
}

void VariableTable::build_to(uint32_t slot) {
    if (slot >= capacity_) grow(slot);
    std::uninitialized_value_construct(records_ + used_, records_ + slot + 1);
    if (far_) take_far_records(slot);
    used_ = slot + 1;
}

VariableRef& VariableTable::far_record(uint32_t slot) {
    if (!far_) far_ = std::make_unique<std::unordered_map<uint32_t, VariableRef>>();
    VariableRef& record = (*far_)[slot];
    if (!record) record = new_record(slots_->is_stem(slot));
    return record;
}

// Entries of the map that the entries built up to a slot now cover move into them.
void VariableTable::take_far_records(uint32_t slot) {
    for (uint32_t i = used_; i <= slot; ++i)
        if (auto found = far_->find(i); found != far_->end()) {
            records_[i] = std::move(found->second);
            made_.push_back(i);
            far_->erase(found);
        }
}

Variable* VariableTable::find_far(uint32_t slot) const {
    if (!far_) return nullptr;
    auto found = far_->find(slot);
    return found == far_->end() ? nullptr : found->second.get();
}

// The block doubles, so that a level that reaches new names one by one grows only a few times.
void VariableTable::grow(uint32_t slot) {
    uint32_t capacity = std::max(slot + 1, capacity_ * 2);
    PoolAllocator<Entry> allocator;
    Entry* grown = allocator.allocate(capacity);
    std::uninitialized_move_n(records_, used_, grown);
    std::destroy_n(records_, used_);
    if (records_ != near()) allocator.deallocate(records_, capacity_);
    records_ = grown;
    capacity_ = capacity;
}

VariableRef& VariableTable::entry(std::string_view name) {
    if (slots_) return shared_at(slots_->slot(name));
    if (!named_) named_ = std::make_unique<std::unordered_map<std::string, VariableRef>>();
    auto [it, made] = named_->try_emplace(std::string(name));
    if (made) it->second = new_record(!name.empty() && name.back() == '.');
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

VariableRef tail_record(Variable& stem, const std::string& tail) {
    auto [it, made] = stem.stem->tails.try_emplace(tail);
    if (made) {
        it->second = VariableRef::make();
        it->second->owner = &stem;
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
    if (record.owner && record.owner->stem) return record.owner->stem->default_value;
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
