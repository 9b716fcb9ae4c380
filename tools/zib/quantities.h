// The four quantities of a sequence, how many, first, last and step (in random mode the seed), and
// how the ones the user left out follow from the ones given.
#pragma once

#include <cstdint>
#include <string>

#include "platform/expected.h"

namespace zib {

struct Quantities {
    std::int64_t reps = 100;  // 0: for ever
    double begin = 1;
    double end = 100;
    double step = 1;
};

// Which quantities the user gave, as bits of one mask.
enum Given : unsigned { step_given = 1, end_given = 2, begin_given = 4, reps_given = 8 };

// The quantities with those the mask does not name worked out from the others. The error is the
// message to show.
platform::Expected<Quantities, std::string> fill_in(Quantities given, unsigned mask, bool random);

}  // namespace zib
