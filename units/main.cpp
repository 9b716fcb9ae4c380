/*
 * Hands the command line unchanged to run_units and returns its result as exit status.
 */
#include "units/session.h"

int main(int argc, char** argv) {
    return units::run_units(argc, argv);
}
