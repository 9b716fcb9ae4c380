#include "tools/zib/zib.h"

int main(int argc, char** argv) {
    return zib::main(argc, argv);
}
