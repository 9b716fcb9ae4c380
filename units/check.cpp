/*
 * Tries out every definition in the database and prints a finding for each one that fails. A unit,
 * a prefix or a function's units must parse and then reduce, and a unit or prefix must come down
 * to base units alone. Functions get more: a value is sent through the forward form, and the
 * answer through the inverse, which should give the value back. Tables are tested for rising or
 * falling steadily instead. The checks share the calculator's state, so a setting changed for one
 * test has to be restored before the next.
 */
#include "units/check.h"

#include <array>
#include <cmath>

#include "units/functions.h"
#include "units/parser.h"
#include "units/reduce.h"
#include "units/unit_lists.h"

namespace units {

namespace {

// Findings go to standard output only, never to a log.
template <typename... Args>
void say(Calculator& calc, fmt::format_string<Args...> format, Args&&... args) {
    calc.echo.screen(fmt::format(format, std::forward<Args>(args)...));
}

// Base units are skipped in the comparison with an empty product, so a name left over that is not
// a base unit counts as a difference and makes the check fail. The reduced product stays with the
// caller, and checkunit uses it again.
bool reduces_to_primitives(Calculator& calc, const std::string& text, UnitProduct& product) {
    return parseexpression(calc, product, text) == ResultCode::success &&
           reducefully(calc, product) == ResultCode::success && !productsdiffer(product, {}, calc.base_test());
}

void checkunit(Calculator& calc, const UnitDef& unit, bool verbose) {
    if (verbose) say(calc, "doing '{}'\n", unit.name);
    UnitProduct first;
    if (!reduces_to_primitives(calc, unit.name, first)) {
        // A function of the same name is looked for first, because the clash and not the
        // definition may be why the name did not reduce.
        if (calc.database.findfunction(unit.name))
            say(calc, "Unit '{}' hidden by function '{}'\n", unit.name, unit.name);
        else
            say(calc, "'{}' defined as '{}' irreducible\n", unit.name, unit.definition);
        return;
    }
    // The name is worked out again with the other reading of '-'. A definition that means the same
    // both ways holds no ambiguous minus. The setting belongs to the whole calculator, so nothing
    // may return between this flip and the one that undoes it.
    calc.settings.minus = !calc.settings.minus;
    UnitProduct second;
    bool differs = parseexpression(calc, second, unit.name) != ResultCode::success ||
                   reducefully(calc, second) != ResultCode::success || productsdiffer(first, second, skipnone);
    calc.settings.minus = !calc.settings.minus;
    if (differs) say(calc, "'{}': replace '-' with '+-' for subtraction or '*' to multiply\n", unit.name);
}

void checkprefix(Calculator& calc, const PrefixDef& prefix, bool verbose) {
    if (verbose) say(calc, "doing '{}-'\n", prefix.name);
    UnitProduct product;
    // A prefix is not tried alone but in front of a unit, so for 'kilo' the text parsed is
    // 'kilometer'. The check therefore needs 'meter' to be defined.
    if (!reduces_to_primitives(calc, prefix.name + "meter", product)) {
        say(calc, "'{}-' defined as '{}' irreducible\n", prefix.name, prefix.definition);
        return;
    }
    // Depth counts the parentheses open at each character. In '1|2 / 5' the slash is met at depth
    // 0 and reported; in '(1 / 5)' it is met at depth 1 and passes. The first bad slash ends the
    // scan, so a prefix is reported once.
    int depth = 0;
    for (char c : prefix.definition) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == '/' && depth == 0) {
            say(calc, "'{}-' defined as '{}' contains a bad '/'. (Add parentheses.)\n", prefix.name, prefix.definition);
            return;
        }
    }
}

void checkunitlists(Calculator& calc, bool verbose) {
    for (const UnitListDef& list : calc.database.unitlists()) {
        if (verbose) say(calc, "doing unit list '{}'\n", list.name);
        // The list is validated silently, so one line naming the list stands for whatever is wrong
        // in it. The name clashes are tested separately and can be reported as well.
        if (validatelist(calc, list.definition, silent) != 0) say(calc, "Unit list '{}' contains errors\n", list.name);
        if (calc.database.findunitdef(list.name)) say(calc, "Unit list '{}' hides a unit definition.\n", list.name);
        if (calc.database.findfunction(list.name))
            say(calc, "Unit list '{}' hides a function definition.\n", list.name);
    }
}

void checktable(Calculator& calc, const FunctionDef& function) {
    UnitProduct unit;
    // Bad units do not end the check, since the points can be judged without them.
    if (parseexpression(calc, unit, function.outputunit) != ResultCode::success ||
        reducefully(calc, unit) != ResultCode::success)
        say(calc, "Table '{}' has invalid units '{}'\n", function.name, function.outputunit);
    const std::vector<Point>& points = *function.table;
    // The direction below is taken from the first two points, so there must be at least two.
    if (points.size() < 2) {
        say(calc, "Table '{}' has only one data point\n", function.name);
        return;
    }
    auto sign = [](double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    // The first step sets the direction that the later ones must keep, or one y would belong to
    // more than one x. With y values 1, 3, 2 the signs are 1 and -1, and the x of the third point
    // is reported.
    int direction = sign(points[1].y - points[0].y);
    for (size_t i = 2; i < points.size(); ++i) {
        if (sign(points[i].y - points[i - 1].y) != direction) {
            say(calc, "Table '{}' lacks unique inverse around entry {:.8g}\n", function.name, points[i].x);
            return;
        }
    }
}

void checkfunction(Calculator& calc, const FunctionDef& function, bool verbose) {
    if (function.noerror) {
        if (verbose) say(calc, "skipped function '{}'\n", function.name);
        return;
    }
    if (verbose) say(calc, "doing function '{}'\n", function.name);
    const PrefixDef* prefix = calc.database.longestprefix(function.name);
    // The longest prefix found is one the name begins with, so equal lengths mean equal names.
    if (prefix && prefix->name.size() == function.name.size())
        say(calc, "Warning: '{}' defined as prefix and function\n", function.name);
    // A table has points in place of a body, so none of the tests below apply to it.
    if (function.table) {
        checktable(calc, function);
        return;
    }
    const FunctionType& forward = function.forward;
    const std::string parameter = forward.argname.value_or("");
    const std::string body = forward.bodytext.value_or("");
    UnitProduct argument;
    double d = 1;
    if (forward.argunits) {
        if (parseexpression(calc, argument, *forward.argunits) != ResultCode::success ||
            reducefully(calc, argument) != ResultCode::success) {
            say(calc, "Function '{}' has invalid units '{}'\n", function.name, *forward.argunits);
            return;
        }
        // The size of the argument's unit in primitive units. Limits are given in the argument's
        // unit and are scaled by it.
        d = argument.factor;
    }
    // Picks a test value inside the domain, in primitive units. With d = 10 and limits 2 and 4 it
    // is 10 * 6 * 0.5 = 30, the middle. With only the upper limit 4 it is 39, with only the lower
    // limit 2 it is 21, and with no limits 70.
    double c;
    if (forward.lowlimit && forward.highlimit)
        c = d * (*forward.lowlimit + *forward.highlimit) * 0.5;
    else if (forward.highlimit)
        c = d * *forward.highlimit - 1;
    else if (forward.lowlimit)
        c = d * *forward.lowlimit + 1;
    else
        c = d * 7;

    UnitProduct kept_argument;
    UnitProduct kept_result;
    if (forward.argunits) {
        argument.factor = c;
        // The function is applied in place and overwrites its argument, so a copy is kept to
        // compare with what the inverse returns.
        kept_argument = argument;
        ResultCode code = applyfunction(calc, argument, function, Direction::forward, true);
        if (code != ResultCode::success) {
            say(calc, "Error in definition {}({}) as '{}':\n", function.name, parameter, body);
            say(calc, "      {}\n", result_text(code));
            return;
        }
        kept_result = std::move(argument);
    } else {
        // With no units declared, the function is tried on a plain number and on three powers of
        // an arbitrary unit, to find which dimensions its body accepts.
        static constexpr std::array<const char*, 4> tests = {"(kg K)^0", "(kg K)^1", "(kg K)^2", "(kg K)^3"};
        std::array<ResultCode, 4> codes{};
        int failures = 0;
        kept_result.factor = c;
        for (size_t k = 0; k < tests.size(); ++k) {
            UnitProduct test;
            if (parseexpression(calc, test, tests[k]) != ResultCode::success) clearproduct(test);
            test.factor = c;
            UnitProduct value = test;
            codes[k] = applyfunction(calc, value, function, Direction::forward, true);
            if (codes[k] != ResultCode::success) {
                ++failures;
            } else {
                // Each success replaces the one before, so the inverse is tested with the highest
                // power that worked. If ^0 and ^2 work and the others fail, the ^2 pair is kept.
                kept_argument = test;
                kept_result = std::move(value);
            }
        }
        auto failure_lines = [&](std::string_view indent, size_t from) {
            for (size_t k = from; k < tests.size(); ++k) {
                if (codes[k] == ResultCode::success) continue;
                say(calc, "{}{}({}{}): {}\n", indent, function.name, format_number(calc.format, c), tests[k],
                    result_text(codes[k]));
            }
        };
        // Only the plain number worked, which points to a function that wants a dimensionless
        // argument without saying so. Listing starts at 1 because test 0 succeeded.
        if (failures == 3 && codes[0] == ResultCode::success) {
            say(calc, "Warning: function '{}({})' defined as '{}'\n", function.name, parameter, body);
            say(calc, "         appears to require a dimensionless argument, 'units' keyword not given\n");
            failure_lines("         ", 1);
        } else if (failures == 4) {
            say(calc, "Error or missing 'units' keyword in definion {}({}) as '{}'\n", function.name, parameter, body);
            failure_lines("      ", 0);
        } else if (failures > 0) {
            say(calc, "Warning: function '{}({})' defined as '{}'\n", function.name, parameter, body);
            say(calc, "         failed for some test inputs:\n");
            failure_lines("         ", 0);
        }
    }
    if (reducefully(calc, kept_result) != ResultCode::success) {
        say(calc, "Definition {}({}) as '{}' is irreducible\n", function.name, parameter, body);
        return;
    }
    if (!function.inverse.bodytext) {
        say(calc, "Warning: no inverse for function '{}'\n", function.name);
        return;
    }
    ResultCode code = applyfunction(calc, kept_result, function, Direction::inverse, true);
    if (code != ResultCode::success) {
        say(calc, "Error in inverse ~{}({}) as '{}':\n", function.name, function.inverse.argname.value_or(""),
            *function.inverse.bodytext);
        say(calc, "      {}\n", result_text(code));
        return;
    }
    // A correct inverse returns the argument, so the quotient must be a plain 1. The tolerance of
    // 1e-12 leaves room for floating-point rounding on the way there and back.
    productdivide(kept_result, kept_argument);
    if (requiredimensionless(calc, kept_result) != ResultCode::success || std::fabs(kept_result.factor - 1) > 1e-12)
        say(calc, "Inverse is not the inverse for function '{}'\n", function.name);
}

}  // namespace

void checkunits(Calculator& calc, bool verbose) {
    calc.database.each_function([&](const FunctionDef& function) { checkfunction(calc, function, verbose); });
    checkunitlists(calc, verbose);
    calc.database.each_unit([&](const UnitDef& unit) { checkunit(calc, unit, verbose); });
    calc.database.each_prefix([&](const PrefixDef& prefix) { checkprefix(calc, prefix, verbose); });
}

}  // namespace units
