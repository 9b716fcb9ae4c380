/*
 * Turns a function name into a row the evaluator can call, by asking the registry, then the
 * built-in table, then the current run's function exit. Registered and exit names share one kind
 * of row, whose handler looks the registration up again and passes the call on as plain texts.
 */
#include "rexx/api/function_lookup.h"

#include <climits>
#include <map>
#include <string>

#include "rexx/api/exits.h"
#include "rexx/api/instance.h"
#include "rexx/builtins/table.h"

namespace orvane::api {

namespace {

std::vector<std::optional<std::string>> argument_texts(const FunctionCall& call) {
    std::vector<std::optional<std::string>> texts;
    texts.reserve(call.arguments.size());
    for (const auto& argument : call.arguments)
        texts.push_back(argument ? std::optional<std::string>(argument->text()) : std::nullopt);
    return texts;
}

std::optional<Value> call_registered(FunctionCall& call) {
    Instance& interpreter = instance();
    // The row holds no handler, so the registry is asked at each call; for a name only the exit
    // may serve, this pointer is null.
    auto result = call_external_function(interpreter, interpreter.registry.function(call.name), call.name,
                                         argument_texts(call), false, interpreter.library.queues.current_name());
    if (!result) return std::nullopt;
    return Value(*result);
}

// Rows made for names that are not in the built-in table; they live as long as the process.
const BuiltinFunction* external_row(std::string_view name) {
    static std::map<std::string, BuiltinFunction, std::less<>> rows;
    auto found = rows.find(name);
    if (found == rows.end()) {
        found = rows.emplace(std::string(name), BuiltinFunction{}).first;
        // The key goes in first so that the name comes from the map's own copy, not the caller's
        // view.
        found->second = {
            .name = found->first, .min_arguments = 0, .max_arguments = INT_MAX, .handler = call_registered};
    }
    return &found->second;
}

}  // namespace

const BuiltinFunction* find_function_for_application(std::string_view name) {
    Instance& interpreter = instance();
    if (interpreter.registry.function(name)) return external_row(name);
    if (const BuiltinFunction* row = builtins::find_builtin(name)) return row;
    const ExitList* exits = interpreter.current_exits();
    if (exits && exits->handler(RXFNC)) return external_row(name);
    return nullptr;
}

}  // namespace orvane::api
