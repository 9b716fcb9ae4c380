// Handlers of the functions that report on the running program: its arguments, settings, source
// and conditions.
#include <limits>

#include "rexx/arith/decimal.h"
#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/builtins/strings.h"
#include "rexx/host/redirection.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/interpreter.h"
#include "rexx/vars/symbols.h"

namespace orvane::builtins {

namespace {

// The error numbers and subcodes that the language itself defines; above them are extensions.
constexpr Count max_standard_error = 90;
// Both limits are inclusive and apply in builtin_errortext under strict_ansi alone.
constexpr Count max_standard_subcode = 900;

}  // namespace

// BAD for a text that is not a symbol, LIT for a constant or an unset variable, else VAR.
std::string_view symbol_kind(Interpreter& interpreter, std::string_view name) {
    // Only a name that may stand for a variable is looked up; the other cases are settled by its
    // form.
    switch (classify_symbol(name)) {
    case SymbolKind::not_a_symbol: return "BAD";
    case SymbolKind::constant:
    case SymbolKind::number: return "LIT";
    default: return interpreter.variable_value(name) ? "VAR" : "LIT";
    }
}

Result builtin_arg(FunctionCall& call) {
    Arguments args(call);
    const auto& passed = call.interpreter.level().arguments();
    if (!args.exists(1)) {
        // An option without an argument number has nothing to ask about, so it is refused.
        if (args.exists(2)) raise_error(40, 5, {"ARG", 1});
        // Omitted arguments at the end do not count, those in between do: for (a, omitted, c,
        // omitted) the answer is 3.
        std::size_t last = passed.size();
        while (last > 0 && !passed[last - 1]) --last;
        return number(static_cast<Count>(last));
    }
    auto n = static_cast<std::uint64_t>(args.positive(1));
    // The length test must come first, as it guards the index. A number past the end is treated
    // like an omitted argument.
    bool present = n <= passed.size() && passed[n - 1].has_value();
    switch (args.option_or(2, "ENO", 'N')) {
    case 'E': return number(present);
    case 'O': return number(!present);
    default: return present ? *passed[n - 1] : Value();
    }
}

Result builtin_address(FunctionCall& call) {
    Arguments args(call);
    char option = args.option_or(1, "EINO", 'N');
    const Value& environment = call.interpreter.level().environment();
    // The name is returned before any redirection is looked up, so I, O and E are the options left
    // below.
    if (option == 'N') return environment;
    // An environment never redirected, or one that does not exist, has the normal streams.
    const auto& kept = library_state(call.interpreter).redirections;
    auto found = kept.find(std::string(environment.view()));
    // A local copy, so that part can refer into it whether or not an entry was found.
    Redirection redirection = found == kept.end() ? Redirection{} : found->second;
    const StreamRedirect& part = option == 'I'   ? redirection.input
                                 : option == 'O' ? redirection.output
                                                 : redirection.error;
    return Value(host::describe_redirection(part, option, call.interpreter));
}

Result builtin_digits(FunctionCall& call) {
    return number(call.interpreter.numeric().digits);
}
Result builtin_fuzz(FunctionCall& call) {
    return number(call.interpreter.numeric().fuzz);
}
Result builtin_form(FunctionCall& call) {
    return Value(call.interpreter.numeric().form == NumericForm::scientific ? "SCIENTIFIC" : "ENGINEERING");
}

// The stem's elements 1 to n: the line of each active call and the routine it called, innermost
// first, through the runs this one is nested in; element 0 holds n.
Result builtin_getcallstack(FunctionCall& call) {
    Arguments args(call);
    // Translating without tables uppercases the name, as the TRANSLATE function does, so "calls"
    // becomes "CALLS." after the next line.
    std::string stem = translate(args.text(1), {}, {}, ' ');
    if (!stem.ends_with('.')) stem += '.';
    Count n = 0;
    // n is not reset between runs, so the numbering goes on from the inner run into its callers.
    // The variables are set in the innermost run throughout.
    for (Interpreter* run = &call.interpreter; run; run = run->caller())
        run->call_stack_.for_each([&](const Interpreter::CallSite& site) {
            call.interpreter.set_variable(stem + std::to_string(++n),
                                          Value(std::to_string(site.line) + " " + *site.routine));
        });
    // Written last, when the count is known; with no active calls it is 0.
    call.interpreter.set_variable(stem + "0", number(n));
    return Value();
}

// The number returned here is also the highest pool number that VALUE accepts as its selector.
Result builtin_poolid(FunctionCall& call) {
    return number(call.interpreter.level().number);
}

Result builtin_sourceline(FunctionCall& call) {
    Arguments args(call);
    const auto& lines = call.interpreter.program().lines;
    if (!args.exists(1)) return number(static_cast<Count>(lines.size()));
    Count n = args.positive(1);
    // Lines are numbered from 1, and this bound keeps the index below inside the list.
    if (static_cast<std::uint64_t>(n) > lines.size()) raise_error(40, 34, {"SOURCELINE", n, lines.size()});
    return Value(lines[static_cast<std::size_t>(n - 1)]);
}

Result builtin_symbol(FunctionCall& call) {
    Arguments args(call);
    return Value(symbol_kind(call.interpreter, args.text(1)));
}

Result builtin_errortext(FunctionCall& call) {
    Arguments args(call);
    auto text = args.text(1);
    auto dot = text.find('.');
    // One dot at most: 40.12 is error 40 with subcode 12, while 40.1.2 is refused.
    if (text.empty() || (dot != std::string_view::npos && text.find('.', dot + 1) != std::string_view::npos))
        args.fail(11, 1);
    auto part = [&](std::string_view digits) {
        auto value = whole_number(digits);
        // The bound keeps both parts within a 32-bit integer, so the casts to int at the end do
        // not change them.
        if (!value || *value > std::numeric_limits<std::int32_t>::max()) args.fail(11, 1);
        if (*value < 0) args.fail(13, 1);
        return *value;
    };
    // Without a dot the position is npos and substr takes the whole text; the subcode is then 0.
    Count error = part(text.substr(0, dot));
    Count subcode = dot == std::string_view::npos ? 0 : part(text.substr(dot + 1));
    if (call.interpreter.option(strict_ansi) && (error > max_standard_error || subcode > max_standard_subcode))
        raise_error(40, 17, {"ERRORTEXT", text});
    // S asks for the English text, N or no option for the text without that demand.
    bool english = args.option_or(2, "NS", 'N') == 'S';
    return Value(message_text(static_cast<int>(error), static_cast<int>(subcode), true, english));
}

Result builtin_condition(FunctionCall& call) {
    Arguments args(call);
    char option = args.option_or(1, "CEIDS", 'I');
    // The search goes outwards to the nearest level with a condition, so a routine called while
    // one is being handled can still ask about it.
    const ProcedureLevel* level = &call.interpreter.level();
    while (level && !level->condition()) level = level->parent;
    if (!level) return Value();
    const ConditionInfo& info = *level->condition();
    auto index = static_cast<std::size_t>(info.condition);
    switch (option) {
    case 'C': return Value(condition_names[index]);
    case 'D': return Value(info.description);
    case 'E':
        // The subcode is added only when it is not zero: 40.12, but plain 40.
        return Value(info.subcode ? std::to_string(info.rc) + "." + std::to_string(info.subcode)
                                  : std::to_string(info.rc));
    case 'S': {
        // The trap state comes from the current level, even when the condition itself was found in
        // an outer one.
        const Trap& trap = call.interpreter.level().traps()[index];
        return Value(trap.running ? "DELAY" : trap.on ? "ON" : "OFF");
    }
    default: return Value(info.by_signal ? "SIGNAL" : "CALL");
    }
}

Result builtin_value(FunctionCall& call) {
    Arguments args(call);
    auto name = args.text(1);
    // Environment selectors are dealt with before the name is classified, because an environment
    // variable's name need not be a REXX symbol.
    if (auto selector = args.optional_text(3)) {
        if (*selector == "SYSTEM" || *selector == "OS2ENVIRONMENT" || *selector == "ENVIRONMENT") {
            if (!args.exists(2)) return Value(environment_variable(call, name));
            return Value(set_environment_variable(call, name, args.text(2)));
        }
    }
    // A number names no variable but is accepted; any other non-variable is refused.
    auto kind = classify_symbol(name);
    // Kept as a function so that the pool branch can test the selector first; when both are wrong,
    // the selector is the one reported.
    auto check_name = [&] {
        if (kind == SymbolKind::not_a_symbol || kind == SymbolKind::constant) raise_error(40, 26, {"VALUE", name});
    };
    Interpreter& interpreter = call.interpreter;
    auto selector = args.optional_text(3);
    if (!selector) {
        check_name();
        // The old value is fetched before the assignment, since it is the result. An unset
        // variable gives its own name in uppercase.
        auto old = interpreter.variable_value(name);
        Value result = old ? *old : Value(translate(name, {}, {}, ' '));
        if (args.exists(2)) interpreter.set_variable(name, Value(args.text(2)));
        return result;
    }
    // A pool number: 0 the special variables, else a level of this run or of the runs it is nested in.
    auto number = whole_number(*selector);
    // No pool deeper than the current level can be named: at level 3 the selectors 0 to 3 are
    // accepted.
    if (!number || *number < 0 || *number > interpreter.level().number) raise_error(40, 37, {"VALUE", *selector});
    check_name();
    if (*number == 0) {
        std::string special = translate(name, {}, {}, ' ');
        // record is a reference, so assigning to its value below changes the special variable
        // itself; result is taken before that.
        Variable& record = interpreter.specials().record(special);
        Value result = record.value ? *record.value : Value(special);
        if (args.exists(2)) record.value = Value(args.text(2));
        return result;
    }
    // The level may belong to an enclosing run, so both the reading and the writing go through the
    // run found with it.
    auto at = interpreter.level_numbered(*number);
    if (!at) raise_error(40, 37, {"VALUE", *selector});
    auto old = at->run->variable_value_at(*at->level, name);
    Value result = old ? *old : Value(translate(name, {}, {}, ' '));
    if (args.exists(2)) at->run->set_variable_at(*at->level, name, Value(args.text(2)));
    return result;
}

}  // namespace orvane::builtins
