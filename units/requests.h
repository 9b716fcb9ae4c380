// The requests the prompts accept besides expressions: "help", "help NAME" (the definitions file
// opened in the pager at that name), "search TEXT" and "?" for the units conformable with the have
// value; and the candidates that Tab completion offers.
#pragma once

#include <optional>
#include <string>

#include "units/calculator.h"

namespace units {

// True when the text was a request and has been answered.
bool specialrequest(Calculator& calc, std::string& text, const UnitProduct* have, const std::string& pager);

// Every listed name that matches: conformable with the product when given, else containing text.
void tryallunits(Calculator& calc, const UnitProduct* have, const std::string& text, const std::string& pager);

// Walks the completion candidates for a typed text, in their stated order: unit lists, the reserved
// function words, functions, prefixes, units, then a prefix joined to the units after it.
class Completion {
public:
    void restart(std::string typed);
    std::optional<std::string> next(const Database& database);

private:
    std::string typed_;
    int phase_ = 0;
    size_t index_ = 0;
    std::vector<std::string> candidates_;  // the names of the phase under way
    bool loaded_ = false;
};

}  // namespace units
