/*
 * Numbers names in the order of their first use, keeping the map, the name pointers and the stem
 * flags in step.
 */
#include "rexx/vars/symbol_slots.h"

namespace orvane {

SymbolSlots::SymbolSlots() {
    // This order gives the slots 0, 1 and 2 that rc, result and sigl promise.
    for (const char* name : {"RC", "RESULT", "SIGL"}) slot(name);
}

uint32_t SymbolSlots::slot(std::string_view name) {
    auto found = slots_.find(name);
    if (found != slots_.end()) return found->second;
    auto made = slots_.emplace(std::string(name), static_cast<uint32_t>(names_.size())).first;
    names_.push_back(&made->first);
    stems_.push_back(!name.empty() && name.back() == '.');
    return made->second;
}

}  // namespace orvane
