/*
 * Evaluates functions, roots and powers on a UnitProduct, which is changed in place, with a
 * ResultCode to tell whether the result counts. applyfunction reduces the argument, checks its
 * dimension and domain, then parses the body text with calc.parameter set to the argument, so
 * bodies can nest. Tables branch off to linear interpolation between neighbouring points.
 * raisepower chooses between std::pow for numbers and a root followed by repeated multiplication
 * for quantities with units. printinverseresult applies an inverse and words the outcome for the
 * user.
 */
#include "units/functions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "units/answer.h"
#include "units/parser.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

constexpr double ln2 = 0.6931471805599453;

// The standard functions cannot be named by address, so each one is called from a small lambda.
using Kind = BuiltinFunction::Kind;
constexpr BuiltinFunction builtins[] = {
    {"sin", [](double x) { return std::sin(x); }, Kind::angle},
    {"cos", [](double x) { return std::cos(x); }, Kind::angle},
    {"tan", [](double x) { return std::tan(x); }, Kind::angle},
    {"ln", [](double x) { return std::log(x); }, Kind::number},
    {"log", [](double x) { return std::log10(x); }, Kind::number},
    {"log2", base2log, Kind::number},
    {"exp", [](double x) { return std::exp(x); }, Kind::number},
    {"acos", [](double x) { return std::acos(x); }, Kind::to_angle},
    {"atan", [](double x) { return std::atan(x); }, Kind::to_angle},
    {"asin", [](double x) { return std::asin(x); }, Kind::to_angle},
};

// A value reaches a function through unit factors and reductions, each of which may round, so one
// that the definitions or the program's own listing give as an end point can arrive a few units in
// the last place to either side of it. Within that distance it is taken to be the end point itself.
constexpr double end_tolerance = 4 * std::numeric_limits<double>::epsilon();

// The tolerance is relative: at an end of 100 it is about 8.9e-14. At an end of 0 only an exact 0
// matches, as the allowed distance shrinks with the value.
bool at_end(double value, double end) {
    return std::abs(value - end) <= end_tolerance * std::max(std::abs(value), std::abs(end));
}

// Whether value lies between the ends a and b, taken in either order, both included.
bool between(double value, double a, double b) {
    if (at_end(value, a) || at_end(value, b)) return true;
    return std::min(a, b) <= value && value <= std::max(a, b);
}

// The end point the value stands for, or the value itself.
double snapped(double value, double a, double b) {
    return at_end(value, a) ? a : at_end(value, b) ? b : value;
}

// Whether the value is refused by an end of an interval: beyond it, or at an open end.
bool beyond_high(double value, double end, bool open) {
    // Nearness is decided before order: with an end of 100, 100.00000000000001 passes if the end
    // is closed, and 99.99999999999999 is refused if it is open.
    return at_end(value, end) ? open : value > end;
}
bool beyond_low(double value, double end, bool open) {
    return at_end(value, end) ? open : value < end;
}

// Parses and reduces a unit text of the definitions.
ResultCode unit_of(Calculator& calc, const std::string& text, UnitProduct& product) {
    if (auto code = parseexpression(calc, product, text); code != ResultCode::success) return code;
    return reducefully(calc, product);
}

// Restores the parameter of an enclosing function body when a nested body has been parsed.
class ParameterScope {
public:
    ParameterScope(Calculator& calc, ActiveParameter parameter)
        : calc_(calc), saved_(std::exchange(calc.parameter, std::move(parameter))) {}
    // Runs on every way out of the block, an exception included, so the enclosing body finds its
    // own parameter again.
    ~ParameterScope() { calc_.parameter = std::move(saved_); }
    ParameterScope(const ParameterScope&) = delete;
    ParameterScope& operator=(const ParameterScope&) = delete;

private:
    Calculator& calc_;
    std::optional<ActiveParameter> saved_;
};

// Interpolates in the first pair of neighbouring points that encloses the value. Forward takes a
// plain number and returns a quantity in outputunit; inverse does the opposite. The caller must
// have checked that table is set.
ResultCode apply_table(Calculator& calc, UnitProduct& product, const FunctionDef& function, Direction direction) {
    const std::vector<Point>& points = *function.table;
    UnitProduct unit;
    if (parseexpression(calc, unit, function.outputunit) != ResultCode::success) return ResultCode::function_unit_error;
    if (direction == Direction::inverse) {
        // Dividing by the output unit first turns the dimension check into a test for leftover
        // names, and leaves y counted in that unit: 6 m against an output unit of 2 m gives 3.
        if (auto code = productdivide(product, unit); code != ResultCode::success) return code;
        if (auto code = reducefully(calc, product); code != ResultCode::success) return code;
        if (!has_no_names(product)) return ResultCode::wrong_argument_dimension;
        double y = product.factor;
        releasenames(product);
        if (points.size() < 2) return ResultCode::outside_domain;
        for (size_t i = 1; i < points.size(); ++i) {
            if (!between(y, points[i - 1].y, points[i].y)) continue;
            // A flat stretch has no single inverse; its first x stands for it.
            if (points[i].y == points[i - 1].y) {
                product.factor = points[i - 1].x;
                return ResultCode::success;
            }
            y = snapped(y, points[i - 1].y, points[i].y);
            // t is the weight of the left point. Between (1, 10) and (3, 20), y = 12.5 gives t =
            // 0.75 and x = 0.75 * 1 + 0.25 * 3 = 1.5.
            double t = (points[i].y - y) / (points[i].y - points[i - 1].y);
            product.factor = t * points[i - 1].x + (1 - t) * points[i].x;
            return ResultCode::success;
        }
        return ResultCode::outside_domain;
    }
    if (auto code = reducefully(calc, product); code != ResultCode::success) return code;
    if (!has_no_names(product)) return ResultCode::not_dimensionless;
    double x = product.factor;
    releasenames(product);
    if (points.size() < 2) return ResultCode::outside_domain;
    for (size_t i = 1; i < points.size(); ++i) {
        if (between(x, points[i - 1].x, points[i].x)) {
            x = snapped(x, points[i - 1].x, points[i].x);
            double t = (points[i].x - x) / (points[i].x - points[i - 1].x);
            // unit still holds the parsed outputunit, so scaling its factor yields the finished
            // quantity: 12.5 with an output unit of 2 m becomes 25 m.
            unit.factor *= t * points[i - 1].y + (1 - t) * points[i].y;
            product = std::move(unit);
            return ResultCode::success;
        }
    }
    return ResultCode::outside_domain;
}

// Divides the count of each name by n: with n = 2, four m become two. Equal names must stand
// together, since each run is counted by itself. A count that does not divide is an error, unless
// the name is a dimensionless base unit, which is then left out of the root. On failure
// destination may be partly filled.
ResultCode rootnamelist(const Calculator& calc, int n, const NameList& source, NameList& destination) {
    size_t i = 0;
    while (i < source.size() && source[i].empty()) ++i;
    while (i < source.size()) {
        const std::string& name = source[i];
        long count = 0;
        while (i < source.size() && (source[i].empty() || source[i] == name)) {
            if (!source[i].empty()) ++count;
            ++i;
        }
        if (count % n == 0) {
            for (long k = 0; k < count / n; ++k) destination.push_back(name);
        } else if (!calc.isdimlessbase(&name)) {
            return ResultCode::not_a_root;
        }
    }
    return ResultCode::success;
}

ResultCode number_power(UnitProduct& base, double exponent) {
    base.factor = std::pow(base.factor, exponent);
    return errno != 0 ? ResultCode::bad_argument : ResultCode::success;
}

}  // namespace

const BuiltinFunction* find_builtin(std::string_view name) {
    for (const BuiltinFunction& function : builtins)
        if (function.name == name) return &function;
    return nullptr;
}

double base2log(double value) {
    return std::log(value) / ln2;
}

// A function of an angle accepts a plain number, or a quantity that comes out dimensionless once
// divided by radian; the other kinds need a dimensionless argument from the start.
ResultCode applybuiltin(Calculator& calc, UnitProduct& product, const BuiltinFunction& function) {
    bool dimensionless_already = false;
    if (function.kind == Kind::angle) {
        ResultCode code = requiredimensionless(calc, product);
        if (code == ResultCode::success) {
            dimensionless_already = true;
        } else if (code == ResultCode::not_dimensionless) {
            UnitProduct per_radian;
            per_radian.denominator.push_back("radian");
            if (auto moved = productmultiply(product, per_radian); moved != ResultCode::success) return moved;
        } else {
            return code;
        }
    }
    if (!dimensionless_already) {
        if (auto code = requiredimensionless(calc, product); code != ResultCode::success) return code;
    }
    // Library functions do not clear errno on success, so a value left from earlier would be taken
    // for a failure of this call.
    errno = 0;
    product.factor = function.evaluate(product.factor);
    if (errno != 0) return ResultCode::bad_argument;
    if (function.kind == Kind::to_angle) product.numerator.assign(1, "radian");
    return ResultCode::success;
}

ResultCode applyfunction(Calculator& calc, UnitProduct& product, const FunctionDef& function, Direction direction,
                         bool pass_every_code) {
    if (function.table) return apply_table(calc, product, function, direction);
    const FunctionType& part = direction == Direction::forward ? function.forward : function.inverse;
    if (direction == Direction::inverse && !part.bodytext) return ResultCode::no_inverse;
    if (!part.bodytext) return ResultCode::weird_function;
    if (auto code = reducefully(calc, product); code != ResultCode::success) return code;
    double value = product.factor;
    if (part.argunits) {
        UnitProduct dimension;
        if (unit_of(calc, *part.argunits, dimension) != ResultCode::success) return ResultCode::function_unit_error;
        if (productsdiffer(product, dimension, skipnone)) return ResultCode::wrong_argument_dimension;
        // Limits are counted in argunits: if that reduces to 1000 m, an argument of 2500 m is
        // checked as 2.5. value serves the limits alone; the body receives the whole product,
        // units included.
        value /= dimension.factor;
    }
    if (part.highlimit && beyond_high(value, *part.highlimit, part.highlimitopen)) return ResultCode::outside_domain;
    if (part.lowlimit && beyond_low(value, *part.lowlimit, part.lowlimitopen)) return ResultCode::outside_domain;
    UnitProduct result;
    ResultCode code;
    {
        ParameterScope scope(calc, ActiveParameter{.name = part.argname.value_or(""), .value = product});
        code = parseexpression(calc, result, *part.bodytext);
    }
    if (code != ResultCode::success) {
        // Other failures become bad_function_use, since they arise inside the body: a wrong
        // dimension given to a nested function would otherwise read as a mistake in the user's
        // argument.
        if (code == ResultCode::parser_memory || pass_every_code || code == ResultCode::product_overflow ||
            code == ResultCode::not_a_root || code == ResultCode::weird_function)
            return code;
        return ResultCode::bad_function_use;
    }
    product = std::move(result);
    return ResultCode::success;
}

const FunctionDef* findinverse(const Calculator& calc, std::string& text) {
    if (text.empty() || text.front() != '~') return nullptr;
    std::string rest = text.substr(1);
    trim_blanks(rest);
    text.assign(1, '~');
    text += rest;
    return calc.database.findfunction(rest);
}

// Expands x as a continued fraction, folds the terms back into one fraction and compares that with
// x. For 0.75 the terms are 0, 1, 3; folding from the last gives 1/3, then 3/4. fraction is
// written only on success.
bool ratapprox(double x, Fraction& fraction) {
    // Terms beyond what a 32-bit integer holds mean x is no fraction with a small denominator.
    constexpr double term_limit = 2147483647.0;
    if (!std::isfinite(x) || std::fabs(x) > term_limit) return false;
    long long terms[20];
    terms[0] = static_cast<long long>(std::floor(x));
    double r = x - static_cast<double>(terms[0]);
    int i = 0;
    // For a fraction with a denominator below 100 the remainder is 0 or at least 1/99, so less
    // than 0.001 is taken as rounding. The bound on i keeps the index inside terms.
    while (r >= 0.001 && i < 19) {
        double y = 1.0 / r;
        if (y > term_limit) return false;
        ++i;
        terms[i] = static_cast<long long>(std::floor(y));
        r = y - static_cast<double>(terms[i]);
    }
    long long numerator = 0;
    long long denominator = 1;
    for (int k = i; k >= 1; --k) {
        long long next = terms[k] * denominator + numerator;
        numerator = denominator;
        denominator = next;
        if (denominator > 99) return false;
    }
    numerator = terms[0] * denominator + numerator;
    if (denominator > 99) return false;
    long double error =
        static_cast<long double>(numerator) / static_cast<long double>(denominator) - static_cast<long double>(x);
    // Needed because the expansion stops early: 0.3333 has the terms 0 and 3 and folds to 1/3,
    // which is about 3e-5 off and is refused.
    if (std::fabs(error) >= 2.220446049250313e-16L) return false;
    fraction = {numerator, denominator};
    return true;
}

// n must not be negative, as the loop would then leave the product unchanged; raisepower passes
// the absolute value and turns the result over afterwards.
ResultCode raiseinteger(UnitProduct& product, long long n) {
    if (n == 0) {
        clearproduct(product);
        return ResultCode::success;
    }
    UnitProduct original = product;
    for (long long k = 1; k < n; ++k) {
        product.factor *= original.factor;
        for (auto [from, to] : {std::pair{&original.numerator, &product.numerator},
                                std::pair{&original.denominator, &product.denominator}}) {
            for (const std::string& name : *from) {
                if (name.empty()) continue;
                // Also ends the loop early for a huge n, leaving the product partly multiplied.
                if (to->size() >= UnitProduct::max_names) return ResultCode::product_overflow;
                to->push_back(name);
            }
        }
    }
    return ResultCode::success;
}

ResultCode takeroot(Calculator& calc, UnitProduct& product, int n) {
    if (auto code = reducefully(calc, product); code != ResultCode::success) return code;
    // Refused for odd n too, as std::pow gives no real result for a negative base with an exponent
    // such as 1/3.
    if (product.factor < 0) return ResultCode::not_a_root;
    UnitProduct root;
    root.factor = std::pow(product.factor, 1.0 / n);
    if (rootnamelist(calc, n, product.numerator, root.numerator) != ResultCode::success ||
        rootnamelist(calc, n, product.denominator, root.denominator) != ResultCode::success)
        return ResultCode::not_a_root;
    clearproduct(product);
    return productmultiply(product, root);
}

// A plain number can take an exponent that is no fraction; a base with units needs one that
// ratapprox recognises, because names can be repeated or split only in whole counts.
ResultCode raisepower(Calculator& calc, UnitProduct& base, UnitProduct& exponent) {
    ResultCode code = requiredimensionless(calc, exponent);
    if (code == ResultCode::not_dimensionless) return ResultCode::exponent_has_units;
    if (code != ResultCode::success) return code;
    double e = exponent.factor;
    code = requiredimensionless(calc, base);
    if (code == ResultCode::success) return number_power(base, e);
    if (code != ResultCode::not_dimensionless) return code;
    // An exponent beyond what a 32-bit integer holds would need more names than a product has room for.
    if (std::fabs(e) > 2147483647.0) return ResultCode::product_overflow;
    Fraction fraction;
    if (ratapprox(e, fraction)) {
        if (fraction.denominator != 1) {
            // The root comes before the power, which keeps the name lists short: for 4 m m to the
            // 1.5, or 3/2, the root is 2 m and its cube 8 m m m.
            code = takeroot(calc, base, static_cast<int>(fraction.denominator));
            if (code == ResultCode::not_a_root) return ResultCode::base_not_a_root;
            if (code != ResultCode::success) return code;
        }
        if (auto raised = raiseinteger(base, std::llabs(fraction.numerator)); raised != ResultCode::success)
            return raised;
        if (fraction.numerator < 0) flipproduct(base);
        return ResultCode::success;
    }
    // With no usable fraction, the base must lose its remaining names here; m to the 0.3333 ends
    // as irrational_power.
    if (!dropdimless(calc, base)) return ResultCode::irrational_power;
    return number_power(base, e);
}

int printinverseresult(Calculator& calc, const std::string& have_text, UnitProduct& have, const FunctionDef& function) {
    // A copy, since applyfunction changes its argument and have is printed again in the
    // conformability message.
    UnitProduct result = have;
    ResultCode code = applyfunction(calc, result, function, Direction::inverse, false);
    if (code == ResultCode::success) code = reducefully(calc, result);
    int verbose = calc.settings.verbose;
    Echo& echo = calc.echo;
    if (code == ResultCode::success) {
        if (verbose == 2)
            echo.print("\t{} = {}(", have_text, function.inverse.argname.value_or(function.name));
        else if (verbose == 1)
            echo.string("\t");
        printproduct(calc, result);
        if (verbose == 2) echo.string(")");
        echo.string("\n");
        return 0;
    }
    if (code == ResultCode::wrong_argument_dimension) {
        echo.string("conformability error");
        // A table keeps its unit in outputunit, a formula in the argunits of its inverse. The
        // conditional yields a temporary, which the reference keeps alive to the end of the block.
        const std::optional<std::string>& unit_text =
            function.table ? std::optional<std::string>(function.outputunit) : function.inverse.argunits;
        if (unit_text) {
            std::optional<std::string> expected = unit_text->empty() ? std::string("1") : *unit_text;
            echo.print(": conversion requires dimensions of '{}'\n", *expected);
            if (verbose == 2)
                echo.print("\t{} = ", have_text);
            else if (verbose == 1)
                echo.string("\t");
            printproduct(calc, have);
            if (verbose == 2)
                echo.print("\n\t{} = ", *expected);
            else if (verbose == 1)
                echo.string("\n\t");
            else
                echo.string("\n");
            UnitProduct wanted;
            unit_of(calc, *expected, wanted);
            printproduct(calc, wanted);
        }
        echo.string("\n");
    } else if (code == ResultCode::outside_domain) {
        echo.print("Value '{}' is not in the function's range\n", have_text);
    } else {
        // Also reached when the function has no inverse or its unit text does not parse.
        echo.string("Function evaluation error (bad function definition)\n");
    }
    return 1;
}

}  // namespace units
