// Sizes of results that are computed before they are made: a product or sum that overflows, or a
// string longer than memory can hold, is memory shortage and reported as such (error 5), never
// wrapped round into a short result.
#pragma once

#include <cstdint>
#include <new>
#include <string>

namespace orvane {

// The largest string a built-in or a concatenation makes. It is far beyond what a macro needs and small enough that
// asking for it cannot drive the editor into the kernel's out-of-memory killer with files unsaved.
inline constexpr std::uint64_t largest_result = std::uint64_t{1} << 30;

inline std::size_t checked_size(std::uint64_t a, std::uint64_t b, std::uint64_t plus = 0) {
    std::uint64_t product = 0;
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, plus, &total) ||
        total > largest_result)
        throw std::bad_alloc();
    return static_cast<std::size_t>(total);
}

}  // namespace orvane
