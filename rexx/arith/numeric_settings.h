// The NUMERIC settings of a procedure level: how many digits arithmetic keeps, how many of them
// comparisons ignore, and how a number too large for plain notation is written.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orvane {

enum class NumericForm { scientific, engineering };

struct NumericSettings {
    int digits = 9;
    int fuzz = 0;
    NumericForm form = NumericForm::scientific;
};

// 10 to the power n, for n cut to 0..18: the bound below which whole numbers of n digits take
// machine arithmetic.
inline int64_t power_of_ten(int n) {
    static constexpr int64_t powers[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000};
    return powers[std::clamp(n, 0, 18)];
}

}  // namespace orvane
