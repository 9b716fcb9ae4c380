// The file manager as a program: everything main does.
#pragma once

namespace drumo {

int run(int argc, char** argv);

}  // namespace drumo
