#include "tools/zib/quantities.h"

#include <cmath>
#include <limits>

namespace zib {

namespace {

using platform::unexpected;

platform::Unexpected<std::string> failure(const char* message) {
    return unexpected(std::string(message));
}

// How many steps of step lead from begin to end, both included, truncated toward zero; 0 when none do
// (or the result is not a number). Counts beyond what fits are as good as endless.
std::int64_t count_steps(double begin, double end, double step) {
    double count = std::trunc((end - begin + step) / step);
    if (!(count > 0)) return 0;
    if (count >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(count);
}

}  // namespace

platform::Expected<Quantities, std::string> fill_in(Quantities q, unsigned mask, bool random) {
    if (mask >= 1 && mask <= 5) {
        mask += reps_given;
        q.reps = 100;
    }
    switch (mask) {
    case 0: return Quantities{};
    case reps_given:
    case reps_given | step_given: q.begin = 1; [[fallthrough]];
    case reps_given | begin_given:
        if (!(mask & step_given)) q.step = 1;
        [[fallthrough]];
    case reps_given | begin_given | step_given:
        q.end = random ? 100 : q.begin + static_cast<double>(q.reps - 1) * q.step;
        return q;
    case reps_given | end_given: q.step = 1; [[fallthrough]];
    case reps_given | end_given | step_given:
        if (q.reps == 0 && !random) return failure("must specify begin if reps == 0");
        q.begin = q.end - static_cast<double>(q.reps - 1) * q.step;
        return q;
    case reps_given | begin_given | end_given:
        if (q.reps == 0) return failure("infinite sequences cannot be bounded");
        q.step = q.reps == 1 ? 0 : (q.end - q.begin) / static_cast<double>(q.reps - 1);
        return q;
    case reps_given | begin_given | end_given | step_given: {
        if (random || q.step == 0) return q;
        std::int64_t steps = count_steps(q.begin, q.end, q.step);
        if (steps <= 0) return failure("impossible stepsize");
        // A count of 0 asks for no limit, so the end given is the only bound.
        if (q.reps == 0 || steps < q.reps) q.reps = steps;
        return q;
    }
    case begin_given | end_given: q.step = q.end > q.begin ? 1 : -1; [[fallthrough]];
    case begin_given | end_given | step_given:
        if (random) {
            q.reps = 100;
            return q;
        }
        if (q.step == 0) return failure("impossible stepsize");
        q.reps = count_steps(q.begin, q.end, q.step);
        if (q.reps <= 0) return failure("impossible stepsize");
        return q;
    }
    return q;
}

}  // namespace zib
