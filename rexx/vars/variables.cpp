#include "rexx/vars/variables.h"

namespace orvane {

namespace {
uint64_t next_generation = 1;
}

VariableTable::VariableTable() : generation_(next_generation++) {}

LocalShared<Variable>* VariableTable::slot(const std::string& name) {
    if (records_.empty()) {
        for (size_t i = 0; i < few_count_; ++i) {
            const std::string& key = few_[i].first;
            if (same_name(key, name)) return &few_[i].second;
        }
        return nullptr;
    }
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : &it->second;
}

LocalShared<Variable>& VariableTable::insert(const std::string& name) {
    if (records_.empty() && few_count_ < few_limit) {
        Entry& entry = few_[few_count_++];
        entry.first = name;
        return entry.second;
    }
    if (records_.empty()) {
        for (size_t i = 0; i < few_count_; ++i) {
            records_.emplace(std::move(few_[i].first), std::move(few_[i].second));
            few_[i] = Entry();
        }
        few_count_ = 0;
    }
    return records_[name];
}

LocalShared<Variable> VariableTable::shared_record(const std::string& name) {
    if (auto* found = slot(name)) return *found;
    auto& made = insert(name);
    made = make_local_shared<Variable>();
    if (!name.empty() && name.back() == '.') made->stem = std::make_unique<Stem>();
    return made;
}

Variable& VariableTable::found_or_made(const std::string& name) {
    if (auto* found = slot(name)) return **found;
    auto& made = insert(name);
    made = make_local_shared<Variable>();
    if (!name.empty() && name.back() == '.') made->stem = std::make_unique<Stem>();
    return *made;
}

Variable* VariableTable::find(const std::string& name) const {
    auto* found = const_cast<VariableTable*>(this)->slot(name);
    return found ? found->get() : nullptr;
}

void VariableTable::share(const std::string& name, LocalShared<Variable> record) {
    if (auto* found = slot(name))
        *found = std::move(record);
    else
        insert(name) = std::move(record);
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
