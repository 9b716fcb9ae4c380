/*
 * Hands the command line unchanged to loco and returns its status.
 */
#include "tools/loco/loco.h"

int main(int argc, char** argv) {
    return loco::main(argc, argv);
}
