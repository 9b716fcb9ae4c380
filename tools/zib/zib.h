// zib: prints a sequence of numbers, characters or one word, counting from a first value to a last
// with a step, a given number of times, or drawn at random between two bounds, each value through one
// printf-style format.
#pragma once

namespace zib {

// NOLINTNEXTLINE(bugprone-exception-escape): the only exception the run throws, a memory shortage, is caught
int main(int argc, char** argv);

}  // namespace zib
