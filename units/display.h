// What a "You have: " entry is, shown when "You want: " is left empty: the chain of definitions of a
// unit, a function with its domain, a table with its points, or a named unit list.
#pragma once

#include <string>

#include "units/calculator.h"
#include "units/functions.h"

namespace units {

void printdefinition(Calculator& calc, const std::string& have_text, const UnitProduct& have);
void printunitlistdef(Calculator& calc, const UnitListDef& list);
void printfunctiondef(Calculator& calc, const FunctionDef& function, Direction direction);

}  // namespace units
