// The NUMERIC settings of a procedure level: how many digits arithmetic keeps, how many of them
// comparisons ignore, and how a number too large for plain notation is written.
#pragma once

namespace orvane {

enum class NumericForm { scientific, engineering };

struct NumericSettings {
    int digits = 9;
    int fuzz = 0;
    NumericForm form = NumericForm::scientific;
};

}  // namespace orvane
