// The slots of one run's variable names. Every simple symbol and stem that the run names, in its
// program, in the texts it interprets or through VALUE and the variable pool, gets a small number
// the first time it is used; each procedure level keeps its records in a vector indexed by that
// number, so that a symbol reaches its variable by an index instead of a search by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rexx/values/hashes.h"

namespace orvane {

class SymbolSlots {
public:
    // The variables that calls and commands set all the time have fixed slots.
    static constexpr uint32_t rc = 0, result = 1, sigl = 2;

    SymbolSlots();
    SymbolSlots(const SymbolSlots&) = delete;
    SymbolSlots& operator=(const SymbolSlots&) = delete;

    // The slot of a name, given when the name is new.
    uint32_t slot(std::string_view name);
    const std::string& name(uint32_t slot) const { return *names_[slot]; }
    // Whether the slot's name is a stem's ("X."), read without reaching the name itself.
    bool is_stem(uint32_t slot) const { return stems_[slot]; }
    size_t size() const { return names_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return hash_text(text); }
    };
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> slots_;
    std::vector<const std::string*> names_;  // the map's own keys, which never move
    std::vector<uint8_t> stems_;             // by slot: 1 for a stem's name
};

}  // namespace orvane
