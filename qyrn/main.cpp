#include "qyrn/core/startup.h"

int main(int argc, char** argv) {
    return qyrn::run_qyrn(argc, argv);
}
