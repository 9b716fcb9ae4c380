// Check mode: tries every function, table, unit list, unit and prefix of the definitions and
// reports each one that does not work, so that a database can be kept sound.
#pragma once

#include "units/calculator.h"

namespace units {

void checkunits(Calculator& calc, bool verbose);

}  // namespace units
