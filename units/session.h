// One run of the program: start-up in its stated order, then one conversion from the command line
// or the loop on the "You have: " and "You want: " prompts.
#pragma once

namespace units {

// Returns the exit status.
int run_units(int argc, char** argv);

}  // namespace units
