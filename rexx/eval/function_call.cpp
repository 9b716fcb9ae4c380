#include "rexx/eval/function_call.h"

namespace orvane {

namespace {
BuiltinLookup current_lookup = nullptr;
}

void install_builtin_lookup(BuiltinLookup lookup) {
    current_lookup = lookup;
}
BuiltinLookup installed_builtin_lookup() {
    return current_lookup;
}

}  // namespace orvane
