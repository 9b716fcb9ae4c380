// Reads one definitions file: each line is a directive (it begins with '!') or one definition,
// handed to the record builders of the database.
#pragma once

#include <string>

#include "units/calculator.h"

namespace units {

struct Counts {
    int units = 0;
    int prefixes = 0;
    int functions = 0;  // functions and tables together
};

enum class ReadResult { ok, cannot_open, had_errors, memory };

// Adds what the file defines to the database, and its counts to counts unless it could not be read.
ReadResult readunits(Calculator& calc, const std::string& file, Counts& counts, int depth = 0);

}  // namespace units
