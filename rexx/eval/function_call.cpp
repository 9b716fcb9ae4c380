/*
 * Keeps one lookup and one generation counter for the whole process; installing a lookup leaves
 * the counter alone, only lookup_answers_changed moves it.
 */
#include "rexx/eval/function_call.h"

namespace orvane {

namespace {
BuiltinLookup current_lookup = nullptr;
std::uint64_t generation = 0;
}  // namespace

void install_builtin_lookup(BuiltinLookup lookup) {
    current_lookup = lookup;
}
BuiltinLookup installed_builtin_lookup() {
    return current_lookup;
}

std::uint64_t lookup_generation() {
    return generation;
}
void lookup_answers_changed() {
    ++generation;
}

}  // namespace orvane
