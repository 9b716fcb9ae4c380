#include "fuzz/halt_timer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "rexx/api/rexxsaa.h"

namespace fuzz {

namespace {

// libFuzzer keeps SIGALRM and the user signals for itself.
int halt_signal() {
    return SIGRTMIN + 3;
}

void ask_to_halt(int) {
    RexxSetHalt(0, 0);
}

// The handler goes in once; without SA_RESTART, a sleeping program wakes to see the request.
void install_handler() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = ask_to_halt;
        sigemptyset(&action.sa_mask);
        return sigaction(halt_signal(), &action, nullptr) == 0;
    }();
    if (!installed) {
        std::perror("halt timer");
        std::exit(1);
    }
}

}  // namespace

HaltTimer::HaltTimer(long period_ms) {
    install_handler();
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = halt_signal();
    if (timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) {
        std::perror("halt timer");
        std::exit(1);
    }
    timespec period{.tv_sec = period_ms / 1000, .tv_nsec = (period_ms % 1000) * 1'000'000};
    itimerspec schedule{.it_interval = period, .it_value = period};
    timer_settime(timer_, 0, &schedule, nullptr);
}

HaltTimer::~HaltTimer() {
    timer_delete(timer_);
}

}  // namespace fuzz
