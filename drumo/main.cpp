#include "drumo/drumo.h"

int main(int argc, char** argv) {
    return drumo::run(argc, argv);
}
