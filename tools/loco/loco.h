// loco: a steam train crosses the terminal from right to left, puffing smoke, and cannot be stopped
// by the interrupt key.
#pragma once

namespace loco {

int main(int argc, char** argv);

}  // namespace loco
