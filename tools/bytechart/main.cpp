/*
 * Runs the byte chart and returns its result as exit status.
 */
#include "tools/bytechart/bytechart.h"

int main() {
    return bytechart::main();
}
