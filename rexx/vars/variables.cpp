#include "rexx/vars/variables.h"

namespace orvane {

namespace {
uint64_t next_generation = 1;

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

VariableTable::VariableTable() : generation_(next_generation++) {}

VariableTable::~VariableTable() {
    for (size_t i = 0; i < few_count_; ++i)
        if (few()[i].second) spare_records.keep(few()[i].second);
    std::destroy_n(few(), few_count_);
}

LocalShared<Variable>* VariableTable::slot(const std::string& name) {
    if (!records_) {
        for (size_t i = 0; i < few_count_; ++i) {
            Entry& entry = few()[i];
            if (same_name(entry.first, name)) return &entry.second;
        }
        return nullptr;
    }
    auto it = records_->find(name);
    return it == records_->end() ? nullptr : &it->second;
}

LocalShared<Variable>& VariableTable::insert(const std::string& name) {
    if (!records_ && few_count_ < few_limit) return insert_few(name);
    if (!records_) {
        records_ = std::make_unique<std::unordered_map<std::string, LocalShared<Variable>>>();
        for (size_t i = 0; i < few_count_; ++i)
            records_->emplace(std::move(few()[i].first), std::move(few()[i].second));
        std::destroy_n(few(), few_count_);
        few_count_ = 0;
    }
    return (*records_)[name];
}

LocalShared<Variable>& VariableTable::made(LocalShared<Variable>& slot, const std::string& name) {
    if (!name.empty() && name.back() == '.') {
        slot = make_local_shared<Variable>();
        slot->stem = std::make_unique<Stem>();
    } else {
        slot = spare_records.take();
    }
    return slot;
}

LocalShared<Variable> VariableTable::shared_record(const std::string& name) {
    if (auto* found = slot(name)) return *found;
    return made(insert(name), name);
}

Variable& VariableTable::found_or_made(const std::string& name) {
    if (auto* found = slot(name)) return **found;
    return *made(insert(name), name);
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
