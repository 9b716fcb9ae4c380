// Unit lookup and reduction: names are found as written, as plurals or after a prefix, and replaced
// by their definitions until only primitive units remain, sorted and cancelled, so that two reduced
// products compare name by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "units/calculator.h"

namespace units {

// A definition text for the name: its own, its singular's name, or a prefix's definition, a blank
// and the rest of the name.
std::optional<std::string> definitionfor(const Calculator& calc, std::string_view name, bool prefixes);

// Replaces names by their definitions until only primitive units remain: success, bad_reduction or
// unknown_unit (with calc.irreduciblename set).
ResultCode reducefully(Calculator& calc, UnitProduct& product);

// Reduces the product to a pure number, or answers not_dimensionless.
ResultCode requiredimensionless(Calculator& calc, UnitProduct& product);

// True, with the names dropped, when only dimensionless primitive units remain.
bool dropdimless(const Calculator& calc, UnitProduct& product);

// a + b when both reduce to the same units; b's names are released.
ResultCode sumproducts(Calculator& calc, UnitProduct& a, UnitProduct& b);

}  // namespace units
