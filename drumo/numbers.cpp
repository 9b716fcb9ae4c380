#include "drumo/numbers.h"

#include <fmt/format.h>

namespace drumo {

std::string format_count(int64_t count, char separator) {
    if (count < 0) count = 0;
    std::string sep = separator ? std::string(1, separator) : std::string();
    auto group = [&](int64_t n, int64_t at) { return (n / at) % 1000; };
    if (count < 1000) return fmt::format("{:>15}", count);
    if (count < 1000000) return fmt::format("{:>15}", fmt::format("{}{}{:03}", count / 1000, sep, count % 1000));
    if (count < 1000000000)
        return fmt::format(
            "{:>15}", fmt::format("{}{}{:03}{}{:03}", count / 1000000, sep, group(count, 1000), sep, count % 1000));
    if (count < 1000000000000)
        return fmt::format("{:>15}", fmt::format("{}{}{:03}{}{:03}{}{:03}", count / 1000000000, sep,
                                                 group(count, 1000000), sep, group(count, 1000), sep, count % 1000));
    return fmt::format("{:>15}", count);
}

}  // namespace drumo
