// The command line: the long options and their letters, the operands, the usage and version texts,
// and where the definitions files, the personal file and the program itself are found.
#pragma once

#include <optional>
#include <string>

#include "units/calculator.h"

namespace units {

struct Operands {
    bool interactive = true;
    std::optional<std::string> have;
    std::optional<std::string> want;
};

// Fills the settings; throws ExitRequest for --help, --version, --info, --unitsfile and usage errors.
Operands readoptions(Calculator& calc, int argc, char** argv);

// The main units data file: UNITSFILE when set, else the built-in path; none when it cannot be read.
std::optional<std::string> locateunitsfile(const Calculator& calc, bool quiet);

struct PersonalFile {
    std::optional<std::string> name;
    bool exists = false;
};
PersonalFile personalfile(const Calculator& calc, const char* variable, std::string_view file, bool missing_allowed);

// The path of the units data file the program was built to find.
std::string default_units_file();

}  // namespace units
