// A calculator loaded from a small definitions text, for tests of the parts that need no program.
#pragma once

#include <fcntl.h>

#include <string>

#include "platform/output.h"
#include "tests/harness/run.h"
#include "units/calculator.h"
#include "units/parser.h"
#include "units/reader.h"
#include "units/reduce.h"

namespace units::testing {

// Lets a test reduce expressions in process against definitions it chooses itself. Loaded writes
// the given text to a scratch directory, has readunits load it into calc, and keeps the outcome in
// result. A test checks result first, then calls reduce or works on calc directly.
inline constexpr const char* small_definitions = R"(
m       !
kg      !
s       !
K       !
radian  !dimensionless
k-      1000
kilo-   k
m-      1e-3
c-      1e-2
meter   m
g       1e-3 kg
inch    2.54 cm
foot    12 inch
feet    foot
ft      foot
century 100 yr
yr      365.25 day
day     86400 s
hr      3600 s
min     60 s
degree  radian / 57.29577951308232
N       kg m / s^2
Hz      1/s
sq(x)   units=[m;m^2] x^2 ; sqrt(sq)
lin[m]  0 0 1 10 2 10 3 20
flat[m] 0 5 1 5 2 10
root(cm) sqrt(inch^2)
)";

class Loaded {
public:
    // Members are built in the order of their declaration: null_ must be open before out_ is made
    // from it, and out_ must exist before calc is made from it.
    explicit Loaded(std::string definitions = small_definitions)
        : null_(open_null()), out_("units", null_), calc("units", out_) {
        dir_.write("defs", definitions);
        Counts counts;
        result = readunits(calc, dir_ / "defs", counts);
    }
    ~Loaded() { out_.flush(); }

    // The reduced value of text, or the failing code.
    std::pair<ResultCode, UnitProduct> reduce(const std::string& text) {
        UnitProduct product;
        ResultCode code = parseexpression(calc, product, text);
        // Reduction runs only after a good parse, so a parse failure keeps its own code and
        // product is left unreduced.
        if (code == ResultCode::success) code = reducefully(calc, product);
        return {code, product};
    }

private:
    static int open_null() { return ::open("/dev/null", O_WRONLY); }
    harness::ScratchDir dir_;
    int null_;
    platform::StandardOutput out_;

public:
    Calculator calc;
    ReadResult result = ReadResult::ok;
};

}  // namespace units::testing
