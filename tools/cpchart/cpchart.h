// cpchart: the table of the 256 character codes as the PC shows them, sixteen to a row. The printable
// ASCII codes are written as they are; the control codes and the upper half are written as the
// pictures of the PC's character set, in UTF-8, so that any terminal shows them alike.
#pragma once

#include <string>

namespace cpchart {

std::string chart();

int main();

}  // namespace cpchart
