// Ends REXX programs that would run for ever: while a HaltTimer lives, the running program is asked
// to halt at a steady pace, so a loop or a long SLEEP ends with the HALT condition instead of
// hanging the target.
#pragma once

#include <ctime>

namespace fuzz {

class HaltTimer {
public:
    explicit HaltTimer(long period_ms = 100);
    ~HaltTimer();
    HaltTimer(const HaltTimer&) = delete;
    HaltTimer& operator=(const HaltTimer&) = delete;

private:
    timer_t timer_{};
};

}  // namespace fuzz
