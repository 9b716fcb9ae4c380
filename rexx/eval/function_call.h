// The interface for built-in functions: how a function call reaches a handler of the built-in
// table, and what the handler is given. The table itself lives with the built-in library; the
// interpreter only looks names up through the installed BuiltinLookup.
#pragma once

#include <cstdint>

#include <optional>
#include <string_view>
#include <vector>

#include "rexx/memory/pool.h"
#include "rexx/values/value.h"

namespace orvane {

class Interpreter;

// The evaluated arguments of a call; an omitted one (f(1,,3)) is nullopt.
using ArgumentList = std::vector<std::optional<Value>, PoolAllocator<std::optional<Value>>>;

// The arguments a routine's level reads, in a list or an array of its caller's that outlives the
// level.
class ArgumentView {
public:
    ArgumentView() noexcept = default;
    ArgumentView(const ArgumentList& list) noexcept : data_(list.data()), size_(list.size()) {}
    ArgumentView(const std::optional<Value>* data, size_t size) noexcept : data_(data), size_(size) {}
    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const std::optional<Value>& operator[](size_t n) const noexcept { return data_[n]; }
    const std::optional<Value>* begin() const noexcept { return data_; }
    const std::optional<Value>* end() const noexcept { return data_ + size_; }

private:
    const std::optional<Value>* data_ = nullptr;
    size_t size_ = 0;
};

// One call of a built-in. The arguments belong to the call: a handler may re-enter the interpreter
// (a nested macro, an exit) without disturbing them. A missing argument (f(1,,3)) is nullopt.
struct FunctionCall {
    Interpreter& interpreter;
    std::string_view name;  // as called, upper-cased for a symbol: used in the 40.x messages
    ArgumentList arguments;

    size_t count() const { return arguments.size(); }
    bool exists(size_t n) const { return n >= 1 && n <= arguments.size() && arguments[n - 1].has_value(); }
};

// The result of the function; nullopt for none (a function call then raises 44.1, a CALL drops
// RESULT).
using BuiltinHandler = std::optional<Value> (*)(FunctionCall& call);

struct BuiltinFunction {
    std::string_view name;  // upper case
    int option = -1;        // the OPTIONS bit that must be on for the name to be found; -1 none
    int min_arguments = 0;
    int max_arguments = 0;
    BuiltinHandler handler = nullptr;
    // Two names of one function report their errors under one of them (CENTRE as CENTER).
    std::string_view reported_name = {};
};

// Finds a built-in by its upper-case name, or null. The interpreter checks the option gate and
// the argument counts (40.3, 40.4) before it calls the handler; everything else about the
// arguments is the handler's.
using BuiltinLookup = const BuiltinFunction* (*)(std::string_view name);

// The lookup that every new interpreter starts with; null (the default) knows no built-ins.
void install_builtin_lookup(BuiltinLookup lookup);
BuiltinLookup installed_builtin_lookup();

// What the lookup answers changes when the application registers or drops a function; call sites
// that resolved a name before then look it up again.
std::uint64_t lookup_generation();
void lookup_answers_changed();

}  // namespace orvane
