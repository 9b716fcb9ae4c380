// Everything the parser computes besides plain products: the built-in mathematical functions, the
// nonlinear functions and tables of the definitions with their inverses, roots, and powers with a
// rational exponent for quantities that have units.
#pragma once

#include <string>
#include <string_view>

#include "units/calculator.h"

namespace units {

struct BuiltinFunction {
    enum class Kind { number, angle, to_angle };  // number in and out; angle argument; result in radian
    std::string_view name;
    double (*evaluate)(double);
    Kind kind;
};

const BuiltinFunction* find_builtin(std::string_view name);

double base2log(double value);

ResultCode applybuiltin(Calculator& calc, UnitProduct& product, const BuiltinFunction& function);

enum class Direction { forward, inverse };
// With pass_every_code, a failure inside the body is returned as it is rather than as
// bad_function_use, so that the definitions check can name it.
ResultCode applyfunction(Calculator& calc, UnitProduct& product, const FunctionDef& function, Direction direction,
                         bool pass_every_code);

// For "~name": the function of that name; text loses the blanks around the name.
const FunctionDef* findinverse(const Calculator& calc, std::string& text);

ResultCode raisepower(Calculator& calc, UnitProduct& base, UnitProduct& exponent);

struct Fraction {
    long long numerator = 0;
    long long denominator = 1;
};
// The fraction with a denominator below 100 that x is, if there is one.
bool ratapprox(double x, Fraction& fraction);

ResultCode takeroot(Calculator& calc, UnitProduct& product, int n);
ResultCode raiseinteger(UnitProduct& product, long long n);

// The answer when "You want: " names a function: 0 after the answer, 1 after an error.
int printinverseresult(Calculator& calc, const std::string& have_text, UnitProduct& have, const FunctionDef& function);

}  // namespace units
