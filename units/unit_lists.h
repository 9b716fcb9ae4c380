// Conversions to a list of units such as ft;in or hr;min;sec: a whole number of each unit but the
// last, and the rest in the last.
#pragma once

#include <string>

#include "units/calculator.h"

namespace units {

// Where validatelist puts its carets: at this prompt width, nowhere, or no messages at all.
inline constexpr int no_carets = -1;
inline constexpr int silent = -2;

// 0 when every entry reads and is conformable with the first; 1 after an error.
int validatelist(Calculator& calc, const std::string& text, int column);
// Replaces the name of a defined unit list by its text: 0, or 1 after its error.
int expandlistalias(Calculator& calc, std::string& text);
// 0 after the answer, 1 after an error.
int printlistconversion(Calculator& calc, const std::string& have_text, const UnitProduct& have,
                        const std::string& list);

}  // namespace units
