/*
 * Runs the character table program and passes on its exit status.
 */
#include "tools/cpchart/cpchart.h"

int main() {
    return cpchart::main();
}
