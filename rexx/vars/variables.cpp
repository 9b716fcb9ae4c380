#include "rexx/vars/variables.h"

namespace orvane {

namespace {
uint64_t next_generation = 1;
}

VariableTable::VariableTable() : generation_(next_generation++) {}

std::shared_ptr<Variable> VariableTable::shared_record(const std::string& name) {
    auto [it, made] = records_.try_emplace(name);
    if (made) {
        it->second = std::make_shared<Variable>();
        if (!name.empty() && name.back() == '.') it->second->stem = std::make_unique<Stem>();
    }
    return it->second;
}

Variable& VariableTable::record(const std::string& name) {
    return *shared_record(name);
}

Variable* VariableTable::find(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second.get();
}

void VariableTable::share(const std::string& name, std::shared_ptr<Variable> record) {
    records_[name] = std::move(record);
}

std::shared_ptr<Variable> tail_record(const std::shared_ptr<Variable>& stem, const std::string& tail) {
    auto [it, made] = stem->stem->tails.try_emplace(tail);
    if (made) {
        it->second = std::make_shared<Variable>();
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

void assign_stem(Variable& stem_record, Value value) {
    stem_record.stem->tails.clear();
    stem_record.stem->default_value = std::move(value);
}

void drop_stem(Variable& stem_record) {
    stem_record.stem->tails.clear();
    stem_record.stem->default_value.reset();
}

}  // namespace orvane
