// Sizes of results that are computed before they are made: a product or sum that overflows, or a
// string longer than memory can hold, is memory shortage and reported as such (error 5), never
// wrapped round into a short result.
#pragma once

#include <cstdint>
#include <new>
#include <string>

namespace orvane {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// A fuzzer gives each input seconds and two gigabytes, and no arithmetic is quick at every
// precision: under the sanitizers one power takes a tenth of a second at a thousand digits and
// minutes at a million, and a gigabyte string with its copies passes the memory limit. Its build
// refuses larger results and DIGITS, with the errors that other builds give beyond their bounds,
// so that what exceeds the limits shows a real fault.
inline constexpr std::uint64_t largest_result = std::uint64_t{1} << 24;
inline constexpr std::int64_t largest_digits = 1000;
#else
// The largest string a built-in or a concatenation makes. It is far beyond what a macro needs and small enough that
// asking for it cannot drive the editor into the kernel's out-of-memory killer with files unsaved.
inline constexpr std::uint64_t largest_result = std::uint64_t{1} << 30;
// The largest NUMERIC DIGITS.
inline constexpr std::int64_t largest_digits = 999999999;
#endif

inline std::size_t checked_size(std::uint64_t a, std::uint64_t b, std::uint64_t plus = 0) {
    std::uint64_t product = 0;
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, plus, &total) ||
        total > largest_result)
        throw std::bad_alloc();
    return static_cast<std::size_t>(total);
}

}  // namespace orvane
