// RexxVariablePool: the application's requests on the variables and private values of the
// running program, each answered in its own block.
#include <cstdlib>
#include <cstring>
#include <new>

#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/scan/scanner.h"
#include "rexx/values/characters.h"
#include "rexx/vars/symbols.h"
#include "rexx/version.h"

namespace orvane::api {

namespace {

bool variable_name(std::string_view name) {
    auto kind = classify_symbol(name);
    return kind == SymbolKind::simple || kind == SymbolKind::stem || kind == SymbolKind::compound;
}

std::optional<std::string> text_of(const RXSTRING& s) {
    if (!s.strptr) return std::nullopt;
    return std::string(s.strptr, s.strlength);
}

// Hands a text to the caller's RXSTRING: into its buffer when one is given (cut to its size),
// else in a block of RexxAllocateMemory.
void deliver(RXSTRING& target, std::uint32_t& buffer_length, std::string_view text, std::uint8_t& ret) {
    if (!target.strptr) {
        target.strptr = allocated_copy(text);
        if (!target.strptr) {
            ret |= RXSHV_MEMFL;
            target.strlength = buffer_length = 0;
            return;
        }
        target.strlength = buffer_length = static_cast<std::uint32_t>(text.size());
    } else if (text.size() < buffer_length) {
        std::memcpy(target.strptr, text.data(), text.size());
        target.strptr[text.size()] = '\0';
        target.strlength = buffer_length = static_cast<std::uint32_t>(text.size());
    } else {
        ret |= RXSHV_TRUNC;
        std::memcpy(target.strptr, text.data(), buffer_length);
        target.strlength = buffer_length;
    }
}

void deliver_nothing(SHVBLOCK& block) {
    block.shvvalue = {};
    block.shvvaluelen = 0;
}

std::optional<std::string> private_value(const ProgramRun& run, std::string_view name, std::uint8_t& ret) {
    if (name == "VERSION") return std::string(version_text);
    if (name == "PARM") return std::to_string(run.arguments.size());
    if (name.starts_with("PARM.")) {
        auto n = std::atoll(std::string(name.substr(5)).c_str());
        if (n >= 1 && static_cast<std::size_t>(n) <= run.arguments.size() && run.arguments[n - 1])
            return run.arguments[n - 1];
        ret |= RXSHV_NEWV;
        return std::nullopt;
    }
    if (name == "SOURCE") return source_description(run.call_type, run.name);
    if (name == "QUENAME") return instance().library.queues.current_name();
    ret |= RXSHV_BADN;
    return std::nullopt;
}

// The name as the variable store knows it. Direct names upper-case only their stem.
std::optional<std::string> normalised_name(const SHVBLOCK& block) {
    auto name = text_of(block.shvname);
    if (!name || !variable_name(*name)) return std::nullopt;
    bool symbolic = block.shvcode == RXSHV_SYSET || block.shvcode == RXSHV_SYFET || block.shvcode == RXSHV_SYDRO;
    if (symbolic) return upper_case(*name);
    auto dot = name->find('.');
    return dot == std::string::npos ? upper_case(*name) : upper_case(name->substr(0, dot + 1)) + name->substr(dot + 1);
}

void next_variable(ProgramRun& run, Interpreter& interpreter, SHVBLOCK& block) {
    if (!run.walk) {
        run.walk.emplace();
        interpreter.level().variables->for_each([&](const std::string& name, const Variable& record) {
            if (record.value) run.walk->emplace_back(name, record.value->text());
            if (record.stem)
                for (const auto& [tail, tail_record] : record.stem->tails)
                    if (tail_record->value) run.walk->emplace_back(name + tail, tail_record->value->text());
        });
    }
    if (run.walk->empty()) {
        run.walk.reset();
        block.shvret |= RXSHV_LVAR;
        return;
    }
    auto [name, value] = std::move(run.walk->front());
    run.walk->erase(run.walk->begin());
    deliver(block.shvname, block.shvnamelen, name, block.shvret);
    deliver(block.shvvalue, block.shvvaluelen, value, block.shvret);
}

// The stem record that the last direct request of one chain reached. No program runs while a
// chain is answered, so the record that a name stands for in the level's table stays the same
// from one block to the next.
struct ChainStem {
    const VariableTable* table = nullptr;
    std::string name;
    Variable* record = nullptr;
};

// A direct set or fetch of a compound variable names it as it stands: its stem upper-cased and its
// tail taken literally, so the record is reached without parsing the tail. Applications that fill
// stems line by line (the editor's EXTRACT) make most of their requests this way, several to a
// chain on one stem. False when the request is not of that kind.
bool answer_direct_compound(Interpreter& interpreter, SHVBLOCK& block, ChainStem& last) {
    bool set = block.shvcode == RXSHV_SET;
    if ((!set && block.shvcode != RXSHV_FETCH) || !block.shvname.strptr || (set && !block.shvvalue.strptr))
        return false;
    std::string_view name(block.shvname.strptr, block.shvname.strlength);
    size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size()) return false;
    VariableTable& table = *interpreter.level().variables;
    std::string_view stem_part = name.substr(0, dot + 1);
    // The stem of the last request, spelt the same or in other case, needs only its tail checked.
    bool same_stem = last.record && last.table == &table && last.name.size() == stem_part.size() &&
                     (stem_part == last.name || equal_caseless(stem_part, last.name));
    if (same_stem ? !symbol_characters(name.substr(dot + 1)) : !variable_name(name)) return false;
    std::string tail(name.substr(dot + 1));
    if (!same_stem) {
        last.name = upper_case(stem_part);
        last.table = &table;
        last.record = &table.record(last.name);
    }
    Variable& stem = *last.record;
    auto found = stem.stem->tails.find(tail);
    // The value the tail has now, as compound_value gives it, from the record found once.
    const std::optional<Value>* before = &stem.stem->default_value;
    if (found != stem.stem->tails.end()) {
        const Variable& record = *found->second;
        static const std::optional<Value> none;
        if (record.value)
            before = &record.value;
        else if (record.dropped)
            before = &none;
        else if (record.owner && record.owner->stem)
            before = &record.owner->stem->default_value;
    }
    if (!*before) block.shvret |= RXSHV_NEWV;
    if (set) {
        std::string_view value(block.shvvalue.strptr, block.shvvalue.strlength);
        Variable& record = found != stem.stem->tails.end() ? *found->second : *tail_record(stem, tail);
        if (record.value)
            record.value->assign_text(value);
        else
            record.value.emplace(value);
        record.dropped = false;
    } else if (*before) {
        deliver(block.shvvalue, block.shvvaluelen, (*before)->view(), block.shvret);
    } else {
        deliver(block.shvvalue, block.shvvaluelen, last.name + tail, block.shvret);
    }
    return true;
}

void answer(ProgramRun& run, SHVBLOCK& block, ChainStem& last) {
    block.shvret = RXSHV_OK;
    if (block.shvcode > RXSHV_PRIV) {
        block.shvret = RXSHV_BADF;
        return;
    }
    if (block.shvcode != RXSHV_NEXTV) run.walk.reset();
    if (block.shvcode == RXSHV_PRIV) {
        auto name = text_of(block.shvname);
        auto value = name ? private_value(run, *name, block.shvret) : std::nullopt;
        if (!name) block.shvret |= RXSHV_BADN;
        if (value)
            deliver(block.shvvalue, block.shvvaluelen, *value, block.shvret);
        else
            deliver_nothing(block);
        return;
    }
    Interpreter* interpreter = run.interpreter;
    if (!interpreter) {
        block.shvret |= RXSHV_BADN;
        return;
    }
    if (block.shvcode == RXSHV_NEXTV) {
        next_variable(run, *interpreter, block);
        return;
    }
    if (answer_direct_compound(*interpreter, block, last)) return;
    auto name = normalised_name(block);
    if (!name) {
        block.shvret |= RXSHV_BADN;
        if (block.shvcode == RXSHV_FETCH || block.shvcode == RXSHV_SYFET) deliver_nothing(block);
        return;
    }
    auto before = interpreter->variable_value(*name);
    switch (block.shvcode) {
    case RXSHV_SET:
    case RXSHV_SYSET:
        if (!before) block.shvret |= RXSHV_NEWV;
        if (auto value = text_of(block.shvvalue))
            interpreter->set_variable(*name, Value(*value));
        else
            interpreter->drop_variable(*name);
        return;
    case RXSHV_DROPV:
    case RXSHV_SYDRO:
        if (!before) block.shvret |= RXSHV_NEWV;
        interpreter->drop_variable(*name);
        return;
    default:
        if (before) {
            deliver(block.shvvalue, block.shvvaluelen, before->view(), block.shvret);
        } else {
            block.shvret |= RXSHV_NEWV;
            deliver(block.shvvalue, block.shvvaluelen, *name, block.shvret);
        }
    }
}

}  // namespace

}  // namespace orvane::api

using namespace orvane::api;

std::uint32_t RexxVariablePool(SHVBLOCK* chain) {
    if (!chain) return RX_INVALID_CALL;
    ProgramRun* run = instance().current_run();
    if (!run) return RX_NO_PROGRAM;
    std::uint32_t result = 0;
    ChainStem last;
    for (SHVBLOCK* block = chain; block; block = block->shvnext) {
        // Memory that runs short fails only the request that needed it; the rest are still done.
        try {
            answer(*run, *block, last);
        } catch (const std::bad_alloc&) {
            block->shvret |= RXSHV_MEMFL;
        }
        result |= block->shvret & 0x7f;
    }
    return result;
}
