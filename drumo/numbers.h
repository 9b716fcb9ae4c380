// Counts as the statistics panel shows them: right-aligned in 15 columns, in groups of three
// digits joined by the thousands separator.
#pragma once

#include <cstdint>
#include <string>

namespace drumo {

std::string format_count(int64_t count, char separator);

}  // namespace drumo
