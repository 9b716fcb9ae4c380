// While the outermost program runs, interrupt, termination and hangup only ask it to halt; the
// actions that were there before come back when it ends, so an idle application keeps its own.
#pragma once

#include <csignal>
#include <cstddef>
#include <iterator>

#include "rexx/run/interpreter.h"

namespace orvane {

class HaltSignals {
public:
    HaltSignals() {
        struct sigaction action {};
        action.sa_handler = record;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(signals_); ++i) sigaction(signals_[i], &action, &saved_[i]);
    }
    ~HaltSignals() {
        for (std::size_t i = 0; i < std::size(signals_); ++i) sigaction(signals_[i], &saved_[i], nullptr);
    }
    HaltSignals(const HaltSignals&) = delete;
    HaltSignals& operator=(const HaltSignals&) = delete;

private:
    static void record(int number) { Interpreter::request_halt(number); }

    static constexpr int signals_[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction saved_[std::size(signals_)]{};
};

}  // namespace orvane
