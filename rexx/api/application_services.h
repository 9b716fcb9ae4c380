// The services a program run through the application interface gets: SAY and trace lines and
// terminal reads go to the run's I/O exit first, commands to the registered environment or the
// operating system.
#pragma once

#include "rexx/api/instance.h"
#include "rexx/run/services.h"

namespace orvane::api {

class ApplicationServices : public RunServices {
public:
    explicit ApplicationServices(Instance& instance) : instance_(instance) {}

    void say(std::string_view line) override;
    void trace_line(std::string_view line) override;
    CommandOutcome command(std::string_view environment, std::string_view command) override;
    std::optional<std::string> pull() override;

private:
    Instance& instance_;
};

}  // namespace orvane::api
