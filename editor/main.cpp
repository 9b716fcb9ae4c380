#include "editor/core/start_up.h"

int main(int argc, char** argv) {
    return pux::run_editor(argc, argv);
}
