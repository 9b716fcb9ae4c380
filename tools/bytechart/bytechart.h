// bytechart: every byte value from 0x00 to 0xFE, sixteen to a row, written as it is so that the
// terminal shows it in its own character set; only the control codes that would move the cursor or
// disturb the terminal are written as blanks.
#pragma once

#include <string>

namespace bytechart {

std::string chart();

int main();

}  // namespace bytechart
